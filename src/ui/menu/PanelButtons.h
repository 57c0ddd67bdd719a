#pragma once
// Small helpers placed on menu buttons and labels: a button that closes its panel (and may ask
// the menu to look for a notice again), one that opens a panel, and the version label.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Button;
class GameData;

class CloseButton : public Component {
 public:
  static constexpr const char* kTypeName = "CloseButton";

  Ref<Button> btn;  ///< its own button
  Ref<GameObject> panel;
  bool checkNewPopup = false;

  void Close();
  void OnFirstFrame() override;
  static void Reflect(Fields<CloseButton>& f);
};

class OpenPanelButton : public Component {
 public:
  static constexpr const char* kTypeName = "OpenPanelButton";

  Ref<GameObject> panel;

  void OpenPanel();
  void OnFirstFrame() override;
  static void Reflect(Fields<OpenPanelButton>& f);
};

/// "VERSION " and the application's version, on the label of its object.
class AppVersionTxt : public Component {
 public:
  static constexpr const char* kTypeName = "AppVersionTxt";

  Ref<GameData> gameData;

  void OnFirstFrame() override;
  static void Reflect(Fields<AppVersionTxt>& f);
};

}  // namespace rb

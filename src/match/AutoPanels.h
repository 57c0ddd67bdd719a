#pragma once
// The two questions a match asks once per installation: whether allies are to be added by
// themselves, and whether the user's fighter attacks by itself. While either panel is up the
// match waits (time scale 0).
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Button;
class MainScript;

/// What both panels share: the two buttons, the director, and freezing the match while shown.
class AutoQuestionPanel : public Component {
 public:
  Ref<Button> btn1;  ///< automatically
  Ref<Button> btn2;  ///< by hand
  Ref<MainScript> mainScript;

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;

 protected:
  virtual void Automatic() = 0;
  virtual void Manual() = 0;
  void Hide();

 private:
  bool bound_ = false;
};

class AutoAllyPanel : public AutoQuestionPanel {
 public:
  static constexpr const char* kTypeName = "AutoAllyPanel";
  void AutoAlly();
  void ManualAlly();
  static void Reflect(Fields<AutoAllyPanel>& f);

 protected:
  void Automatic() override { AutoAlly(); }
  void Manual() override { ManualAlly(); }
};

class AutoAttackerPanel : public AutoQuestionPanel {
 public:
  static constexpr const char* kTypeName = "AutoAttackerPanel";
  void AutoAttacker();
  void ManualAttacker();
  static void Reflect(Fields<AutoAttackerPanel>& f);

 protected:
  void Automatic() override { AutoAttacker(); }
  void Manual() override { ManualAttacker(); }
};

}  // namespace rb

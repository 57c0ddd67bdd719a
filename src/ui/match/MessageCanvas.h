#pragma once
// The one-line message panel every screen and menu can show. It sits on the long-lived canvas of
// the game state, so a message outlives the scene that raised it; the panel's own close button
// hides it. It also shows the notices the game state leaves for the player (the save's troubles).
#include <string_view>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class GameData;
class Text;

class MessageCanvas : public Component {
 public:
  static constexpr const char* kTypeName = "MessageCanvas";

  Ref<GameObject> notiPanel;

  /// Finds the game state whose notices it shows.
  void OnFirstFrame() override;
  /// Shows the newest notice the game state left (several in one frame: the last one).
  void OnFrame() override;

  /// Shows the panel with `s` on its label. A panel already open only takes the new text.
  void NotiNormal(std::string_view s);
  /// The panel's label: the first child of the first child of the panel's second child; null when
  /// the panel lacks that shape.
  [[nodiscard]] Text* Label() const;

  static void Reflect(Fields<MessageCanvas>& f) {
    f("notiPanel", &MessageCanvas::notiPanel);
  }

 private:
  Ref<GameData> gameData_;
};

}  // namespace rb

#pragma once
// The look of a status effect on a fighter (an ice shell, a green cloud): made on the fighter
// when the effect starts, it tints the fighter's body while the fighter's status flag holds and
// goes away, with its tint, when the flag clears or the fighter dies.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "fighter/RagdollPlayer.h"
#include "platform/render/MeshRenderer.h"

namespace rb {


class StatusLook : public Component {
 public:
  static constexpr const char* kTypeName = "StatusLook";

  /// The flag it follows: "freeze", "poison" or "bubble".
  std::string status = "freeze";
  /// Colour the fighter's parts are blended towards while it lasts, and how far (0 to 1).
  Color tint{0.6f, 0.85f, 1.0f, 1.0f};
  float tintAmount = 0.0f;
  /// Move onto the fighter's hip on the first frame (a look that wraps the whole body), wherever
  /// it was made.
  bool onHip = false;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  static void Reflect(Fields<StatusLook>& f) {
    f("status", &StatusLook::status)("tint", &StatusLook::tint)("tintAmount", &StatusLook::tintAmount)("onHip", &StatusLook::onHip);
  }

 private:
  bool Holds(const RagdollPlayer& p) const;
  void Restore();
  Ref<RagdollPlayer> fighter_;
  struct Tinted {
    Ref<MeshRenderer> renderer;
    Color original;
  };
  std::vector<Tinted> tinted_;
};

}  // namespace rb

#pragma once
// The stats record a skin template carries: how tough, fast and big a fighter in this skin is,
// and which of its parts are the hands and the named body parts.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class SkinMainInfo : public Component {
 public:
  static constexpr const char* kTypeName = "SkinMainInfo";

  /// Starting and maximum health of a fighter in this skin (100 is standard).
  int health = 100;
  /// Multiplier of the critical-hit odds: a hit is critical with chance 1 in
  /// round(immunity × chance factor), so above 1 means fewer knock-outs.
  float immunity = 1.0f;
  /// Walking speed in units per second (6.5 is standard).
  float walkSpeed = 6.5f;
  /// Pitch factor of the fighter's voice (its audio source).
  float voicePitch = 1.0f;
  /// A bot in this skin always has reach 10.
  bool isWitch = false;
  /// Runs head first with its arms back.
  bool isRunner = false;
  /// Walks with its arms forward.
  bool isZombie = false;
  /// Uniform size of the whole fighter.
  float scale = 1.0f;
  // The hand parts and the named body parts of the skin copy. They are scene objects here; the
  // fighter finds its hand and joint components on them.
  Ref<GameObject> fistL;
  Ref<GameObject> fistR;
  Ref<GameObject> hip;
  Ref<GameObject> head;
  Ref<GameObject> upperBod;
  Ref<GameObject> midBod;

  static void Reflect(Fields<SkinMainInfo>& f) {
    f("health", &SkinMainInfo::health)("immunity", &SkinMainInfo::immunity)("walkSpeed", &SkinMainInfo::walkSpeed)(
        "voicePitch", &SkinMainInfo::voicePitch)("isWitch", &SkinMainInfo::isWitch)(
        "isRunner", &SkinMainInfo::isRunner)("isZombie", &SkinMainInfo::isZombie)("scale", &SkinMainInfo::scale)(
        "fistL", &SkinMainInfo::fistL)("fistR", &SkinMainInfo::fistR)("hip", &SkinMainInfo::hip)(
        "head", &SkinMainInfo::head)("upperBod", &SkinMainInfo::upperBod)("midBod", &SkinMainInfo::midBod);
  }
};

}  // namespace rb

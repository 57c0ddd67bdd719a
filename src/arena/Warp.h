#pragma once
// A rising vortex: every loose rigid body inside its trigger volume is pulled towards a point on
// its axis that wobbles up and down, and every fighter inside is knocked out.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class Warp : public Component {
 public:
  static constexpr const char* kTypeName = "Warp";

  int warpMin = 0;
  int warpMax = 0;
  int riseAmt = 0;
  int upDownNoise = 0;
  int warpAmt = 0;
  int noiseAmt = 0;

  void OnFrame() override;
  void OnTriggerStay(Collider& other) override;

  static void Reflect(Fields<Warp>& f) {
    f("warpMin", &Warp::warpMin)("warpMax", &Warp::warpMax)("riseAmt", &Warp::riseAmt)("upDownNoise", &Warp::upDownNoise)(
        "warpAmt", &Warp::warpAmt)("noiseAmt", &Warp::noiseAmt);
  }
};

}  // namespace rb

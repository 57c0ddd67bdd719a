/*
 * Checks a scene's sky and fog settings before handing them out, and keeps the component attached
 * to the render system while it is enabled. OnCreate looks up the system that the later callbacks
 * use, and they do nothing when it is null. Sky and GetFog replace bad settings with a fallback
 * and report through Warn.
 */
#include "platform/render/Environment.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace rb {
namespace {
bool Finite(const Color& c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a); }
}  // namespace

SkyColors Environment::Sky() const {
  SkyColors sky;
  // All or nothing: one non-finite value keeps every default, so custom and default colours are
  // not mixed. A negative intensity is simply raised to 0.
  if (Finite(skyZenith) && Finite(skyHorizon) && Finite(skyGround) && std::isfinite(ambientIntensity)) {
    sky.zenith = skyZenith;
    sky.horizon = skyHorizon;
    sky.ground = skyGround;
    sky.ambientIntensity = std::max(ambientIntensity, 0.0f);
  } else {
    Warn("a sky colour or the ambient intensity is not finite; using the default sky");
  }
  return sky;
}

Fog Environment::GetFog() const {
  Fog fog;
  fog.mode = fogMode;
  fog.color = fogColor;
  fog.start = fogStart;
  fog.end = fogEnd;
  fog.density = fogDensity;
  const bool finite = Finite(fogColor) && std::isfinite(fogStart) && std::isfinite(fogEnd) && std::isfinite(fogDensity);
  // Linear fog with equal start and end, say 25 and 25, is refused because it has no range to fade
  // over. The other modes skip that test, but finite values and density are checked in every mode.
  if (!finite || (fogMode == FogMode::Linear && !(fogStart < fogEnd)) || fogDensity < 0.0f) {
    Warn("the fog needs finite values, fogStart < fogEnd and a non-negative density; the fog is off");
    fog = Fog{};
    fog.mode = FogMode::Off;
  }
  return fog;
}

void Environment::Warn(const std::string& what) const {
  // Sky and fog share this flag, so a component logs at most one warning however often it is read.
  // It is mutable because the const getters set it.
  if (warned_) return;
  warned_ = true;
  LogWarning("render", "Environment on \"" + gameObject().Name() + "\": " + what);
}

void Environment::OnCreate() { system_ = RenderSystem::Of(engine()); }

void Environment::OnEnable() {
  if (system_) system_->Attach(*this);
}

void Environment::OnDisable() {
  if (system_) system_->Detach(*this);
}

void Environment::OnDestroy() {
  if (system_) system_->Detach(*this);
}

}  // namespace rb

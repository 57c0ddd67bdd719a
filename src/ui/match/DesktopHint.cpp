#include "ui/match/DesktopHint.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/system/AppServices.h"

namespace rb {

void DesktopHint::OnFirstFrame() {
  const AppServices* app = engine().Service<AppServices>();
  // Without the application services (tests, tools) the game is taken to run on a desktop.
  if (app && app->Device() == AppServices::DeviceType::Handheld) gameObject().SetActive(false);
}

}  // namespace rb

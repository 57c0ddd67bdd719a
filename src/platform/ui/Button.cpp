/*
 * Carries out one press from pointer, keyboard or code, dropping it whole when the button is not
 * usable.
 */
#include "platform/ui/Button.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace rb {

void Button::Press() {
  if (!IsUsable()) return;
  if (UiSystem* ui = UiSystem::Of(engine())) ui->Events().PlayPressSound(clickSound);
  onClick.Invoke();
  RunUiCalls(onClickCalls, *this);
}

}  // namespace rb

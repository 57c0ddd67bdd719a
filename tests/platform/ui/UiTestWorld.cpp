/*
 * Runs a whole engine with the interface for tests and stands in for the player. Positions come in
 * as canvas units, are converted to screen pixels and go into the input state, where they wait
 * until a frame runs. Click and Press run that frame themselves; after the other pointer calls the
 * test must call Frames.
 */
#include "UiTestWorld.h"

#include <gtest/gtest.h>

#include "platform/core/CopyOnStart.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInstall.h"

namespace rb::test {

UiTestWorld::UiTestWorld(glm::ivec2 screen) {
  // Component types are registered before the loader exists, since scene text refers to them by
  // name.
  RegisterCoreComponents();
  RegisterUiComponents();
  engine_.SetService(&input_);
  ui_ = &InstallUi(engine_, RB_ASSETS_DIR);
  ui_->SetScreenSize(screen);
  loader_ = std::make_unique<DataLoader>(engine_.world(), RB_ASSETS_DIR);
}

UiTestWorld::~UiTestWorld() = default;

bool UiTestWorld::Load(const std::string& json) {
  std::string error;
  const bool ok = loader_->LoadSceneText("test.json", json, error);
  // Records the failure with its reason but carries on, so the caller can wrap the result in
  // ASSERT_TRUE to stop.
  EXPECT_TRUE(ok) << error;
  return ok;
}

bool UiTestWorld::LoadScene(const std::string& name) {
  std::string error;
  const bool ok = loader_->LoadScene(name, error);
  EXPECT_TRUE(ok) << error;
  return ok;
}

void UiTestWorld::Frames(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine_.RunFrame(1.0f / 60.0f);
    // Comes after the frame, so presses queued before the call are seen by its first frame and not
    // again by later ones.
    input_.BeginFrame();
  }
}

void UiTestWorld::Fail(const std::string& message) { ADD_FAILURE() << message; }

GameObject& UiTestWorld::Object(const std::string& name) {
  GameObject* o = engine_.world().FindByName(name);
  if (!o) {
    Fail("no object named " + name);
    // A reference must be returned even after a failure, so an empty placeholder object takes the
    // missing one's place.
    return engine_.world().CreateObject("missing " + name);
  }
  return *o;
}

glm::vec2 UiTestWorld::ToScreen(glm::vec2 canvas) const { return ui_->CanvasToScreen(canvas); }

void UiTestWorld::MouseMove(glm::vec2 canvas) { input_.OnMouseMove(ToScreen(canvas)); }
void UiTestWorld::MouseDown(glm::vec2 canvas) {
  // Moves first, so that the press lands here and not where the pointer last was.
  input_.OnMouseMove(ToScreen(canvas));
  input_.OnMouseButton(MouseButton::Left, true);
}
void UiTestWorld::MouseUp() { input_.OnMouseButton(MouseButton::Left, false); }
// Both edges arrive before the frame runs, so press and release must be handled within a single
// frame.
void UiTestWorld::Click(glm::vec2 canvas) {
  MouseDown(canvas);
  MouseUp();
  Frames(1);
}
void UiTestWorld::TouchDown(int finger, glm::vec2 canvas) { input_.OnTouch(finger, TouchAction::Down, ToScreen(canvas)); }
void UiTestWorld::TouchMove(int finger, glm::vec2 canvas) { input_.OnTouch(finger, TouchAction::Move, ToScreen(canvas)); }
void UiTestWorld::TouchUp(int finger, glm::vec2 canvas) { input_.OnTouch(finger, TouchAction::Up, ToScreen(canvas)); }
void UiTestWorld::Press(Key key) {
  input_.OnKey(key, true);
  input_.OnKey(key, false);
  Frames(1);
}

glm::vec2 UiTestWorld::CentreOf(const std::string& name) { return Get<RectTransform>(name).WorldRect().Center(); }

}  // namespace rb::test

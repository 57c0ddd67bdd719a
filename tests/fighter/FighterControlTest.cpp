// The user's controls on a live fighter: attack modes, the automatic swing, and the desktop and
// gamepad bindings that feed the same stick values as the on-screen sticks.
#include <gtest/gtest.h>

#include "FighterScene.h"
#include "platform/render/SceneCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/RectTransform.h"

namespace rb::fighter_test {
namespace {

struct ControlScene : FighterScene {
  RagdollPlayer* rp = nullptr;
  explicit ControlScene(int autoAttacker = 0, int weaponTab = 0) {
    Catalogue({"templates/skins/skin0"}, {"templates/weapons/none"}, {weaponTab});
    data->autoAttacker = autoAttacker;
    rp = &Spawn(0);
    Steps(20);
  }
};

TEST(FighterControls, AttackStickAimsInManualModeOnlyWhileTheMatchRuns) {
  struct Case {
    const char* name;
    int autoAttacker, tab;
    bool startGame, sleeping;
    bool attacking;
  };
  const Case cases[] = {
      {"manual", 0, 0, true, false, true},
      {"manual before the start", 0, 0, false, false, false},
      {"manual while knocked out", 0, 0, true, true, false},
      {"automatic with a gun stays manual", 1, 3, true, false, true},
  };
  for (const Case& c : cases) {
    ControlScene s(c.autoAttacker, c.tab);
    s.mainScript->startGame = c.startGame;
    s.rp->isSleeping = c.sleeping;
    s.attackStick->Hold(Vec2(0.0f, 1.0f));
    s.Steps(1);
    EXPECT_EQ(s.rp->isAttacking, c.attacking) << c.name;
    // No camera: the stick's own frame, up is +z.
    EXPECT_NEAR(s.rp->attackDir.z, 1.0f, 1e-4f) << c.name;
    s.attackStick->Release();
    s.Steps(1);
    EXPECT_FALSE(s.rp->isAttacking) << c.name;
    EXPECT_EQ(s.rp->attackDir, Vec3(0.0f)) << c.name;
  }
}

TEST(FighterControls, AutomaticModeSwingsUntilTheStickIsReleased) {
  ControlScene s(1, 0);
  s.attackStick->Hold(Vec2(1.0f, 0.0f));
  s.Steps(1);
  EXPECT_TRUE(s.rp->isAttacking) << "the swing routine runs";
  EXPECT_NEAR(s.rp->autoAttackDir.x, 1.0f, 1e-4f);
  EXPECT_NEAR(s.rp->attackDir.x, 1.0f, 1e-4f) << "bare fists aim straight along the stick";
  s.Steps(30);
  EXPECT_TRUE(s.rp->isAttacking);
  s.attackStick->Release();
  s.Steps(10);  // the loop sees the released stick at its next swing step (at most 0.1 s)
  EXPECT_FALSE(s.rp->isAttacking);
  EXPECT_EQ(s.rp->autoAttackDir, Vec3(0.0f));
}

TEST(FighterControls, GamepadSticksFeedTheMoveAndAttackValues) {
  ControlScene s;
  s.input.OnGamepadConnected(0, "pad");
  s.input.OnGamepadAxis(0, GamepadAxis::LeftX, 1.0f);
  s.input.OnGamepadAxis(0, GamepadAxis::RightY, 1.0f);
  s.Steps(1);
  const Vec4 sticks = s.rp->StickInput();
  EXPECT_NEAR(sticks.x, 1.0f, 1e-3f);
  EXPECT_NEAR(sticks.w, 1.0f, 1e-3f);
  EXPECT_TRUE(s.rp->isAttacking);
  const Vec3 from = s.rp->transform().Position();
  s.Steps(50);
  EXPECT_GT(s.rp->transform().Position().x - from.x, 5.0f) << "walks right at full speed";
  // Its south button jumps, by the fighter's own rule (grounded, awake).
  s.input.OnGamepadAxis(0, GamepadAxis::LeftX, 0.0f);
  s.Steps(20);
  ASSERT_TRUE(s.rp->isGrounded);
  const float y0 = s.rp->transform().Position().y;
  s.input.OnGamepadButton(0, GamepadButton::South, true);
  s.Steps(1);
  s.input.BeginFrame();
  s.Steps(10);
  EXPECT_GT(s.rp->transform().Position().y, y0 + 0.5f);
  s.input.OnGamepadButton(0, GamepadButton::South, false);
  s.Steps(60);
  // The keys still win over the pad, as they do over the on-screen stick.
  s.input.OnKey(Key::A, true);
  s.Steps(1);
  EXPECT_FLOAT_EQ(s.rp->StickInput().x, -1.5f);
}

TEST(FighterControls, HeldLeftMouseButtonAttacksTowardThePointer) {
  ControlScene s;
  GameObject& camObject = s.engine.world().CreateObject("Camera");
  camObject.transform().SetPosition(Vec3(0, 12, -12));
  camObject.transform().SetEulerAngles(Vec3(45, 0, 0));
  SceneCamera& cam = camObject.AddComponent<SceneCamera>();
  s.mainScript->mainCamera = &cam;
  // A point on the ground 4 m to the fighter's right, seen on the screen.
  const Vec3 screen = cam.WorldToScreen(s.rp->transform().Position() + Vec3(4, 0, 0));
  s.input.OnMouseMove(Vec2(screen.x, screen.y));
  s.Steps(1);
  EXPECT_FALSE(s.rp->isAttacking) << "the pointer alone does nothing";
  s.input.OnMouseButton(MouseButton::Left, true);
  s.Steps(1);
  EXPECT_TRUE(s.rp->isAttacking);
  EXPECT_GT(s.rp->attackDir.x, 0.95f * glm::length(s.rp->attackDir));
  EXPECT_NEAR(s.rp->attackDir.y, 0.0f, 1e-5f);
  s.input.OnMouseButton(MouseButton::Left, false);
  s.Steps(1);
  EXPECT_FALSE(s.rp->isAttacking);
}

// A press that starts over the interface belongs to the interface for its whole hold; one that
// starts on the arena aims, wherever the pointer then goes.
TEST(FighterControls, OnlyAPressThatStartsOnTheArenaAims) {
  ControlScene s;
  InstallUi(s.engine, RB_ASSETS_DIR);
  GameObject& camObject = s.engine.world().CreateObject("Camera");
  camObject.transform().SetPosition(Vec3(0, 12, -12));
  camObject.transform().SetEulerAngles(Vec3(45, 0, 0));
  SceneCamera& cam = camObject.AddComponent<SceneCamera>();
  s.mainScript->mainCamera = &cam;
  // A button (the stop-time button, say) in the top-right corner of a 1920 x 1080 screen.
  GameObject& canvas = s.engine.world().CreateObject("Display");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>();
  GameObject& button = s.engine.world().CreateObject("StopTimeBtn", &canvas);
  RectTransform& rect = button.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = Vec2(1.0f, 1.0f);
  rect.pivot = Vec2(1.0f, 1.0f);
  rect.sizeDelta = Vec2(200.0f, 200.0f);
  button.AddComponent<ImageGraphic>();
  button.AddComponent<Button>();
  const Vec2 onButton(1820.0f, 980.0f);
  const Vec3 ground = cam.WorldToScreen(s.rp->transform().Position() + Vec3(4, 0, 0));
  const Vec2 onArena(ground.x, ground.y);

  struct Step {
    const char* what;
    Vec2 pointer;
    int button;  // +1 goes down, -1 goes up, 0 stays
    bool aims;
  };
  const Step steps[] = {
      {"pressed on the button", onButton, +1, false},
      {"held and dragged onto the arena", onArena, 0, false},
      {"still held on the arena", onArena, 0, false},
      {"let go", onArena, -1, false},
      {"pressed on the arena", onArena, +1, true},
      {"held and dragged over the button", onButton, 0, true},
      {"let go over the button", onButton, -1, false},
      {"pressed on the arena again", onArena, +1, true},
  };
  for (const Step& step : steps) {
    s.input.OnMouseMove(step.pointer);
    if (step.button != 0) s.input.OnMouseButton(MouseButton::Left, step.button > 0);
    s.Steps(1);
    s.input.BeginFrame();
    EXPECT_EQ(s.rp->isAttacking, step.aims) << step.what;
    // Pointing back at the fighter's right means the pointer, not the stick, aimed.
    if (step.aims && step.pointer == onArena) {
      EXPECT_GT(s.rp->attackDir.x, 0.9f * glm::length(s.rp->attackDir)) << step.what;
    }
  }
}

}  // namespace
}  // namespace rb::fighter_test

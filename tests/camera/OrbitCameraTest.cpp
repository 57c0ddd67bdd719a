// The orbit camera: its reset pose, its look rates from the settings, and which pointers turn it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CameraScene.h"
#include "camera/CameraMath.h"

namespace rb::camera_test {
namespace {

TEST(OrbitCamera, ResetPutsTheRigAboveAndBehindTheFocusAtYaw315Pitch15) {
  // The fighter is placed in the set-up callback because the reset pose is taken in the first
  // frame, which the scene's constructor runs.
  CameraScene s([](CameraScene& sc) { sc.fighter->transform().SetPosition(Vec3(2, 0, -3)); });
  EXPECT_FLOAT_EQ(s.orbit->x, 315.0f);
  EXPECT_FLOAT_EQ(s.orbit->y, 15.0f);
  // Traced: up is 10 × sin 15° = 2.588 and back is 10 × cos 15° = 9.659, which splits into 6.830
  // on each of x and z. With the focus at (2, 1.4, -3) the rig belongs at about (8.830, 3.988,
  // -9.830).
  const float d = 10.0f;
  const float up = d * std::sin(glm::radians(15.0f));
  const float back = d * std::cos(glm::radians(15.0f));
  // Yaw 315 looks along (−sin 45°, 0, cos 45°), so the rig sits behind that: +x and −z of the focus.
  const Vec3 expected = s.Focus() + Vec3(back * std::sin(glm::radians(45.0f)), up, -back * std::cos(glm::radians(45.0f)));
  EXPECT_TRUE(Near(s.rig->transform().Position(), expected, 1e-3f));
}

TEST(OrbitCamera, LookRatesFollowTheCameraSpeedSettingAndTheFrameRate) {
  struct Case {
    int cameraSetting;
    float appFrameRate;
    int graphicSetting;
    float xSpeed, ySpeed;
  };
  // The second and third rows differ only in graphicSetting, which multiplies both rates by 2.5:
  // 1.8 becomes 4.5 and 9 becomes 22.5. The pitch rate is five times the yaw rate wherever the
  // multiplier is not 0.
  const Case cases[] = {
      {0, 60, 0, 1.2f, 6.0f},  {1, 60, 0, 1.8f, 9.0f}, {1, 60, 1, 4.5f, 22.5f},
      {2, 30, 0, 0.3f, 1.5f},  {7, 60, 0, 0.0f, 0.0f},  // an unknown setting leaves the multiplier at 0
  };
  for (const Case& c : cases) {
    // The settings go in before the first frame, when the camera works out its rates.
    CameraScene s([&c](CameraScene& sc) {
      sc.data->cameraSetting = c.cameraSetting;
      sc.data->appFrameRate = c.appFrameRate;
      sc.data->graphicSetting = c.graphicSetting;
    });
    EXPECT_NEAR(s.orbit->xSpeed, c.xSpeed, 1e-5f) << c.cameraSetting << " at " << c.appFrameRate;
    EXPECT_NEAR(s.orbit->ySpeed, c.ySpeed, 1e-5f) << c.cameraSetting << " at " << c.appFrameRate;
  }
}

TEST(OrbitCamera, AShorterCanvasShortensTheOrbitAndMovesTheFixedCameraIn) {
  Vec3 camera1Before{0.0f};
  CameraScene s([&camera1Before](CameraScene& sc) {
    sc.data->screenMultiplier = 0.5f;
    // Read inside the callback, because the first frame already shifts the camera and a later
    // reading would show no movement.
    camera1Before = sc.camera1->transform().LocalPosition();
  });
  // Half the screen multiplier takes 0.5 off the usual distance of 10.
  EXPECT_FLOAT_EQ(s.orbit->distance, 9.5f);
  const Vec3 moved = s.camera1->transform().LocalPosition() - camera1Before;
  EXPECT_NEAR(glm::length(moved), 1.0f, 1e-4f);
  // This sets a local displacement against a world direction, so it relies on the camera's parents
  // being unrotated.
  EXPECT_NEAR(glm::dot(glm::normalize(moved), s.camera1->transform().Forward()), 1.0f, 1e-4f);
}

struct Drag {
  Vec2 start, delta;
};

// Each drag goes down in one frame and moves in the next; x and y change only in the second.
Vec2 TurnByTouches(CameraScene& s, const std::vector<Drag>& drags) {
  // Ids are handed out from 1 in drag order, and the counter restarts before the moves and the
  // releases so that each event reaches the finger that went down.
  int64_t finger = 1;
  for (const Drag& d : drags) s.input.OnTouch(finger++, TouchAction::Down, d.start);
  s.Frame();
  // Read after the touch-down frame, so the difference holds only what the movement caused.
  const Vec2 before{s.orbit->x, s.orbit->y};
  finger = 1;
  for (const Drag& d : drags) s.input.OnTouch(finger++, TouchAction::Move, d.start + d.delta);
  s.Frame();
  const Vec2 turn = Vec2(s.orbit->x, s.orbit->y) - before;
  finger = 1;
  // Lifting the fingers leaves no touch held, so a later call can use the same ids again.
  for (const Drag& d : drags) s.input.OnTouch(finger++, TouchAction::Up, d.start + d.delta);
  s.Frame();
  return turn;
}

TEST(OrbitCamera, TouchesOnTheRightHalfTurnItUnlessTheyAreOnAnotherControl) {
  // Rates at 60 frames per second, speed setting 1.0: yaw 1.2 × distance 10 × 0.02 per pixel,
  // pitch 6 × 0.02 per pixel (dragging up lowers the pitch).
  struct Case {
    const char* name;
    std::vector<Drag> drags;
    Vec2 turn;
  };
  const Vec2 r = CameraScene::kRightFree;
  // Ten pixels sideways give 10 × 0.24 = 2.4, and two fingers moving 10 and 5 give 15 × 0.24 =
  // 3.6. Ten pixels up give -10 × 0.12 = -1.2. A drag of 1000 would turn the pitch by 120, but it
  // starts at 15 and is held to -20 and 80, which leaves -35 and 65.
  const Case cases[] = {
      {"right half, sideways", {{r, {10, 0}}}, {2.4f, 0.0f}},
      {"right half, upward", {{r, {0, 10}}}, {0.0f, -1.2f}},
      {"right half, far upward stops at the lowest pitch", {{r, {0, 1000}}}, {0.0f, -35.0f}},
      {"right half, far downward stops at the highest pitch", {{r, {0, -1000}}}, {0.0f, 65.0f}},
      {"left half", {{CameraScene::kLeftFree, {10, 10}}}, {0.0f, 0.0f}},
      {"left and right at once: only the right one", {{CameraScene::kLeftFree, {30, 0}}, {r, {10, 0}}}, {2.4f, 0.0f}},
      {"two on the right add up", {{r, {10, 0}}, {r + Vec2(0, 200), {5, 0}}}, {3.6f, 0.0f}},
      {"on the look pad", {{CameraScene::kOnLookPad, {10, 0}}}, {2.4f, 0.0f}},
      {"on a button", {{CameraScene::kOnButton, {10, 10}}}, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    CameraScene s;
    const Vec2 turn = TurnByTouches(s, c.drags);
    EXPECT_NEAR(turn.x, c.turn.x, 1e-4f) << c.name;
    EXPECT_NEAR(turn.y, c.turn.y, 1e-4f) << c.name;
  }
}

TEST(OrbitCamera, NoLookInputWhileTheEyeIconIsHidden) {
  CameraScene s([](CameraScene& sc) { sc.Find("Hud")->FindChild("LookStick/Eye")->SetActive(false); });
  // The same spot turns the camera in the touch test, so a zero result here comes from the hidden
  // icon.
  const Vec2 turn = TurnByTouches(s, {{CameraScene::kRightFree, {10, 10}}});
  EXPECT_EQ(turn, Vec2(0.0f));
}

TEST(OrbitCamera, DesktopMouseTurnsItOverTheRightHalfWithoutAButton) {
  // Mouse axes are pixels × 0.1; yaw 1.2 × distance 10 × 0.5, pitch 6 × 0.5 per axis unit.
  struct Case {
    const char* name;
    Vec2 start, delta;
    Vec2 turn;
  };
  // For (20, 10) the axes read 2 and 1, so yaw turns 2 × 1.2 × 10 × 0.5 = 12 and pitch 1 × 6 × 0.5
  // = 3, negative because moving up lowers it.
  const Case cases[] = {
      {"right half", CameraScene::kRightFree, {20, 10}, {12.0f, -3.0f}},
      {"left half", CameraScene::kLeftFree, {20, 10}, {0.0f, 0.0f}},
      {"over a button", CameraScene::kOnButton, {20, 10}, {0.0f, 0.0f}},
      {"over the look pad", CameraScene::kOnLookPad, {20, 10}, {12.0f, -3.0f}},
  };
  for (const Case& c : cases) {
    CameraScene s([](CameraScene&) {}, AppServices::DeviceType::Desktop);
    // The first move only brings the pointer to its start; its own frame uses up that jump before
    // the angles are read.
    s.input.OnMouseMove(c.start);
    s.Frame();
    const Vec2 before{s.orbit->x, s.orbit->y};
    s.input.OnMouseMove(c.start + c.delta);
    s.Frame();
    EXPECT_NEAR(s.orbit->x - before.x, c.turn.x, 1e-4f) << c.name;
    EXPECT_NEAR(s.orbit->y - before.y, c.turn.y, 1e-4f) << c.name;
  }
}

TEST(OrbitCamera, SwitchingBackToItRestoresTheResetAngles) {
  CameraScene s;
  // Moves both angles off their reset values: yaw by 40 × 0.24 = 9.6 to 324.6, pitch by 20 × 0.12
  // = 2.4 to 17.4. The two assertions guard against a reset check that would pass with nothing to
  // restore.
  TurnByTouches(s, {{CameraScene::kRightFree, {40, -20}}});
  ASSERT_NE(s.orbit->x, 315.0f);
  ASSERT_NE(s.orbit->y, 15.0f);
  s.cam->SetActive(false);
  s.Frame();
  s.cam->SetActive(true);
  // No frame runs after the activation, so angles, rig and camera must all be in place when
  // SetActive returns.
  EXPECT_FLOAT_EQ(s.orbit->x, 315.0f);
  EXPECT_FLOAT_EQ(s.orbit->y, 15.0f);
  const Vec3 orbit = OrbitPosition(s.Focus(), 315.0f, 15.0f, s.orbit->distance);
  EXPECT_TRUE(Near(s.cam->transform().Position(), orbit, 1e-3f)) << "the camera starts on the rig, with no sweep";
  EXPECT_TRUE(Near(s.rig->transform().Position(), orbit, 1e-3f));
}

}  // namespace
}  // namespace rb::camera_test

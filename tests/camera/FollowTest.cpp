// Both cameras follow the watched fighter with the director's shake, on the physics clock in play
// and on the real clock while time is stopped.
#include <gtest/gtest.h>

#include "CameraScene.h"
#include "camera/CameraMath.h"
#include "camera/CameraListener.h"
#include "camera/SoundListener.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneCamera.h"

namespace rb::camera_test {
namespace {

// Both focus points sit above the fighter's feet, 1 m for the fixed camera and 1.4 m for the orbit
// camera. The shake is added after the glide, so both targetPosition values stay free of it while
// the transforms carry it: the pivot ends at 1 + 0.5 = 1.5. The 150 frames give 3 s for the glides
// to settle within a millimetre.
TEST(FollowCameras, FollowTheFighterWithTheShakeOffset) {
  CameraScene s;
  s.fighter->transform().SetPosition(Vec3(3, 0, 5));
  s.director->shaking = Vec3(0, 0.5f, 0);
  s.Frames(150);
  EXPECT_TRUE(Near(s.follow->targetPosition, Vec3(3, 1, 5), 1e-4f));
  EXPECT_TRUE(Near(s.pivot->transform().Position(), Vec3(3, 1.5f, 5), 1e-3f)) << "pivot: focus plus the shake";
  EXPECT_TRUE(Near(s.orbit->targetPosition, Vec3(3, 1.4f, 5), 1e-3f));
  // Yaw, pitch and distance are read from the running camera, so the expected place holds whatever
  // values the rig template starts with.
  const Vec3 wanted = OrbitPosition(Vec3(3, 1.4f, 5), s.orbit->x, s.orbit->y, s.orbit->distance);
  EXPECT_TRUE(Near(s.cam->transform().Position(), wanted + s.director->shaking, 1e-3f)) << "camera: rig plus the shake";
  // The camera looks at the focus.
  const Vec3 toFocus = glm::normalize(Vec3(3, 1.4f, 5) - s.cam->transform().Position());
  // The aim is measured from the shaken position, so a camera that moved with the shake but kept
  // its unshaken rotation would miss the focus.
  EXPECT_NEAR(glm::dot(s.cam->transform().Forward(), toFocus), 1.0f, 1e-4f);
}

// With the time scale at 0 the glide has to come from the frame updates. The 150 frames of 1/60 s
// give it 2.5 s of real time, and the unchanged step count proves that no physics step did the
// work.
TEST(FollowCameras, KeepFollowingOnTheRealClockWhileTimeIsStopped) {
  CameraScene s;
  s.Frames(10);
  s.director->stopMode = true;
  s.engine.time().SetTimeScale(0.0f);
  // Read after the time scale drops to 0, so the steps of the first ten frames are already in it.
  const uint64_t steps = s.engine.time().PhysicsStepCount();
  s.fighter->transform().SetPosition(Vec3(-4, 0, 2));
  s.director->shaking = Vec3(0, 0.5f, 0);
  s.Frames(150, 1.0f / 60.0f);
  ASSERT_EQ(s.engine.time().PhysicsStepCount(), steps) << "no physics step runs at time scale 0";
  // The fixed camera's target carries the shake as well as its glide, so it counts twice.
  EXPECT_TRUE(Near(s.pivot->transform().Position(), Vec3(-4, 2, 2), 1e-3f));
  // For the fixed camera the doubled shake gives 1 + 0.5 + 0.5 = 2. Here the rig stays free of the
  // shake and the camera carries it once, 0.5 above the rig.
  const Vec3 wanted = OrbitPosition(Vec3(-4, 1.4f, 2), s.orbit->x, s.orbit->y, s.orbit->distance);
  EXPECT_TRUE(Near(s.rig->transform().Position(), wanted, 1e-3f));
  EXPECT_TRUE(Near(s.cam->transform().Position(), wanted + Vec3(0, 0.5f, 0), 1e-3f));
}

// Losing the target must freeze both cameras where they are, without a jump to the origin. The 2 m
// shake would show at once if it were still applied, and the exact comparison leaves no room for a
// slow drift.
TEST(FollowCameras, HoldStillWhileNobodyIsWatched) {
  CameraScene s;
  s.Frames(5);
  const Vec3 pivot = s.pivot->transform().Position();
  const Vec3 cam = s.cam->transform().Position();
  s.director->camTarget.Reset(nullptr);
  s.director->shaking = Vec3(0, 2, 0);
  s.Frames(20);
  EXPECT_EQ(s.pivot->transform().Position(), pivot);
  EXPECT_EQ(s.cam->transform().Position(), cam);
}

// The shadow modes are read straight after SetActive, with no frame between, so the switch has to
// happen inside the activation and deactivation themselves.
TEST(FixedCamera, DrawsTheBlockingPiecesAsShadowsOnlyWhileItIsActive) {
  CameraScene s;
  GameObject& blockers = s.engine.world().CreateObject("Blockers");
  MeshRenderer& a = s.engine.world().CreateObject("A", &blockers).AddComponent<MeshRenderer>();
  MeshRenderer& b = s.engine.world().CreateObject("B", &blockers).AddComponent<MeshRenderer>();
  GameObject& grandchild = s.engine.world().CreateObject("Deep", &b.gameObject());
  MeshRenderer& deep = grandchild.AddComponent<MeshRenderer>();
  // A direct child without a renderer: the walk over the children has to pass it by.
  s.engine.world().CreateObject("NoRenderer", &blockers);
  s.follow->blockingObj = &blockers;
  // Switching off first gives a known start, so the next SetActive(true) is a real activation that
  // sees the blockingObj set just above.
  s.camera1->SetActive(false);
  EXPECT_EQ(a.shadowMode, ShadowMode::On);
  s.camera1->SetActive(true);
  EXPECT_EQ(a.shadowMode, ShadowMode::ShadowsOnly);
  EXPECT_EQ(b.shadowMode, ShadowMode::ShadowsOnly);
  EXPECT_EQ(deep.shadowMode, ShadowMode::On) << "only direct children are hidden";
  s.camera1->SetActive(false);
  EXPECT_EQ(a.shadowMode, ShadowMode::On);
  EXPECT_EQ(b.shadowMode, ShadowMode::On);
}

// The follow component sits on the camera object, so switching that off leaves the pivot behind
// while the fighter moves away. No frame runs after the reactivation and the tolerance is 1e-5, so
// a glide could not pass: the pivot has to land on (20, 0 + 1, -7) at once.
TEST(FixedCamera, ActivationSnapsThePivotOntoTheFighter) {
  CameraScene s;
  s.Frames(5);
  s.camera1->SetActive(false);
  s.fighter->transform().SetPosition(Vec3(20, 0, -7));
  s.Frame();
  s.camera1->SetActive(true);
  EXPECT_TRUE(Near(s.pivot->transform().Position(), Vec3(20, 1, -7), 1e-5f));
}


// Position and rotation are checked apart. Depending on the case the place comes from one of two
// components or from neither, but the listener must face the way of the director's chosen camera
// in all four, even where it stays put.
TEST(MatchListener, FollowsTheWatchedFighterAndTurnsWithTheActiveCamera) {
  struct Case {
    const char* name;
    bool followTarget;  // the camera listener stands on the fighter itself
    bool glide;         // the sound listener glides after the fighter
    bool camera1Chosen;
    float tolerance;    // metres from where it is expected after half a second
  };
  const Case cases[] = {
      {"the match's own: glides after the fighter", false, true, false, 0.05f},
      {"stands on it, orbit camera chosen", true, false, false, 1e-5f},
      {"stands on it, fixed camera chosen", true, false, true, 1e-5f},
      {"placed by another component", false, false, false, 1e-5f},
  };
  for (const Case& c : cases) {
    CameraScene s;
    GameObject* listener = s.Find("Cameras")->FindChild("Listener");
    CameraListener* ears = listener->GetComponent<CameraListener>();
    ears->followTarget = c.followTarget;
    SoundListener* glide = listener->GetComponent<SoundListener>();
    ASSERT_NE(glide, nullptr) << "the match's listener glides";
    // Both components can move the same object, so each case sets both switches and at most one of
    // them places it.
    glide->SetEnabled(c.glide);
    // Taken before the fighter moves: with both switches off the listener must still be here at
    // the end.
    const Vec3 start = listener->transform().Position();
    if (c.camera1Chosen) s.director->mainCamera = s.camera1->GetComponent<SceneCamera>();
    s.fighter->transform().SetPosition(Vec3(6, 0, -2));
    s.Frames(30);
    // The || binds tighter than the ?:, so either way of following expects the fighter's place.
    const Vec3 expected = c.followTarget || c.glide ? Vec3(6, 0, -2) : start;
    EXPECT_TRUE(Near(listener->transform().Position(), expected, c.tolerance)) << c.name;
    const GameObject* shown = c.camera1Chosen ? s.camera1 : s.cam;
    EXPECT_NEAR(glm::dot(listener->transform().Forward(), shown->transform().Forward()), 1.0f, 1e-5f) << c.name;
  }
}

}  // namespace
}  // namespace rb::camera_test

/*
 * Loads small JSON scenes through a shared fixture and checks that the camera, light and
 * environment components reach the RenderWorld that does the drawing. The usual path is to load,
 * change an object or component, run a frame where the world's copy has to catch up, then read
 * back through render->World(). Some answers, such as which camera is active or where a point
 * projects, are checked without a frame in between. Bad settings are checked twice: by the
 * fallback the world holds and by the lines the fixture logged.
 */
#include "ComponentFixture.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/SceneCamera.h"

namespace rb {
namespace {

using SceneCameraTest = test::ComponentFixture;

// Both cameras start enabled and "Far" is loaded second, so it counts as the most recent one.
// Switching it off must bring "Near" back, and switching it on again must put it in front once
// more.
TEST_F(SceneCameraTest, TheMostRecentlyEnabledCameraIsActiveAndDisablingHandsBack) {
  Load(R"({"name": "Near", "position": [0, 1, -5], "components": [{"type": "Camera", "fieldOfView": 40}]},
          {"name": "Far", "position": [0, 9, -20], "components": [{"type": "Camera", "fieldOfView": 70}]})");
  SceneCamera& nearCam = *Object("Near").GetComponent<SceneCamera>();
  SceneCamera& farCam = *Object("Far").GetComponent<SceneCamera>();
  const RenderWorld& world = render->World();
  EXPECT_TRUE(farCam.IsActive());
  EXPECT_FALSE(nearCam.IsActive());
  EXPECT_EQ(SceneCamera::Main(engine), &farCam);
  EXPECT_EQ(world.FindCamera(world.ActiveCamera())->fieldOfViewDegrees, 70.0f);

  // Switching cameras the way the game does: one object off, the other on.
  Object("Far").SetActive(false);
  EXPECT_TRUE(nearCam.IsActive());
  Object("Far").SetActive(true);
  EXPECT_TRUE(farCam.IsActive());
  // Disabling just the component, with its object still active, has to hand back in the same way
  // as deactivating the object.
  farCam.SetEnabled(false);
  Frames(1);
  EXPECT_EQ(world.ActiveCamera(), nearCam.Id());
  nearCam.SetEnabled(false);
  // With no enabled camera left there is nothing to fall back to: Main gives null and the world's
  // active id is unset.
  EXPECT_EQ(SceneCamera::Main(engine), nullptr);
  EXPECT_FALSE(world.ActiveCamera().IsSet());
}

TEST_F(SceneCameraTest, ProjectionsFollowTheObjectAndTheScreen) {
  Load(R"({"name": "Cam", "position": [0, 2, -10], "components": [{"type": "Camera", "fieldOfView": 60}]})");
  SceneCamera& cam = *Object("Cam").GetComponent<SceneCamera>();
  // Pixel results depend on this size, so it is set before the first WorldToScreen.
  render->SetScreenSize({1280, 720});
  // A point straight ahead is the middle of the picture, its distance in z.
  const glm::vec3 ahead = cam.WorldToScreen({0, 2, 0});
  // The camera stands at (0, 2, -10) and looks along +z, so (0, 2, 0) is 10 units ahead and lands
  // at 1280 / 2 = 640 and 720 / 2 = 360.
  EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
  EXPECT_NEAR(ahead.y, 360.0f, 1e-3f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  // Up and right in the world are up and right in the picture.
  EXPECT_GT(cam.WorldToViewport({1, 3, 0}).x, 0.5f);
  // Viewport coordinates run from 0 to 1 with 0.5 in the middle, and y grows upward.
  EXPECT_GT(cam.WorldToViewport({1, 3, 0}).y, 0.5f);
  // The ray through a pixel passes through the world point drawn there.
  const glm::vec3 target(2.5f, 0.5f, 4.0f);
  const glm::vec3 screen = cam.WorldToScreen(target);
  const Ray ray = cam.ScreenToRay(glm::vec2(screen));
  // Distance along the ray to the point nearest the target. It is right only for a direction of
  // length 1, so a ray that is not normalised would miss the target and fail the next check.
  const float along = glm::dot(target - ray.origin, ray.direction);
  EXPECT_NEAR(glm::distance(ray.origin + ray.direction * along, target), 0.0f, 1e-3f);
  // The viewport point carries its depth in z, which is what lets ViewportToWorld find the one
  // world point instead of a whole ray.
  EXPECT_NEAR(glm::distance(cam.ViewportToWorld(cam.WorldToViewport(target)), target), 0.0f, 1e-3f);

  // Turning the object turns the view: the same point, now behind, has a negative depth.
  Object("Cam").transform().SetEulerAngles({0, 180, 0});
  // No frame has run since the turn, so the component has to project from the object's present
  // transform. The world's own camera is read after the next frame.
  EXPECT_LT(cam.WorldToViewport({0, 2, 0}).z, 0.0f);
  Frames(1);
  const Camera* drawn = render->World().FindCamera(cam.Id());
  EXPECT_NEAR(glm::dot(drawn->Forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-5f) << "the world's camera follows too";
}

TEST_F(SceneCameraTest, ALensOutOfRangeFallsBackWithOneWarning) {
  // Two separate errors: a field of view of 0, and a near plane at 5 beyond the far plane at 1.
  Load(R"({"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 0, "nearClip": 5, "farClip": 1}]})");
  SceneCamera& cam = *Object("Cam").GetComponent<SceneCamera>();
  // Several frames, so that a warning repeated on each of them would be counted more than once
  // below.
  Frames(3);
  ASSERT_TRUE(cam.Id().IsSet()) << "the camera still draws";
  const Camera* drawn = render->World().FindCamera(cam.Id());
  // The replacement is the value a default Camera carries, not the nearest legal one.
  EXPECT_EQ(drawn->fieldOfViewDegrees, Camera{}.fieldOfViewDegrees);
  EXPECT_LT(drawn->nearClip, drawn->farClip);
  int warnings = 0;
  for (const std::string& l : logged) warnings += l.find("Camera on \"Cam\"") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

TEST_F(SceneCameraTest, TheSunShinesAlongTheLightsForwardAndGoesOutWithIt) {
  Load(R"({"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "color": "#FF8000", "intensity": 1.5}]})");
  const SunLight& sun = render->World().Sun();
  EXPECT_NEAR(glm::distance(sun.direction, glm::vec3(0, -1, 0)), 0.0f, 1e-5f) << "pitched 90° down";
  EXPECT_FLOAT_EQ(sun.intensity, 1.5f);
  // 0x80 is 128, so green is 128 / 255, about 0.502. The colour arrives as written, without
  // conversion to linear light.
  EXPECT_NEAR(sun.color.g, 128.0f / 255.0f, 1e-6f);

  Object("Sun").transform().SetEulerAngles({45, 90, 0});
  Frames(1);
  EXPECT_NEAR(glm::distance(render->World().Sun().direction, Object("Sun").transform().Forward()), 0.0f, 1e-5f);

  Object("Sun").SetActive(false);
  Frames(1);
  EXPECT_EQ(render->World().Sun().intensity, 0.0f) << "a scene without a Light has no sun";
}

TEST_F(SceneCameraTest, TheEnvironmentSetsSkyAndFogElseTheCameraBackgroundIsTheSky) {
  Load(R"({"name": "Cam", "components": [{"type": "Camera", "background": "#336699"}]},
          {"name": "Air", "components": [{"type": "Environment", "skyZenith": "#0000FF", "ambientIntensity": 0.8,
                                          "fogMode": "Exponential", "fogDensity": 0.03}]})");
  const RenderWorld& world = render->World();
  // The camera's #336699 background is also present in this scene, but an active Environment takes
  // precedence over it.
  EXPECT_EQ(world.Sky().zenith, Color(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(world.Sky().ambientIntensity, 0.8f);
  EXPECT_EQ(world.GetFog().mode, FogMode::Exponential);
  EXPECT_FLOAT_EQ(world.GetFog().density, 0.03f);

  Object("Air").SetActive(false);
  Frames(1);
  // #336699 as fractions is 0.2, 0.4, 0.6. The background fills zenith and horizon alike, which
  // gives a plain one-colour sky.
  const Color background(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f);
  EXPECT_EQ(world.Sky().zenith, background);
  EXPECT_EQ(world.Sky().horizon, background);
  EXPECT_EQ(world.GetFog().mode, FogMode::Off);

  // A fog that cannot be drawn turns the fog off, with a warning, instead of failing each frame.
  Object("Air").SetActive(true);
  // Linear fog needs its start before its end; 50 and 10 are the wrong way round.
  Object("Air").GetComponent<Environment>()->fogMode = FogMode::Linear;
  Object("Air").GetComponent<Environment>()->fogStart = 50;
  Object("Air").GetComponent<Environment>()->fogEnd = 10;
  Frames(2);
  EXPECT_EQ(world.GetFog().mode, FogMode::Off);
  EXPECT_TRUE(Logged("Environment on \"Air\": the fog needs"));
  // The complaint has to come from the Environment, which can name its object, and no log line may
  // mention SetFog.
  EXPECT_FALSE(Logged("SetFog"));
}

}  // namespace
}  // namespace rb

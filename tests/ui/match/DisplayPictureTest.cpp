// Pictures of the display over a small lit arena, drawn by the real GL renderer at a 16:9
// monitor's and a 19.5:9 phone's shape, written to hud_pictures/ in the working folder to be
// looked at. They skip without a display (run under xvfb-run).
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "HudWorld.h"
#include "platform/display/OffscreenRenderer.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/Window.h"

namespace rb::hud_test {
namespace {

// Renders the match display over a small arena and checks a few button colours in the resulting
// image. Each parameter gives a screen size and a game mode; the test loads this scene, writes the
// labels that mode would show and runs frames so the display reacts to them. Only then does it
// swap in an offscreen renderer, read one frame back, save it as a PNG and sample pixels. The
// samples are placed from the live layout, so the world has to outlast the drawing.
constexpr const char* kArena = R"({ "objects": [
  { "name": "Sky", "components": [ { "type": "Environment" } ] },
  { "name": "Sun", "rotation": [50, -30, 0], "components": [ { "type": "Light", "intensity": 1.1 } ] },
  { "name": "Eye", "position": [0, 7.5, -10], "rotation": [32, 0, 0], "components": [ { "type": "Camera", "fieldOfView": 55 } ] },
  { "name": "Floor", "position": [0, -0.5, 0], "scale": [60, 1, 60],
    "components": [ { "type": "MeshRenderer", "shape": "Box", "color": "#8FA39A" } ] },
  { "name": "Crate", "position": [4, 1, 5], "scale": [2, 2, 2], "components": [ { "type": "MeshRenderer", "shape": "Box", "color": "#E07A5F" } ] },
  { "name": "Pillar", "position": [-5, 2, 8], "scale": [1.5, 4, 1.5], "components": [ { "type": "MeshRenderer", "shape": "Box", "color": "#F2CC8F" } ] },
  { "name": "Hud", "template": "templates/ui/game_canvas" } ] })";

// The name serves as both the picture's file name and the test's name, so it must be unique and
// hold only letters, digits and underscores. Mode 0 is the tutorial, 1 the campaign, and other
// values take the battle branch.
struct Picture {
  const char* name;
  glm::ivec2 screen;
  int mode;
};

class DisplayPicture : public ::testing::TestWithParam<Picture> {};

// Canvas y grows upwards while image rows run from the top, hence the flip: at scale 1 in a
// 1920x1080 image, canvas point (200, 100) is row 979, and its bytes start at (979 * 1920 + 200) *
// 4. The point must lie inside the image, as nothing here clamps it; alpha is dropped.
glm::ivec3 PixelAt(const Image& image, Vec2 canvas, float scale) {
  const int x = static_cast<int>(canvas.x * scale);
  const int y = image.height - 1 - static_cast<int>(canvas.y * scale);
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

Vec2 CentreOf(const GameObject& o) { return o.GetComponent<RectTransform>()->WorldRect().Center(); }

TEST_P(DisplayPicture, DrawsTheDisplayOverTheArena) {
  if (!Window::IsDisplayAvailable()) GTEST_SKIP() << "no display: run under xvfb-run";
  const Picture& p = GetParam();
  HudWorld w(p.screen);
  // HudWorld registers the core, interface and match components only; the render components the
  // arena names must be known before the scene is loaded.
  RegisterRenderComponents();
  RenderSystem& render = InstallRenderSystem(w.engine, RB_ASSETS_DIR);
  render.SetScreenSize(p.screen);
  std::string error;
  ASSERT_TRUE(w.loader.LoadSceneText("picture.json", kArena, error)) << error;
  GameCanvas& c = *w.engine.world().FindByName("Hud")->GetComponent<GameCanvas>();
  // HudWorld::Display would load a scene holding nothing but the display, so the game state is
  // bound by hand here, before the first frame.
  c.gameData = w.data;
  w.data->selectedMode = p.mode;
  // Setting 1 makes the move stick a fixed one.
  w.data->joystickSetting = 1;
  // What the director and the fighters would have written by now.
  if (p.mode == 0) {
    // Zero marks the first launch, which disables the exit button and later brings up the
    // battle-now button.
    w.data->startupCount = 0;
    c.allyBtn->gameObject().SetActive(false);
  } else if (p.mode == 1) {
    c.infoTitleTxt->SetText("CAMPAIGN 3");
    c.infoTxt->SetText("Defeat all enemies");
    c.winCountTxt->SetText("C3-7");
    c.killCountTxt->SetText("12 / 22");
    c.startCounterTxt->SetText("READY?");
  } else {
    c.infoTitleTxt->SetText("DEATH MATCH");
    c.infoTxt->SetText("New Score : 120\n[Rank 3 | Lvl 12]");
    c.winCountTxt->SetText("#2");
    c.killCountTxt->SetText("7");
    c.timerTxt->SetText("1:24");
    c.combatComboTxt->SetText("4 HITS COMBO");
    c.killsComboTxt->SetText("DOUBLE KILL!");
    c.notiPanel->SetActive(true);
    c.notificationTxt->SetText("<color=#7CFFB2>You</color> knocked out <color=#FF6B5E>Rex</color>");
    c.startCounterTxt->SetText("GO");
    c.allyBtn->gameObject().SetActive(false);
  }
  w.Frames(40);
  // The tutorial's hint moves on after 30 s and shows the battle-now button.
  if (p.mode == 0) w.GameSeconds(31.0);

  RenderStatus status;
  std::unique_ptr<OffscreenRenderer> offscreen = OffscreenRenderer::Open(status);
  ASSERT_NE(offscreen, nullptr) << status.error;
  // UseRenderer hands back the renderer it replaces, which is kept to be put back after the read.
  std::unique_ptr<IRenderer> previous = render.UseRenderer(std::move(offscreen));
  w.Frames(2);
  (void)render.DrawFrame();
  Image image;
  const RenderStatus read = render.Renderer().ReadFrame(image);
  // The old renderer returns before the assertions, so a failed one cannot leave the offscreen
  // renderer installed.
  std::unique_ptr<IRenderer> gl = render.UseRenderer(std::move(previous));
  ASSERT_TRUE(read.IsOk()) << read.error;
  ASSERT_EQ(image.width, p.screen.x);
  ASSERT_EQ(image.height, p.screen.y);
  const std::filesystem::path dir = std::filesystem::current_path() / "hud_pictures";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / (std::string(p.name) + ".png")).string();
  const RenderStatus saved = SavePng(image, file);
  // A failed save is reported without ending the test, so the colour checks still run.
  EXPECT_TRUE(saved.IsOk()) << saved.error;
  std::cout << "[ picture ] " << file << "\n";

  // The jump button's face is green, the exit button's red: the display is drawn over the arena.
  const float scale = w.ui->ScaleFactor();
  const glm::ivec3 jump = PixelAt(image, CentreOf(c.jumpBtn->gameObject()) + Vec2(0, -50), scale);
  // Green has to lead red by more than 40 of 255, which leaves room for lighting and blending
  // differences: with red at 60, green must be at least 101.
  EXPECT_GT(jump.y, jump.x + 40) << "green jump button";
  if (p.mode == 0) {
    // The first launch's tutorial: exit greyed out, the battle-now button up.
    const glm::ivec3 exit = PixelAt(image, CentreOf(c.exitBtn->gameObject()) + Vec2(-46, -46), scale);
    EXPECT_LT(exit.x, 220) << "a disabled exit button is dimmed";
    const glm::ivec3 battle = PixelAt(image, CentreOf(c.battleNowBtn->gameObject()) + Vec2(-150, -30), scale);
    EXPECT_GT(battle.y, battle.x + 40) << "green battle-now button";
  } else {
    // Same spot as in the tutorial, 46 units left of and below the centre, but here the button is
    // enabled and red must lead blue by more than 60.
    const glm::ivec3 exit = PixelAt(image, CentreOf(c.exitBtn->gameObject()) + Vec2(-46, -46), scale);
    EXPECT_GT(exit.x, exit.z + 60) << "red exit button";
  }
  // Frees the offscreen renderer while the world is still alive.
  gl.reset();
}

// Battle and campaign are drawn at both screen shapes, the tutorial only at the wider one.
INSTANTIATE_TEST_SUITE_P(Shapes, DisplayPicture,
                         ::testing::Values(Picture{"hud_battle_1920x1080", {1920, 1080}, 2},
                                           Picture{"hud_battle_2340x1080", {2340, 1080}, 2},
                                           Picture{"hud_campaign_1920x1080", {1920, 1080}, 1},
                                           Picture{"hud_campaign_2340x1080", {2340, 1080}, 1},
                                           Picture{"hud_tutorial_2340x1080", {2340, 1080}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rb::hud_test

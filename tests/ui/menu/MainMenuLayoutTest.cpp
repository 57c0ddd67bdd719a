// The main menu at a 16:9 monitor's, a 19.5:9 phone's and a 4:3 tablet's shape: with each panel
// open, every drawn element lies on the canvas and no label loses a line or breaks a word, and the
// main page's groups of buttons never overlap each other or the logo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTree.h"
#include "ui/menu/MainMenuCanvas.h"
#include "ui/menu/SettingPanel.h"

namespace rb::menu_test {
namespace {

// Runs one layout test once per screen shape on the shipped menu scene. The fixture fixes the
// preferences and the screen size first, then the test loads the scene, checks the main page and
// opens the panels in turn on that same loaded scene. After each opening it lets frames pass and
// sweeps the interface trees for graphics off the canvas and damaged text. Menu state carries over
// from step to step, so the order of opening and hiding matters.
struct Shape {
  const char* name;
  glm::ivec2 pixels;
};

// GameFixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class MainMenuLayout : public GameFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    // The base set-up comes first because it installs the engine's services and the store used
    // below.
    GameFixture::SetUp();
    ASSERT_TRUE(store.SetInt("hasPlayed", 1));
    ASSERT_TRUE(store.SetInt("aboutSent", 2));
    // The headless render world's screen is the one the interface lays out on.
    if (RenderSystem* render = RenderSystem::Of(engine)) render->SetScreenSize(GetParam().pixels);
    UiSystem::Of(engine)->SetScreenSize(GetParam().pixels);
  }

  /// Every enabled graphic outside a scroll view lies on the canvas; texts keep their lines.
  void ExpectOnScreen(const std::string& context) {
    UiSystem& ui = *UiSystem::Of(engine);
    const Vec2 canvas = ui.CanvasSize();
    // Half a unit of slack on each side absorbs rounding: a 1920-wide canvas accepts x from -0.5
    // to 1920.5.
    const UiRect screen{Vec2(-0.5f), canvas + Vec2(0.5f)};
    int checked = 0;
    for (const UiTree& tree : ui.Trees()) {
      for (const UiNode& n : tree.nodes) {
        if (n.overChildren || n.clip >= 0) continue;
        // A node owns a run of the tree's flat behaviour array: first 4 with count 2 visits
        // entries 4 and 5.
        for (uint32_t b = n.firstBehaviour; b < n.firstBehaviour + n.behaviourCount; ++b) {
          Graphic* g = tree.behaviours[b]->AsGraphic();
          if (!g || !g->Enabled() || g->color.a <= 0.0f) continue;
          ++checked;
          EXPECT_TRUE(screen.Contains(n.bounds.min) && screen.Contains(n.bounds.max))
              << context << ": " << n.object->Name() << " runs off the canvas";
          if (auto* t = dynamic_cast<Text*>(g)) {
            const TextLayoutResult& l = t->Layout();
            EXPECT_FALSE(l.truncated) << context << ": " << n.object->Name() << " loses lines";
            EXPECT_FALSE(l.brokeWords) << context << ": " << n.object->Name() << " breaks a word";
          }
        }
      }
    }
    // Guards against an empty pass: with nothing drawn, the checks in the loop would never run.
    EXPECT_GT(checked, 20) << context;
  }
};

TEST_P(MainMenuLayout, EveryPanelFitsWithNothingClipped) {
  ASSERT_TRUE(Load("MainMenu"));
  Frames(30);
  const glm::ivec2 px = GetParam().pixels;
  // The canvas stays 1920 wide and its height follows the shape: 2340 by 1080 pixels gives about
  // 886, 1440 by 1080 gives 1440.
  ASSERT_NEAR(UiSystem::Of(engine)->CanvasSize().y, 1920.0f * static_cast<float>(px.y) / static_cast<float>(px.x), 1.0f)
      << "the canvas takes the screen's shape";
  MainMenuCanvas* menu = engine.world().FindWithTag(MainMenuCanvas::kTag)->GetComponent<MainMenuCanvas>();
  ExpectOnScreen("main page");

  const char* blocks[] = {"Logo", "TopBar", "Wallet", "Stores", "Play", "Promos"};
  for (const char* a : blocks) {
    for (const char* b : blocks) {
      // Takes each pair once, in alphabetical order, and skips a block against itself: Logo with
      // Play is compared, Play with Logo is not.
      if (std::string(a) >= b) continue;
      const UiRect ra = FindNamed(engine.world(), a)->GetComponent<RectTransform>()->WorldRect();
      const UiRect rb = FindNamed(engine.world(), b)->GetComponent<RectTransform>()->WorldRect();
      // The wallet shares the top bar's strip, in its own part of it.
      if ((std::string(a) == "TopBar" && std::string(b) == "Wallet")) continue;
      // The comparisons are strict, so blocks that merely share an edge do not overlap.
      const bool overlap = ra.min.x < rb.max.x && rb.min.x < ra.max.x && ra.min.y < rb.max.y && rb.min.y < ra.max.y;
      EXPECT_FALSE(overlap) << a << " overlaps " << b;
    }
  }

  struct Panel {
    const char* name;
    void (MainMenuCanvas::*open)();
  };
  const Panel panels[] = {{"StagePanel", &MainMenuCanvas::StagePanel},   {"StagePanel2", &MainMenuCanvas::StagePanel2},
                          {"SkinPanel", &MainMenuCanvas::SkinPanel},     {"WeaponPanel", &MainMenuCanvas::WeaponPanel},
                          {"ItemPanel", &MainMenuCanvas::ItemPanel},     {"TutorialPanel", &MainMenuCanvas::TutorialPanel},
                          {"AboutPanel", &MainMenuCanvas::AboutPanel},   {"RankPanel", &MainMenuCanvas::RankPanel},
                          {"SettingPanel", &MainMenuCanvas::SettingPanel}, {"FeedbackPanel", &MainMenuCanvas::FeedbackPanel},
                          {"QuestPanel", &MainMenuCanvas::QuestPanel},     {"RewardPanel", nullptr},
                          {"TeamPanel", nullptr},                          {"SimulatorPanel", nullptr},
                          {"SelectorPanel", nullptr}};
  for (const Panel& p : panels) {
    // Panels the menu opens through another panel are shown directly.
    if (p.open) {
      (menu->*p.open)();
    } else {
      FindNamed(engine.world(), p.name)->SetActive(true);
    }
    Frames(30);
    ExpectOnScreen(p.name);
    // Hides this panel and brings the main page back, so the next panel is not measured with this
    // one still showing.
    FindNamed(engine.world(), p.name)->SetActive(false);
    FindNamed(engine.world(), "Main")->SetActive(true);
    Frames(2);
  }
  // The loop above only switched this panel on; here the menu opens it at each tab.
  for (int tab : {1, 2, 3}) {
    menu->RewardPanel(tab);
    Frames(10);
    ExpectOnScreen("RewardPanel tab " + std::to_string(tab));
    FindNamed(engine.world(), "RewardPanel")->SetActive(false);
  }
  FindNamed(engine.world(), "SettingPanel")->SetActive(true);
  Frames(2);
  FindNamed(engine.world(), "SettingPanel")->GetComponent<SettingPanel>()->Tab2();
  Frames(10);
  ExpectOnScreen("SettingPanel gameplay");
  FindNamed(engine.world(), "SettingPanel")->SetActive(false);
  // The shop stays open between passes, so the second call changes tab on a visible panel.
  for (int tab : {1, 2}) {
    menu->ShopPanel(tab);
    Frames(10);
    ExpectOnScreen("ShopPanel tab " + std::to_string(tab));
  }
}

// The shape's name becomes the test's suffix, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, MainMenuLayout,
                         ::testing::Values(Shape{"Wide16x9", {1920, 1080}}, Shape{"Phone19x9", {2340, 1080}},
                                           Shape{"Tablet4x3", {1440, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rb::menu_test

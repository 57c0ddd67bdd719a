/*
 * Loads the demo scene at two screen shapes, lets it run for half a second and then walks the
 * interface tree the system built. Each enabled graphic is tested against the canvas edges, and
 * texts also report how their layout went. A second pass compares the large named blocks pair by
 * pair. Warnings are gathered during loading and running, and reported afterwards as one failure
 * each.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestWorld.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

namespace rb {
namespace {

class DemoScene : public ::testing::TestWithParam<glm::ivec2> {};

// The demo canvas loads without a warning, and at a 16:9 monitor's and a 19.5:9 phone's shape
// every drawn element lies on the canvas, no two panels overlap and no label loses a line.
TEST_P(DemoScene, FitsTheScreenWithNothingClipped) {
  std::vector<std::string> warnings;
  // The sink goes in before the world is built, so warnings from installing the interface count as
  // well as those from the scene.
  const int sink = AddLogSink([&](LogLevel level, std::string_view line) {
    if (level != LogLevel::Info) warnings.emplace_back(line);
  });
  test::UiTestWorld w(GetParam());
  ASSERT_TRUE(w.LoadScene("UiDemo"));
  w.Frames(30);
  RemoveLogSink(sink);
  for (const std::string& line : warnings) ADD_FAILURE() << line;

  const Vec2 canvas = w.ui().CanvasSize();
  // Half a unit of slack on every side keeps rounding in the layout from failing an element that
  // sits exactly on the edge.
  const UiRect screen{Vec2(-0.5f), canvas + Vec2(0.5f)};
  int checked = 0;
  for (const UiTree& tree : w.ui().Trees()) {
    for (const UiNode& n : tree.nodes) {
      if (n.overChildren) continue;
      // Decorations may spill off the screen on purpose.
      if (n.object->Name().rfind("Glow", 0) == 0) continue;
      // A node owns a contiguous run of the tree's behaviours, starting at firstBehaviour; those
      // that are not graphics give null and are passed over.
      for (uint32_t b = n.firstBehaviour; b < n.firstBehaviour + n.behaviourCount; ++b) {
        Graphic* g = tree.behaviours[b]->AsGraphic();
        if (!g || !g->Enabled()) continue;
        if (n.clip >= 0) continue;  // inside a scroll view: the mask decides what shows
        ++checked;
        EXPECT_TRUE(screen.Contains(n.bounds.min) && screen.Contains(n.bounds.max))
            << n.object->Name() << " runs off the canvas";
        if (auto* t = dynamic_cast<Text*>(g)) {
          const TextLayoutResult& l = t->Layout();
          EXPECT_FALSE(l.truncated) << n.object->Name() << " loses lines";
          EXPECT_FALSE(l.brokeWords) << n.object->Name() << " breaks a word";
          if (t->horizontalOverflow == HorizontalOverflow::Overflow && !t->text.empty()) {
            EXPECT_LE(l.size.x, n.local.Width() + 1.0f) << n.object->Name() << " runs out of its box";
          }
        }
      }
    }
  }
  // Guards against an empty pass: if the tree were empty or the filters skipped nearly everything,
  // the checks above would succeed without testing much.
  EXPECT_GT(checked, 60);

  const char* blocks[] = {"TopBar", "SettingsPanel", "PlayButton", "ShopButton", "LockedButton", "LevelPanel", "StagePanel", "BottomBar"};
  for (const char* a : blocks) {
    for (const char* b : blocks) {
      // Compares the names as text, so each pair is tested once and no block is tested against
      // itself: eight names give 28 pairs.
      if (std::string(a) >= b) continue;
      const UiRect ra = w.Get<RectTransform>(a).WorldRect();
      const UiRect rb = w.Get<RectTransform>(b).WorldRect();
      // The comparisons are strict, so blocks that merely share an edge do not count as
      // overlapping.
      const bool overlap = ra.min.x < rb.max.x && rb.min.x < ra.max.x && ra.min.y < rb.max.y && rb.min.y < ra.max.y;
      EXPECT_FALSE(overlap) << a << " overlaps " << b;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DemoScene, ::testing::Values(glm::ivec2(1920, 1080), glm::ivec2(2340, 1080)),
                         [](const auto& info) { return info.param.x == 1920 ? std::string("Wide16x9") : std::string("Phone19x9"); });

}  // namespace
}  // namespace rb

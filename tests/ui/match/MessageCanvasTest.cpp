// The global message panel on its real template: where the text goes, that a second message only
// replaces the text, and that the panel's own buttons close it.
#include <gtest/gtest.h>

#include "HudWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rb::hud_test {
namespace {

// Each test gets its own HudWorld with the shipped template in it. A failed ASSERT in SetUp()
// skips the test body, so the tests use m and notiPanel without checking them again.
class MessagePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* root = w.Instance("templates/ui/message_canvas", "MessageCanvas");
    ASSERT_NE(root, nullptr);
    m = root->GetComponent<MessageCanvas>();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->notiPanel);
    w.Frames(1);
  }
  // Finds the label by path, while MessageCanvas::Label() is expected to reach it by child
  // position; the first test compares the two, so a reordered template shows up there.
  Text* Label() const {
    GameObject* l = m->notiPanel->FindChild("Window/Body/Label");
    return l ? l->GetComponent<Text>() : nullptr;
  }
  Button* ButtonAt(const char* path) const {
    GameObject* b = m->notiPanel->FindChild(path);
    return b ? b->GetComponent<Button>() : nullptr;
  }

  HudWorld w;
  MessageCanvas* m = nullptr;
};

TEST_F(MessagePanel, ShowsTheTextOnTheLabelOfThePanelsSecondChild) {
  ASSERT_NE(Label(), nullptr);
  EXPECT_EQ(m->Label(), Label()) << "the label is the first child of the first child of the panel's second child";
  EXPECT_FALSE(m->notiPanel->ActiveSelf());
  m->NotiNormal("Not enough gems!");
  EXPECT_TRUE(m->notiPanel->ActiveInHierarchy());
  EXPECT_EQ(Label()->text, "Not enough gems!");
}

TEST_F(MessagePanel, ASecondMessageOnlyReplacesTheText) {
  m->NotiNormal("First");
  w.Frames(30);  // past the pop-in
  const int children = m->notiPanel->ChildCount();
  // The scale is read once the pop-in has ended. A restarted pop-in would change it, which the
  // comparison one frame after the second message would catch.
  const Vec3 windowScale = m->notiPanel->Child(1)->transform().LocalScale();
  m->NotiNormal("<color=#FF5A5F>Second</color>");
  EXPECT_TRUE(m->notiPanel->ActiveSelf());
  EXPECT_EQ(Label()->text, "<color=#FF5A5F>Second</color>");
  EXPECT_EQ(m->notiPanel->ChildCount(), children);
  w.Frames(1);
  EXPECT_EQ(m->notiPanel->Child(1)->transform().LocalScale(), windowScale) << "the panel does not pop in again";
}

TEST_F(MessagePanel, ItsOwnButtonsCloseItAndAMessageReopensIt) {
  // The second pass starts from the panel the first button closed, so its message also has to
  // reopen it.
  for (const char* path : {"Window/CloseBtn", "Window/OkBtn"}) {
    m->NotiNormal("Saved");
    w.Frames(1);
    Button* b = ButtonAt(path);
    ASSERT_NE(b, nullptr) << path;
    b->Press();
    w.Frames(1);
    EXPECT_FALSE(m->notiPanel->ActiveSelf()) << path << " closes the panel";
    EXPECT_EQ(Label()->text, "Saved") << "closing keeps the text";
  }
  m->NotiNormal("Again");
  EXPECT_TRUE(m->notiPanel->ActiveSelf());
  EXPECT_EQ(Label()->text, "Again");
}

// Built by hand instead of from the template. The first message arrives with notiPanel unset and
// must simply do nothing; the second finds a panel with no children, which is shown although there
// is no label to write to.
TEST(MessageCanvasShape, APanelWithoutTheLabelIsSkipped) {
  HudWorld w;
  GameObject& root = w.engine.world().CreateObject("Bare");
  MessageCanvas& m = root.AddComponent<MessageCanvas>();
  m.NotiNormal("nothing to show it on");
  GameObject& panel = w.engine.world().CreateObject("Panel", &root);
  panel.SetActive(false);
  m.notiPanel = &panel;
  m.NotiNormal("no label under it");
  EXPECT_TRUE(panel.ActiveSelf()) << "the panel still shows";
  EXPECT_EQ(m.Label(), nullptr);
}

}  // namespace
}  // namespace rb::hud_test

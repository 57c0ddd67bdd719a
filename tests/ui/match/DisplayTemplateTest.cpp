// The display and message templates as data: every field of the display reaches an object of the
// template, and the layout holds at a 16:9 monitor's and a 19.5:9 phone's shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudWorld.h"
#include "match/AutoPanels.h"
#include "platform/core/Log.h"
#include "platform/system/AppServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTree.h"

namespace rb::hud_test {
namespace {

TEST(DisplayTemplate, EveryFieldButTheGameStateResolves) {
  std::vector<std::string> problems;
  const int sink = AddLogSink([&](LogLevel level, std::string_view line) {
    if (level != LogLevel::Info) problems.emplace_back(line);
  });
  HudWorld w;
  GameCanvas& c = w.Display();
  c.gameData = nullptr;
  const Json fields = StructToJson(StructOf<GameCanvas>(), &c);
  RemoveLogSink(sink);
  for (const std::string& line : problems) ADD_FAILURE() << line;
  ASSERT_TRUE(fields.is_object());
  int seen = 0;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    ++seen;
    if (it.key() == "gameData") continue;
    EXPECT_FALSE(it.value().is_null()) << it.key() << " is not set";
    if (it.value().is_array()) {
      EXPECT_FALSE(it.value().empty()) << it.key() << " is empty";
    }
  }
  EXPECT_EQ(seen, 46) << "a field of the display is missing from its reflection";
  ASSERT_EQ(c.PickBtnImages.size(), 2u);
  EXPECT_NE(c.PickBtnImages[0].path, c.PickBtnImages[1].path);
  EXPECT_TRUE(c.PickBtnImages[0].asset && c.PickBtnImages[1].asset) << "pick icons load";

  // Shapes other code relies on: the ally button's three parts, the look stick's eye, the pick
  // icon on the pick button, the second stick's background apart from its own image.
  GameObject& ally = c.allyBtn->gameObject();
  ASSERT_GE(ally.ChildCount(), 3);
  ASSERT_GE(ally.Child(1)->ChildCount(), 1);
  EXPECT_NE(ally.Child(1)->Child(0)->GetComponent<Text>(), nullptr) << "the badge's first child is its label";
  EXPECT_NE(ally.Child(2)->GetComponent<Text>(), nullptr) << "the third child is the caption";
  ASSERT_GE(c.vj4->gameObject().ChildCount(), 1);
  EXPECT_EQ(c.vj4->gameObject().Child(0)->Name(), "Eye");
  EXPECT_EQ(c.PickBtnImage->gameObject().Parent(), &c.pickBtn->gameObject());
  EXPECT_NE(c.vj3->gameObject().GetComponent<ImageGraphic>(), nullptr);
  EXPECT_EQ(c.vj3Bg->Parent(), &c.vj3->gameObject());
  // The question panels' two buttons are their own.
  for (const Ref<GameObject>* panel : {&c.autoAllyPanel, &c.autoAttackerPanel}) {
    const auto* q = (*panel)->GetComponent<AutoQuestionPanel>();
    ASSERT_NE(q, nullptr) << (*panel)->Name();
    ASSERT_TRUE(q->btn1 && q->btn2) << (*panel)->Name();
    EXPECT_EQ(&q->btn1->gameObject(), (*panel)->FindChild("Panel/Btn1")) << (*panel)->Name();
    EXPECT_EQ(&q->btn2->gameObject(), (*panel)->FindChild("Panel/Btn2")) << (*panel)->Name();
  }
  // The screens are not inside the display's root, so hiding it keeps them.
  for (const Ref<GameObject>* screen : {&c.endCanvas, &c.deathCanvas, &c.respawnCanvas, &c.rankCanvas}) {
    EXPECT_NE((*screen)->Parent(), c.mainCanvas.Get()) << (*screen)->Name();
    EXPECT_FALSE((*screen)->ActiveSelf()) << (*screen)->Name() << " starts hidden";
  }
}

// Spectating switches the watched fighter on a tap that lands on no interface element, so the
// respawn screen, which is up the whole time the user is waiting, must not take one. The two team
// counters carry the team colours the labels and icons of a team battle borrow.
TEST(DisplayTemplate, TheRespawnScreenLetsTapsThroughAndTheTeamCountersAreColoured) {
  HudWorld w;
  GameCanvas& c = w.Display();
  std::vector<GameObject*> open = {c.respawnCanvas.Get()};
  int seen = 0;
  while (!open.empty()) {
    GameObject* o = open.back();
    open.pop_back();
    ++seen;
    for (const auto& component : o->Components()) {
      if (const auto* g = dynamic_cast<const Graphic*>(component.get())) {
        EXPECT_FALSE(g->raycastTarget) << o->Name();
      }
    }
    for (GameObject* child : o->Children()) open.push_back(child);
  }
  EXPECT_GE(seen, 2);
  const Color ours = c.winCountTxt->color;
  const Color theirs = c.killCountTxt->color;
  EXPECT_GT(ours.g, ours.r) << "the user's side leans green";
  EXPECT_GT(theirs.r, theirs.g + 0.3f) << "the enemy's counter is red";
  EXPECT_GT(theirs.r, theirs.b + 0.3f);
}

// Each copy of the display is its own: fields of a second instance point into the second.
TEST(DisplayTemplate, TwoInstancesDoNotShareObjects) {
  HudWorld w;
  std::string error;
  ASSERT_TRUE(w.loader.LoadSceneText("two.json", R"({ "objects": [
      { "name": "A", "template": "templates/ui/game_canvas" },
      { "name": "B", "template": "templates/ui/game_canvas" } ] })", error)) << error;
  GameCanvas* a = w.engine.world().FindByName("A")->GetComponent<GameCanvas>();
  GameCanvas* b = w.engine.world().FindByName("B")->GetComponent<GameCanvas>();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->jumpBtn.Get(), b->jumpBtn.Get());
  EXPECT_EQ(&a->jumpBtn->gameObject().Root(), &a->gameObject());
  EXPECT_EQ(&b->winCountTxt->gameObject().Root(), &b->gameObject());
}

// Key and gamepad captions beside the controls show on a desktop and hide on a phone.
TEST(KeyCaptions, ShowOnlyOnDesktops) {
  for (const AppServices::DeviceType device : {AppServices::DeviceType::Desktop, AppServices::DeviceType::Handheld}) {
    HudWorld w;
    AppServices app;
    app.SetDevice(device);
    w.engine.SetService(&app);
    GameCanvas& c = w.Display();
    w.Frames(1);
    const bool desktop = device == AppServices::DeviceType::Desktop;
    int captions = 0;
    for (GameObject* control : {&c.vj->gameObject(), &c.vj3->gameObject(), &c.vj4->gameObject(), &c.jumpBtn->gameObject(),
                                &c.cameraBtn->gameObject()}) {
      GameObject* hint = control->FindChild("KeyHint");
      ASSERT_NE(hint, nullptr) << control->Name() << " has a key caption";
      EXPECT_EQ(hint->ActiveInHierarchy(), desktop) << control->Name();
      ++captions;
    }
    EXPECT_EQ(captions, 5);
    EXPECT_TRUE(c.jumpBtn->gameObject().ActiveInHierarchy()) << "the control itself stays";
  }
}

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class DisplayLayout : public ::testing::TestWithParam<glm::ivec2> {};

// In a running match, everything drawn lies on the screen, no label loses a line, the parts a
// thumb or an eye looks for stay apart, and the match buttons are large enough to hit.
TEST_P(DisplayLayout, FitsTheScreenWithNothingOverlapping) {
  HudWorld w(GetParam());
  GameCanvas& c = w.Display();
  w.data->selectedMode = 1;
  c.notiPanel->SetActive(true);
  c.trialModeTxt->gameObject().SetActive(true);
  c.notificationTxt->SetText("<color=#7CFFB2>Sam</color> knocked out <color=#FF6B5E>Rex</color> with a hammer");
  c.infoTxt->SetText("New Score : 12345\n[Rank 10 | Lvl 100]");
  c.winCountTxt->SetText("C12-15");
  c.killCountTxt->SetText("28 / 38");
  c.combatComboTxt->SetText("12 HITS COMBO");
  c.killsComboTxt->SetText("TRIPLE KILL!");
  c.startCounterTxt->SetText("READY?");
  w.Frames(3);

  const Vec2 canvas = w.ui->CanvasSize();
  const UiRect screen{Vec2(-0.5f), canvas + Vec2(0.5f)};
  int drawn = 0;
  for (const UiTree& tree : w.ui->Trees()) {
    for (const UiNode& n : tree.nodes) {
      if (n.overChildren) continue;
      for (uint32_t i = n.firstBehaviour; i < n.firstBehaviour + n.behaviourCount; ++i) {
        Graphic* g = tree.behaviours[i]->AsGraphic();
        if (!g || !g->Enabled()) continue;
        ++drawn;
        EXPECT_TRUE(screen.Contains(n.bounds.min) && screen.Contains(n.bounds.max)) << n.object->Name() << " runs off the screen";
        if (auto* t = dynamic_cast<Text*>(g)) {
          EXPECT_FALSE(t->Layout().truncated) << n.object->Name() << " loses lines: " << t->text;
          EXPECT_FALSE(t->Layout().brokeWords) << n.object->Name() << " breaks a word: " << t->text;
        }
      }
    }
  }
  EXPECT_GT(drawn, 40);

  GameObject& main = *c.mainCanvas;
  const std::vector<std::string> blocks = {
      "InfoPanel", "TrialModeTxt", "WinsPanel", "TimerTxt", "KillsPanel", "CameraBtn", "StopTimeBtn", "ExitBtn",
      "CombatComboTxt", "KillsComboTxt", "NotiPanel", "AllyBtn", "AllyBtn/AllySlider", "StartCounterTxt",
      "MoveStick", "AttackStick", "AttackStick/KeyHint", "JumpBtn", "WeaponBtn", "PickBtn", "LookStick", "LookStick/KeyHint"};
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    for (std::size_t j = i + 1; j < blocks.size(); ++j) {
      GameObject* a = main.FindChild(blocks[i]);
      GameObject* b = main.FindChild(blocks[j]);
      ASSERT_TRUE(a && b) << blocks[i] << " / " << blocks[j];
      // A part and what it holds overlap by design.
      if (b->Parent() == a || a->Parent() == b) continue;
      const UiRect ra = a->GetComponent<RectTransform>()->WorldRect();
      const UiRect rb = b->GetComponent<RectTransform>()->WorldRect();
      EXPECT_FALSE(Overlap(ra, rb)) << blocks[i] << " overlaps " << blocks[j];
    }
  }
  for (const Ref<Button>* b : {&c.jumpBtn, &c.weaponBtn, &c.pickBtn, &c.exitBtn, &c.cameraBtn, &c.stopTimeBtn, &c.allyBtn}) {
    const UiRect r = (*b)->gameObject().GetComponent<RectTransform>()->WorldRect();
    EXPECT_GE(r.Width(), 120.0f) << (*b)->gameObject().Name();
    EXPECT_GE(r.Height(), 120.0f) << (*b)->gameObject().Name();
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, DisplayLayout, ::testing::Values(glm::ivec2(1920, 1080), glm::ivec2(2340, 1080)),
                         [](const auto& info) { return info.param.x == 1920 ? std::string("Wide16x9") : std::string("Phone19x9"); });

}  // namespace
}  // namespace rb::hud_test

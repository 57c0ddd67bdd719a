// Fighters' floating labels in a running world: one per fighter on the indicator canvas, over the
// head on screen, an edge icon with its arrow off screen, the mode's names, boss and leader marks,
// the bar's size and marks, and the label going with the body at death.
#include <gtest/gtest.h>

#include <string>

#include "CombatScene.h"
#include "fighter/OffscreenIndicator.h"
#include "fighter/OffscreenIndicatorRules.h"
#include "fighter/PlayerTxt.h"
#include "fighter/SideRing.h"
#include "match/RankingSystem.h"
#include "platform/core/GuideLines.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace rb::fighter_test {
namespace {

// A combat scene with the camera, indicator canvas and ranking board that the labels work with,
// all handed to mainScript before the first fighter exists. Tests set the mode first, then add
// fighters with Put, then run frames and read the labels through the static helpers.
class IndicatorScene : public CombatScene {
 public:
  IndicatorScene() {
    World& w = engine.world();
    GameObject& cam = w.CreateObject("Camera");
    // From here fighters around the origin are in view, one at x = 40 is off to the right, and one
    // at z = -30 stands 16 behind the camera. The tests' positions depend on this placement.
    cam.transform().SetPosition(Vec3(0.0f, 6.0f, -14.0f));
    cam.transform().SetEulerAngles(Vec3(15.0f, 0.0f, 0.0f));
    camera = &cam.AddComponent<SceneCamera>();
    mainScript->mainCamera = camera;
    indicators = &w.CreateObject("Indicators");
    indicators->AddComponent<Canvas>();
    indicators->AddComponent<RectTransform>();
    mainScript->indicatorCanvas = indicators;
    GameObject& boardObject = w.CreateObject("Ranking");
    board = &boardObject.AddComponent<RankingSystem>();
    mainScript->rankSystem = board;
  }

  // Tests fill this by position, as in {1, false, "Rex", false, false, 0, 4}, so a new field
  // belongs at the end; anywhere else it would shift the values of the existing calls.
  struct Who {
    int team = 1;
    bool user = false;
    std::string name = "Rex";
    bool boss = false;
    bool army = false;
    int health = 0;
    int number = -1;
  };
  /// A fighter with its feet at `feet`, after its first frame and one more.
  RagdollPlayer& Put(Vec3 feet, const Who& who) {
    RagdollPlayer& rp = Spawn(0, feet, who.user, who.health);
    // These are set before any frame runs, so that the label is built from them: the colour test
    // reads the bar colours straight after Put, without another step.
    rp.team = who.team;
    rp.username = who.name;
    rp.isBoss = who.boss;
    rp.isArmy = who.army;
    rp.usernumber = who.number;
    rp.isIdling = true;
    mainScript->playersAlive.emplace_back(&rp);
    Steps(2);
    return rp;
  }

  // Dereferences without a check, so the fighter must already have its label. Put guarantees that
  // by running two frames before it returns.
  static OffscreenIndicator& Of(const RagdollPlayer& rp) { return *rp.offscreen.Get(); }
  static PlayerTxt& Parts(const RagdollPlayer& rp) { return *Of(rp).playerTxt.Get(); }
  // A null object counts as not shown, so an EXPECT_FALSE on this holds both for a hidden part and
  // for one that is absent.
  static bool Shown(const GameObject* o) { return o && o->ActiveSelf(); }
  static bool Shown(const Ref<GameObject>& o) { return Shown(o.Get()); }
  template <typename T>
  static bool Shown(const Ref<T>& c) {
    return c && c->gameObject().ActiveSelf();
  }
  // The tests compare this directly with WorldToScreen results and with 1920 and 1080, so one
  // canvas unit has to equal one screen pixel.
  static Vec2 LabelAt(const RagdollPlayer& rp) {
    return Of(rp).m_Text->gameObject().GetComponent<RectTransform>()->anchoredPosition;
  }

  SceneCamera* camera = nullptr;
  GameObject* indicators = nullptr;
  RankingSystem* board = nullptr;
};

TEST(OffscreenIndicator, EveryFighterHasOneLabelOverItsHeadOrOnTheEdgePointingAtIt) {
  IndicatorScene s;
  s.mainScript->currentMode = "team";
  RagdollPlayer& near = s.Put(Vec3(0, 0, 0), {0, true, "Me"});
  RagdollPlayer& right = s.Put(Vec3(40, 0, 0), {1, false, "Rex", false, false, 0, 4});
  RagdollPlayer& behind = s.Put(Vec3(-6, 0, -30), {1, false, "Zed"});
  s.Steps(1);

  // Each fighter has lived through several frames by now, so a label created per frame instead of
  // per fighter would show up as more than three children.
  ASSERT_EQ(s.indicators->ChildCount(), 3);
  for (const GameObject* label : s.indicators->Children()) EXPECT_EQ(label->Name(), "Offscreen: OTI icon");
  for (const RagdollPlayer* rp : {&near, &right, &behind})
    EXPECT_EQ(IndicatorScene::Of(*rp).m_Text->gameObject().Parent(), s.indicators) << rp->username;

  // On screen: the name and bar over the head, no edge icon.
  const OffscreenIndicator& n = IndicatorScene::Of(near);
  EXPECT_EQ(n.stats, "inscreen");
  EXPECT_EQ(n.m_Text->text, "Me");
  EXPECT_TRUE(IndicatorScene::Shown(IndicatorScene::Parts(near).healthBar));
  EXPECT_FALSE(IndicatorScene::Shown(IndicatorScene::Parts(near).UsernumberIcon));
  // newPosY is the label's height above the fighter's root. Projecting that point through the same
  // camera gives the expected pixel without fixing any screen numbers in the test.
  const Vec3 head = s.camera->WorldToScreen(near.transform().Position() + Vec3(0, n.newPosY, 0));
  EXPECT_NEAR(IndicatorScene::LabelAt(near).x, head.x, 0.5f);
  EXPECT_NEAR(IndicatorScene::LabelAt(near).y, head.y, 0.5f);

  // Far right: on the right edge, the icon with the number, the arrow pointing right.
  const OffscreenIndicator& r = IndicatorScene::Of(right);
  EXPECT_EQ(r.stats, "offscreen");
  EXPECT_TRUE(r.m_outOfScreen);
  EXPECT_EQ(r.m_Text->text, "");
  EXPECT_TRUE(IndicatorScene::Shown(IndicatorScene::Parts(right).UsernumberIcon));
  EXPECT_FALSE(IndicatorScene::Shown(IndicatorScene::Parts(right).healthBar));
  EXPECT_EQ(IndicatorScene::Parts(right).UsernumberTxt->text, "4");
  EXPECT_NEAR(IndicatorScene::LabelAt(right).x, 1920.0f - r.m_edgeBuffer, 0.5f);
  const float arrow = IndicatorScene::Parts(right).UsernumberArrow->transform().LocalEulerAngles().z;
  // Adding 360 before the remainder folds a negative angle into range: -175 becomes 185, which is
  // 5 from 180. The 15 degrees of slack allow for a fighter that isn't exactly level with the
  // camera's axis.
  EXPECT_NEAR(std::fmod(arrow + 360.0f, 360.0f), 180.0f, 15.0f) << "a left-pointing arrow turned to the right";

  // Behind the camera: mirrored through the centre and pushed out to the right or top edge.
  const OffscreenIndicator& b = IndicatorScene::Of(behind);
  EXPECT_EQ(b.stats, "offscreen");
  const Vec2 at = IndicatorScene::LabelAt(behind);
  const Vec3 v = s.camera->WorldToViewport(behind.transform().Position() + Vec3(0, b.newPosY, 0));
  ASSERT_LT(v.z, 0.0f);
  // Repeats the placement rule for points behind the camera. The larger mirrored component is
  // divided by itself and comes out as exactly 1, so the comparison with 1.0f below can be exact:
  // 1 in x means the right edge, otherwise it is the top one.
  const Vec3 pushed = Vector3Maxamize(Vec3(1.0f - v.x, 1.0f - v.y, 0.0f));
  if (pushed.x == 1.0f) EXPECT_NEAR(at.x, 1920.0f - b.m_edgeBuffer, 0.5f);
  else EXPECT_NEAR(at.y, 1080.0f - b.m_edgeBuffer, 0.5f);

  // Walking into view turns the icon back into the label, once.
  right.transform().SetPosition(Vec3(2, 1.4f, 0));
  // SetPosition moved the root, not the feet, hence a y of 1.4 where Put was given 0. One frame is
  // enough for the state to change and for the texts, parts and arrow to follow.
  s.Steps(1);
  EXPECT_EQ(r.stats, "inscreen");
  EXPECT_EQ(r.m_Text->text, "Rex");
  EXPECT_FLOAT_EQ(IndicatorScene::Parts(right).UsernumberArrow->transform().LocalEulerAngles().z, 0.0f);
  // The parts change only with the state: what a frame in the same state finds, it leaves.
  IndicatorScene::Parts(right).healthBar->gameObject().SetActive(false);
  s.Steps(3);
  EXPECT_FALSE(IndicatorScene::Shown(IndicatorScene::Parts(right).healthBar));
}

TEST(OffscreenIndicator, CampaignBotsShowBossTextAndArmySoldiersNoNameAndOnlyTheUserItsScore) {
  IndicatorScene s;
  s.mainScript->currentMode = "normal";
  RagdollPlayer& user = s.Put(Vec3(-3, 0, 0), {0, true, "Me"});
  RagdollPlayer& boss = s.Put(Vec3(0, 0, 0), {1, false, "Brute", true});
  RagdollPlayer& soldier = s.Put(Vec3(3, 0, 0), {1, false, "Grunt", false, true});
  RagdollPlayer& ally = s.Put(Vec3(40, 0, 0), {0, false, "Pal"});
  s.Steps(1);
  EXPECT_EQ(IndicatorScene::Of(user).m_Text->text, "Me");
  EXPECT_TRUE(IndicatorScene::Shown(IndicatorScene::Parts(user).scorePanel));
  EXPECT_EQ(IndicatorScene::Of(boss).m_Text->text, "Brute");
  EXPECT_TRUE(IndicatorScene::Shown(IndicatorScene::Parts(boss).BossText));
  EXPECT_FALSE(IndicatorScene::Shown(IndicatorScene::Parts(boss).scorePanel));
  // The soldier does have a name, "Grunt"; it is isArmy that keeps the label empty.
  EXPECT_EQ(IndicatorScene::Of(soldier).m_Text->text, "");
  EXPECT_FALSE(IndicatorScene::Shown(IndicatorScene::Parts(soldier).BossText));
  // Off screen in a campaign: the ally picture instead of a number.
  EXPECT_TRUE(IndicatorScene::Shown(IndicatorScene::Parts(ally).UsernumberAllyIcon));
  EXPECT_FALSE(IndicatorScene::Shown(IndicatorScene::Parts(ally).UsernumberTxt));
  // The boss walks off: its boss text goes with the label.
  boss.transform().SetPosition(Vec3(-50, 1.4f, 0));
  s.Steps(1);
  EXPECT_FALSE(IndicatorScene::Shown(IndicatorScene::Parts(boss).BossText));
}

TEST(OffscreenIndicator, SidesAndTheDeathMatchLeaderReadByColour) {
  IndicatorScene s;
  s.data->selectedMode = 2;
  s.mainScript->currentMode = "battle";
  RagdollPlayer& user = s.Put(Vec3(-2, 0, 0), {0, true, "Me"});
  RagdollPlayer& bot = s.Put(Vec3(2, 0, 0), {5, false, "Rex", false, false, 0, 4});
  s.board->playersList = {&user, &bot};
  EXPECT_EQ(IndicatorScene::Parts(user).healthBarFill->color, kUserColor);
  // The bar keeps the enemy red even in a death match. The bot's own hue goes on its disc, checked
  // below, so the two must not be expected to match.
  EXPECT_EQ(IndicatorScene::Parts(bot).healthBarFill->color, kEnemyColor);
  EXPECT_EQ(IndicatorScene::Parts(user).scoreImage->sprite.path, "icons/trophy");
  const SideRing* ring = user.gameObject().FindChild("SideRing")->GetComponent<SideRing>();
  const SideRing* botRing = bot.gameObject().FindChild("SideRing")->GetComponent<SideRing>();
  // Vec3 drops the alpha, so the disc may be see-through and still match its side colour.
  EXPECT_EQ(Vec3(ring->ring->color), Vec3(kUserColor)) << "the user's disc is blue";
  EXPECT_EQ(Vec3(botRing->ring->color), Vec3(HueColor(DeathMatchHue(4)))) << "a bot's disc wears its own hue";
  EXPECT_TRUE(ring->userMark->ActiveSelf());
  EXPECT_FALSE(botRing->userMark->ActiveSelf()) << "only the user's fighter is marked";
  // A leaning root still has its disc flat under it and its mark straight over it.
  user.transform().SetEulerAngles(Vec3(25.0f, 0.0f, 20.0f));
  s.Steps(1);
  // Disc and mark are checked in world space against the leaning root. An offset of 1 that turned
  // with the root would drift sideways by sin(20 degrees), about 0.34, far more than the 0.001
  // allowed.
  const Vec3 root = user.transform().Position();
  const Vec3 disc = ring->ring->transform().Position();
  EXPECT_NEAR(disc.x, root.x, 1e-3f);
  EXPECT_NEAR(disc.z, root.z, 1e-3f);
  EXPECT_LT(disc.y, root.y - 1.0f);
  EXPECT_NEAR(ring->userMark->transform().Position().x, root.x, 1e-3f);
  EXPECT_NEAR(ring->userMark->transform().Position().z, root.z, 1e-3f);

  s.Steps(2);
  EXPECT_FALSE(IndicatorScene::Shown(IndicatorScene::Parts(user).CrownIcon)) << "nobody leads at score 0";
  user.score = 30;
  s.Steps(1);
  EXPECT_EQ(IndicatorScene::Of(user).m_Text->color, kLeaderColor);
  EXPECT_TRUE(IndicatorScene::Shown(IndicatorScene::Parts(user).CrownIcon));
  EXPECT_EQ(IndicatorScene::Parts(user).scoreTxt->text, "30");
  bot.score = 50;
  // The list is handed over in rank order, so order and scores agree on the new leader: the bot
  // with 50, then the user with 30.
  s.board->playersList = {&bot, &user};
  s.Steps(1);
  EXPECT_EQ(IndicatorScene::Of(user).m_Text->color, kPlainColor);
  EXPECT_FALSE(IndicatorScene::Shown(IndicatorScene::Parts(user).CrownIcon));
  // Losing the lead takes back the text colour and the crown, but the icon has to keep the user's
  // side colour.
  EXPECT_EQ(IndicatorScene::Parts(user).UsernumberIcon->color, kUserColor);
  EXPECT_TRUE(IndicatorScene::Shown(IndicatorScene::Parts(bot).CrownIcon));
}

TEST(OffscreenIndicator, TheBarFitsTheFighterAndMarksHealthAboveAHundred) {
  IndicatorScene s;
  RagdollPlayer& big = s.Put(Vec3(-2, 0, 0), {1, false, "Big", false, false, 200});
  RagdollPlayer& small = s.Put(Vec3(2, 0, 0), {1, false, "Small", false, false, 60});
  const Slider& bigBar = *IndicatorScene::Parts(big).healthBar.Get();
  EXPECT_EQ(bigBar.gameObject().GetComponent<RectTransform>()->sizeDelta, Vec2(150, 12));
  // 200 is 100 over the limit, so 100 / 20 = 5 marks. At 150 it is 50 / 20 = 2.5, rounded up to 3,
  // which shows that the marks follow the current health and not the maximum.
  EXPECT_EQ(IndicatorScene::Parts(big).healthBarText->text, "-X-X-X-X-X-");
  big.health = 150;
  s.Steps(1);
  EXPECT_EQ(IndicatorScene::Parts(big).healthBarText->text, "-X-X-X-");
  const Slider& smallBar = *IndicatorScene::Parts(small).healthBar.Get();
  EXPECT_EQ(smallBar.gameObject().GetComponent<RectTransform>()->sizeDelta, Vec2(85, 12));
  // The slider runs to the fighter's own maximum, so a health of 30 out of 60 is passed on as 30
  // and fills half the bar.
  EXPECT_FLOAT_EQ(smallBar.maxValue, 60.0f);
  small.health = 30;
  s.Steps(1);
  EXPECT_FLOAT_EQ(smallBar.value, 30.0f);
}

TEST(OffscreenIndicator, DebugLinesRunFromTheCameraToTheLabelOnlyWhileAsked) {
  IndicatorScene s;
  GuideLines guides;
  // The engine gets a plain pointer to a local. guides is declared after the scene and so is
  // destroyed before it, which is why the service is set back to null at the end.
  s.engine.SetService(&guides);
  RagdollPlayer& rp = s.Put(Vec3(0, 0, 0), {1, false, "Rex"});
  s.Steps(1);
  // Lines are looked up by frame number, so each check reads only what the latest step drew; the
  // empty result after switching off relies on that.
  EXPECT_TRUE(guides.Of(s.engine.time().CurrentFrame()).empty());
  IndicatorScene::Of(rp).ShowDebugLines = true;
  s.Steps(1);
  const std::span<const GuideLine> lines = guides.Of(s.engine.time().CurrentFrame());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].from, s.camera->transform().Position());
  EXPECT_NEAR(lines[0].to.y, rp.transform().Position().y + IndicatorScene::Of(rp).newPosY, 1e-4f);
  IndicatorScene::Of(rp).ShowDebugLines = false;
  s.Steps(1);
  EXPECT_TRUE(guides.Of(s.engine.time().CurrentFrame()).empty()) << "switched off, nothing is left";
  s.engine.SetService<GuideLines>(nullptr);
}

TEST(OffscreenIndicator, ADeadFightersLabelGoesWithItsBody) {
  IndicatorScene s;
  RagdollPlayer& rp = s.Put(Vec3(0, 0, 0), {1, false, "Rex"});
  // Taken while the fighter is alive, so that the checks after death look at the same object and
  // can follow it from the canvas to the body.
  GameObject& label = IndicatorScene::Of(rp).m_Text->gameObject();
  CombatScene::Hit(rp, 1000, nullptr);
  s.Steps(1);
  ASSERT_TRUE(rp.isDead);
  EXPECT_FALSE(label.ActiveSelf());
  // Death moves the label under the body and hides it instead of leaving it on the canvas, so
  // whatever later happens to the body takes the label along.
  EXPECT_TRUE(label.IsChildOf(rp.gameObject()));
  EXPECT_EQ(s.indicators->ChildCount(), 0);
}

}  // namespace
}  // namespace rb::fighter_test

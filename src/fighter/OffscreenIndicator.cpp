/*
 * Gives each fighter a label under the match's indicator canvas and drives it from frame to frame.
 * OnFirstFrame copies the template, and PrepareLabel sets sizes and colours once the fighter
 * reports isReady. OnFrame then turns the fighter's position into a place on the canvas, moves the
 * label there and calls an Enter method when `stats` differs from the new state. Leader, health
 * and score are refreshed after that in whichever state the label is. Edge icons settle among
 * themselves by the order of the canvas's children and then give way to the match's controls.
 */
#include "fighter/OffscreenIndicator.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "fighter/OffscreenIndicatorRules.h"
#include "fighter/PlayerTxt.h"
#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "match/RankingSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GuideLines.h"
#include "platform/core/World.h"
#include "platform/render/SceneCamera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/match/GameCanvas.h"

namespace rb {

namespace {
// Values of GameData::selectedMode. The mode checks on MainScript::currentMode further down are a
// separate test, made by name.
constexpr int kDeathMatch = 2;
constexpr int kTeamBattle = 3;
constexpr const char* kInScreen = "inscreen";
constexpr const char* kOffScreen = "offscreen";
constexpr const char* kOther = "other";

// Compares the object's own flag first, so the per-frame callers cause no repeated SetActive. A
// null object is accepted, which lets a template leave parts out.
void Show(GameObject* o, bool shown) {
  if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}
// Switches the whole object a component sits on, not the component. For a Ref<GameObject> the
// plain overload below is preferred to this template.
template <typename T>
void Show(const Ref<T>& part, bool shown) {
  if (T* c = part.Get()) Show(&c->gameObject(), shown);
}
void Show(const Ref<GameObject>& o, bool shown) { Show(o.Get(), shown); }

void Tint(const Ref<ImageGraphic>& image, const Color& c) {
  if (ImageGraphic* i = image.Get()) i->color = c;
}

void SetZAngle(const Ref<ImageGraphic>& image, float degrees) {
  if (ImageGraphic* i = image.Get()) i->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, degrees));
}

// The edge icon's radius and a little, canvas units: how far its middle keeps from a control.
// Its arrow points out towards the fighter, so mostly away from the controls beside it.
constexpr float kIconClearance = 40.0f;

// The icons' width and a little: how far apart two edge icons stand.
constexpr float kIconSpacing = 66.0f;

// Where the labels made before this one show their edge icons (their place of the last frame, or
// of this one when they went first), so this one can stand beside them.
std::span<const Vec2> EarlierEdgeIcons(const GameObject& label) {
  // The returned span points into this buffer, so it holds until the next call on the same thread.
  // Use it up before asking for another label's neighbours.
  static thread_local std::vector<Vec2> taken;
  taken.clear();
  const GameObject* canvas = label.Parent();
  if (!canvas) return taken;
  for (const GameObject* other : canvas->Children()) {
    // Stopping at the label itself settles each pair from one side: the later label yields and the
    // earlier one ignores it. If both looked at each other, they could keep pushing each other
    // along the edge.
    if (other == &label) break;
    const PlayerTxt* parts = other->ActiveSelf() ? other->GetComponent<PlayerTxt>() : nullptr;
    const ImageGraphic* icon = parts ? parts->UsernumberIcon.Get() : nullptr;
    if (!icon || !icon->gameObject().ActiveSelf()) continue;
    // The label's own position is taken, not the icon's, because OnFrame moves the label as a
    // whole and spreads that same point.
    if (const RectTransform* r = other->GetComponent<RectTransform>()) taken.push_back(r->anchoredPosition);
  }
  return taken;
}

// The display's controls and counters on screen, canvas units: the edge icons keep off them.
size_t ControlZones(const GameCanvas& d, std::array<UiRect, 16>& out) {
  const GameObject* parts[] = {
      d.vj ? &d.vj->gameObject() : nullptr,       d.vj3 ? &d.vj3->gameObject() : nullptr,
      d.vj4 ? &d.vj4->gameObject() : nullptr,     d.jumpBtn ? &d.jumpBtn->gameObject() : nullptr,
      d.weaponBtn ? &d.weaponBtn->gameObject() : nullptr, d.pickBtn ? &d.pickBtn->gameObject() : nullptr,
      d.inventoryBtn ? &d.inventoryBtn->gameObject() : nullptr, d.exitBtn ? &d.exitBtn->gameObject() : nullptr,
      d.cameraBtn ? &d.cameraBtn->gameObject() : nullptr, d.stopTimeBtn ? &d.stopTimeBtn->gameObject() : nullptr,
      d.allyBtn ? &d.allyBtn->gameObject() : nullptr, d.winsPanel.Get(), d.killsPanel.Get(), d.infoPanel.Get(),
      d.timerTxt ? &d.timerTxt->gameObject() : nullptr};
  // Counts the boxes written. The entries of `out` from n on are not filled, so callers must read
  // the first n alone.
  size_t n = 0;
  for (const GameObject* o : parts) {
    // A control under a hidden panel leaves its place free, hence the test through the hierarchy.
    // The size test keeps a longer list from writing past the array; the 15 parts above fit its 16
    // places.
    if (!o || !o->ActiveInHierarchy() || n == out.size()) continue;
    RectTransform* r = o->GetComponent<RectTransform>();
    if (!r) continue;
    // With the parts that stand outside the control's own box (the look pad's eye, captions).
    UiRect box = r->WorldRect();
    // Goes one level deep: a grandchild that sticks out further is not counted.
    for (const GameObject* child : o->Children()) {
      RectTransform* c = child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr;
      if (!c) continue;
      const UiRect part = c->WorldRect();
      // The union of both boxes: (100, 100)-(200, 200) with a child at (180, 190)-(240, 210)
      // becomes (100, 100)-(240, 210).
      box = UiRect{glm::min(box.min, part.min), glm::max(box.max, part.max)};
    }
    out[n++] = box;
  }
  return n;
}
}  // namespace

// Gives -1 when the main script or its data is missing. That equals neither mode constant, so
// colours then follow the team.
int OffscreenIndicator::SelectedMode() const {
  const MainScript* m = mainScript.Get();
  const GameData* data = m ? m->gameData.Get() : nullptr;
  return data ? data->selectedMode : -1;
}

// The main script comes first, since both the canvas and the mode are reached through it. If the
// fighter, canvas or template is missing here, no label is made and the copy is not tried again.
void OffscreenIndicator::OnFirstFrame() {
  if (GameObject* o = world().FindWithTag(MainScript::kTag)) mainScript = o->GetComponent<MainScript>();
  RagdollPlayer* fighter = rp.Get();
  if (!fighter) return;
  Username = fighter->username;
  Usernumber = fighter->usernumber;

  const MainScript* m = mainScript.Get();
  GameObject* canvas = m ? m->indicatorCanvas.Get() : nullptr;
  const Text* prefab = mTextPrefab.Get();
  if (!canvas || !prefab) return;
  GameObject& label = world().Copy(prefab->gameObject(), canvas);
  label.SetName(gameObject().Name() + ": OTI icon");
  m_Text = label.GetComponent<Text>();
  playerTxt = label.GetComponent<PlayerTxt>();
  // Blanks the template's text until the first Enter method decides what to write.
  if (Text* t = m_Text.Get()) t->SetText("");
  // The bar's size needs the fighter's maximum health, which its own first frame sets.
  if (fighter->isReady) PrepareLabel(*fighter, SelectedMode());
}

// Runs once, from OnFirstFrame or from the first OnFrame that finds the fighter ready. A later
// change of team, mode or maximum health is therefore not picked up. It hides the optional parts
// first, and the Enter method that follows shows those its state needs.
void OffscreenIndicator::PrepareLabel(const RagdollPlayer& fighter, int mode) {
  PlayerTxt* parts = playerTxt.Get();
  if (!parts) return;
  prepared_ = true;
  Show(parts->BossText, false);
  Show(parts->CrownIcon, false);
  Show(parts->UsernumberIcon, false);
  Show(parts->healthBar, false);
  Show(parts->scorePanel, false);
  Show(parts->iconPanel, false);
  Show(parts->UsernumberAllyIcon, false);

  // A maximum of 60 gives a bar 60 + 25 = 85 units wide with 60 as its full value; from 100 up the
  // bar is 150 wide and keeps the template's maximum. This has to precede ShowHealth, whose value
  // is clamped to that maximum.
  if (Slider* bar = parts->healthBar.Get()) {
    const HealthBarShape shape = HealthBarFor(fighter.maxHealth);
    if (RectTransform* r = bar->gameObject().GetComponent<RectTransform>()) r->sizeDelta = shape.size;
    if (shape.maxValue) bar->maxValue = *shape.maxValue;
  }

  const FighterSide side{mode == kDeathMatch, fighter.isPlayer, fighter.team, fighter.usernumber};
  // Kept in a member because MarkLeader needs it again to recolour the icon of a fighter that
  // loses the lead.
  defColor = SideColor(side);
  const MainScript* m = mainScript.Get();
  const GameCanvas* display = m ? m->gameCanvas.Get() : nullptr;
  ImageGraphic* scoreImage = parts->scoreImage.Get();
  if (mode == kDeathMatch) {
    // Every bot is an enemy here: red bars, the user's own blue.
    Tint(parts->healthBarFill, fighter.isPlayer ? kUserColor : kEnemyColor);
    if (scoreImage) scoreImage->sprite = parts->mode2Sprite;
  } else {
    // The score picture borrows the colour of the team's counter on the display, winCountTxt for
    // team 0 and killCountTxt for the others. Without a display the sprite still changes but its
    // colour stays.
    if (mode == kTeamBattle && scoreImage) {
      scoreImage->sprite = parts->mode3Sprite;
      const Text* counter = display ? (fighter.team == 0 ? display->winCountTxt.Get() : display->killCountTxt.Get()) : nullptr;
      if (counter) scoreImage->color = counter->color;
    }
    Tint(parts->healthBarFill, defColor);
  }
  // In a death match this differs from the bar: the icon has the bot's own hue while the bar is
  // plain red.
  Tint(parts->UsernumberIcon, defColor);
}

// The order matters: preparation before anything is shown, then the place, then the state change,
// and the leader, health and score last.
void OffscreenIndicator::OnFrame() {
  const MainScript* m = mainScript.Get();
  if (!m || m->loadDemo) return;
  const RagdollPlayer* fighter = rp.Get();
  PlayerTxt* parts = playerTxt.Get();
  Text* label = m_Text.Get();
  const SceneCamera* camera = m->mainCamera.Get();
  // A dead fighter's label has gone with its body.
  if (!fighter || fighter->isDead || !parts || !label || !camera) return;
  // Catches up for a fighter that was not yet ready on the label's first frame. Until then the
  // label is neither placed nor filled.
  if (!prepared_) {
    if (!fighter->isReady) return;
    PrepareLabel(*fighter, SelectedMode());
  }

  const Vec3 anchor = fighter->transform().Position() + Vec3(0.0f, newPosY, 0.0f);
  if (ShowDebugLines) {
    if (GuideLines* guides = engine().Service<GuideLines>())
      guides->Add(engine().time().CurrentFrame(), camera->transform().Position(), anchor, defColor);
  }
  const Vec2 screen = camera->ScreenSize();
  // Example for a point behind the camera: viewport (0.3, 0.6) with negative depth is mirrored to
  // (0.7, 0.4) and divided by 0.7, giving (1, 0.571). On 1920 by 1080 pixels that is (1920, 617),
  // and a margin of 40 pulls x back to 1880.
  const IndicatorPlacement place = PlaceIndicator(camera->WorldToViewport(anchor), screen, m_edgeBuffer);
  m_outOfScreen = place.outOfScreen;

  // The label keeps its last position here, as the placement's numbers cannot be used; its parts
  // are hidden instead.
  if (!place.usable) {
    if (stats != kOther) EnterOther(*parts);
  } else {
    if (RectTransform* r = label->gameObject().GetComponent<RectTransform>()) {
      // The label lives on a canvas of 1920 units across, whatever the screen's pixels.
      const float units = screen.x > 0.0f ? Canvas::kReferenceWidth / screen.x : 1.0f;
      // One factor serves both axes. On a screen of 2400 by 1080 pixels it is 0.8, so the canvas
      // counts as 1920 by 864 units and a margin of 40 pixels becomes 32 units.
      Vec2 at(place.screen.x * units, place.screen.y * units);
      const GameCanvas* display = m->gameCanvas.Get();
      // An on-screen label is left out of this so that it stays over its fighter, even where a
      // control lies there.
      if (m_outOfScreen) {
        const Vec2 canvasSize = screen * units;
        const std::span<const Vec2> others = EarlierEdgeIcons(label->gameObject());
        std::array<UiRect, 16> zones;
        const size_t n = display ? ControlZones(*display, zones) : 0;
        // Twice: stepping off a control can land on a neighbour's icon. The controls have the
        // last word, so an icon may still share a crowded corner but never covers a button.
        for (int round = 0; round < 2; ++round) {
          at = SpreadFrom(at, others, kIconSpacing, canvasSize);
          at = KeepClearOf(at, std::span<const UiRect>(zones.data(), n), kIconClearance, canvasSize);
        }
      }
      if (r->anchoredPosition != at) r->SetAnchoredPosition(at);
    }
    if (m_outOfScreen) {
      // Turned on each off-screen frame, not just on entering the state, because fighter and
      // camera go on moving while `stats` stays the same.
      if (PointTarget) TurnArrow(*parts, *camera);
      if (stats != kOffScreen) EnterOffscreen(*parts, *fighter);
    } else if (stats != kInScreen) {
      EnterInscreen(*parts, *fighter);
    }
  }
  MarkLeader(*parts, *fighter);
  ShowHealth(*parts, *fighter);
  ShowScore(*parts, *fighter);
}

void OffscreenIndicator::EnterOther(PlayerTxt& parts) {
  stats = kOther;
  if (Text* t = m_Text.Get()) t->SetText("");
  Show(parts.UsernumberIcon, false);
  Show(parts.healthBar, false);
  Show(parts.scorePanel, false);
  Show(parts.iconPanel, false);
}

// Works from the position in the camera's own axes, so it also holds for a fighter behind the
// camera. One straight to the right gives -90 - 90 = -180 degrees, which turns the left-pointing
// picture to the right.
void OffscreenIndicator::TurnArrow(PlayerTxt& parts, const SceneCamera& camera) {
  const Vec3 seen = camera.transform().InverseTransformPoint(transform().Position());
  SetZAngle(parts.UsernumberArrow, ArrowAngle(seen));
}

void OffscreenIndicator::EnterOffscreen(PlayerTxt& parts, const RagdollPlayer& fighter) {
  stats = kOffScreen;
  if (Text* t = m_Text.Get()) t->SetText("");
  Show(parts.UsernumberIcon, true);
  Show(parts.healthBar, false);
  Show(parts.scorePanel, false);
  Show(parts.iconPanel, false);
  const MainScript* m = mainScript.Get();
  if (m && m->currentMode == "normal") {
    // The same fighters for which EnterInscreen shows the boss text, so it does not linger beside
    // the edge icon.
    if (!fighter.isPlayer && fighter.team != 0 && fighter.isBoss) Show(parts.BossText, false);
    Show(parts.UsernumberTxt, false);
    Show(parts.UsernumberAllyIcon, true);
  } else if (Text* number = parts.UsernumberTxt.Get()) {
    number->SetText(std::to_string(Usernumber));
  }
}

// The user's fighter, and everyone outside "normal", gets name, score and icons. In "normal" the
// others go without the two panels, and army fighters also without a name.
void OffscreenIndicator::EnterInscreen(PlayerTxt& parts, const RagdollPlayer& fighter) {
  stats = kInScreen;
  SetZAngle(parts.UsernumberArrow, 0.0f);
  Text* t = m_Text.Get();
  const MainScript* m = mainScript.Get();
  const bool normal = m && m->currentMode == "normal";
  Show(parts.UsernumberIcon, false);
  Show(parts.healthBar, true);
  if (fighter.isPlayer || !normal) {
    if (t) t->SetText(Username);
    Show(parts.scorePanel, true);
    Show(parts.iconPanel, true);
    return;
  }
  if (fighter.team != 0 && fighter.isBoss) Show(parts.BossText, true);
  if (t) t->SetText(fighter.isArmy ? std::string() : Username);
  Show(parts.scorePanel, false);
  Show(parts.iconPanel, false);
}

// The label's own colour serves as the memory of what was last applied, so the parts are touched
// when the lead changes hands and not on each frame. Colouring this text elsewhere would break
// that. The front of playersList counts as the leader, and a score of 0 is passed over, so nobody
// is crowned before scoring.
void OffscreenIndicator::MarkLeader(PlayerTxt& parts, const RagdollPlayer& fighter) {
  if (SelectedMode() != kDeathMatch || fighter.score == 0) return;
  const MainScript* m = mainScript.Get();
  const RankingSystem* ranking = m ? m->rankSystem.Get() : nullptr;
  if (!ranking || ranking->playersList.empty()) return;
  Text* label = m_Text.Get();
  if (!label) return;
  const bool first = ranking->playersList.front().Get() == &fighter;
  if (first && label->color != kLeaderColor) {
    label->color = kLeaderColor;
    Tint(parts.UsernumberIcon, kLeaderColor);
    Show(parts.CrownIcon, true);
  } else if (!first && label->color != kPlainColor) {
    label->color = kPlainColor;
    Tint(parts.UsernumberIcon, defColor);
    Show(parts.CrownIcon, false);
  }
}

void OffscreenIndicator::ShowHealth(PlayerTxt& parts, const RagdollPlayer& fighter) {
  Slider* bar = parts.healthBar.Get();
  // The bar clamps to its maximum, so its value cannot tell whether health above it changed.
  if (!bar || fighter.health == shownHealth_) return;
  // The starting value of -1 makes the first health of 0 or more count as a change, so the bar is
  // filled at least once.
  shownHealth_ = fighter.health;
  bar->SetValue(static_cast<float>(fighter.health), false);
  // An empty string and no value differ: below 101 the marks are wiped, above 200 the old ones
  // stay. Health 145 gives 44 / 20 + 1 = 3 marks, "-X-X-X-".
  if (const std::optional<std::string> marks = ExtraHealthMarks(fighter.health)) {
    if (Text* t = parts.healthBarText.Get()) t->SetText(*marks);
  }
}

// Shows the score in "battle" and the kill count otherwise, also when there is no main script.
void OffscreenIndicator::ShowScore(PlayerTxt& parts, const RagdollPlayer& fighter) {
  Text* t = parts.scoreTxt.Get();
  if (!t) return;
  const MainScript* m = mainScript.Get();
  const int shown = m && m->currentMode == "battle" ? fighter.score : fighter.killCount;
  t->SetText(std::to_string(shown));
}

// shownHealth_ and prepared_ are left out: they are bookkeeping of the running label.
void OffscreenIndicator::Reflect(Fields<OffscreenIndicator>& f) {
  using O = OffscreenIndicator;
  f("rp", &O::rp)("mainScript", &O::mainScript)("m_edgeBuffer", &O::m_edgeBuffer)("ShowDebugLines", &O::ShowDebugLines)(
      "mTextPrefab", &O::mTextPrefab)("Username", &O::Username)("Usernumber", &O::Usernumber)("m_Text", &O::m_Text)(
      "m_outOfScreen", &O::m_outOfScreen)("playerTxt", &O::playerTxt)("PointTarget", &O::PointTarget)(
      "defColor", &O::defColor)("newPosY", &O::newPosY)("stats", &O::stats);
}

}  // namespace rb

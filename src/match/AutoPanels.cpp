/*
 * Runs the two match questions on one base class. Showing a panel stops game time, a button press
 * goes through the virtual Automatic or Manual to the concrete panel, and that stores 1 or 0 in
 * GameData and hides the panel. Hiding disables it, which lets time run again.
 */
#include "match/AutoPanels.h"

#include "match/MainScript.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "state/GameData.h"

namespace rb {

namespace {
GameData* DataOf(const MainScript* m) { return m ? m->gameData.Get() : nullptr; }
}  // namespace

void AutoQuestionPanel::OnEnable() { engine().time().SetTimeScale(0.0f); }
// Sets the scale to 1 rather than to whatever it was before the panel opened.
void AutoQuestionPanel::OnDisable() { engine().time().SetTimeScale(1.0f); }

void AutoQuestionPanel::OnFirstFrame() {
  if (!mainScript) {
    if (GameObject* o = world().FindWithTag(MainScript::kTag)) mainScript = o->GetComponent<MainScript>();
  }
  // Listeners are added once; a second set would run the answer twice per press.
  if (bound_) return;
  bound_ = true;
  // The listeners hold a Ref and look it up on each press, so a press does nothing if the panel is
  // gone.
  const Ref<AutoQuestionPanel> self(this);
  if (Button* b = btn1.Get()) b->onClick.Add([self] {
      if (AutoQuestionPanel* p = self.Get()) p->Automatic();
    });
  if (Button* b = btn2.Get()) b->onClick.Add([self] {
      if (AutoQuestionPanel* p = self.Get()) p->Manual();
    });
}

void AutoQuestionPanel::Hide() { gameObject().SetActive(false); }

void AutoAllyPanel::AutoAlly() {
  MainScript* m = mainScript.Get();
  // The answer is stored before the director is called, so both calls below run with it in place.
  if (GameData* g = DataOf(m)) g->autoAddAlly = 1;
  if (m) {
    m->ForceAutoAddAlly();
    m->CheckAllyButton();
  }
  Hide();
}

void AutoAllyPanel::ManualAlly() {
  MainScript* m = mainScript.Get();
  if (GameData* g = DataOf(m)) g->autoAddAlly = 0;
  // Unlike AutoAlly, this refreshes the ally button without forcing any allies in.
  if (m) m->CheckAllyButton();
  Hide();
}

void AutoAttackerPanel::AutoAttacker() {
  if (GameData* g = DataOf(mainScript.Get())) g->autoAttacker = 1;
  Hide();
}

void AutoAttackerPanel::ManualAttacker() {
  if (GameData* g = DataOf(mainScript.Get())) g->autoAttacker = 0;
  Hide();
}

// The base class has no Reflect, so each panel lists the inherited fields itself.
void AutoAllyPanel::Reflect(Fields<AutoAllyPanel>& f) {
  f("btn1", &AutoAllyPanel::btn1)("btn2", &AutoAllyPanel::btn2)("mainScript", &AutoAllyPanel::mainScript);
  f.Op("AutoAlly", &AutoAllyPanel::AutoAlly);
  f.Op("ManualAlly", &AutoAllyPanel::ManualAlly);
}

void AutoAttackerPanel::Reflect(Fields<AutoAttackerPanel>& f) {
  f("btn1", &AutoAttackerPanel::btn1)("btn2", &AutoAttackerPanel::btn2)("mainScript", &AutoAttackerPanel::mainScript);
  f.Op("AutoAttacker", &AutoAttackerPanel::AutoAttacker);
  f.Op("ManualAttacker", &AutoAttackerPanel::ManualAttacker);
}

}  // namespace rb

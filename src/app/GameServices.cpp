/*
 * Connects the engine with the game for the executable: it installs the systems, opens the
 * player's profile, starts matches, feeds in input and reads back results. Install registers
 * pointers to objects kept in Impl, and OpenProfile adds the preferences store, so Impl has to
 * stay alive as long as the engine uses them. StartMatch drives the GameData object of the first
 * scene and needs that scene loaded. Later queries look up GameData and MainScript by tag on each
 * call instead of keeping pointers, because a scene load can replace them. ArmUser draws from the
 * same global generator that Seed sets.
 */
#include "app/GameServices.h"

#include "app/GameComponents.h"
#include "app/MatchChoice.h"

#include "diagnostics/DeathMatchCrowd.h"

#include "app/UiSounds.h"
#include "arena/ArenaComponents.h"
#include "camera/CameraComponents.h"
#include "fighter/FighterComponents.h"
#include "match/Autopilot.h"
#include "match/MainScript.h"
#include "match/MatchComponents.h"
#include "match/MatchRecord.h"
#include "platform/ui/Text.h"
#include "ui/match/EndCanvas.h"
#include "ui/match/GameCanvas.h"
#include "ui/match/RankingCanvas.h"
#include "platform/adverts/HouseAdService.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GuideLines.h"
#include "platform/core/Log.h"
#include "platform/devoverlay/FrameTimer.h"
#include "platform/demo/DemoComponents.h"
#include "platform/display/Screenshot.h"
#include "platform/input/InputState.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/system/AppServices.h"
#include "platform/system/Random.h"
#include "weapons/ShotTally.h"
#include "platform/ui/UiInstall.h"
#include "match/StageRequirements.h"
#include "platform/ui/UiScenario.h"
#include "state/GameData.h"
#include "state/StateComponents.h"
#include "ui/menu/MenuComponents.h"

namespace rb {

struct GameServices::Impl {
  GameServicesConfig config;
  std::optional<PreferencesStore> store;
  AppServices app;
  InputState input;
  // Lines game components draw for the developer overlay (an indicator's ShowDebugLines).
  GuideLines guides;
  /// Gun shots and hits of the run, by weapon.
  ShotTally shots;
  NoAdService noAdverts;
  // The headless screen is 1920 × 1080 pixels, so canvas units and pixels coincide there.
  glm::vec2 screenScale{1.0f, 1.0f};
};

GameServices::GameServices() : impl_(std::make_unique<Impl>()) {}
GameServices::~GameServices() = default;

// Does not open the preferences store; that takes a separate OpenProfile call. A failure to load
// the links is logged and does not fail the installation.
bool GameServices::Install(Engine& engine, DataLoader& loader, const GameServicesConfig& config, std::string&) {
  impl_->config = config;
  RegisterGameComponents();
  loader.AddSceneCheck(CheckStageScene);
  InstallPhysics(engine, config.assetsDir);
  InstallNavigation(engine);
  // Without a window nothing sees the picture; the counts of what it would hold stay true.
  InstallRenderSystem(engine, config.assetsDir).SetSkipUnseen(config.headless);
  InstallAudioEngine(engine, config.assetsDir, config.headless ? AudioBackend::Silent : AudioBackend::OpenAl);
  InstallUi(engine, config.assetsDir);
  InstallUiSounds(engine);
  InstallFrameTimer(engine);
  if (config.houseAdverts) {
    // Headless runs have nobody to answer the consent question, so it is left unasked there.
    HouseAdService& house = engine.AddSystem(std::make_unique<HouseAdService>(engine, !config.headless));
    // Registered under the interface type, which both branches share, so users of the service need
    // not know which one is installed. The engine owns the house service; the other belongs to
    // Impl.
    engine.SetService<RewardedAdService>(&house);
  } else {
    engine.SetService<RewardedAdService>(&impl_->noAdverts);
  }
  impl_->app.SetAssetsDir(config.assetsDir);
  // Without its links the game still runs; the link buttons then tell the player nothing opened.
  if (std::string linkError; !impl_->app.LoadLinks(linkError)) LogWarning("links", linkError);
  engine.SetService(&impl_->app);
  engine.SetService(&GlobalRandom());
  engine.SetService(&impl_->input);
  engine.SetService(&impl_->guides);
  engine.SetService(&impl_->shots);
  return true;
}

// An empty dir selects the default store. On failure the engine is left with no store, as the old
// one is already closed, and Preference then reports an error.
bool GameServices::OpenProfile(Engine& engine, const std::string& dir, std::string& error) {
  // The old store closes before the new one opens, so a profile can be reopened in place.
  engine.SetService<PreferencesStore>(nullptr);
  impl_->store.reset();
  PreferencesStore::OpenResult opened = dir.empty()
                                            ? PreferencesStore::OpenDefault()
                                            : PreferencesStore::Open(std::filesystem::path(dir) / PreferencesStore::kFileName);
  // A message can accompany a store that did open: then it is only a warning. Without a store it
  // becomes part of the error text.
  if (!opened.message.empty()) LogWarning("prefs", opened.message);
  if (!opened.store) {
    error = "cannot open the preferences store: " + opened.message;
    return false;
  }
  impl_->store = std::move(opened.store);
  engine.SetService(&*impl_->store);
  return true;
}

bool GameServices::CanStartMatches() { return true; }

namespace {
GameData* FindGameData(Engine& engine) {
  GameObject* o = engine.world().FindWithTag(GameData::kTag);
  return o ? o->GetComponent<GameData>() : nullptr;
}
MainScript* FindDirector(Engine& engine) {
  GameObject* o = engine.world().FindWithTag(MainScript::kTag);
  return o ? o->GetComponent<MainScript>() : nullptr;
}
/// The match's result screen now up and its component (null while none is up).
template <class Screen>
const Screen* ShownScreen(const Ref<GameObject>& screen) {
  // Null covers three cases: an empty reference, a screen that is switched off itself or through a
  // parent, and an object lacking the component.
  const GameObject* o = screen.Get();
  return o && o->ActiveInHierarchy() ? o->GetComponent<Screen>() : nullptr;
}
}  // namespace

bool GameServices::Catalogue(Engine& engine, MatchCatalogue& out, std::string& error) {
  GameData* data = FindGameData(engine);
  if (!data) {
    error = "the first scene has no game state to start a match from";
    return false;
  }
  // The derived lists as the start of a match computes them, for the arenas open to draw from.
  data->UpdateRank();
  data->UpdateData();
  data->UpdateListings();
  // One less than the size of the unlock list, so 6 entries give 5 stages. The cast comes before
  // the subtraction: an empty list yields -1, which max raises to 0, instead of a wrapped huge
  // unsigned number.
  out.stages = std::max(0, static_cast<int>(data->stageUnlock.size()) - 1);
  out.levels = data->stageLength;
  out.quests = static_cast<int>(data->questUnlock.size());
  out.openArenas = static_cast<int>(data->unlockedPVPStage.size());
  return true;
}

bool GameServices::StartMatch(Engine& engine, const MatchStart& start, std::string& error) {
  GameData* data = FindGameData(engine);
  if (!data) {
    error = "the first scene has no game state to start a match from";
    return false;
  }
  // As after one visit of the main menu: not the first launch, and the derived lists current.
  data->startupCount = 1;
  data->UpdateRank();
  data->UpdateData();
  data->UpdateQuests();
  data->selectedMode = start.mode;
  data->selectedStage = start.stage;
  data->selectedLevel = start.level;
  data->selectedQuestNo = start.quest;
  data->LoadLevel();
  // The stage replaces the first scene now, before anything of that scene has had a frame.
  World& world = engine.world();
  world.EndFrame();
  // data is not touched after EndFrame, since the scene change may have destroyed it.
  if (!world.SceneLoadError().empty()) {
    error = world.SceneLoadError();
    return false;
  }
  // rfind with position 0 is a prefix test. It catches a load that raised no error but ended in a
  // scene whose name does not begin with "Stage".
  if (world.CurrentSceneName().rfind("Stage", 0) != 0) {
    error = "no stage could be chosen for mode " + std::to_string(start.mode);
    return false;
  }
  return true;
}

// Returns indices into the weapon list. A given weapon overrides the tab: with tabs 1, 3, 3, tab 3
// gives {1, 2}, while weapon 1 gives {1} whatever the tab. With neither, or an index past the end,
// the result is empty, which ArmUser and ArmEveryone treat as leaving the weapons alone.
std::vector<int> GameServices::WeaponChoice(const GameData& data, std::optional<int> tab, std::optional<int> weapon) {
  std::vector<int> out;
  for (size_t i = 0; i < data.weapon.size() && i < data.weaponTab.size(); ++i) {
    const bool wanted = weapon ? static_cast<int>(i) == *weapon : tab && data.weaponTab[i] == *tab;
    // Empty slots and an entry named "None" are left out even when asked for by number.
    if (wanted && data.weapon[i] && data.weapon[i]->Name() != "None") out.push_back(static_cast<int>(i));
  }
  return out;
}

GameData* GameServices::FindGameState(Engine& engine) { return FindGameData(engine); }

// Uses the result of Range directly as an index, so its upper bound must be exclusive: 3 weapons
// need a draw of 0, 1 or 2. A draw moves the global generator on, so for a repeatable run Seed has
// to come first.
void GameServices::ArmUser(Engine& engine, const std::vector<int>& weapons) {
  GameData* data = FindGameData(engine);
  if (data && !weapons.empty())
    data->selectedWeapon = weapons[static_cast<size_t>(GlobalRandom().Range(0, static_cast<int>(weapons.size())))];
}

void GameServices::ArmEveryone(Engine& engine, const std::vector<int>& weapons) {
  GameData* data = FindGameData(engine);
  if (!data || weapons.empty()) return;
  // Bots draw from the unlocked list, campaign and quest enemies from the owned one.
  data->unlockedWeapon = weapons;
  data->ownedWeapon = weapons;
}

void GameServices::StartAutopilot(Engine& engine) {
  World& world = engine.world();
  GameObject& pilot = world.CreateObject("Autopilot");
  // Without this the pilot would go with the scene it was created in at the next load. Each call
  // adds another pilot.
  world.KeepAcrossLoads(pilot);
  pilot.AddComponent<Autopilot>();
}

void GameServices::StartDeathMatchCrowd(Engine& engine, int bots) {
  World& world = engine.world();
  GameObject& crowd = world.CreateObject("DeathMatchCrowd");
  world.KeepAcrossLoads(crowd);
  crowd.AddComponent<DeathMatchCrowd>().bots = bots;
}

bool GameServices::MatchInPlay(Engine& engine) const {
  const MainScript* m = FindDirector(engine);
  // With no director there is no match to tell apart, so every frame counts as in play.
  if (!m) return true;
  return m->startGame && !m->endGame;
}

// Measured on the game clock: an end sequence begun at 95 s reads 2.5 at 97.5 s. A negative result
// means none has begun, so 0.0 is a genuine answer and must not be tested as false.
double GameServices::SecondsSinceMatchEnd(Engine& engine) const {
  const MainScript* m = FindDirector(engine);
  if (!m || m->EndSequenceStart() < 0.0) return -1.0;
  return engine.time().GameTime() - m->EndSequenceStart();
}

bool GameServices::MatchScreenWaits(Engine& engine) const {
  const MainScript* m = FindDirector(engine);
  const GameCanvas* canvas = m ? m->gameCanvas.Get() : nullptr;
  if (!canvas) return false;
  const EndCanvas* end = ShownScreen<EndCanvas>(canvas->endCanvas);
  const RankingCanvas* rank = ShownScreen<RankingCanvas>(canvas->rankCanvas);
  return (end && end->WaitsForButton()) || (rank && rank->WaitsForButton());
}

void GameServices::Seed(uint64_t seed) { GlobalRandom().Seed(seed); }
void GameServices::OnQuit(Engine& engine) {
  // The game saves when the application quits; a run that ends by its length quits too.
  if (GameObject* o = engine.world().FindWithTag(GameData::kTag)) {
    if (GameData* data = o->GetComponent<GameData>()) data->OnApplicationQuit();
  }
}

namespace {
bool Unavailable(const char* what, std::string& error) {
  error = std::string(what) + " is not available in this build";
  return false;
}
}  // namespace

bool GameServices::Key(const std::string& name, bool down, std::string& error) {
  // Scenarios name digits as written on the key ("1"); the key table calls them "Digit1".
  const bool digit = name.size() == 1 && name[0] >= '0' && name[0] <= '9';
  // "1" is looked up as "Digit1"; other names go unchanged. The type needs rb:: because inside
  // this member function Key means the function.
  const std::optional<rb::Key> key = KeyFromName(digit ? "Digit" + name : name);
  if (!key) {
    error = "unknown key \"" + name + "\"";
    return false;
  }
  impl_->input.OnKey(*key, down);
  return true;
}
bool GameServices::Tap(Engine& engine, const std::string& name, std::string& error) {
  return TapElement(engine, impl_->input, name, error);
}
bool GameServices::Stick(Engine& engine, const std::string& name, float x, float y, bool release, std::string& error) {
  return HoldStick(engine, name, x, y, release, error);
}
bool GameServices::Pointer(PointerAction action, float x, float y, std::string&) {
  InputState& in = impl_->input;
  // A press first moves the cursor, so it lands on the given point. A release ignores x and y and
  // happens where the cursor last was.
  if (action != PointerAction::Up) in.OnMouseMove(glm::vec2(x, y) * impl_->screenScale);
  if (action == PointerAction::Down) in.OnMouseButton(MouseButton::Left, true);
  if (action == PointerAction::Up) in.OnMouseButton(MouseButton::Left, false);
  return true;
}

// Unlike Pointer, this passes the position on for a release too. Whatever is neither Down nor Move
// becomes Up.
bool GameServices::Touch(int id, PointerAction action, float x, float y, std::string&) {
  const TouchAction a = action == PointerAction::Down ? TouchAction::Down
                        : action == PointerAction::Move ? TouchAction::Move
                                                         : TouchAction::Up;
  impl_->input.OnTouch(id, a, glm::vec2(x, y) * impl_->screenScale);
  return true;
}

// Starting the input's next frame here, at the end of the old one, means events sent between
// frames belong to the frame that follows.
void GameServices::EndFrame() { impl_->input.BeginFrame(); }
std::optional<nlohmann::json> GameServices::Preference(const std::string& kind, const std::string& key,
                                                       std::string& error) {
  if (!impl_->store) {
    error = "no preferences store is open";
    return std::nullopt;
  }
  if (kind == "int") return nlohmann::json(impl_->store->GetInt(key));
  if (kind == "float") return nlohmann::json(impl_->store->GetFloat(key));
  // Every other kind, misspelled ones included, is read as text.
  return nlohmann::json(impl_->store->GetText(key));
}
bool GameServices::Screenshot(Engine& engine, const std::string& file, std::string& error) {
  RenderSystem* render = RenderSystem::Of(engine);
  if (!render) return Unavailable("rendering", error);
  const RenderStatus shot = TakeScreenshot(*render, file);
  error = shot.error;
  return shot.IsOk();
}
// The set of keys varies: without game state the profile keys are absent, and without a director
// the report ends after them, before the match and gun shot keys.
nlohmann::json GameServices::Report(Engine& engine) {
  nlohmann::json r = nlohmann::json::object();
  if (const GameData* data = FindGameData(engine)) {
    r["mode"] = data->selectedMode;
    r["stage"] = data->tempRunningStage;
    r["level"] = data->selectedLevel;
    r["quest"] = data->selectedQuestNo;
    r["playerLvl"] = data->playerLvl;
    r["playerLvlProgress"] = data->playerLvlProgress;
    r["gemCount"] = data->gemCount;
    r["goldCount"] = data->goldCount;
  }
  MainScript* m = FindDirector(engine);
  if (!m) return r;
  r["currentMode"] = m->currentMode;
  r["startGame"] = m->startGame;
  r["endGame"] = m->endGame;
  r["win"] = m->win;
  r["stageLength"] = m->stageLength;
  r["enemyDeathCount"] = m->enemyDeathCount;
  r["enemiesCount"] = m->enemiesCount;
  r["allyCount"] = m->allyCount;
  r["playerScore"] = m->playerScore;
  r["playerDeathCount"] = m->playerDeathCount;
  const GameCanvas* canvas = m->gameCanvas.Get();
  const Text* timer = canvas ? canvas->timerTxt.Get() : nullptr;
  r["timer"] = timer ? timer->text : std::string();
  const MatchRecord* record = m->gameObject().GetComponent<MatchRecord>();
  r["fighters"] = record ? record->FightersJson() : nlohmann::json::array();
  r["maxEnemiesAlive"] = record ? record->maxEnemiesAlive : 0;
  r["matchSeconds"] = record ? record->MatchSeconds() : 0.0;
  r["endSequenceStart"] = m->EndSequenceStart();
  // The screen the match ended on and what it paid.
  r["screen"] = "";
  r["gemsPaid"] = 0;
  r["levelProgressPaid"] = 0.0;
  if (canvas) {
    // Later checks overwrite earlier ones: if the end and ranking screens are both up, the
    // ranking's name and payment stand. The death canvas sets only the name, so on its own it
    // leaves the payments at 0.
    const GameObject* death = canvas->deathCanvas.Get();
    if (death && death->ActiveInHierarchy()) r["screen"] = "DeathCanvas";
    if (const EndCanvas* end = ShownScreen<EndCanvas>(canvas->endCanvas)) {
      r["screen"] = EndCanvas::kTypeName;
      r["gemsPaid"] = end->gemCount;
      r["levelProgressPaid"] = end->LevelProgressPaid();
    }
    if (const RankingCanvas* rank = ShownScreen<RankingCanvas>(canvas->rankCanvas)) {
      r["screen"] = RankingCanvas::kTypeName;
      r["gemsPaid"] = rank->gemCount;
      r["levelProgressPaid"] = rank->LevelProgressPaid();
    }
  }
  if (const ShotTally* shots = engine.Service<ShotTally>()) r["gunShots"] = shots->ToJson();
  return r;
}

}  // namespace rb

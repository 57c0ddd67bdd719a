// One frame of the floating labels of ten fighters (the label placement over the head or on an
// edge clear of the display's controls, the arrow, state changes, bar, leader and score) and of
// their ground discs: our code only, called directly each iteration while the fighters circle in
// and out of the view and behind the camera. The labels' layout and drawing are the interface's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fighter/FighterComponents.h"
#include "fighter/OffscreenIndicator.h"
#include "fighter/RagdollPlayer.h"
#include "fighter/SideRing.h"
#include "match/MainScript.h"
#include "match/MatchComponents.h"
#include "match/RankingSystem.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SceneCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInstall.h"
#include "state/GameData.h"
#include "state/StateComponents.h"
#include "ui/match/GameCanvas.h"

namespace {

using namespace rb;

constexpr float kDt = 0.02f;
constexpr int kFighters = 10;

struct LabelledMatch {
  Engine engine;
  DataLoader loader{engine.world(), RB_ASSETS_DIR};
  std::vector<RagdollPlayer*> fighters;
  std::vector<OffscreenIndicator*> indicators;
  std::vector<SideRing*> rings;
  bool ok = true;

  LabelledMatch() {
    RegisterCoreComponents();
    RegisterAudioComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    RegisterStateComponents();
    RegisterUiComponents();
    RegisterFighterComponents();
    RegisterMatchComponents();
    InstallPhysics(engine, RB_ASSETS_DIR);
    InstallUi(engine, RB_ASSETS_DIR);
    World& w = engine.world();
    // A plain record, never activated, so it opens no store (the discs then read no mode).
    GameObject& state = w.CreateDetached("GameData", nullptr, w.CurrentScene());
    GameData& data = state.AddComponent<GameData>();
    data.selectedMode = 2;
    std::string error;
    GameObject* skin = loader.Template("templates/skins/skin0", error);
    GameObject* fists = loader.Template("templates/weapons/none", error);
    GameObject* fighter = loader.Template("templates/fighter/fighter", error);
    GameObject* display = loader.Template("templates/ui/game_canvas", error);
    if (!skin || !fists || !fighter || !display) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ok = false;
      return;
    }
    data.skin.push_back(skin);
    data.weapon.push_back(fists);
    data.weaponTab = {0};
    GameCanvas* canvas = w.Copy(*display).GetComponent<GameCanvas>();
    GameObject& camObject = w.CreateObject("Camera");
    camObject.transform().SetPosition(Vec3(0, 8, -12));
    camObject.transform().SetEulerAngles(Vec3(30, 0, 0));
    SceneCamera& cam = camObject.AddComponent<SceneCamera>();
    GameObject& labels = w.CreateObject("Indicators");
    labels.AddComponent<Canvas>();
    labels.AddComponent<RectTransform>();
    GameObject& boardObject = w.CreateObject("Ranking");
    RankingSystem& board = boardObject.AddComponent<RankingSystem>();
    GameObject& director = w.CreateObject("MainScript");
    director.SetTag(MainScript::kTag);
    MainScript& m = director.AddComponent<MainScript>();
    m.gameData = &data;
    m.gameCanvas = canvas;
    m.mainCamera = &cam;
    m.indicatorCanvas = &labels;
    m.rankSystem = &board;
    m.currentMode = "battle";
    m.startGame = true;
    GameObject& floor = w.CreateObject("Floor");
    floor.transform().SetPosition(Vec3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vec3(400, 1, 400);
    for (int i = 0; i < kFighters; ++i) {
      RagdollPlayer& rp = *w.Copy(*fighter, Vec3(static_cast<float>(i) * 3.0f - 13.5f, 1.4f, 4.0f), Quat(1, 0, 0, 0))
                               .GetComponent<RagdollPlayer>();
      rp.isPlayer = i == 0;
      rp.team = i == 0 ? 0 : i + 2;
      rp.usernumber = i + 1;
      rp.isIdling = true;
      rp.score = i * 10;
      fighters.push_back(&rp);
      board.playersList.emplace_back(&rp);
    }
    for (int i = 0; i < 5; ++i) engine.RunFrame(kDt);
    for (RagdollPlayer* rp : fighters) {
      indicators.push_back(rp->offscreen.Get());
      rings.push_back(rp->gameObject().FindChild("SideRing")->GetComponent<SideRing>());
    }
    ok = labels.ChildCount() == kFighters;
    if (!ok) std::fprintf(stderr, "%d labels for %d fighters\n", labels.ChildCount(), kFighters);
  }
};

void IndicatorFrame(benchmark::State& state) {
  LabelledMatch match;
  if (!match.ok) {
    state.SkipWithError("the templates did not load, or a fighter has no label");
    return;
  }
  float t = 0.0f;
  int64_t offscreen = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    t += kDt;
    // Circles of 6 to 33 m round the view's middle: some fighters in view, some off an edge,
    // some behind the camera, crossing over now and then.
    for (size_t i = 0; i < match.fighters.size(); ++i) {
      const float r = 6.0f + 3.0f * static_cast<float>(i);
      const float a = 0.4f * t + static_cast<float>(i);
      match.fighters[i]->transform().SetPosition(Vec3(r * std::sin(a), 1.4f, 4.0f + r * std::cos(a)));
      match.fighters[i]->health = 100 - static_cast<int>(i) - (static_cast<int>(t) % 7);
    }
    for (OffscreenIndicator* o : match.indicators) o->OnFrame();
    for (SideRing* ring : match.rings) ring->OnLateFrame();
    benchmark::ClobberMemory();
    state.PauseTiming();
    for (const OffscreenIndicator* o : match.indicators) offscreen += o->stats == "offscreen" ? 1 : 0;
    ++frames;
    state.ResumeTiming();
  }
  state.counters["fighters"] = kFighters;
  // How many labels were edge icons, on average: the run covers both states.
  state.counters["edgeIcons"] = frames ? static_cast<double>(offscreen) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(IndicatorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

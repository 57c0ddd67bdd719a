#include "app/Application.h"

#include "diagnostics/FreeForAllSoak.h"
#include "diagnostics/SoakRun.h"
#include "arena/ArenaFighters.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/GameServices.h"
#include "diagnostics/InvariantMonitor.h"
#include "app/MatchChoice.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/devoverlay/DevOverlay.h"
#include "platform/display/GameWindow.h"
#include "platform/input/InputState.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scenario/ScenarioDriver.h"
#include "platform/system/AppServices.h"
#include "platform/ui/UiSystem.h"

namespace rb {

namespace {
constexpr float kVirtualFrame = 1.0f / 60.0f;
// A headless run with no length of its own still ends.
constexpr int64_t kDefaultHeadlessFrames = 15 * 60 * 60;

// This is the highest value since the process began; it does not fall when memory is released.
double PeakRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

// The environment variable wins over the source tree's own folder. A variable that is set but
// empty still counts as set, and Boot then reports that the folder was not found.
std::string DefaultAssetsDir() {
  if (const char* env = std::getenv("RAGBRAWL_ASSETS")) return env;
  return std::string(RB_SOURCE_DIR) + "/assets";
}
}  // namespace

// Members are destroyed in reverse order: the game services, the loader, then the engine. The
// loader is built on the engine's world, so the engine must stay first.
struct Application::Services {
  Engine engine;
  std::unique_ptr<DataLoader> loader;
  GameServices game;
};

Application::Application(CommandLine commandLine) : cl_(std::move(commandLine)) {}

// The services go before the temporary profile folder, so nothing of theirs is still using it when
// it is deleted. The error code form of remove_all is used because a destructor must not throw.
Application::~Application() {
  s_.reset();
  if (!freshProfileDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(freshProfileDir_, ec);
  }
}

// Valid only after Boot has created the services.
Engine& Application::engine() { return s_->engine; }

bool Application::Boot(std::string& error) {
  s_ = std::make_unique<Services>();
  if (cl_.assetsDir.empty()) cl_.assetsDir = DefaultAssetsDir();
  if (!std::filesystem::is_directory(cl_.assetsDir)) {
    error = "assets folder " + cl_.assetsDir + " not found";
    return false;
  }
  s_->loader = std::make_unique<DataLoader>(s_->engine.world(), cl_.assetsDir);
  if (!s_->loader->Install(error)) return false;
  GameServicesConfig config;
  config.assetsDir = cl_.assetsDir;
  config.headless = !windowed_;
  config.houseAdverts = cl_.adverts != "none";
  if (!s_->game.Install(s_->engine, *s_->loader, config, error)) return false;
  if (cl_.seed) s_->game.Seed(*cl_.seed);
  // Without a window the screen is 1920x1080 unless asked otherwise, so that a scenario can lay
  // out and photograph the interface at a phone's shape too.
  if (!windowed_ && cl_.windowSizeGiven) {
    if (RenderSystem* render = RenderSystem::Of(s_->engine)) render->SetScreenSize({cl_.windowWidth, cl_.windowHeight});
  }
  return OpenProfile(cl_.profileDir, error);
}

bool Application::OpenProfile(const std::string& dir, std::string& error) {
  return s_->game.OpenProfile(s_->engine, dir, error);
}

// One step of the game. EndFrame comes after the engine has finished the frame.
void Application::Frame(float realSeconds) {
  s_->engine.RunFrame(realSeconds);
  s_->game.EndFrame();
}

// Stops early once a quit is requested, so fewer frames than asked may run. Zero or a negative
// number runs none.
void Application::RunFrames(int frames) {
  for (int i = 0; i < frames && !s_->engine.QuitRequested(); ++i) Frame(kVirtualFrame);
}

int Application::Run() {
  startWall_ = std::chrono::steady_clock::now();
  std::string error;
  if ((cl_.mode || cl_.stage || cl_.level || cl_.quest) && !GameServices::CanStartMatches()) {
    std::fprintf(stderr, "ragbrawl: --mode, --stage, --level and --quest need the match director, which this build does not have\n");
    return 2;
  }
  windowed_ = !cl_.headless && cl_.scenario.empty() && Window::IsDisplayAvailable();
  // The faces are the largest read before the first frame (a bake without a cache); a window
  // takes longer to open than they take to load, so they come in alongside. Not before the
  // display check: both fault in fresh pages, and side by side each slowed the other.
  if (windowed_) fonts_ = FontLibrary::Preload();
  const bool soak = cl_.soakMinutes || cl_.freeForAllMinutes;
  int code = 0;
  if (windowed_ && !soak) {
    bool booted = false;
    code = RunWindowed(booted);
    if (!booted) return code;
  } else {
    if (!Boot(error)) {
      std::fprintf(stderr, "ragbrawl: %s\n", error.c_str());
      return 1;
    }
    code = soak ? RunSoakMatches() : !cl_.scenario.empty() ? RunScenario() : RunHeadless();
  }
  if (!cl_.report.empty() && !WriteReport(error)) {
    std::fprintf(stderr, "ragbrawl: %s\n", error.c_str());
    if (code == 0) code = 1;
  }
  return code;
}

std::string Application::MatchRanges() {
  // The catalogue is content: read it from the first scene, on a profile of its own so that
  // asking for help never touches the player's.
  std::string error;
  std::string dir = (std::filesystem::temp_directory_path() / "ragbrawl-help-XXXXXX").string();
  if (!mkdtemp(dir.data())) return {};
  freshProfileDir_ = dir;
  cl_.profileDir = dir;
  MatchCatalogue catalogue;
  if (!Boot(error) || !StartGame(error) || !GameServices::Catalogue(s_->engine, catalogue, error)) return {};
  return MatchRangesHelp(catalogue);
}

int Application::RunSoakMatches() {
  std::string error;
  // The soak starts its matches itself, from the first scene as a player would reach them.
  if (!StartGame(error)) {
    std::fprintf(stderr, "ragbrawl: %s\n", error.c_str());
    return 1;
  }
  for (int i = 0; i < 3; ++i) Frame(kVirtualFrame);
  int code = 0;
  MatchCatalogue catalogue;
  if (cl_.freeForAllMinutes && cl_.stage && GameServices::Catalogue(s_->engine, catalogue, error)) {
    error = CheckFreeForAllStage(*cl_.stage, catalogue);
    if (!error.empty()) {
      std::fprintf(stderr, "ragbrawl: %s\n", error.c_str());
      return 2;
    }
  }
  if (cl_.freeForAllMinutes) {
    FreeForAllPlan plan;
    plan.minutes = *cl_.freeForAllMinutes;
    plan.seed = cl_.seed.value_or(1);
    plan.stage = cl_.stage.value_or(0);
    if (cl_.weaponTab || cl_.weapon) {
      if (const GameData* data = s_->game.FindGameState(s_->engine))
        plan.weapons = GameServices::WeaponChoice(*data, cl_.weaponTab, cl_.weapon);
    }
    code = RunFreeForAll(s_->engine, s_->game, [this] { Frame(kVirtualFrame); }, plan);
  } else {
    SoakPlan plan;
    plan.minutes = *cl_.soakMinutes;
    plan.seed = cl_.seed.value_or(1);
    code = RunSoak(s_->engine, s_->game, [this] { Frame(kVirtualFrame); }, plan);
  }
  s_->game.OnQuit(s_->engine);
  return code;
}

int Application::RunHeadless() {
  if (!cl_.headless && !windowed_) std::fprintf(stderr, "ragbrawl: no display found; running headless\n");
  std::string error;
  if (!BeginGame(error)) {
    if (error != s_->engine.world().SceneLoadError()) std::fprintf(stderr, "ragbrawl: %s\n", error.c_str());
    return badFlags_ ? 2 : 1;
  }
  return RunHeadlessFrames();
}

int Application::RunHeadlessFrames() {
  int64_t frames = kDefaultHeadlessFrames;
  if (cl_.frames) frames = *cl_.frames;
  if (cl_.seconds) frames = static_cast<int64_t>(*cl_.seconds * 60.0 + 0.5);
  // A match started from the command line ends the run once its result screen has paid, saved
  // and waits for a button, unless the run has a length of its own (the tutorial never ends by
  // itself: the headless limit ends it).
  const bool stopAfterMatch = DirectStart() && !cl_.frames && !cl_.seconds;
  for (int64_t i = 0; i < frames && !s_->engine.QuitRequested(); ++i) {
    if (stopAfterMatch && s_->game.MatchScreenWaits(s_->engine)) break;
    const bool inPlay = s_->game.MatchInPlay(s_->engine);
    const auto frameStart = std::chrono::steady_clock::now();
    const double libraryBefore = LibraryStepSeconds();
    Frame(kVirtualFrame);
    if (!firstFrameShown_) firstFrameShown_ = std::chrono::steady_clock::now();
    if (inPlay) CountFrame(std::chrono::steady_clock::now() - frameStart, libraryBefore);
    // The world has logged why the scene failed; saying it again would print it twice.
    if (!s_->engine.world().SceneLoadError().empty()) return 1;
  }
  s_->game.OnQuit(s_->engine);
  return 0;
}

double Application::LibraryStepSeconds() const {
  PhysicsSystem* physics = s_->engine.Service<PhysicsSystem>();
  return physics ? physics->World().LibraryStepSeconds() : 0.0;
}

void Application::CountFrame(std::chrono::steady_clock::duration took, double libraryBefore) {
  frameTimes_.Add(std::chrono::duration<double, std::milli>(took).count());
  // A world made during the frame starts its own count; that frame adds nothing.
  inPlayLibrarySeconds_ += std::max(0.0, LibraryStepSeconds() - libraryBefore);
}

int Application::RunWindowed(bool& booted) {
  // What the first scene reads of the display is known before the window exists; from here
  // SDL is this thread's alone.
  const int refreshRate = Window::FirstDisplayRefreshRate();
  const bool touchScreen = Window::HasTouchScreen();

  // The game boots and loads its first scene on a worker while this thread opens the window and
  // builds the GL renderer, the largest waits of a start. Until the join only the worker touches
  // the engine, and only this thread SDL and GL; the scene is made in the null renderer's world,
  // which then moves into the window's renderer whole.
  std::string bootError;
  std::string error;
  bool begun = false;
  glm::ivec2 headlessScreen{0};
  std::thread loading([&] {
    booted = Boot(bootError);
    if (!booted) return;
    Engine& engine = s_->engine;
    if (AppServices* app = engine.Service<AppServices>()) {
      (void)app->SetDisplayRefreshRate(refreshRate);
      using Device = AppServices::DeviceType;
      app->SetDevice(touchScreen ? Device::Handheld : Device::Desktop);
    }
    RenderSystem& render = *RenderSystem::Of(engine);
    headlessScreen = render.ScreenSize();
    render.SetScreenSize({cl_.windowWidth, cl_.windowHeight});
    begun = BeginGame(error);
    if (UiSystem* ui = UiSystem::Of(engine); ui && begun) ui->DrawSpritesAhead();
  });
  WindowDesc desc;
  desc.width = cl_.windowWidth;
  desc.height = cl_.windowHeight;
  desc.fullscreen = cl_.fullscreen;
  RenderStatus status;
  std::unique_ptr<GameWindow> window = GameWindow::Open(desc, status);
  std::unique_ptr<IRenderer> renderer;
  // The developer overlay (F1) draws on the window's context, so it goes before the window.
  std::unique_ptr<DevOverlay> devOverlay;
  std::string overlayError;
  if (window) {
    renderer = window->CreateRenderer();
    devOverlay = DevOverlay::Create(overlayError);
  }
  loading.join();
  if (!booted) {
    std::fprintf(stderr, "ragbrawl: %s\n", bootError.c_str());
    return 1;
  }
  Engine& engine = s_->engine;
  RenderSystem& render = *RenderSystem::Of(engine);
  InputState& input = *engine.Service<InputState>();
  AudioEngine* audio = AudioEngine::Of(engine);
  AppServices* app = engine.Service<AppServices>();
  if (!window) {
    std::fprintf(stderr, "ragbrawl: cannot open a window (%s); running headless\n", status.error.c_str());
    windowed_ = false;
    render.SetScreenSize(headlessScreen);
  }
  if (!begun) {
    if (error != engine.world().SceneLoadError()) std::fprintf(stderr, "ragbrawl: %s\n", error.c_str());
    return badFlags_ ? 2 : 1;
  }
  if (!window) return RunHeadlessFrames();
  if (app) (void)app->SetDisplayRefreshRate(window->RefreshRate());
  (void)render.UseRenderer(std::move(renderer));
  // Only the null renderer follows the window's, so the driver's copy of a texture is the one
  // that counts: the world lets its own go once uploaded.
  render.World().SetKeepTexturePixels(false);
  render.SetScreenSize(window->DrawableSize());
  render.Renderer().TimePasses(cl_.passTimes);
  // The GL renderer goes before its window, whichever way the run ends.
  struct Release {
    RenderSystem& render;
    ~Release() { (void)render.UseRenderer(std::make_unique<NullRenderer>()); }
  } release{render};
  if (!devOverlay) LogWarning("app", overlayError);

  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  bool focused = window->HasFocus();
  bool pausedBeforeBlur = false;
  for (int64_t frame = 0; !engine.QuitRequested(); ++frame) {
    if (cl_.frames && frame >= *cl_.frames) break;
    if (cl_.seconds && std::chrono::duration<double>(Clock::now() - startWall_).count() >= *cl_.seconds) break;
    const Clock::time_point start = Clock::now();
    window->PumpEvents(input);
    if (window->IsQuitRequested()) engine.RequestQuit();
    // Sound stops while the player is elsewhere, and comes back as the game had it.
    if (audio && window->HasFocus() != focused) {
      focused = window->HasFocus();
      if (!focused) pausedBeforeBlur = audio->ListenerPaused();
      audio->SetListenerPaused(!focused || pausedBeforeBlur);
    }
    render.SetScreenSize(window->DrawableSize());
    // A stall (a dragged window, a breakpoint) counts as a quarter second, not a leap.
    const float dt = std::min(std::chrono::duration<float>(start - last).count(), 0.25f);
    last = start;
    const bool inPlay = s_->game.MatchInPlay(engine);
    const double libraryBefore = LibraryStepSeconds();
    if (devOverlay) {
      // The overlay reads the real buttons; a click on one of its windows then never reaches the game.
      input.SetMouseButtonsWithheld(false);
      devOverlay->Update(engine, input, window->DrawableSize(), dt);
      input.SetMouseButtonsWithheld(devOverlay->WantsPointer());
    }
    Frame(dt);
    if (!engine.world().SceneLoadError().empty()) return 1;  // logged by the world
    render.Renderer().Present(window->DrawableSize());
    if (devOverlay) devOverlay->Render(window->DrawableSize());
    const Clock::time_point swapStart = Clock::now();
    const double swapCpuStart = ThreadCpuMs();
    window->GetWindow().SwapBuffers();
    if (!firstFrameShown_) firstFrameShown_ = Clock::now();
    if (inPlay && render.LastFrameStats().passesTimed) {
      const FrameStats& stats = render.LastFrameStats();
      for (std::size_t p = 0; p < kRenderPassCount; ++p) {
        inPlayPassMs_[p] += stats.passMs[p];
        inPlayPassCpuMs_[p] += stats.passCpuMs[p];
      }
      const auto [presentMs, presentCpuMs] = render.Renderer().LastPresentMs();
      inPlayPassMs_[static_cast<std::size_t>(RenderPass::Present)] += presentMs;
      inPlayPassCpuMs_[static_cast<std::size_t>(RenderPass::Present)] += presentCpuMs;
      inPlayPassMs_[kRenderPassCount] += std::chrono::duration<double, std::milli>(Clock::now() - swapStart).count();
      inPlayPassCpuMs_[kRenderPassCount] += ThreadCpuMs() - swapCpuStart;
      ++inPlayPassFrames_;
    }
    // The frame's own work, drawing and buffer swap included; the wait for the target rate is not.
    if (inPlay) CountFrame(Clock::now() - start, libraryBefore);
    // Without vsync (or on a display that ignores it) the game's target frame rate paces it.
    if (app && app->TargetFrameRate() > 0) {
      std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(1.0 / app->TargetFrameRate())));
    }
  }
  s_->game.OnQuit(engine);
  return 0;
}

// No scene is loaded here: the script decides what happens, and the driver acts on the game
// through this object.
int Application::RunScenario() {
  ScenarioScript script;
  std::string error;
  if (!LoadScenario(cl_.scenario, script, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  ScenarioDriver driver(*this);
  if (!driver.Run(script, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

bool Application::WriteReport(std::string& error) {
  nlohmann::json r = s_ ? s_->game.Report(s_->engine) : nlohmann::json::object();
  const Time& t = s_->engine.time();
  r["frames"] = t.FrameCount();
  r["simulatedSeconds"] = t.GameTime();
  r["wallSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall_).count();
  r["peakRssMB"] = PeakRssMB();
  if (firstFrameShown_) {
    r["firstFrameSeconds"] = std::chrono::duration<double>(*firstFrameShown_ - startWall_).count();
    // The same moment on the system's monotonic clock, so a launcher can count from before the
    // process existed (loading the executable and its libraries included).
    r["firstFrameClockSeconds"] = std::chrono::duration<double>(firstFrameShown_->time_since_epoch()).count();
  }
  if (monitor_) r["invariants"] = InvariantsJson();
  nlohmann::json hazards = nlohmann::json::object();
  for (const auto& [kind, count] : HazardTally::Get().Counts())
    hazards[kind] = {{"knockOuts", count.knockOuts}, {"deaths", count.deaths}};
  r["hazards"] = hazards;
  // Obstacles carved into the current stage's navigation mesh (the flickering portal, moving
  // props): mean and worst cost of a frame's carving.
  if (NavigationSystem* nav = s_->engine.Service<NavigationSystem>()) {
    if (const NavMesh* mesh = nav->Mesh(); mesh && mesh->Carving().updates > 0) {
      const NavMesh::CarvingTime c = mesh->Carving();
      r["navCarvingMsMean"] = c.totalSeconds * 1000.0 / static_cast<double>(c.updates);
      r["navCarvingMsMax"] = c.longestSeconds * 1000.0;
    }
  }
  // One source for the frame keys (scripts/bench_runs.py and the frame-time work both read them).
  r["frameSamples"] = frameTimes_.Count();
  r["frameMsMean"] = frameTimes_.MeanMs();
  r["frameMsP95"] = frameTimes_.PercentileMs(0.95);
  r["frameMsPhysicsLibraryMean"] =
      frameTimes_.Count() > 0 ? inPlayLibrarySeconds_ * 1000.0 / static_cast<double>(frameTimes_.Count()) : 0.0;
  if (inPlayPassFrames_ > 0) {
    const auto means = [&](const std::array<double, kRenderPassCount + 1>& sums) {
      nlohmann::json passes = nlohmann::json::object();
      const auto mean = [&](double sum) { return sum / static_cast<double>(inPlayPassFrames_); };
      for (std::size_t p = 0; p < kRenderPassCount; ++p) {
        passes[std::string(RenderPassName(static_cast<RenderPass>(p)))] = mean(sums[p]);
      }
      passes["swap"] = mean(sums[kRenderPassCount]);
      return passes;
    };
    r["renderPassMs"] = means(inPlayPassMs_);
    r["renderPassCpuMs"] = means(inPlayPassCpuMs_);
  }
  std::ofstream out(cl_.report);
  if (!out) {
    error = "cannot write the report " + cl_.report;
    return false;
  }
  out << JsonText(r, 2) << "\n";
  return static_cast<bool>(out);
}

nlohmann::json Application::InvariantsJson() const {
  // A copy, so the entries added below go into the report and not into the monitor.
  InvariantMonitor::Verdict v = monitor_->Current();
  const std::string& loadError = s_->engine.world().SceneLoadError();
  if (!loadError.empty()) v.broken.push_back("scene load: " + loadError);
  // Logged errors become a reason only when nothing more exact was found. Two logged errors alone
  // give "errors logged: 2"; together with a failed scene load only the load is listed, and
  // errorsLogged still carries the count. The "ok" value is worked out after both additions.
  if (v.errorsLogged > 0 && v.broken.empty()) v.broken.push_back("errors logged: " + std::to_string(v.errorsLogged));
  return {{"ok", v.broken.empty()},
          {"broken", v.broken},
          {"steps", v.steps},
          {"seconds", v.seconds},
          {"fighters", v.fighters},
          {"deaths", v.deaths},
          {"hits", v.hits},
          {"longestHitlessSeconds", v.longestHitlessSeconds},
          {"lowestUpright", v.lowestUpright},
          {"errorsLogged", v.errorsLogged}};
}

// Seeding cannot fail, so the error text is left unnamed.
bool Application::Seed(uint64_t seed, std::string&) {
  s_->game.Seed(seed);
  return true;
}

bool Application::UseFreshProfile(std::string& error) {
  std::string templ = (std::filesystem::temp_directory_path() / "ragbrawl-profile-XXXXXX").string();
  // Creates the folder and writes its unique name over the X's in place, which is why the string
  // must be writable.
  if (!mkdtemp(templ.data())) {
    error = "cannot make a temporary profile folder";
    return false;
  }
  if (!freshProfileDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(freshProfileDir_, ec);
  }
  // Remembered before the profile is opened, so the destructor removes the folder even if opening
  // fails.
  freshProfileDir_ = templ;
  return OpenProfile(templ, error);
}

bool Application::UseProfile(const std::string& dir, std::string& error) { return OpenProfile(dir, error); }

bool Application::LoadScene(const std::string& name, std::string& error) {
  return s_->engine.world().LoadSceneNow(name, error);
}

// Tests whether an option was given, not its value, so mode 0 counts as a direct start.
bool Application::DirectStart() const { return cl_.mode || cl_.stage || cl_.level || cl_.quest; }

bool Application::BeginGame(std::string& error) {
  const bool started = cl_.scene.empty() ? StartGame(error) : LoadScene(cl_.scene, error);
  if (!started) return false;
  if (DirectStart()) {
    MatchCatalogue catalogue;
    if (!GameServices::Catalogue(s_->engine, catalogue, error)) return false;
    error = CheckMatchChoice(cl_, catalogue);
    if (!error.empty()) {
      badFlags_ = true;
      return false;
    }
    GameServices::MatchStart start;
    if (cl_.mode) start.mode = *cl_.mode;
    if (cl_.stage) start.stage = *cl_.stage;
    if (cl_.level) start.level = *cl_.level;
    if (cl_.quest) start.quest = *cl_.quest;
    // The tutorial has its own stage, the first.
    if (start.mode == 0 && start.stage == 0) start.stage = 1;
    std::vector<int> weapons;
    if (cl_.weaponTab || cl_.weapon) {
      const GameData* data = s_->game.FindGameState(s_->engine);
      if (data) weapons = GameServices::WeaponChoice(*data, cl_.weaponTab, cl_.weapon);
      if (weapons.empty()) {
        error = "--weapon-tab or --weapon names no weapon of the catalogue";
        return false;
      }
      s_->game.ArmUser(s_->engine, weapons);
    }
    if (!s_->game.StartMatch(s_->engine, start, error)) return false;
    s_->game.ArmEveryone(s_->engine, weapons);
    if (cl_.checkInvariants) {
      monitor_ = &s_->engine.AddSystem(std::make_unique<InvariantMonitor>(s_->engine));
      monitor_->BeginMatch("mode " + std::to_string(start.mode) + " stage " + std::to_string(start.stage));
    }
  }
  if (cl_.autopilot) s_->game.StartAutopilot(s_->engine);
  if (cl_.bots) s_->game.StartDeathMatchCrowd(s_->engine, *cl_.bots);
  return true;
}

// The first entry of the build list is the scene a player would see first.
bool Application::StartGame(std::string& error) {
  const auto& list = s_->engine.world().BuildList();
  if (list.empty()) {
    error = "the build list (assets/scenes/build.json) names no first scene";
    return false;
  }
  return LoadScene(list.front(), error);
}

bool Application::Key(const std::string& key, bool down, std::string& error) {
  return s_->game.Key(key, down, error);
}
bool Application::Tap(const std::string& name, std::string& error) { return s_->game.Tap(s_->engine, name, error); }
bool Application::Stick(const std::string& name, float x, float y, bool release, std::string& error) {
  return s_->game.Stick(s_->engine, name, x, y, release, error);
}
bool Application::Pointer(PointerAction action, float x, float y, std::string& error) {
  return s_->game.Pointer(action, x, y, error);
}
bool Application::Touch(int id, PointerAction action, float x, float y, std::string& error) {
  return s_->game.Touch(id, action, x, y, error);
}
std::optional<nlohmann::json> Application::Preference(const std::string& kind, const std::string& key,
                                                      std::string& error) {
  return s_->game.Preference(kind, key, error);
}
bool Application::Place(const std::string& path, const Vec3& at, const std::string& name, std::string& error) {
  const GameObject* prototype = s_->loader->Template(path, error);
  if (!prototype) return false;
  GameObject& copy = s_->engine.world().Copy(*prototype, at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!name.empty()) copy.SetName(name);
  return true;
}

bool Application::Screenshot(const std::string& file, std::string& error) {
  return s_->game.Screenshot(s_->engine, file, error);
}
nlohmann::json Application::HostState() { return s_->game.Report(s_->engine); }

}  // namespace rb

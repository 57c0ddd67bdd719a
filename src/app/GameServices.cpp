#include "app/GameServices.h"

#include "app/UiSounds.h"
#include "arena/ArenaComponents.h"
#include "fighter/FighterComponents.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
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
#include "platform/ui/UiInstall.h"
#include "platform/ui/UiScenario.h"
#include "state/GameData.h"
#include "state/StateComponents.h"

namespace rb {

struct GameServices::Impl {
  GameServicesConfig config;
  std::optional<PreferencesStore> store;
  AppServices app;
  InputState input;
  // The headless screen is 1920 × 1080 pixels, so canvas units and pixels coincide there.
  glm::vec2 screenScale{1.0f, 1.0f};
};

GameServices::GameServices() : impl_(std::make_unique<Impl>()) {}
GameServices::~GameServices() = default;

bool GameServices::Install(Engine& engine, DataLoader&, const GameServicesConfig& config, std::string&) {
  impl_->config = config;
  RegisterCoreComponents();
  RegisterAudioComponents();
  RegisterRenderComponents();
  RegisterDemoComponents();
  RegisterStateComponents();
  RegisterArenaComponents();
  RegisterFighterComponents();
  RegisterPhysicsComponents();
  InstallPhysics(engine, config.assetsDir);
  RegisterNavigationComponents();
  InstallNavigation(engine);
  InstallRenderSystem(engine, config.assetsDir);
  InstallAudioEngine(engine, config.assetsDir, config.headless ? AudioBackend::Silent : AudioBackend::OpenAl);
  RegisterUiComponents();
  InstallUi(engine, config.assetsDir);
  InstallUiSounds(engine);
  InstallFrameTimer(engine);
  impl_->app.SetAssetsDir(config.assetsDir);
  engine.SetService(&impl_->app);
  engine.SetService(&GlobalRandom());
  engine.SetService(&impl_->input);
  return true;
}

bool GameServices::OpenProfile(Engine& engine, const std::string& dir, std::string& error) {
  // The old store closes before the new one opens, so a profile can be reopened in place.
  engine.SetService<PreferencesStore>(nullptr);
  impl_->store.reset();
  PreferencesStore::OpenResult opened = dir.empty()
                                            ? PreferencesStore::OpenDefault()
                                            : PreferencesStore::Open(std::filesystem::path(dir) / PreferencesStore::kFileName);
  if (!opened.message.empty()) LogWarning("prefs", opened.message);
  if (!opened.store) {
    error = "cannot open the preferences store: " + opened.message;
    return false;
  }
  impl_->store = std::move(opened.store);
  engine.SetService(&*impl_->store);
  return true;
}

bool GameServices::CanStartMatches() { return false; }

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
  if (action != PointerAction::Up) in.OnMouseMove(glm::vec2(x, y) * impl_->screenScale);
  if (action == PointerAction::Down) in.OnMouseButton(MouseButton::Left, true);
  if (action == PointerAction::Up) in.OnMouseButton(MouseButton::Left, false);
  return true;
}

bool GameServices::Touch(int id, PointerAction action, float x, float y, std::string&) {
  const TouchAction a = action == PointerAction::Down ? TouchAction::Down
                        : action == PointerAction::Move ? TouchAction::Move
                                                         : TouchAction::Up;
  impl_->input.OnTouch(id, a, glm::vec2(x, y) * impl_->screenScale);
  return true;
}

void GameServices::EndFrame() { impl_->input.BeginFrame(); }
std::optional<nlohmann::json> GameServices::Preference(const std::string& kind, const std::string& key,
                                                       std::string& error) {
  if (!impl_->store) {
    error = "no preferences store is open";
    return std::nullopt;
  }
  if (kind == "int") return nlohmann::json(impl_->store->GetInt(key));
  if (kind == "float") return nlohmann::json(impl_->store->GetFloat(key));
  return nlohmann::json(impl_->store->GetText(key));
}
bool GameServices::Screenshot(Engine& engine, const std::string& file, std::string& error) {
  RenderSystem* render = RenderSystem::Of(engine);
  if (!render) return Unavailable("rendering", error);
  const RenderStatus shot = TakeScreenshot(*render, file);
  error = shot.error;
  return shot.IsOk();
}
nlohmann::json GameServices::Report(Engine&) { return nlohmann::json::object(); }

}  // namespace rb

#include "app/GameServices.h"

#include "platform/audio/AudioEngine.h"
#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/system/AppServices.h"
#include "platform/system/Random.h"

namespace rb {

struct GameServices::Impl {
  GameServicesConfig config;
  std::optional<PreferencesStore> store;
  AppServices app;
};

GameServices::GameServices() : impl_(std::make_unique<Impl>()) {}
GameServices::~GameServices() = default;

bool GameServices::Install(Engine& engine, DataLoader&, const GameServicesConfig& config, std::string&) {
  impl_->config = config;
  RegisterCoreComponents();
  RegisterAudioComponents();
  InstallAudioEngine(engine, config.assetsDir, config.headless ? AudioBackend::Silent : AudioBackend::OpenAl);
  impl_->app.SetAssetsDir(config.assetsDir);
  engine.SetService(&impl_->app);
  engine.SetService(&GlobalRandom());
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
void GameServices::OnQuit(Engine&) {}

namespace {
bool Unavailable(const char* what, std::string& error) {
  error = std::string(what) + " is not available in this build";
  return false;
}
}  // namespace

bool GameServices::Key(const std::string&, bool, std::string& error) { return Unavailable("keyboard input", error); }
bool GameServices::Tap(Engine&, const std::string&, std::string& error) { return Unavailable("the interface", error); }
bool GameServices::Stick(Engine&, const std::string&, float, float, bool, std::string& error) {
  return Unavailable("on-screen sticks", error);
}
bool GameServices::Pointer(PointerAction, float, float, std::string& error) { return Unavailable("pointer input", error); }
bool GameServices::Touch(int, PointerAction, float, float, std::string& error) { return Unavailable("touch input", error); }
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
bool GameServices::Screenshot(Engine&, const std::string&, std::string& error) { return Unavailable("rendering", error); }
nlohmann::json GameServices::Report(Engine&) { return nlohmann::json::object(); }

}  // namespace rb

#include "app/GameServices.h"

#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace rb {

struct GameServices::Impl {
  GameServicesConfig config;
};

GameServices::GameServices() : impl_(std::make_unique<Impl>()) {}
GameServices::~GameServices() = default;

bool GameServices::Install(Engine&, DataLoader&, const GameServicesConfig& config, std::string&) {
  impl_->config = config;
  RegisterCoreComponents();
  return true;
}

bool GameServices::OpenProfile(Engine&, const std::string&, std::string&) { return true; }
void GameServices::Seed(uint64_t) {}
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
std::optional<nlohmann::json> GameServices::Preference(const std::string&, const std::string&, std::string& error) {
  Unavailable("the preferences store", error);
  return std::nullopt;
}
bool GameServices::Screenshot(Engine&, const std::string&, std::string& error) { return Unavailable("rendering", error); }
nlohmann::json GameServices::Report(Engine&) { return nlohmann::json::object(); }

}  // namespace rb

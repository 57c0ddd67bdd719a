// The game-state scenario files under tests/scenarios, run through the scenario driver against a
// host made of the engine, the shipped assets and a real preferences store (the executable runs
// the same files in CTest).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "arena/ArenaComponents.h"
#include "StateTestSupport.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/RenderSystem.h"
#include "platform/scenario/ScenarioDriver.h"
#include "platform/scenario/ScenarioHost.h"
#include "platform/system/AppServices.h"
#include "platform/system/Random.h"
#include "platform/ui/UiInstall.h"
#include "app/GameComponents.h"

namespace rb {
namespace {

// Lets a ScenarioDriver play scripts in-process, without a window or input devices. Profile
// commands open a real store and register it as an engine service, scene commands load from the
// shipped assets, and preference queries read that store. Input and screenshot commands are
// refused.
class StateHost : public ScenarioHost {
 public:
  StateHost() {
    // The first scene's catalogue names the fighter, weapons and screens: every type the game has.
    RegisterGameComponents();
    InstallRenderSystem(engine_, RB_ASSETS_DIR);
    InstallUiAssets(RB_ASSETS_DIR);
    // Every clip becomes 16 silent samples, so no sound file is read. The loader is a static
    // shared by the whole process, which is why the destructor clears it and why two hosts should
    // not be alive at once.
    AssetLoader<AudioClip>::load = [](const std::string& path, std::string&) {
      return AudioClip::FromFloat(path, std::vector<float>(16, 0.0f));
    };
    app_.SetAssetsDir(RB_ASSETS_DIR);
    engine_.SetService(&app_);
    std::string error;
    // A constructor cannot use ASSERT_TRUE, because that macro returns a value-less result from
    // its function. A failed install is recorded and construction goes on.
    EXPECT_TRUE(loader_.Install(error)) << error;
  }
  ~StateHost() override { AssetLoader<AudioClip>::load = nullptr; }

  Engine& engine() override { return engine_; }
  void RunFrames(int frames) override {
    // The step is fixed, so a frame count maps to game time the same way on every machine: 60
    // frames are one second.
    for (int i = 0; i < frames; ++i) engine_.RunFrame(1.0f / 60.0f);
  }
  bool Seed(uint64_t seed, std::string&) override {
    GlobalRandom().Seed(seed);
    return true;
  }
  bool UseFreshProfile(std::string& error) override {
    // The folder is kept in the host because TempFolder deletes its directory when destroyed, and
    // the store opened in it needs the files for the rest of the scenario.
    folders_.push_back(std::make_unique<test::TempFolder>());
    return UseProfile((*folders_.back() / "").string(), error);
  }
  // Opens or creates the save in the given folder and makes it the current store. If opening
  // fails, the error is filled in and the store registered before stays in place.
  bool UseProfile(const std::string& dir, std::string& error) override {
    auto opened = PreferencesStore::Open(std::filesystem::path(dir) / PreferencesStore::kFileName);
    if (!opened.store) {
      error = opened.message;
      return false;
    }
    // The store moves to the heap so that its address survives growth of the vector, as the engine
    // is handed a raw pointer. Earlier stores are kept too, so switching profiles destroys none of
    // them mid-run.
    stores_.push_back(std::make_unique<PreferencesStore>(std::move(*opened.store)));
    engine_.SetService(stores_.back().get());
    return true;
  }
  bool LoadScene(const std::string& name, std::string& error) override {
    return engine_.world().LoadSceneNow(name, error);
  }
  bool StartGame(std::string& error) override { return LoadScene(engine_.world().BuildList().at(0), error); }
  // Reads the store and not the GameData fields, so a script can tell what was saved from what is
  // only in memory. A kind other than int or float is read as text.
  std::optional<nlohmann::json> Preference(const std::string& kind, const std::string& key,
                                           std::string& error) override {
    const PreferencesStore* store = engine_.Service<PreferencesStore>();
    if (!store) {
      error = "no profile is open";
      return std::nullopt;
    }
    if (kind == "int") return nlohmann::json(store->GetInt(key));
    if (kind == "float") return nlohmann::json(store->GetFloat(key));
    return nlohmann::json(store->GetText(key));
  }
  // The input commands and the screenshot answer false with a reason, so a script that needs them
  // is not told that they worked.
  bool Key(const std::string&, bool, std::string& error) override { return No(error); }
  bool Tap(const std::string&, std::string& error) override { return No(error); }
  bool Stick(const std::string&, float, float, bool, std::string& error) override { return No(error); }
  bool Pointer(PointerAction, float, float, std::string& error) override { return No(error); }
  bool Touch(int, PointerAction, float, float, std::string& error) override { return No(error); }
  bool Screenshot(const std::string&, std::string& error) override { return No(error); }

 private:
  static bool No(std::string& error) {
    error = "not part of this host";
    return false;
  }
  Engine engine_;
  AppServices app_;
  // Takes the world of engine_, so engine_ must stay declared before it.
  DataLoader loader_{engine_.world(), RB_ASSETS_DIR};
  std::vector<std::unique_ptr<test::TempFolder>> folders_;
  // Declared after folders_ so that it is destroyed first: the stores close their files before the
  // folders are deleted.
  std::vector<std::unique_ptr<PreferencesStore>> stores_;
};

TEST(StateScenarios, EveryGameStateScenarioPasses) {
  const std::filesystem::path dir = std::filesystem::path(RB_TEST_DATA_DIR) / ".." / "scenarios";
  int ran = 0;
  // The order of directory entries is unspecified, so no scenario may rely on another having run.
  // The new host made for each file keeps them apart.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // Searching backwards from position 0 makes rfind a prefix test: state_a.scn runs, while
    // my_state_a.scn and state_a.txt are skipped.
    if (name.rfind("state_", 0) != 0 || entry.path().extension() != ".scn") continue;
    SCOPED_TRACE(name);
    ScenarioScript script;
    std::string error;
    // A file that cannot be parsed ends the test here, while a scenario that fails in Run below
    // lets the remaining files go on.
    ASSERT_TRUE(LoadScenario(entry.path().string(), script, error)) << error;
    StateHost host;
    ScenarioDriver driver(host);
    EXPECT_TRUE(driver.Run(script, error)) << error;
    ++ran;
  }
  // Without this the test would pass when the folder holds no matching file.
  EXPECT_GE(ran, 2) << "the first-start and the save scenarios";
}

// The game started from its first scene over a save it can read but not write (its header's
// format byte is one no SQLite knows): the progress is there and the message panel says why it
// will not be saved; the file is not moved aside.
TEST(StateScenarios, AnUnwritableSaveIsLoadedAndTheMessagePanelSaysSo) {
  // Declared before the host, so it outlives the store that the host opens inside it.
  test::TempFolder folder;
  const std::filesystem::path file = folder / PreferencesStore::kFileName;
  {
    // The inner block destroys the store before the file is patched below, so the edit does not
    // happen under an open database.
    auto opened = PreferencesStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.message;
    ASSERT_TRUE(opened.store->SetInt("hasPlayed", 1));
    ASSERT_TRUE(opened.store->SetInt("gemCount", 1234));
    ASSERT_TRUE(opened.store->SetText("playerName", "Keeper"));
  }
  {
    // Opening for both reading and writing keeps the contents, whereas out alone would truncate
    // the save. The block's end closes the stream, so the byte is on file before the game opens
    // it.
    std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
    bytes.seekp(47);
    bytes.put(0x09);
  }
  ScenarioScript script;
  std::string error;
  // Built at run time because the folder's path is not known earlier. The last two lines call
  // SaveGame and check that the store still answers 1234 afterwards.
  const std::string text = "profile " + (folder / "").string() +
                           "\n"
                           "start\n"
                           "step 3\n"
                           "expect GameData.gemCount == 1234\n"
                           "expect GameData.playerName == Keeper\n"
                           "expect #NotiPanel.activeSelf == true\n"
                           "expect #MessageCanvas.MessageCanvas.notiPanel.active == true\n"
                           "expect #Label.Text.text contains Progress cannot be saved: the save file is marked with a format\n"
                           "call GameData.SaveGame\n"
                           "expect prefs.int:gemCount == 1234\n";
  ASSERT_TRUE(ParseScenario("unwritable_save.scn", text, script, error)) << error;
  StateHost host;
  ScenarioDriver driver(host);
  EXPECT_TRUE(driver.Run(script, error)) << error;
  // A ".corrupt-" part in a name marks a save that was moved aside, so no entry may have it even
  // after the refused save.
  for (const auto& entry : std::filesystem::directory_iterator(folder / "")) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace rb

#pragma once
// The executable: wires the engine services, loads the content, and runs the game windowed,
// headless, or under a scenario.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "diagnostics/FrameTimes.h"
#include "platform/render/IRenderer.h"
#include "platform/scenario/ScenarioHost.h"
#include "platform/ui/FontLibrary.h"

namespace rb {

class Engine;
class DataLoader;
class InvariantMonitor;

class Application final : public ScenarioHost {
 public:
  explicit Application(CommandLine commandLine);
  ~Application() override;

  /// Runs until the game quits, the run length is reached, or the scenario ends; the exit code.
  int Run();
  /// The content's ranges of --stage, --level and --quest for --help (empty when the content
  /// cannot be read). Boots on a temporary profile: use it instead of Run, not before.
  std::string MatchRanges();

  // ---- ScenarioHost ----
  Engine& engine() override;
  void RunFrames(int frames) override;
  bool Seed(uint64_t seed, std::string& error) override;
  bool UseFreshProfile(std::string& error) override;
  bool UseProfile(const std::string& dir, std::string& error) override;
  bool LoadScene(const std::string& name, std::string& error) override;
  bool StartGame(std::string& error) override;
  bool Key(const std::string& key, bool down, std::string& error) override;
  bool Tap(const std::string& objectName, std::string& error) override;
  bool Stick(const std::string& objectName, float x, float y, bool release, std::string& error) override;
  bool Pointer(PointerAction action, float x, float y, std::string& error) override;
  bool Touch(int id, PointerAction action, float x, float y, std::string& error) override;
  std::optional<nlohmann::json> Preference(const std::string& kind, const std::string& key,
                                           std::string& error) override;
  bool Screenshot(const std::string& file, std::string& error) override;
  bool Place(const std::string& path, const Vec3& at, const std::string& name, std::string& error) override;
  nlohmann::json HostState() override;

 private:
  struct Services;
  bool Boot(std::string& error);
  /// The first scene (or --scene), then the command line's match and autopilot.
  bool BeginGame(std::string& error);
  /// A match was asked for on the command line (--mode, --stage, --level, --quest).
  bool DirectStart() const;
  bool OpenProfile(const std::string& dir, std::string& error);
  int RunHeadless();
  /// The headless frame loop, once the game has begun.
  int RunHeadlessFrames();
  int RunSoakMatches();
  int RunScenario();
  /// Boots the game itself (beside opening the window); `booted` says whether that worked.
  int RunWindowed(bool& booted);
  bool WriteReport(std::string& error);
  /// The invariant monitor's verdict on the direct start, as report keys.
  nlohmann::json InvariantsJson() const;
  void Frame(float realSeconds = 1.0f / 60.0f);
  [[nodiscard]] double LibraryStepSeconds() const;
  /// Counts a frame of the match in play that took `took`, `libraryBefore` being
  /// LibraryStepSeconds() when it began.
  void CountFrame(std::chrono::steady_clock::duration took, double libraryBefore);

  CommandLine cl_;
  /// A windowed run reads its faces while the window opens (joined before the services go).
  FontPreload fonts_;
  std::unique_ptr<Services> s_;
  std::chrono::steady_clock::time_point startWall_;
  /// When the first frame was on screen (windowed: its buffer swap done; headless: its work done).
  std::optional<std::chrono::steady_clock::time_point> firstFrameShown_;
  FrameTimes frameTimes_;  ///< wall time of the frames a match was in play (all without a match)
  /// Of those frames' time, what was spent inside the physics library's own step (s).
  double inPlayLibrarySeconds_ = 0.0;
  /// Under --pass-times, the in-play frames' summed time of each render pass, then the swap (ms).
  std::array<double, kRenderPassCount + 1> inPlayPassMs_{};
  std::array<double, kRenderPassCount + 1> inPlayPassCpuMs_{};  ///< the same, processor time
  int64_t inPlayPassFrames_ = 0;
  std::string freshProfileDir_;
  bool windowed_ = false;
  /// BeginGame refused the command line's match (exit code 2, as for any bad flag).
  bool badFlags_ = false;
  /// Watches a direct start under --check-invariants (owned by the engine); null otherwise.
  InvariantMonitor* monitor_ = nullptr;
};

}  // namespace rb

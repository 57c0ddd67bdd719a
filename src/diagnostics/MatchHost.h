#pragma once
// What the long runs need from the game that hosts them: a seed, a match started as the stage
// panel starts one, the autopilot in the user's place, and when a match has ended. The
// executable's game services provide it, so the runs never reach into how the game is wired.
#include <cstdint>
#include <string>

namespace rb {

class Engine;

class MatchHost {
 public:
  /// A match started from the command line, as the stage panel starts one after one visit of the
  /// main menu.
  struct MatchStart {
    int mode = 1;
    int stage = 0;
    int level = 1;
    int quest = 0;
  };

  virtual ~MatchHost() = default;
  virtual void Seed(uint64_t seed) = 0;
  /// Sets the hand-over values of the game state (which the first scene must have made) and loads
  /// the stage scene now; false with a message when there is no game state or the stage fails.
  [[nodiscard]] virtual bool StartMatch(Engine& engine, const MatchStart& start, std::string& error) = 0;
  /// Adds the autopilot that plays the user's side (kept across scene loads).
  virtual void StartAutopilot(Engine& engine) = 0;
  /// Game seconds since the match's end sequence began; negative while it has not (or without a
  /// match).
  [[nodiscard]] virtual double SecondsSinceMatchEnd(Engine& engine) const = 0;

 protected:
  MatchHost() = default;
  MatchHost(const MatchHost&) = default;
  MatchHost& operator=(const MatchHost&) = default;
};

}  // namespace rb

#pragma once
// Runs a scenario: a line-based script of steps, inputs and expectations against the game.
//
//   # comment
//   seed N | profile fresh | profile DIR | scene NAME | start
//   step N | wait T | physics N
//   set QUERY VALUE | call QUERY [ARG...]
//   tap NAME | key down|up|press K | stick NAME X Y | stick NAME release
//   pointer down X Y | pointer move X Y | pointer up | touch ID down|move|up X Y
//   expect QUERY OP VALUE      (OP: == != < <= > >= contains; VALUE is the rest of the line)
//   dump FILE [QUERY] | screenshot FILE.png
//   place TEMPLATE X Y Z [NAME]   (a copy of a template, upright at the point, renamed NAME; each of
//                                 X Y Z a number or a query of one, with an optional +N or -N)
//
// QUERY is a state query (see platform/core/Query.h) or prefs.int:KEY, prefs.float:KEY, prefs.text:KEY.
//
// call runs an operation a component registered (Fields::Op), giving one ARG per parameter:
//   call MainScript.Revive                        no parameters
//   call AdsManager.ShowRewarded freeGems         a text: a word, or "quoted text with spaces"
//   call MainScript.SpawnAlly 100                 a number
//   call #Player.RagdollPlayer.ForceEffect freeze an operation of the component on one object
//   call MainScript.Heal15 #Player                an object's component of the parameter's type
//   call MainScript.Heal15 #Player.RagdollPlayer  the same, naming the component's type
// A wrong number of arguments, or one its parameter cannot read, fails the line.
//
// Limits: step and touch ids up to 2147483647, physics up to 216000 steps and wait up to 3600
// seconds (an hour of frames); beyond them, or a negative count, the line fails.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rb {

class ScenarioHost;

struct ScenarioLine {
  int number = 0;
  std::string command;
  std::vector<std::string> words;  // after the command
  std::string rest;                // the text after the command, as written
};

struct ScenarioScript {
  std::string file;
  std::vector<ScenarioLine> lines;
};

/// Parses a script; false with "file:line: message" for an unknown command or bad arguments.
[[nodiscard]] bool ParseScenario(const std::string& file, const std::string& text, ScenarioScript& out,
                                 std::string& error);
/// Reads and parses a script file.
[[nodiscard]] bool LoadScenario(const std::string& path, ScenarioScript& out, std::string& error);

/// Compares an actual value with an expectation written in a script. Numbers within 1e-4,
/// booleans as true/false, texts exactly; `contains` finds a text in a text or an element in a list.
[[nodiscard]] bool CompareExpectation(const nlohmann::json& actual, const std::string& op, const std::string& expected,
                                      std::string& error);

class ScenarioDriver {
 public:
  explicit ScenarioDriver(ScenarioHost& host) : host_(&host) {}
  /// Runs every line; false at the first failure with "file:line: what failed (expected …, got …)".
  [[nodiscard]] bool Run(const ScenarioScript& script, std::string& error);
  /// Reads a query, including the store's prefs.* keys.
  [[nodiscard]] bool Read(const std::string& query, nlohmann::json& out, std::string& error);

 private:
  bool RunLine(const ScenarioLine& line, std::string& error);
  /// A coordinate of `place`: a number, or a query of one with an optional +N / -N.
  bool PlaceCoordinate(const std::string& word, double& out, std::string& error);
  ScenarioHost* host_;
  std::string baseDir_;
};

}  // namespace rb

/*
 * Turns a line-based script into checked commands and carries them out one by one through the
 * host, stopping at the first failure. Loading goes through ParseScenario, which settles command
 * names and word counts before anything runs; RunLine relies on that and indexes its words without
 * checking again. Values to be checked come from Read, which picks between the preferences store
 * and the world's queries, and go to CompareExpectation. Time moves when a command asks the host
 * for frames, so wait and physics loop over single frames under a cap.
 */
#include "platform/scenario/ScenarioDriver.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/core/Query.h"
#include "platform/core/Utf8.h"
#include "platform/scenario/ScenarioHost.h"

namespace rb {
namespace {

// Applies to ordering as well as equality: an actual 0.99995 against 1 differs by 0.00005 and
// counts as equal, so < fails while <= passes.
constexpr double kTolerance = 1e-4;
// A scenario that waits on physics while time stands still would never end.
constexpr int kMaxFramesPerWait = 60 * 60 * 60;
// 216000 / 60 = 3600 seconds, the largest T that wait accepts.
constexpr double kMaxWaitSeconds = kMaxFramesPerWait / 60.0;

std::vector<std::string> SplitWords(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Words of a call: spaces separate them, except inside "quoted text" (kept with its quotes, so
// the argument reads as a text). False for a quote left open.
bool SplitArguments(const std::string& s, std::vector<std::string>& out) {
  // ParseScenario passes in words already filled by SplitWords, so the old content has to go
  // first.
  out.clear();
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ' || s[i] == '\t') {
      ++i;
      continue;
    }
    const size_t start = i;
    if (s[i] == '"') {
      for (++i; i < s.size() && s[i] != '"'; ++i) {
        // A backslash also skips the character after it, so \" does not close the text. A
        // backslash at the very end pushes i past the size, which the check below reports as an
        // open quote.
        if (s[i] == '\\') ++i;
      }
      if (i >= s.size()) return false;
      ++i;
    } else {
      while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    }
    out.push_back(s.substr(start, i - start));
  }
  return true;
}

// The whole word must be consumed, so "12x" fails, and the finite check turns away "inf", "nan"
// and overflow such as "1e999". A leading plus is accepted, which PlaceCoordinate needs for
// offsets like "+0.5". `out` may be written even when the result is false.
bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// Stricter than ParseNumber: from_chars takes no leading space or plus sign, and an empty word or
// a value beyond long long gives an error code. Comparing p with e rejects trailing characters, as
// in "12x" or "1.5".
bool ParseInt(const std::string& s, long long& out) {
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

// Number of words each command takes (-1: checked by the command itself).
const std::map<std::string, int> kArity = {
    {"seed", 1}, {"profile", 1}, {"scene", 1}, {"start", 0}, {"step", 1}, {"wait", 1}, {"physics", 1},
    {"set", -1}, {"call", -1}, {"tap", 1}, {"key", 2}, {"stick", -1}, {"pointer", -1}, {"touch", -1},
    {"expect", -1}, {"dump", -1}, {"screenshot", 1}, {"place", -1}};

std::string Shown(const nlohmann::json& v) { return v.is_string() ? ValidUtf8(v.get<std::string>()) : JsonText(v); }

}  // namespace

// On failure `out` still holds the lines parsed before the bad one, so use the script only when
// this returns true.
bool ParseScenario(const std::string& file, const std::string& text, ScenarioScript& out, std::string& error) {
  out.file = file;
  out.lines.clear();
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted too, so the number matches what an editor shows.
    ++number;
    // LoadScenario reads in binary mode, so files with Windows line ends arrive here with the
    // carriage return still attached.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') continue;
    std::string body = raw.substr(first);
    while (!body.empty() && (body.back() == ' ' || body.back() == '\t')) body.pop_back();
    ScenarioLine line;
    line.number = number;
    const size_t space = body.find_first_of(" \t");
    line.command = body.substr(0, space);
    if (space != std::string::npos) {
      const size_t restStart = body.find_first_not_of(" \t", space);
      line.rest = restStart == std::string::npos ? "" : body.substr(restStart);
    }
    line.words = SplitWords(line.rest);
    // Only call gets quote-aware words: call A.B "x y" 3 gives A.B, "x y" with its quotes, and 3,
    // where SplitWords would have given four words.
    if (line.command == "call" && !SplitArguments(line.rest, line.words)) {
      error = file + ":" + std::to_string(number) + ": a quote is left open: " + line.rest;
      return false;
    }
    auto it = kArity.find(line.command);
    if (it == kArity.end()) {
      error = file + ":" + std::to_string(number) + ": unknown command \"" + line.command + "\"";
      return false;
    }
    const size_t n = line.words.size();
    // An arity of -1 passes here and is settled by the checks below. RunLine reads w[0], w[1] and
    // so on without testing the size, so loosening a rule here means changing the matching branch
    // there.
    bool ok = it->second < 0 || static_cast<int>(n) == it->second;
    if (line.command == "set") ok = n >= 2;
    if (line.command == "call") ok = n >= 1;
    if (line.command == "stick") ok = n == 3 || (n == 2 && line.words[1] == "release");
    if (line.command == "pointer")
      ok = (n == 3 && (line.words[0] == "down" || line.words[0] == "move")) || (n == 1 && line.words[0] == "up");
    if (line.command == "touch")
      ok = n == 4 && (line.words[1] == "down" || line.words[1] == "move" || line.words[1] == "up");
    if (line.command == "expect") ok = n >= 3;
    if (line.command == "dump") ok = n == 1 || n == 2;
    if (line.command == "place") ok = n == 4 || n == 5;
    if (line.command == "key")
      ok = n == 2 && (line.words[0] == "down" || line.words[0] == "up" || line.words[0] == "press");
    if (!ok) {
      error = file + ":" + std::to_string(number) + ": wrong arguments for \"" + line.command + "\": " + line.rest;
      return false;
    }
    out.lines.push_back(std::move(line));
  }
  return true;
}

bool LoadScenario(const std::string& path, ScenarioScript& out, std::string& error) {
  std::error_code ec;
  // On some platforms a folder opens as a stream without an error, so it is caught first. The
  // error_code overload does not throw; a missing path gives false and falls through to the open
  // below.
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder, not a scenario file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": file not found";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseScenario(path, ss.str(), out, error);
}

bool CompareExpectation(const nlohmann::json& actual, const std::string& op, const std::string& expected,
                        std::string& error) {
  // Returns false so that callers can return its result directly; an empty `why` asks for the
  // standard "expected …, got …" message.
  auto fail = [&](const std::string& why) {
    error = why.empty() ? "expected " + op + " " + expected + ", got " + Shown(actual) : why;
    return false;
  };
  if (op == "contains") {
    if (actual.is_string()) return actual.get<std::string>().find(expected) != std::string::npos || fail("");
    if (actual.is_array()) {
      for (const auto& e : actual) {
        std::string ignored;
        // Elements go through the == rules, so numbers in a list match within kTolerance. An
        // element whose type cannot be compared with the text just counts as no match, and its
        // message is dropped.
        if (CompareExpectation(e, "==", expected, ignored)) return true;
      }
      return fail("");
    }
    return fail("contains needs a text or a list, got " + Shown(actual));
  }
  static const std::vector<std::string> kOps = {"==", "!=", "<", "<=", ">", ">="};
  if (std::find(kOps.begin(), kOps.end(), op) == kOps.end()) return fail("unknown comparison " + op);
  int cmp = 0;  // sign of actual - expected
  if (actual.is_number()) {
    double want = 0;
    if (!ParseNumber(expected, want)) return fail("expected a number to compare with, got \"" + expected + "\"");
    const double got = actual.get<double>();
    cmp = std::abs(got - want) <= kTolerance ? 0 : (got < want ? -1 : 1);
  } else if (actual.is_boolean()) {
    if (expected != "true" && expected != "false") return fail("expected true or false to compare with, got " + expected);
    if (op != "==" && op != "!=") return fail("booleans compare with == and != only");
    cmp = actual.get<bool>() == (expected == "true") ? 0 : 1;
  } else if (actual.is_string()) {
    const std::string& got = actual.get_ref<const std::string&>();
    // Texts are ordered character by character, not by numeric value: the text "10" is less than
    // "9".
    cmp = got == expected ? 0 : (got < expected ? -1 : 1);
  } else if (actual.is_null()) {
    cmp = expected == "null" ? 0 : 1;
    if (op != "==" && op != "!=") return fail("");
  } else {
    // The expectation is read as JSON without throwing. Equality here is that of the JSON library,
    // so kTolerance does not apply to numbers inside a list or record.
    const nlohmann::json want = nlohmann::json::parse(expected, nullptr, false);
    if (op != "==" && op != "!=") return fail("lists and records compare with == and != only");
    cmp = (!want.is_discarded() && want == actual) ? 0 : 1;
  }
  bool ok = false;
  if (op == "==") ok = cmp == 0;
  if (op == "!=") ok = cmp != 0;
  if (op == "<") ok = cmp < 0;
  if (op == "<=") ok = cmp <= 0;
  if (op == ">") ok = cmp > 0;
  if (op == ">=") ok = cmp >= 0;
  return ok || fail("");
}

bool ScenarioDriver::Read(const std::string& query, nlohmann::json& out, std::string& error) {
  if (query.rfind("prefs.", 0) == 0) {
    const size_t colon = query.find(':');
    if (colon == std::string::npos) {
      error = "a store query is prefs.int:KEY, prefs.float:KEY or prefs.text:KEY";
      return false;
    }
    // For prefs.int:coins the colon is at 9, so the kind is the 3 characters from 6, "int", and
    // the key is "coins". The first colon splits, so a key may contain more of them.
    const std::string kind = query.substr(6, colon - 6);
    if (kind != "int" && kind != "float" && kind != "text") {
      error = "unknown store type \"" + kind + "\" (int, float or text)";
      return false;
    }
    auto v = host_->Preference(kind, query.substr(colon + 1), error);
    if (!v) return false;
    out = *v;
    return true;
  }
  QueryResult r = ReadQuery(host_->engine().world(), query);
  if (!r.ok) {
    error = r.error;
    return false;
  }
  out = std::move(r.value);
  return true;
}

bool ScenarioDriver::Run(const ScenarioScript& script, std::string& error) {
  // Kept for dump, which may resolve a relative path against the script's folder; empty when the
  // script path has no folder part.
  baseDir_ = std::filesystem::path(script.file).parent_path().string();
  for (const auto& line : script.lines) {
    std::string why;
    if (!RunLine(line, why)) {
      error = script.file + ":" + std::to_string(line.number) + ": " + line.command + " " + line.rest + " failed (" + why + ")";
      return false;
    }
  }
  return true;
}

bool ScenarioDriver::PlaceCoordinate(const std::string& word, double& out, std::string& error) {
  if (ParseNumber(word, out)) return true;
  // A query of a number, optionally with an offset: "#Runner.RagdollPlayer.skinMainInfo.head.position[1]+0.5".
  std::string query = word;
  double offset = 0.0;
  // For "#A.b[1]+0.5" the last sign starts "+0.5", leaving "#A.b[1]" as the query. The sign stays
  // with the number, so "-2" is added as -2. Requiring sign > 0 keeps the query from becoming
  // empty.
  const size_t sign = word.find_last_of("+-");
  if (sign != std::string::npos && sign > 0 && ParseNumber(word.substr(sign), offset)) query = word.substr(0, sign);
  nlohmann::json value;
  if (!Read(query, value, error)) return false;
  if (!value.is_number()) {
    error = "not a number: " + word;
    return false;
  }
  out = value.get<double>() + offset;
  return true;
}

// A new command needs both a branch here and an entry in kArity, since ParseScenario refuses names
// missing from that table.
bool ScenarioDriver::RunLine(const ScenarioLine& line, std::string& error) {
  const auto& w = line.words;
  const std::string& c = line.command;
  Engine& engine = host_->engine();
  if (c == "seed") {
    long long n = 0;
    if (!ParseInt(w[0], n) || n < 0) {
      error = "expected a whole number";
      return false;
    }
    return host_->Seed(static_cast<uint64_t>(n), error);
  }
  // "fresh" is a reserved word here; other names reach the host as written, without baseDir_ being
  // added.
  if (c == "profile") return w[0] == "fresh" ? host_->UseFreshProfile(error) : host_->UseProfile(w[0], error);
  if (c == "scene") return host_->LoadScene(w[0], error);
  if (c == "start") return host_->StartGame(error);
  if (c == "step") {
    long long n = 0;
    if (!ParseInt(w[0], n) || n < 0 || n > std::numeric_limits<int>::max()) {
      error = "expected a number of frames from 0 to " + std::to_string(std::numeric_limits<int>::max());
      return false;
    }
    host_->RunFrames(static_cast<int>(n));
    return true;
  }
  if (c == "wait") {
    double t = 0;
    if (!ParseNumber(w[0], t) || t < 0 || t > kMaxWaitSeconds) {
      error = "expected seconds from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds));
      return false;
    }
    // The small slack absorbs rounding in the summed clock, which could otherwise cost one extra
    // frame. With wait 0 the target is already past and no frame runs.
    const double until = engine.time().RealTime() + t - 1e-9;
    int guard = 0;
    while (engine.time().RealTime() < until) {
      if (guard++ >= kMaxFramesPerWait) {
        error = "the clock does not advance";
        return false;
      }
      host_->RunFrames(1);
    }
    return true;
  }
  if (c == "physics") {
    long long n = 0;
    if (!ParseInt(w[0], n) || n < 0 || n > kMaxFramesPerWait) {
      error = "expected a number of physics steps from 0 to " + std::to_string(kMaxFramesPerWait);
      return false;
    }
    // The target is relative to the current count. Steps are checked between whole frames, so a
    // frame that makes several steps can carry the count past it. The guard counts frames, not
    // steps.
    const uint64_t until = engine.time().PhysicsStepCount() + static_cast<uint64_t>(n);
    int guard = 0;
    while (engine.time().PhysicsStepCount() < until) {
      if (guard++ >= kMaxFramesPerWait) {
        error = "physics steps do not advance (is the time scale 0?)";
        return false;
      }
      host_->RunFrames(1);
    }
    return true;
  }
  if (c == "set") {
    // The value is cut from the raw text rather than joined from words, so inner spacing survives:
    // set A.b x  y writes "x  y" with both spaces.
    const std::string value = line.rest.substr(line.rest.find(w[0]) + w[0].size());
    const size_t start = value.find_first_not_of(" \t");
    QueryResult r = WriteQuery(engine.world(), w[0], start == std::string::npos ? "" : value.substr(start));
    if (!r.ok) error = r.error;
    return r.ok;
  }
  if (c == "call") {
    QueryResult r = CallQuery(engine.world(), w[0], std::vector<std::string>(w.begin() + 1, w.end()));
    if (!r.ok) error = r.error;
    return r.ok;
  }
  if (c == "tap") return host_->Tap(w[0], error);
  if (c == "key") {
    // The key stays down for one frame so that the game can see it held before the release. The
    // comma expression makes RunFrames, which returns nothing, count as true; if the key cannot go
    // down, neither the frame nor the release follows.
    if (w[0] == "press") return host_->Key(w[1], true, error) && (host_->RunFrames(1), true) && host_->Key(w[1], false, error);
    return host_->Key(w[1], w[0] == "down", error);
  }
  if (c == "stick") {
    if (w[1] == "release") return host_->Stick(w[0], 0, 0, true, error);
    double x = 0, y = 0;
    if (!ParseNumber(w[1], x) || !ParseNumber(w[2], y)) {
      error = "expected two numbers";
      return false;
    }
    return host_->Stick(w[0], static_cast<float>(x), static_cast<float>(y), false, error);
  }
  if (c == "pointer" || c == "touch") {
    // Index of the action word: 0 in "down X Y" for a pointer, 1 in "3 down X Y" for a touch,
    // whose id comes first.
    const size_t a = c == "touch" ? 1 : 0;
    const PointerAction action = w[a] == "down" ? PointerAction::Down : w[a] == "move" ? PointerAction::Move : PointerAction::Up;
    double x = 0, y = 0;
    // pointer up carries no coordinates, so its single word skips the parsing and the host
    // receives 0, 0. A touch up does have them.
    if (w.size() > a + 2 && (!ParseNumber(w[a + 1], x) || !ParseNumber(w[a + 2], y))) {
      error = "expected two numbers";
      return false;
    }
    if (c == "pointer") return host_->Pointer(action, static_cast<float>(x), static_cast<float>(y), error);
    long long id = 0;
    if (!ParseInt(w[0], id) || id < 0 || id > std::numeric_limits<int>::max()) {
      error = "expected a touch id";
      return false;
    }
    return host_->Touch(static_cast<int>(id), action, static_cast<float>(x), static_cast<float>(y), error);
  }
  if (c == "expect") {
    const std::string& query = w[0];
    const std::string& op = w[1];
    // VALUE is everything after the operator, spaces included.
    const size_t qpos = line.rest.find(query);
    // Searching from the end of the query skips operator characters inside the query itself. The
    // first match after it is the operator word, so in "A.b == x == y" the expected value is "x ==
    // y".
    const size_t opos = line.rest.find(op, qpos + query.size());
    std::string expected = line.rest.substr(opos + op.size());
    const size_t start = expected.find_first_not_of(" \t");
    expected = start == std::string::npos ? "" : expected.substr(start);
    nlohmann::json actual;
    if (!Read(query, actual, error)) return false;
    return CompareExpectation(actual, op, expected, error);
  }
  if (c == "dump") {
    nlohmann::json state;
    if (w.size() == 2) {
      if (!Read(w[1], state, error)) return false;
    } else {
      state = DumpWorld(engine.world());
      // These keys are added beside the world's own at the top level; a dump of a single query
      // holds just that value.
      state["frame"] = engine.time().FrameCount();
      state["time"] = engine.time().GameTime();
      state["host"] = host_->HostState();
    }
    std::filesystem::path p(w[0]);
    // The working directory wins when the target's folder exists there: "out.json" lands in it,
    // while "dumps/a.json" goes under the script's folder if there is no "dumps" here.
    if (p.is_relative() && !baseDir_.empty() && !std::filesystem::exists(p.parent_path().empty() ? "." : p.parent_path()))
      p = std::filesystem::path(baseDir_) / p;
    std::ofstream out(p);
    if (!out) {
      error = "cannot write " + p.string();
      return false;
    }
    out << JsonText(state, 2) << "\n";
    return true;
  }
  if (c == "screenshot") return host_->Screenshot(w[0], error);
  if (c == "place") {
    double xyz[3];
    for (int i = 0; i < 3; ++i) {
      if (!PlaceCoordinate(w[static_cast<size_t>(i) + 1], xyz[i], error)) return false;
    }
    const Vec3 at(static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2]));
    // With four words the name is empty, which tells the host not to rename the copy.
    return host_->Place(w[0], at, w.size() == 5 ? w[4] : std::string(), error);
  }
  error = "unknown command";
  return false;
}

}  // namespace rb

/*
 * Turns the argument list into a CommandLine and builds the help text. Parsing is one
 * left-to-right pass in which small helpers fetch and check the values, and it stops at the first
 * bad argument with a one-line error. Rules that involve several flags are tested only after the
 * pass, so the order of flags on the line does not matter to them.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rb {
namespace {

// from_chars takes neither leading blanks nor a plus sign and stops at the first character it
// cannot use, so the end pointer must reach the end of the text: "12" passes, while "12x", "" and
// a number too large for 64 bits do not.
bool ToInt64(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ToDouble(const std::string& s, double& out) {
  // An empty text has to be refused first, since strtod would consume nothing and still leave end
  // on the terminating zero. The finite test then drops what strtod does accept: "inf", "nan" and
  // numbers such as 1e999 that overflow to infinity.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// Run lengths a double converts to frames without overflow (a thousand years of frames at most).
constexpr double kMaxSeconds = 3e10;
// 3e10 seconds are 5e8 minutes; at 60 frames a second either limit comes to 1.8e12 frames, which
// an int64_t holds easily.
constexpr double kMaxMinutes = kMaxSeconds / 60.0;

std::string Shown(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

}  // namespace

// Flags are written into out as they are met, so a repeated flag keeps its last value, and after a
// false return out may already hold the flags before the bad one.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      // A following argument that starts with two dashes counts as a missing value: "--scene
      // --headless" reports that --scene needs a value. One dash is let through, so "--stage -5"
      // gets as far as the range check.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = a + " needs a value";
        return false;
      }
      // Moving i on here keeps the loop from reading the value as a flag; a still refers to the
      // flag itself, so later messages name it.
      v = args[++i];
      return true;
    };
    auto integer = [&](int64_t lo, int64_t hi, int64_t& n) {
      std::string v;
      if (!value(v)) return false;
      if (!ToInt64(v, n) || n < lo || n > hi) {
        error = a + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not \"" + v + "\"";
        return false;
      }
      return true;
    };
    int64_t n = 0;
    std::string v;
    if (a == "--headless") out.headless = true;
    else if (a == "--fullscreen") out.fullscreen = true;
    else if (a == "--version") out.showVersion = true;
    else if (a == "--help" || a == "-h") out.showHelp = true;
    else if (a == "--autopilot") out.autopilot = true;
    else if (a == "--check-invariants") out.checkInvariants = true;
    else if (a == "--pass-times") out.passTimes = true;
    else if (a == "--profile") { if (!value(out.profileDir)) return false; }
    else if (a == "--assets") { if (!value(out.assetsDir)) return false; }
    else if (a == "--scene") { if (!value(out.scene)) return false; }
    else if (a == "--scenario") { if (!value(out.scenario)) return false; }
    else if (a == "--report") { if (!value(out.report)) return false; }
    else if (a == "--adverts") {
      if (!value(out.adverts)) return false;
      if (out.adverts != "house" && out.adverts != "none") {
        error = "--adverts takes house or none, not \"" + out.adverts + "\"";
        return false;
      }
    }
    else if (a == "--seed") {
      if (!value(v)) return false;
      uint64_t s = 0;
      // Parsed as unsigned rather than through ToInt64, so seeds up to 2^64 - 1 are accepted and a
      // minus sign is an error.
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      if (ec != std::errc() || p != v.data() + v.size()) {
        error = "--seed takes a whole number, not \"" + v + "\"";
        return false;
      }
      out.seed = s;
    } else if (a == "--mode") { if (!integer(0, 4, n)) return false; out.mode = static_cast<int>(n); }
    else if (a == "--stage") { if (!integer(0, 999, n)) return false; out.stage = static_cast<int>(n); }
    else if (a == "--level") { if (!integer(0, 999, n)) return false; out.level = static_cast<int>(n); }
    else if (a == "--quest") { if (!integer(0, 999, n)) return false; out.quest = static_cast<int>(n); }
    else if (a == "--bots") { if (!integer(9, 99, n)) return false; out.bots = static_cast<int>(n); }
    else if (a == "--weapon-tab") { if (!integer(1, 3, n)) return false; out.weaponTab = static_cast<int>(n); }
    else if (a == "--weapon") { if (!integer(0, 999, n)) return false; out.weapon = static_cast<int>(n); }
    else if (a == "--soak") {
      if (!value(v)) return false;
      double m = 0;
      if (!ToDouble(v, m) || m <= 0 || m > kMaxMinutes) {
        error = "--soak takes a number of simulated minutes above 0, up to " + Shown(kMaxMinutes) + ", not \"" + v +
                "\"";
        return false;
      }
      out.soakMinutes = m;
    } else if (a == "--free-for-all") {
      if (!value(v)) return false;
      double m = 0;
      if (!ToDouble(v, m) || m <= 0 || m > kMaxMinutes) {
        error = "--free-for-all takes a number of simulated minutes above 0, up to " + Shown(kMaxMinutes) +
                ", not \"" + v + "\"";
        return false;
      }
      out.freeForAllMinutes = m;
    } else if (a == "--frames") { if (!integer(0, INT64_MAX / 2, n)) return false; out.frames = n; }
    else if (a == "--seconds") {
      if (!value(v)) return false;
      double s = 0;
      if (!ToDouble(v, s) || s < 0 || s > kMaxSeconds) {
        error = "--seconds takes a number of seconds from 0 to " + Shown(kMaxSeconds) + ", not \"" + v + "\"";
        return false;
      }
      out.seconds = s;
    } else if (a == "--window") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      int64_t w = 0, h = 0;
      // The missing x is tested first because npos + 1 wraps to 0 and the height would be read
      // from the whole text. "800x600" splits into 800 and 600, while "800x600x2" fails because
      // "600x2" is not a whole number. The upper bounds keep the casts to int in range.
      if (x == std::string::npos || !ToInt64(v.substr(0, x), w) || !ToInt64(v.substr(x + 1), h) || w < 160 || h < 120 ||
          w > 16384 || h > 16384) {
        error = "--window takes WIDTHxHEIGHT (at least 160x120), not \"" + v + "\"";
        return false;
      }
      out.windowWidth = static_cast<int>(w);
      out.windowHeight = static_cast<int>(h);
      out.windowSizeGiven = true;
    } else {
      error = "unknown flag \"" + a + "\" (see --help)";
      return false;
    }
  }
  // These are optionals, so the test asks whether a flag was given, not whether its value is
  // nonzero: --seconds 0 with --frames 0 is refused as well.
  if (out.seconds && out.frames) {
    error = "--seconds and --frames cannot be combined";
    return false;
  }
  if (out.checkInvariants && !(out.mode || out.stage || out.level || out.quest)) {
    error = "--check-invariants watches a match started with --mode (and --stage, --level, --quest)";
    return false;
  }
  // --stage is absent from this list because the free-for-all uses it to pick its stage.
  if (out.freeForAllMinutes && (out.soakMinutes || out.mode || out.level || out.quest || !out.scenario.empty())) {
    error = "--free-for-all is a run of its own: --soak, --mode, --level, --quest and --scenario do not go with it";
    return false;
  }
  // An absent mode also compares unequal to 2, so --bots on its own is refused; together with
  // --free-for-all, which excludes --mode, it can never pass.
  if (out.bots && out.mode != 2) {
    error = "--bots is for a death match (--mode 2)";
    return false;
  }
  return true;
}

std::string CommandLineHelp(const std::string& matchRanges) {
  std::string help = R"(Usage: ragbrawl [flags]

  --headless            no window, no GPU, no audio device; a virtual clock of 60 frames a second
  --profile DIR         keep the saved progress in DIR instead of the default profile folder
  --assets DIR          read the game content from DIR
  --seed N              seed the random generator so a run can be replayed
  --scene NAME          start in the scene NAME instead of the first scene
  --mode M --stage S --level L --quest Q
                        start a match directly (mode 0 tutorial, 1 campaign, 2 death match,
                        3 team battle, 4 daily quest; without --mode, 1)
)";
  // A nonempty matchRanges must bring its own line breaks, the last included, or the --bots entry
  // would run on behind it; an empty one leaves the list unbroken.
  help += matchRanges;
  help += R"(  --bots N              a death match (--mode 2) with N bots instead of nine (9 to 99)
  --weapon-tab T        (with --mode or --free-for-all) arm every fighter from store tab T:
                        1 melee, 2 long melee, 3 guns
  --weapon N            (with --mode or --free-for-all) arm every fighter with catalogue weapon N
  --autopilot           let the computer steer the user's fighter (tests and demos)
  --check-invariants    watch a match started with --mode every physics step for what must never
                        happen (as --soak does) and put the verdict into the report
  --soak MINUTES        play every mode on every stage with the autopilot for MINUTES simulated
                        minutes, checking the game's invariants (see scripts/soak)
  --free-for-all MINUTES
                        one death match of MINUTES simulated minutes (on --stage S, or one drawn
                        from the seed) with fists and melee weapons, the dead respawning, checked
                        every minute for leaks and kills (scripts/soak --free-for-all)
  --pass-times          windowed: wait for each render pass to finish and put the mean time of
                        each, and of the buffer swap, into the report (renderPassMs); the frame
                        itself gets slower, as its passes no longer overlap
  --seconds T           stop after T seconds of game clock
  --frames N            stop after N frames
  --scenario FILE       run a scenario script (exit 0 when every line succeeds)
  --report FILE         write a JSON report at exit
  --adverts house|none  rewarded adverts: the game's own showcases (house, the default) or none,
                        which leaves every advert button disabled
  --window WxH          window size (default 1280x720); without a window, the screen size a
                        headless run or a scenario lays out and takes screenshots at (1920x1080)
  --fullscreen          start in fullscreen (F11 toggles)
  --version             print the version
  --help                print this help

A value out of its range, or a flag that does not go with the others, prints one line and exits
with code 2.
)";
  return help;
}

}  // namespace rb

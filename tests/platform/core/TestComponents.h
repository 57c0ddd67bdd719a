#pragma once
// Small components the core tests drive; each records what the engine did to it.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace rb::test {

/// Shared log of engine calls, "<object>:<call>" in the order they happened.
inline std::vector<std::string>& CallLog() {
  // Being a static inside an inline function, this is one log for the whole program. It is never
  // emptied by itself, so tests that compare it exactly clear it first.
  static std::vector<std::string> log;
  return log;
}

class Recorder : public Component {
 public:
  static constexpr const char* kTypeName = "Recorder";
  int value = 0;
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  // Public so that a routine can add its own lines among the engine's calls.
  void Note(const std::string& what) { CallLog().push_back(gameObject().Name() + ":" + what); }
  static void Reflect(Fields<Recorder>& f) { f("value", &Recorder::value); }
};

/// Fields of every kind the data loader and copies handle.
struct Spawn {
  int count = 0;
  float delay = 1;
  static void Reflect(Fields<Spawn>& f) { f("count", &Spawn::count)("delay", &Spawn::delay); }
};

class Holder : public Component {
 public:
  static constexpr const char* kTypeName = "Holder";
  int number = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vec3 offset{0};
  Color tint{1};
  Quat turn{1, 0, 0, 0};
  std::vector<int> counts;
  std::vector<Spawn> spawns;
  Ref<GameObject> target;
  Ref<Recorder> recorder;
  std::vector<Ref<GameObject>> targets;
  Ref<GameObject> prefab;
  float weight = 1;  // bounded, as a body's mass is
  int seenAtFirstFrame = -1;
  int calls = 0;
  std::string given;  // what Give received
  void OnFirstFrame() override { seenAtFirstFrame = number; }
  void Bump() { ++calls; }
  void Give(int n, const std::string& what, Recorder& to) {
    given = std::to_string(n) + " " + what + " to " + to.gameObject().Name();
  }
  static void Reflect(Fields<Holder>& f) {
    f("number", &Holder::number)("speed", &Holder::speed)("flag", &Holder::flag)("label", &Holder::label)(
        "offset", &Holder::offset)("tint", &Holder::tint)("turn", &Holder::turn)("counts", &Holder::counts)(
        "spawns", &Holder::spawns)("target", &Holder::target)("recorder", &Holder::recorder)(
        "targets", &Holder::targets)("prefab", &Holder::prefab)("weight", &Holder::weight).Bounds(0.001, 1000);
    f.Op("Bump", &Holder::Bump).Op("Give", &Holder::Give);
  }
};

/// A catalogue that must not be empty, as the game state's skins must not.
class Shelf : public Component {
 public:
  static constexpr const char* kTypeName = "Shelf";
  std::vector<int> items;
  std::optional<DataProblem> CheckData() const override {
    if (items.empty()) return DataProblem{"items", "the shelf is empty"};
    return std::nullopt;
  }
  static void Reflect(Fields<Shelf>& f) { f("items", &Shelf::items); }
};

inline void RegisterTestComponents() {
  ComponentRegistry::Get().Register<Recorder>();
  ComponentRegistry::Get().Register<Holder>();
  ComponentRegistry::Get().Register<Shelf>();
}

// Shorter than the 0.02 s physics step, so some frames run no step.
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace rb::test

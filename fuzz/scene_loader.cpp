// Feeds arbitrary bytes to the scene loader as a scene file: it must report errors, never crash,
// leak or leave half a scene behind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/CopyOnStart.h"
#include "platform/core/DataLoader.h"
#include "platform/core/Engine.h"

namespace {

// A component with a field of every kind, so field parsing is reached.
struct Sample {
  int count = 0;
  float delay = 0;
  static void Reflect(rb::Fields<Sample>& f) { f("count", &Sample::count)("delay", &Sample::delay); }
};

class Everything : public rb::Component {
 public:
  static constexpr const char* kTypeName = "Everything";
  bool flag = false;
  int number = 0;
  double precise = 0;
  std::string label;
  rb::Vec2 v2{0};
  rb::Vec3 v3{0};
  rb::Color tint{1};
  rb::Quat turn{1, 0, 0, 0};
  std::vector<int> counts;
  std::vector<Sample> samples;
  rb::Ref<rb::GameObject> target;
  rb::Ref<Everything> other;
  std::vector<rb::Ref<rb::GameObject>> targets;
  float mass = 1;  // bounded, as a body's is
  static void Reflect(rb::Fields<Everything>& f) {
    f("flag", &Everything::flag)("number", &Everything::number)("precise", &Everything::precise)(
        "label", &Everything::label)("v2", &Everything::v2)("v3", &Everything::v3)("tint", &Everything::tint)(
        "turn", &Everything::turn)("counts", &Everything::counts)("samples", &Everything::samples)(
        "target", &Everything::target)("other", &Everything::other)("targets", &Everything::targets)(
        "mass", &Everything::mass).Bounds(0.001, 1000);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    rb::RegisterCoreComponents();
    rb::ComponentRegistry::Get().Register<Everything>();
    return true;
  }();
  (void)registered;
  rb::Engine engine;
  rb::DataLoader loader(engine.world(), RB_ASSETS_DIR);
  std::string error;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (loader.LoadSceneText("scenes/Fuzz.json", text, error)) {
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60.0f);
  } else if (error.empty()) {
    __builtin_trap();  // a failure must say why
  }
  return 0;
}

/*
 * Boots an engine with render, audio and input services, loads the demo scene, drives it with
 * scripted key events and dumps the outcome as JSON. Key events go into the shared InputState
 * first, and Frames then advances the engine in fixed steps of 1/60 s, so the same calls can be
 * repeated on different backends and the dumps compared.
 */
#include "DemoRun.h"

#include "platform/core/Query.h"

namespace rb::test {
namespace {

nlohmann::json Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }
nlohmann::json Vec(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

nlohmann::json WorldState(const RenderWorld& w) {
  nlohmann::json j;
  nlohmann::json instances = nlohmann::json::array();
  w.Instances().ForEach([&](InstanceId id, const InstanceDesc& d) {
    nlohmann::json m = nlohmann::json::array();
    for (int c = 0; c < 4; ++c) m.push_back(Vec(d.transform[c]));
    const Material* mat = w.FindMaterial(d.material);
    // A material that can't be found gives a null colour, so the dump still holds the instance.
    instances.push_back({{"slot", id.index}, {"mesh", d.mesh.index}, {"transform", m}, {"enabled", d.enabled},
                         {"shadow", static_cast<int>(d.shadowMode)}, {"color", mat ? Vec(mat->color) : nlohmann::json()}});
  });
  j["instances"] = std::move(instances);
  nlohmann::json effects = nlohmann::json::array();
  w.ParticleEffects().ForEach([&](ParticleEffectId, const ParticleEffect& e) {
    nlohmann::json particles = nlohmann::json::array();
    for (const Particle& p : e.Particles()) particles.push_back({Vec(p.position), p.age});
    effects.push_back({{"playing", e.IsPlaying()}, {"particles", particles}});
  });
  j["effects"] = std::move(effects);
  nlohmann::json trails = nlohmann::json::array();
  w.Trails().ForEach([&](TrailId, const Trail& t) {
    nlohmann::json points = nlohmann::json::array();
    for (const TrailPoint& p : t.Points()) points.push_back({Vec(p.position), p.age});
    trails.push_back(points);
  });
  j["trails"] = std::move(trails);
  j["sun"] = {Vec(w.Sun().direction), Vec(w.Sun().color), w.Sun().intensity};
  j["sky"] = {Vec(w.Sky().zenith), Vec(w.Sky().horizon), Vec(w.Sky().ground), w.Sky().ambientIntensity};
  j["fog"] = {static_cast<int>(w.GetFog().mode), w.GetFog().start, w.GetFog().end};
  // Without an active camera the key is left out altogether.
  if (const Camera* c = w.FindCamera(w.ActiveCamera())) {
    j["camera"] = {Vec(c->position), Vec(glm::vec4(c->rotation.x, c->rotation.y, c->rotation.z, c->rotation.w)),
                   c->fieldOfViewDegrees};
  }
  return j;
}

}  // namespace

DemoRun::DemoRun(std::unique_ptr<IRenderer> backend) {
  // Component types and services are in place before LoadScene runs at the end of the constructor.
  RegisterCoreComponents();
  RegisterAudioComponents();
  RegisterRenderComponents();
  RegisterDemoComponents();
  render = &InstallRenderSystem(engine, RB_ASSETS_DIR);
  InstallAudioEngine(engine, RB_ASSETS_DIR, AudioBackend::Silent);
  engine.SetService(&input);
  if (backend) (void)render->UseRenderer(std::move(backend));
  render->SetScreenSize({1280, 720});
  // Loaded takes an empty message as success, so a failure that brings no message gets one here.
  if (!loader.LoadScene("Demo", error_) && error_.empty()) error_ = "the demo did not load";
}

void DemoRun::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    engine.RunFrame(1.0f / 60.0f);
    // Comes after the frame, so an edge fed before Frames is seen by the first frame and not by
    // the later ones.
    input.BeginFrame();
  }
}

void DemoRun::Hold(Key key, int frames) {
  input.OnKey(key, true);
  Frames(frames);
  input.OnKey(key, false);
}

void DemoRun::Press(Key key) {
  input.OnKey(key, true);
  // Both edges are recorded before the frame runs: it sees the key go down and up, but not held.
  input.OnKey(key, false);
  Frames(1);
}

void DemoRun::PlayScript() {
  // The script runs 10 + 36 + 12 + 1 + 9 = 68 frames, a little over a second.
  Frames(10);
  Hold(Key::W, 36);
  Hold(Key::A, 12);
  Press(Key::Space);
  Frames(9);
}

nlohmann::json DemoRun::State() const {
  nlohmann::json j;
  j["objects"] = DumpWorld(const_cast<Engine&>(engine).world());
  j["render"] = WorldState(render->World());
  return j;
}

}  // namespace rb::test

#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include <epoxy/gl.h>

#include "platform/render/RenderLog.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/gl/GlEffectsPass.h"
#include "platform/render/gl/GlFrameContext.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlOverlayPass.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlScenePass.h"
#include "platform/render/gl/GlShaders.h"
#include "platform/render/gl/GlTargets.h"
#include "platform/render/gl/GlTextureCache.h"

namespace rb {

struct GlRenderer::Impl {
  gl::MeshCache meshes;
  gl::TextureCache textures;
  gl::FrameTargets targets;
  gl::ShadowMap shadowMap;
  gl::ScenePass scene;
  gl::EffectsPass effects;
  gl::OverlayPass overlay;
  gl::Program post;             // Reads a plain scene texture.
  gl::Program postMultisample;  // Resolves a multisample scene texture itself.
  gl::Program postFiltered;     // Smooths edges of a single-sample scene.
  gl::Program postMarked;       // Plain pixels of a software rasteriser's scene; marks the edges to filter.
  gl::Program sky;              // The sky behind the opaque work, on a software rasteriser.
  gl::VertexArray emptyVao;  // Core profile draws need a bound vertex array, even for gl_VertexID-only passes.
  OverlayBatch overlayBatch;
  bool rendered = false;
  bool reportedGlError = false;
  bool reportedTargetError = false;
  bool msaaRefused = false;
  // A software rasteriser pays for every sample of every pixel: there edges are smoothed in the
  // post pass instead, at a fraction of the cost.
  bool filterInsteadOfMultisample = false;
  // There too the sky is shaded only where nothing covers it, by a depth-tested pass of its own,
  // into an 8-bit 3D target (see FrameTargets::SetCompactScene), and the shadow map is smaller.
  bool software = false;
  bool reportedShadowError = false;
  bool timePasses = false;
  std::pair<double, double> lastPresentMs;  // wall, processor
};

namespace {

// A software rasteriser fills every shadow-map texel on the CPU and its lookups miss the cache
// more the larger the map is: a smaller map with the same four filtered taps costs far less and
// only softens the shadow edges a little.
constexpr int kSoftwareShadowMapSize = 1024;

glm::vec3 Linear(const RenderColor& c) { return glm::vec3(SrgbToLinear(c)); }

// The shaders' highlight shoulder (see SHOULDER_FUNCTION in GlShaders.cpp), for colours the 8-bit
// scene takes already tone-mapped.
glm::vec3 Shoulder(const glm::vec3& x) {
  const glm::vec3 over = glm::max(x - 0.8f, 0.0f);
  return glm::min(x, 0.8f) + 0.2f * over / (over + 0.2f);
}

// The shaders' branch-free fog: ramp scale and offset, 1 for an exponential form, 1 when the
// exponent is squared (exp(-x) = exp2(-x log2 e), so the density takes log2 e or its root).
glm::vec4 FogParams(const Fog& f) {
  constexpr float kLog2E = 1.44269504f;
  switch (f.mode) {
    case FogMode::Off: return {0.0f, 0.0f, 0.0f, 0.0f};
    case FogMode::Linear: {
      // The floor keeps an end at or before the start from dividing by zero or turning the ramp
      // round. With start 20 and end 120 the scale is 0.01 and the offset -0.2, so a distance of
      // 70 gives 0.7 - 0.2 = 0.5.
      const float scale = 1.0f / std::max(f.end - f.start, 1e-4f);
      return {scale, -f.start * scale, 0.0f, 0.0f};
    }
    case FogMode::Exponential: return {f.density * kLog2E, 0.0f, 1.0f, 0.0f};
    // The whole exponent is squared later, so the density takes the root: about 1.2011, which
    // squares back to 1.4427.
    case FogMode::ExponentialSquared: return {f.density * std::sqrt(kLog2E), 0.0f, 1.0f, 1.0f};
  }
  return {0.0f, 0.0f, 0.0f, 0.0f};
}

// Fraction of fog the far horizon would have, so the sky gradient can meet the fogged ground.
float FogAtHorizon(const Fog& f, float farDistance) {
  switch (f.mode) {
    case FogMode::Off: return 0.0f;
    case FogMode::Linear: return std::clamp((farDistance - f.start) / (f.end - f.start), 0.0f, 1.0f);
    // Plain exp here, so the density needs no log2 e: density 0.01 at distance 300 gives 1 -
    // exp(-3), about 0.95.
    case FogMode::Exponential: return 1.0f - std::exp(-f.density * farDistance);
    case FogMode::ExponentialSquared: {
      const float k = f.density * farDistance;
      return 1.0f - std::exp(-k * k);
    }
  }
  return 0.0f;
}

}  // namespace

bool IsSoftwareRasteriser(const std::string& deviceName) {
  // A substring match, since drivers put versions and other details around the name. It is
  // case-sensitive.
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "Basic Render Driver"}) {
    if (deviceName.find(name) != std::string::npos) return true;
  }
  return false;
}

namespace {

// Times the passes of one frame while pass timing is on: each mark waits for the drawing so far
// and books the time since the last mark to the pass that just ended.
class PassClock {
 public:
  PassClock(bool on, FrameStats& stats) : on_(on), stats_(stats) {
    if (!on_) return;
    glFinish();
    last_ = Clock::now();
    lastCpu_ = ThreadCpuMs();
    stats_.passesTimed = true;
  }
  void Mark(RenderPass pass) {
    if (!on_) return;
    glFinish();
    const Clock::time_point now = Clock::now();
    const double cpu = ThreadCpuMs();
    const auto p = static_cast<std::size_t>(pass);
    stats_.passMs[p] += std::chrono::duration<double, std::milli>(now - last_).count();
    stats_.passCpuMs[p] += cpu - lastCpu_;
    last_ = now;
    lastCpu_ = cpu;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
  }
  bool on_;
  FrameStats& stats_;
  Clock::time_point last_;
  double lastCpu_ = 0.0;
};

void SetSkyUniforms(const gl::Program& p, const gl::FrameContext& frame, const SkyColors& sky, const Fog& fog, float aspect) {
  const float t = std::tan(glm::radians(frame.camera.fieldOfViewDegrees) * 0.5f);
  p.Set("uZenith", Linear(sky.zenith));
  p.Set("uHorizon", Linear(sky.horizon));
  p.Set("uGround", Linear(sky.ground));
  p.Set("uForward", frame.cameraForward);
  p.Set("uRight", frame.cameraRight * (t * aspect));
  p.Set("uUp", frame.cameraUp * t);
  p.Set("uToSun", frame.toSun);
  p.Set("uSunColor", frame.sunColor);
  p.Set("uFogColor", frame.fogColor);
  p.Set("uFogAtHorizon", FogAtHorizon(fog, frame.camera.farClip));
}

// On the far plane behind everything opaque, before the blended work that shows it through.
void DrawSky(const gl::Program& program, const gl::VertexArray& vao, const gl::FrameContext& frame, const SkyColors& sky,
             const Fog& fog, float aspect) {
  program.Use();
  SetSkyUniforms(program, frame, sky, fog, aspect);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao.Id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++frame.stats->drawCalls;
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

// Defaulted here and not in the header, because deleting through unique_ptr needs the complete
// Impl.
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(RenderStatus& status) {
  // epoxy resolves entry points lazily; asking for the version first tells whether any context is current.
  if (epoxy_gl_version() == 0 || glGetString(GL_VERSION) == nullptr) {
    status = {"no OpenGL context is current"};
    return nullptr;
  }
  if (epoxy_gl_version() < 33) {
    status = {std::string("OpenGL 3.3 is needed, the context offers ") + reinterpret_cast<const char*>(glGetString(GL_VERSION))};
    return nullptr;
  }
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  Impl& impl = *r->impl_;
  std::string error;
  const bool software = IsSoftwareRasteriser(r->DeviceName());
  impl.filterInsteadOfMultisample = software;
  impl.software = software;
  impl.targets.SetCompactScene(software);
  impl.textures.Init();
  impl.emptyVao = gl::VertexArray::Make();
  const std::string head = std::string("#version 330 core\n") + (impl.software ? "#define COMPACT_SCENE 1\n" : "");
  const std::string post = head + gl::shaders::kPostFragmentBody;
  const std::string postMultisample = head + "#define MULTISAMPLE 1\n" + gl::shaders::kPostFragmentBody;
  const std::string postFiltered = head + "#define EDGE_FILTER 1\n" + gl::shaders::kPostFragmentBody;
  const std::string postMarked = head + "#define EDGE_MARK 1\n" + gl::shaders::kPostFragmentBody;
  const bool built = impl.scene.Init(software, error) && impl.effects.Init(error) && impl.overlay.Init(error) &&
                     impl.post.Build("post", gl::shaders::kFullscreenVertex, post.c_str(), error) &&
                     impl.postMultisample.Build("post (multisample)", gl::shaders::kFullscreenVertex,
                                                postMultisample.c_str(), error) &&
                     impl.postFiltered.Build("post (edge filter)", gl::shaders::kFullscreenVertex, postFiltered.c_str(), error) &&
                     (!impl.software || (impl.sky.Build("sky", gl::shaders::kSkyVertex, gl::shaders::kSkyFragment, error) &&
                                         impl.postMarked.Build("post (edge marks)", gl::shaders::kFullscreenVertex,
                                                               postMarked.c_str(), error)));
  if (!built) {
    status = {error};
    return nullptr;
  }
  if (!impl.targets.Ensure(glm::ivec2(64), 1, glm::ivec2(64), error)) {
    status = {error};
    return nullptr;
  }
  RenderLog(RenderLogLevel::Info, "render",
            "OpenGL renderer on " + r->DeviceName() +
                (software ? " (a software rasteriser: edges are filtered, not multisampled; an 8-bit scene with the sky drawn where uncovered)" : ""));
  status = {};
  return r;
}

std::string GlRenderer::DeviceName() const {
  // glGetString returns null on an error, and a std::string must not be built from null.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "unknown device";
}

FrameStats GlRenderer::Render() {
  Impl& impl = *impl_;
  FrameStats stats;
  const QualitySettings& quality = world_.Quality();
  const glm::ivec2 frameSize = world_.ScreenSize();
  const glm::ivec2 sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(frameSize) * quality.resolutionScale)), glm::ivec2(1));
  std::string error;
  const bool filterEdges = quality.msaaSamples > 1 && (impl.msaaRefused || impl.filterInsteadOfMultisample);
  const int samples = filterEdges ? 1 : quality.msaaSamples;
  if (!impl.targets.Ensure(sceneSize, samples, frameSize, error)) {
    // Multisampled targets are the likeliest to be refused; carry on without them.
    const bool retry = samples > 1;
    if (retry) {
      RenderLog(RenderLogLevel::Warning, "render", error + "; drawing without multisampling");
      impl.msaaRefused = true;
    }
    if (!retry || !impl.targets.Ensure(sceneSize, 1, frameSize, error)) {
      if (!impl.reportedTargetError) RenderLog(RenderLogLevel::Error, "render", error);
      impl.reportedTargetError = true;
      return stats;
    }
  }
  impl.meshes.Prune(world_);
  impl.textures.Prune(world_);
  PassClock clock(impl.timePasses, stats);

  const Camera* camera = world_.FindCamera(world_.ActiveCamera());
  const SkyColors& sky = world_.Sky();
  const SunLight& sun = world_.Sun();
  // The screen's aspect, not the rounded 3D target's, so pictures match WorldToViewport exactly.
  const float aspect = world_.Aspect();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);  // The view mirrors z (a left-handed world), which turns front faces clockwise.
  glCullFace(GL_BACK);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);

  // Cleared to zero coverage: the post pass fills what stays uncovered with sky. With a sky pass
  // that is its job, and a frame without a camera shows the horizon colour the post pass would.
  glBindFramebuffer(GL_FRAMEBUFFER, impl.targets.SceneFramebuffer());
  glViewport(0, 0, sceneSize.x, sceneSize.y);
  glDepthMask(GL_TRUE);
  const glm::vec3 clear = impl.software ? Shoulder(Linear(sky.horizon)) : glm::vec3(0.0f);
  glClearColor(clear.r, clear.g, clear.b, impl.software ? 1.0f : 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  clock.Mark(RenderPass::Clear);

  gl::FrameContext frame;
  if (camera) {
    frame.world = &world_;
    frame.camera = *camera;
    frame.viewProj = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
    frame.cameraPos = camera->position;
    frame.cameraRight = camera->Right();
    frame.cameraUp = camera->Up();
    frame.cameraForward = camera->Forward();
    frame.toSun = -glm::normalize(sun.direction);
    frame.sunColor = Linear(sun.color) * sun.intensity;
    frame.fogColor = Linear(world_.GetFog().color);
    frame.fog = FogParams(world_.GetFog());
    frame.shadowDistance = quality.shadowDistance;
    frame.stats = &stats;

    impl.scene.Collect(world_, impl.meshes, impl.textures);
    Bounds bounds;
    const bool wantShadows = quality.shadows && sun.intensity > 0.0f && impl.scene.SceneBounds(bounds);
    const int mapSize = impl.software ? std::min(quality.shadowMapSize, kSoftwareShadowMapSize) : quality.shadowMapSize;
    const bool mapReady = wantShadows && impl.shadowMap.Ensure(mapSize, error);
    if (wantShadows && !mapReady && !impl.reportedShadowError) {
      RenderLog(RenderLogLevel::Warning, "render", error + "; drawing without shadows");
      impl.reportedShadowError = true;
    }
    if (mapReady) {
      frame.shadow = FitShadowFrame(*camera, aspect, sun.direction, quality.shadowDistance, bounds, mapSize);
      frame.shadowsOn = frame.shadow.valid;
      frame.shadowTexture = impl.shadowMap.DepthTexture();
      frame.shadowMapSize = impl.shadowMap.Size();
    }
    impl.scene.Prepare(frame);

    if (frame.shadowsOn) {
      glBindFramebuffer(GL_FRAMEBUFFER, impl.shadowMap.Framebuffer());
      glViewport(0, 0, impl.shadowMap.Size(), impl.shadowMap.Size());
      glClear(GL_DEPTH_BUFFER_BIT);
      impl.scene.DrawShadows(frame);
      glBindFramebuffer(GL_FRAMEBUFFER, impl.targets.SceneFramebuffer());
      glViewport(0, 0, sceneSize.x, sceneSize.y);
    }
    clock.Mark(RenderPass::Shadow);
    impl.scene.DrawOpaque(frame);
    clock.Mark(RenderPass::Opaque);
    if (impl.software) DrawSky(impl.sky, impl.emptyVao, frame, sky, world_.GetFog(), aspect);
    clock.Mark(RenderPass::Sky);
    impl.scene.DrawTransparent(frame);
    clock.Mark(RenderPass::Transparent);
    impl.effects.Draw(frame, impl.textures);
    clock.Mark(RenderPass::Effects);
  }

  // To display colours, at the full screen size.
  glBindFramebuffer(GL_FRAMEBUFFER, impl.targets.FrameFramebuffer());
  glViewport(0, 0, frameSize.x, frameSize.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  const bool multisampled = impl.targets.Samples() > 1;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(multisampled ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D, impl.targets.SceneTexture());
  glBindVertexArray(impl.emptyVao.Id());
  auto drawPost = [&](const gl::Program& post) {
    post.Use();
    if (filterEdges) post.Set("uSceneTexel", 1.0f / glm::vec2(impl.targets.SceneSize()));
    post.Set("uScene", 0);
    post.Set("uSamples", impl.targets.Samples());
    post.Set("uHasCamera", camera ? 1 : 0);
    post.Set("uZenith", Linear(sky.zenith));
    post.Set("uHorizon", Linear(sky.horizon));
    post.Set("uGround", Linear(sky.ground));
    if (camera) SetSkyUniforms(post, frame, sky, world_.GetFog(), aspect);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
  };
  if (filterEdges && impl.software) {
    // A software rasteriser shades every pixel a branch might skip, but not those the depth test
    // rejects: the first pass finishes the plain pixels and marks the edges, the second filters
    // only what was marked.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_ALWAYS);
    drawPost(impl.postMarked);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LESS);
    drawPost(impl.postFiltered);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
  } else {
    drawPost(multisampled ? impl.postMultisample : filterEdges ? impl.postFiltered : impl.post);
  }
  glBindTexture(multisampled ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D, 0);
  clock.Mark(RenderPass::Post);

  // Building the overlay (the interface's layout and text) counts to it as well as drawing it.
  world_.BuildOverlay(impl.overlayBatch);
  stats.overlayCommands = static_cast<int>(impl.overlayBatch.Commands().size());
  stats.drawCalls += impl.overlay.Draw(impl.overlayBatch, world_, impl.textures);
  clock.Mark(RenderPass::Overlay);

  glBindVertexArray(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_DEPTH_TEST);
  impl.rendered = true;
  if (const GLenum e = glGetError(); e != GL_NO_ERROR && !impl.reportedGlError) {
    RenderLog(RenderLogLevel::Error, "render", "OpenGL error " + std::to_string(e) + " during a frame");
    impl.reportedGlError = true;
  }
  return stats;
}

void GlRenderer::Present(const glm::ivec2& drawableSize) {
  impl_->lastPresentMs = {0.0, 0.0};
  if (!impl_->rendered || drawableSize.x <= 0 || drawableSize.y <= 0) return;
  FrameStats stats;
  PassClock clock(impl_->timePasses, stats);
  const glm::ivec2 size = impl_->targets.FrameSize();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->targets.FrameFramebuffer());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, drawableSize.x, drawableSize.y, GL_COLOR_BUFFER_BIT,
                    size == drawableSize ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  clock.Mark(RenderPass::Present);
  const auto present = static_cast<std::size_t>(RenderPass::Present);
  impl_->lastPresentMs = {stats.passMs[present], stats.passCpuMs[present]};
}

void GlRenderer::TimePasses(bool on) { impl_->timePasses = on; }

std::pair<double, double> GlRenderer::LastPresentMs() const { return impl_->lastPresentMs; }

void GlRenderer::WaitIdle() { glFinish(); }

RenderStatus GlRenderer::ReadFrame(Image& out) {
  if (!impl_->rendered) return {"nothing has been rendered yet"};
  const glm::ivec2 size = impl_->targets.FrameSize();
  Image image;
  image.width = size.x;
  image.height = size.y;
  // Widened before multiplying, so the product is not computed in int.
  image.rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4u);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->targets.FrameFramebuffer());
  // No padding between rows, which the row arithmetic below counts on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom-up; pictures are stored top-down.
  const std::size_t row = static_cast<std::size_t>(size.x) * 4u;
  // Swaps mirrored rows up to the middle: with 5 rows, 0 trades with 4 and 1 with 3, and row 2
  // stays.
  for (int y = 0; y < size.y / 2; ++y) {
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(size.y - 1 - y) * row));
  }
  // Assigned last, so the early return above leaves the caller's picture as it was.
  out = std::move(image);
  return {};
}

}  // namespace rb

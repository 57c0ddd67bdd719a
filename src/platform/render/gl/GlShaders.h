#pragma once
// GLSL 3.30 sources of the GL backend's passes (private to the GL backend).

namespace rb::gl::shaders {

// Attribute slots shared by the C++ side and the sources.
inline constexpr int kPosition = 0;
inline constexpr int kNormal = 1;
inline constexpr int kUv = 2;
inline constexpr int kModel = 3;  // Four columns: 3 to 6.
inline constexpr int kColor = 7;
inline constexpr int kEmission = 8;

extern const char* const kSceneVertex;
/// The lit fragment body, without its #version line; `#define TEXTURED` samples the material's
/// texture, `#define SHADOWS` looks up the sun's shadow map, `#define COMPACT_TARGET` writes for an
/// 8-bit target (tone-mapped and dithered).
extern const char* const kSceneFragmentBody;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kFullscreenVertex;
/// The post pass body, without its #version line: built plain, with `#define MULTISAMPLE` to
/// resolve a multisample target itself, and with `#define EDGE_FILTER` to smooth the edges of a
/// single-sample scene; `#define COMPACT_SCENE` for an 8-bit scene the sky
/// pass has filled and its writers have tone-mapped already.
extern const char* const kPostFragmentBody;
/// The sky on the far plane, drawn after the opaque instances with the depth test on, tone-mapped
/// and dithered for the 8-bit target it goes with.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace rb::gl::shaders

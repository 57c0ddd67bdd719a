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
/// texture, `#define SHADOWS` looks up the sun's shadow map.
extern const char* const kSceneFragmentBody;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kFullscreenVertex;
/// The post pass body, without its #version line: built plain, with `#define MULTISAMPLE` to
/// resolve a multisample target itself, and with `#define EDGE_FILTER` to smooth the edges of a
/// single-sample scene.
extern const char* const kPostFragmentBody;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace rb::gl::shaders

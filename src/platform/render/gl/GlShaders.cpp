#include "platform/render/gl/GlShaders.h"

namespace rb::gl::shaders {

// Fog without branches: t = max(d * uFog.x + uFog.y, 0) is the linear ramp (all zero when fog is
// off) or the exponent's argument, which is squared when uFog.w is 1; uFog.z picks the
// exponential form over the ramp.
#define FOG_AMOUNT \
  "float FogAmount(float d) {\n" \
  "  float t = max(d * uFog.x + uFog.y, 0.0);\n" \
  "  return mix(min(t, 1.0), 1.0 - exp2(-mix(t, t * t, uFog.w)), uFog.z);\n" \
  "}\n"

// A gentle shoulder instead of a hard clip keeps bright saturated colours from flattening.
#define SHOULDER_FUNCTION \
  "vec3 Shoulder(vec3 x) {\n" \
  "  vec3 over = max(x - 0.8, 0.0);\n" \
  "  return min(x, 0.8) + 0.2 * over / (over + 0.2);\n" \
  "}\n"

// For passes that write into an 8-bit linear target: the shoulder first, as the target cannot
// hold what lies above 1, then half a step of noise, so smooth dark gradients turn into grain
// instead of bands.
#define COMPACT_FUNCTION SHOULDER_FUNCTION \
  "vec3 Compact(vec3 c) {\n" \
  "  float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));\n" \
  "  return Shoulder(c) + (n - 0.5) / 255.0;\n" \
  "}\n"

// The sky gradient seen along a view ray through a point of the screen (in NDC), with its uniforms.
#define SKY_FUNCTION \
  "uniform vec3 uForward;\n" \
  "uniform vec3 uRight;\n" \
  "uniform vec3 uUp;\n" \
  "uniform vec3 uZenith;\n" \
  "uniform vec3 uHorizon;\n" \
  "uniform vec3 uGround;\n" \
  "uniform vec3 uToSun;\n" \
  "uniform vec3 uSunColor;\n" \
  "uniform vec3 uFogColor;\n" \
  "uniform float uFogAtHorizon;\n" \
  "vec3 Sky(vec2 ndc) {\n" \
  "  vec3 dir = normalize(uForward + ndc.x * uRight + ndc.y * uUp);\n" \
  "  float h = dir.y;\n" \
  "  vec3 color = mix(uHorizon, h >= 0.0 ? uZenith : uGround, sqrt(abs(h)));\n" \
  "  // A soft glow round the sun, not a disc: the sun is a mood, not an object. Powers by repeated\n" \
  "  // squaring, as pow and exp are dear on software rasterisers.\n" \
  "  float s = max(dot(dir, uToSun), 0.0);\n" \
  "  float s6 = s * s;\n" \
  "  s6 = s6 * s6 * s6;\n" \
  "  float s48 = s6 * s6;\n" \
  "  s48 *= s48;\n" \
  "  s48 *= s48;\n" \
  "  color += uSunColor * (s48 * 0.35 + s6 * 0.06);\n" \
  "  // Distant ground fades into the fog, so the sky meets it there.\n" \
  "  return mix(color, uFogColor, uFogAtHorizon / (1.0 + 60.0 * h * h));\n" \
  "}\n"

// Lit, flat-shaded instances. Per-instance data rides in vertex attributes so one draw call
// covers every instance of a mesh.
const char* const kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uNormalOffset;
uniform vec3 uCameraPos;
uniform vec3 uToSun;
uniform vec3 uAmbientZenith;
uniform vec3 uAmbientHorizon;
uniform vec3 uAmbientGround;
out vec3 vFromCamera;
out vec3 vShadowCoord;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vEmission;
// A face is flat, so what depends only on its normal is worked out once, at its provoking
// vertex, for either side (double-sided materials show both), instead of at every pixel.
flat out vec3 vAmbientFront;
flat out vec3 vAmbientBack;
flat out float vSunFacing;  // The front's normal along the sun direction.

vec3 Ambient(vec3 n) {
  return mix(uAmbientHorizon, n.y >= 0.0 ? uAmbientZenith : uAmbientGround, abs(n.y));
}

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Cofactor matrix = determinant x inverse transpose: keeps normals right under any scale
  // without a per-vertex inverse; the sign fix covers mirrored instances.
  mat3 m = mat3(model);
  vec3 c0 = cross(m[1], m[2]);
  vec3 c1 = cross(m[2], m[0]);
  vec3 c2 = cross(m[0], m[1]);
  float det = dot(m[0], c0);
  vec3 n = normalize(mat3(c0, c1, c2) * aNormal * (det < 0.0 ? -1.0 : 1.0));
  vAmbientFront = Ambient(n);
  vAmbientBack = Ambient(-n);
  vSunFacing = dot(n, uToSun);
  vFromCamera = world.xyz - uCameraPos;
  // The sun's projection is affine, so shadow-map coordinates interpolate exactly. The lookup
  // point is pushed off the surface along its normal against self-shadowing.
  vShadowCoord = (uShadowMatrix * vec4(world.xyz + n * uNormalOffset, 1.0)).xyz;
  vUv = aUv;
  vColor = aColor;
  vEmission = aEmission;
  gl_Position = uViewProj * world;
}
)";

// Software rasterisers run both sides of every branch for every pixel, so what a draw does not
// need is left out by the build's defines (TEXTURED, SHADOWS) rather than skipped by a branch,
// and the rest is branch-free. The #version line comes first in the built source.
const char* const kSceneFragmentBody = R"(
in vec3 vFromCamera;
in vec3 vShadowCoord;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec3 vAmbientFront;
flat in vec3 vAmbientBack;
flat in float vSunFacing;
uniform sampler2D uAlbedo;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowDistance;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform vec4 uFog;
out vec4 oColor;

)" FOG_AMOUNT COMPACT_FUNCTION R"(

#ifdef SHADOWS
float Shadow(float viewDistance) {
  vec3 s = vShadowCoord;
  // Four hardware-filtered (2 x 2) taps three quarters of a texel off on the diagonals: a soft,
  // gap-free edge about three texels wide for the price of four lookups.
  vec2 o = vec2(uShadowTexel * 0.75);
  float sum = texture(uShadowMap, vec3(s.xy + vec2(-o.x, -o.y), s.z)) + texture(uShadowMap, vec3(s.xy + vec2(o.x, -o.y), s.z)) +
              texture(uShadowMap, vec3(s.xy + vec2(-o.x, o.y), s.z)) + texture(uShadowMap, vec3(s.xy + vec2(o.x, o.y), s.z));
  // Outside the map, and fading out toward the shadow distance, everything is lit.
  float inside = float(all(greaterThan(s.xy, vec2(0.0))) && all(lessThan(s, vec3(1.0))));
  float fade = smoothstep(uShadowDistance * 0.8, uShadowDistance, viewDistance);
  return mix(1.0, sum * 0.25, inside * (1.0 - fade));
}
#endif

void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  vec4 t = texture(uAlbedo, vUv);
  base *= vec4(t.rgb * (t.rgb * (t.rgb * 0.305306011 + 0.682171111) + 0.012522878), t.a);
#endif
  float viewDistance = length(vFromCamera);
  float sun = max(gl_FrontFacing ? vSunFacing : -vSunFacing, 0.0);
#ifdef SHADOWS
  // Emission's w is 1 on surfaces that receive shadows, 0 on those that do not.
  sun *= mix(1.0, Shadow(viewDistance), vEmission.w);
#endif
  vec3 color = base.rgb * ((gl_FrontFacing ? vAmbientFront : vAmbientBack) + uSunColor * sun) + vEmission.rgb;
  color = mix(color, uFogColor, FogAmount(viewDistance));
#ifdef COMPACT_TARGET
  color = Compact(color);
#endif
  oColor = vec4(color, base.a);
}
)";

// Depth-only counterpart of kSceneVertex. Slots 3 to 6 take the same per-instance model columns,
// so ScenePass::DrawBatches can set up attributes one way for both passes. The world position must
// be computed as it is there, and uLightViewProj must be the matrix that SetLitUniforms multiplies
// by its bias for uShadowMatrix; otherwise the stored depths and the lookups no longer line up.
// That bias takes clip range to texture range, so a light-space z of -1 is looked up as 0 and 1 as
// 1. The normal offset belongs to the lookup alone, and casters are drawn at their true position.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// Nothing is written here because the rasteriser stores each fragment's depth by itself, and the
// shadow framebuffer has no colour attachment. As no texture or alpha is read, a caster's shadow
// is the solid outline of its mesh: holes in a texture do not show in it, and a blended material
// that casts shadows blocks the sun as fully as an opaque one. An empty main also lets the driver
// test depth early, which a discard added here could prevent.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// Trails and particles: camera-facing geometry built on the CPU each frame.
const char* const kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vColor;
void main() {
  vWorldPos = aPosition;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// uShape picks how alpha falls off. Shape 0 is a round spot, solid to 0.55 of the radius and gone
// at 1, so the quad's corners (radius 1.41) vanish. Shape 1 fades across v only, solid from v =
// 0.2 to 0.8, which suits a ribbon. Other values sample uSprite and turn its sRGB colour linear
// with a cubic: 0.5 gives about 0.215 and 1 stays 1. vColor is used as it comes, so it must
// already be linear. Fog dims the alpha of additive effects, since mixing in fog colour would add
// light; the rest blend toward the fog colour. Nearly invisible pixels are dropped.
const char* const kEffectFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
uniform int uShape;
uniform int uAdditive;
uniform sampler2D uSprite;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec4 uFog;
out vec4 oColor;
)" FOG_AMOUNT R"(
void main() {
  vec4 c = vColor;
  if (uShape == 0) {
    float r = length(vUv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.55, 1.0, r);
  } else if (uShape == 1) {
    c.a *= 1.0 - smoothstep(0.6, 1.0, abs(vUv.y * 2.0 - 1.0));
  } else {
    vec4 t = texture(uSprite, vUv);
    c *= vec4(t.rgb * (t.rgb * (t.rgb * 0.305306011 + 0.682171111) + 0.012522878), t.a);
  }
  float fog = FogAmount(distance(vWorldPos, uCameraPos));
  if (uAdditive != 0) {
    c.a *= 1.0 - fog;
  } else {
    c.rgb = mix(c.rgb, uFogColor, fog);
  }
  if (c.a <= 0.002) discard;
  oColor = c;
}
)";

// Makes one triangle that covers the screen from gl_VertexID alone, so a draw of three vertices
// needs no vertex buffer, though a core profile still wants a vertex array bound. Vertices 0, 1
// and 2 give p = (0, 0), (2, 0) and (0, 2), which land at (-1, -1), (3, -1) and (-1, 3) in clip
// space. Clipping leaves the visible square, where vUv runs from 0 to 1. A single triangle has no
// diagonal seam on which pixels would be shaded twice. Its z is 0, not the near plane, so a depth
// test against a filled depth buffer could reject it.
const char* const kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Linear light to the screen. The sky goes behind the 3D pass here, once a pixel, using the
// coverage the pass left in alpha (colour is premultiplied by it), so neither an extra full-screen
// pass nor multisampled sky shading is paid for. A multisample target is resolved here too, which
// saves a separate resolve pass. Then a gentle shoulder instead of
// a hard clip keeps bright saturated colours from flattening, exact sRGB encoding, a faint
// vignette and dither against banding in the sky gradient. An 8-bit scene (COMPACT_SCENE, on a
// software rasteriser) already holds the sky and the shoulder: its own writers put them there.
const char* const kPostFragmentBody = R"(
in vec2 vUv;
#ifdef MULTISAMPLE
uniform sampler2DMS uScene;
uniform int uSamples;
#else
uniform sampler2D uScene;
#endif
#if defined(EDGE_FILTER) || defined(EDGE_MARK)
uniform vec2 uSceneTexel;
#endif
uniform int uHasCamera;
out vec4 oColor;

)" SKY_FUNCTION SHOULDER_FUNCTION R"(

// Linear to sRGB within half a percent, from square roots alone.
vec3 Encode(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 s1 = sqrt(c);
  vec3 s2 = sqrt(s1);
  vec3 s3 = sqrt(s2);
  return clamp(0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c, 0.0, 1.0);
}

#if defined(EDGE_FILTER) || defined(EDGE_MARK)
// Brightness for finding edges, on a roughly perceptual scale; uncovered parts count as the sky.
float EdgeLuma(vec4 s, float skyLuma) {
  return sqrt(dot(s.rgb, vec3(0.299, 0.587, 0.114)) + skyLuma * (1.0 - s.a));
}

// The pixel and its four diagonal neighbours' brightness, and whether they differ enough to make
// an edge worth smoothing.
struct Edge {
  vec4 m;
  float nw, ne, sw, se, lo, hi;
  bool plain;
};

Edge FindEdge(float skyLuma) {
  Edge e;
  ivec2 size = textureSize(uScene, 0);
  ivec2 p = ivec2(vUv * vec2(size));
  ivec2 last = size - 1;
  e.m = texture(uScene, vUv);
  e.nw = EdgeLuma(texelFetch(uScene, clamp(p + ivec2(-1, 1), ivec2(0), last), 0), skyLuma);
  e.ne = EdgeLuma(texelFetch(uScene, clamp(p + ivec2(1, 1), ivec2(0), last), 0), skyLuma);
  e.sw = EdgeLuma(texelFetch(uScene, clamp(p + ivec2(-1, -1), ivec2(0), last), 0), skyLuma);
  e.se = EdgeLuma(texelFetch(uScene, clamp(p + ivec2(1, -1), ivec2(0), last), 0), skyLuma);
  float lm = EdgeLuma(e.m, skyLuma);
  e.lo = min(min(e.nw, e.ne), min(e.sw, e.se));
  e.hi = max(max(e.nw, e.ne), max(e.sw, e.se));
  e.plain = max(e.hi, lm) - min(e.lo, lm) < max(0.04, e.hi * 0.125);
  return e;
}
#endif

#ifdef EDGE_FILTER
// Smooths polygon edges of a single-sample scene where multisampling would cost too much (a
// software rasteriser pays for every sample). The four diagonal neighbours find an edge and the
// direction it runs in; bilinear taps along it blend across its steps, two near and, for long
// shallow edges, two farther out. Colour is premultiplied by coverage, so blending it with its
// alpha keeps edges against the sky right. Everything is computed for every pixel and then
// picked, as branches save nothing there.
vec4 FilteredScene(float skyLuma) {
  vec2 t = uSceneTexel;
  Edge e = FindEdge(skyLuma);
  // Across the luma gradient (texture y runs up), so along the edge.
  vec2 dir = vec2((e.nw + e.ne) - (e.sw + e.se), (e.nw + e.sw) - (e.ne + e.se));
  dir /= max(length(dir), 1e-6);
  vec4 near = 0.5 * (texture(uScene, vUv - dir * 0.5 * t) + texture(uScene, vUv + dir * 0.5 * t));
  // The shallower the edge, the farther along it the outer pair reaches (up to four texels).
  vec2 reach = clamp(dir / max(min(abs(dir.x), abs(dir.y)) * 8.0, 1e-6), -2.0, 2.0) * 2.0 * t;
  vec4 wide = 0.5 * near + 0.25 * (texture(uScene, vUv - reach) + texture(uScene, vUv + reach));
  // Outer taps that ran off the edge's end onto something else: keep to the near pair.
  float lw = EdgeLuma(wide, skyLuma);
  return e.plain ? e.m : (lw < e.lo || lw > e.hi ? near : wide);
}
#endif

void main() {
#ifdef COMPACT_SCENE
  vec3 sky = vec3(0.0);
#else
  vec3 sky = uHasCamera != 0 ? Sky(vUv * 2.0 - 1.0) : uHorizon;
#endif
#ifdef MULTISAMPLE
  // Colour is premultiplied by coverage, so averaging the samples first is exact.
  ivec2 p = ivec2(vUv * vec2(textureSize(uScene)));
  vec4 s = vec4(0.0);
  for (int i = 0; i < uSamples; ++i) s += texelFetch(uScene, p, i);
  s /= float(uSamples);
#elif defined(EDGE_FILTER)
  vec4 s = FilteredScene(dot(sky, vec3(0.299, 0.587, 0.114)));
#elif defined(EDGE_MARK)
  // The plain pixels are done here; the rest are marked (far depth) for the filtering pass to
  // redo, which the depth test then confines to them.
  Edge e = FindEdge(dot(sky, vec3(0.299, 0.587, 0.114)));
  vec4 s = e.m;
  gl_FragDepth = e.plain ? 0.0 : 1.0;
#else
  vec4 s = texture(uScene, vUv);
#endif
#ifdef COMPACT_SCENE
  vec3 c = s.rgb;
#else
  vec3 c = Shoulder(s.rgb + sky * (1.0 - s.a));
#endif
  vec2 q = vUv * 2.0 - 1.0;
  c *= 1.0 - 0.06 * dot(q, q);
  float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  oColor = vec4(Encode(c) + (noise - 0.5) / 255.0, 1.0);
}
)";

// The sky as a pass of its own, on the far plane after the opaque work: the depth test leaves
// only the pixels no geometry covers to shade, where a software rasteriser skips the rest.
const char* const kSkyVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vUv;
out vec4 oColor;
)" SKY_FUNCTION COMPACT_FUNCTION R"(
void main() {
  oColor = vec4(Compact(Sky(vUv * 2.0 - 1.0)), 1.0);
}
)";

// Positions are in the units of uScreen, with the origin at the bottom left because y is not
// flipped: on an 800 x 600 screen (400, 150) becomes (0, -0.5) in clip space. A caller that lays
// things out from the top has to turn y over before filling the vertices. uScreen must be above
// zero on both axes, as it is the divisor. There is no camera matrix and z is constant, so what
// overlaps is settled by draw order rather than by depth.
const char* const kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  oColor = texture(uTexture, vUv) * vColor;
}
)";

#undef FOG_AMOUNT
#undef SKY_FUNCTION
#undef SHOULDER_FUNCTION
#undef COMPACT_FUNCTION

}  // namespace rb::gl::shaders

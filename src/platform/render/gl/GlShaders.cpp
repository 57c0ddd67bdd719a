#include "platform/render/gl/GlShaders.h"

namespace rb::gl::shaders {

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
out vec3 vWorldPos;
out vec3 vShadowCoord;
flat out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vEmission;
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
  vNormal = n;
  vWorldPos = world.xyz;
  // The sun's projection is affine, so shadow-map coordinates interpolate exactly. The lookup
  // point is pushed off the surface along its normal against self-shadowing.
  vShadowCoord = (uShadowMatrix * vec4(world.xyz + n * uNormalOffset, 1.0)).xyz;
  vUv = aUv;
  vColor = aColor;
  vEmission = aEmission;
  gl_Position = uViewProj * world;
}
)";

const char* const kSceneFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vShadowCoord;
flat in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vEmission;
uniform sampler2D uAlbedo;
uniform int uTextured;
uniform sampler2DShadow uShadowMap;
uniform int uShadowsOn;
uniform float uShadowTexel;
uniform float uShadowDistance;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientZenith;
uniform vec3 uAmbientHorizon;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec4 uFog;
out vec4 oColor;

vec3 Ambient(vec3 n) {
  return n.y >= 0.0 ? mix(uAmbientHorizon, uAmbientZenith, n.y) : mix(uAmbientHorizon, uAmbientGround, -n.y);
}

float FogAmount(float d) {
  if (uFog.x < 0.5) return 0.0;
  if (uFog.x < 1.5) return clamp((d - uFog.y) / (uFog.z - uFog.y), 0.0, 1.0);
  if (uFog.x < 2.5) return 1.0 - exp(-uFog.w * d);
  float k = uFog.w * d;
  return 1.0 - exp(-k * k);
}

float Shadow(float viewDistance) {
  vec3 s = vShadowCoord;
  if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  // Four hardware-filtered (2 x 2) taps three quarters of a texel off on the diagonals: a soft,
  // gap-free edge about three texels wide for the price of four lookups, which matters on
  // software rasterisers.
  vec2 o = vec2(uShadowTexel * 0.75);
  float sum = texture(uShadowMap, vec3(s.xy + vec2(-o.x, -o.y), s.z)) + texture(uShadowMap, vec3(s.xy + vec2(o.x, -o.y), s.z)) +
              texture(uShadowMap, vec3(s.xy + vec2(-o.x, o.y), s.z)) + texture(uShadowMap, vec3(s.xy + vec2(o.x, o.y), s.z));
  float fade = smoothstep(uShadowDistance * 0.8, uShadowDistance, viewDistance);
  return mix(sum * 0.25, 1.0, fade);
}

void main() {
  vec3 n = gl_FrontFacing ? vNormal : -vNormal;
  vec4 base = vColor;
  if (uTextured != 0) {
    vec4 t = texture(uAlbedo, vUv);
    base *= vec4(t.rgb * (t.rgb * (t.rgb * 0.305306011 + 0.682171111) + 0.012522878), t.a);
  }
  float viewDistance = distance(vWorldPos, uCameraPos);
  float sun = max(dot(n, uToSun), 0.0);
  if (sun > 0.0 && uShadowsOn != 0 && vEmission.w > 0.5) sun *= Shadow(viewDistance);
  vec3 color = base.rgb * (Ambient(n) + uSunColor * sun) + vEmission.rgb;
  color = mix(color, uFogColor, FogAmount(viewDistance));
  oColor = vec4(color, base.a);
}
)";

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
float FogAmount(float d) {
  if (uFog.x < 0.5) return 0.0;
  if (uFog.x < 1.5) return clamp((d - uFog.y) / (uFog.z - uFog.y), 0.0, 1.0);
  if (uFog.x < 2.5) return 1.0 - exp(-uFog.w * d);
  float k = uFog.w * d;
  return 1.0 - exp(-k * k);
}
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
// vignette and dither against banding in the sky gradient.
const char* const kPostFragmentBody = R"(
in vec2 vUv;
#ifdef MULTISAMPLE
uniform sampler2DMS uScene;
uniform int uSamples;
#else
uniform sampler2D uScene;
#endif
uniform int uHasCamera;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform float uFogAtHorizon;
out vec4 oColor;

vec3 Sky(vec2 ndc) {
  vec3 dir = normalize(uForward + ndc.x * uRight + ndc.y * uUp);
  float h = dir.y;
  vec3 color = h >= 0.0 ? mix(uHorizon, uZenith, sqrt(h)) : mix(uHorizon, uGround, sqrt(-h));
  // A soft glow round the sun, not a disc: the sun is a mood, not an object. Powers by repeated
  // squaring, as pow and exp are dear on software rasterisers.
  float s = max(dot(dir, uToSun), 0.0);
  float s6 = s * s;
  s6 = s6 * s6 * s6;
  float s48 = s6 * s6;
  s48 *= s48;
  s48 *= s48;
  color += uSunColor * (s48 * 0.35 + s6 * 0.06);
  // Distant ground fades into the fog, so the sky meets it there.
  return mix(color, uFogColor, uFogAtHorizon / (1.0 + 60.0 * h * h));
}

vec3 Shoulder(vec3 x) {
  vec3 over = max(x - 0.8, 0.0);
  return min(x, 0.8) + 0.2 * over / (over + 0.2);
}

// Linear to sRGB within half a percent, from square roots alone.
vec3 Encode(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 s1 = sqrt(c);
  vec3 s2 = sqrt(s1);
  vec3 s3 = sqrt(s2);
  return clamp(0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c, 0.0, 1.0);
}

void main() {
  vec3 sky = uHasCamera != 0 ? Sky(vUv * 2.0 - 1.0) : uHorizon;
#ifdef MULTISAMPLE
  // Colour is premultiplied by coverage, so averaging the samples first is exact.
  ivec2 p = ivec2(vUv * vec2(textureSize(uScene)));
  vec4 s = vec4(0.0);
  for (int i = 0; i < uSamples; ++i) s += texelFetch(uScene, p, i);
  s /= float(uSamples);
#else
  vec4 s = texture(uScene, vUv);
#endif
  vec3 c = Shoulder(s.rgb + sky * (1.0 - s.a));
  vec2 q = vUv * 2.0 - 1.0;
  c *= 1.0 - 0.06 * dot(q, q);
  float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  oColor = vec4(Encode(c) + (noise - 0.5) / 255.0, 1.0);
}
)";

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

}  // namespace rb::gl::shaders

#include "platform/render/shaders.h"

namespace rf::shaders {

// Every fragment program asks for highp. llvmpipe takes mediump at its word and computes in
// 16-bit halves, converting to and from them around each operation: the HUD's panels cost more
// than twice as much that way, and their edges came out less exact.

// Compiled once per combination of LIT, TEXTURED, SHADOWED and SPECULAR. Lighting and fog are
// worked out per vertex: the meshes are flat-shaded, so that is exact for the sun and ambient
// light. A software rasteriser pays per pixel for every interpolated value and texture read, so
// the vertex stage hands over finished colours:
//   vFixed  colour times the light that shadows do not touch, plus emission, highlight and fog
//           (without a texture), and the alpha;
//   vSun    colour times the sunlight a shadow takes away;
//   vAdded  emission, highlight and fog, kept apart only when a texture has to multiply first.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uSpecular;
uniform float uShininess;
uniform float uShadowStrength;
out vec4 vFixed;
#ifdef SHADOWED
out vec3 vSun;
out vec3 vShadow;
#endif
#ifdef TEXTURED
out vec3 vAdded;
out vec2 vUv;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 view = uCameraPos - world.xyz;
    float fog = clamp((length(view) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    float keep = 1.0 - fog;
    vec4 color = aColor * iColor;
    vec3 added = iEmission.rgb;
    vec3 light = vec3(1.0);
    vec3 sun = vec3(0.0);
#ifdef LIT
    // Inverse-transpose of a rotation-and-scale matrix without building it.
    vec3 s2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz),
                   dot(iModel2.xyz, iModel2.xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-8))));
    float ndl = max(dot(n, uSunDir), 0.0);
    light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
#ifdef SHADOWED
    // In full shadow the sun keeps (1 - strength) of its light.
    light += uSunColor * ndl * (1.0 - uShadowStrength);
    sun = uSunColor * ndl * uShadowStrength;
#else
    light += uSunColor * ndl;
#endif
#ifdef SPECULAR
    vec3 h = normalize(uSunDir + normalize(view));
    added += uSunColor * (uSpecular * pow(max(dot(n, h), 0.0), uShininess)) * min(ndl * 4.0, 1.0);
#endif
#endif
    added = added * keep + uFogColor * fog;
#ifdef TEXTURED
    vFixed = vec4(color.rgb * light * keep, color.a);
    vAdded = added;
    vUv = aUv * 0.5;
#else
    vFixed = vec4(color.rgb * light * keep + added, color.a);
#endif
#ifdef SHADOWED
    vSun = color.rgb * sun * keep;
    vShadow = (uShadowMatrix * world).xyz;
#endif
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec4 vFixed;
#ifdef SHADOWED
in vec3 vSun;
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;  // one texel of the map in its coordinates
#endif
#ifdef TEXTURED
in vec3 vAdded;
in vec2 vUv;
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
    vec3 c = vFixed.rgb;
#ifdef SHADOWED
    // One bilinear compare filters four texels. Outside the map the coordinates clamp to its
    // empty border, and depth past the far side clamps to 1: both read as lit.
    vec3 at = vec3(vShadow.xy, min(vShadow.z, 1.0));
#if SHADOW_TAPS == 4
    // Four compares half a texel apart: a tent over 3x3 texels, so a ledge's edge runs smooth
    // instead of stepping along the texels.
    float h = 0.5 * uShadowTexel;
    float lit = texture(uShadowMap, at + vec3(-h, -h, 0.0)) + texture(uShadowMap, at + vec3(h, -h, 0.0)) +
                texture(uShadowMap, at + vec3(-h, h, 0.0)) + texture(uShadowMap, at + vec3(h, h, 0.0));
    c += vSun * (lit * 0.25);
#elif SHADOW_TAPS == 2
    // Two of those four, the other diagonal on every other pixel: the eye averages a 2x2 group
    // of pixels into the same tent at half the reads.
    float h = 0.5 * uShadowTexel;
    vec2 d = mod(floor(gl_FragCoord.x) + floor(gl_FragCoord.y), 2.0) < 0.5 ? vec2(h, h) : vec2(h, -h);
    float lit = texture(uShadowMap, at + vec3(d, 0.0)) + texture(uShadowMap, at - vec3(d, 0.0));
    c += vSun * (lit * 0.5);
#else
    c += vSun * texture(uShadowMap, at);
#endif
#endif
#ifdef TEXTURED
    c = c * texture(uTexture, vUv).rgb + vAdded;
#endif
    fragColor = vec4(c, vFixed.a);
}
)";

const char* const kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

const char* const kDepthFragment = R"(#version 300 es
precision highp float;
void main() {}
)";

// The sky is a screen-covering grid coloured per vertex: a smooth gradient needs no work per
// pixel beyond writing it.
const char* const kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec3 vColor;
void main() {
    vec4 far = uInvViewProj * vec4(aNdc, 0.9999, 1.0);
    vec3 d = normalize(far.xyz / far.w - uCameraPos);
    vec3 c = d.y > 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.55))
                       : mix(uHorizon, uGround, min(-d.y * 6.0, 1.0));
    c += uSunColor * (pow(max(dot(d, uSunDir), 0.0), 12.0) * 0.18);
    vColor = c;
    gl_Position = vec4(aNdc, 0.9999, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The scaled scene drawn over the whole screen: one triangle that covers it, no vertex data.
const char* const kUpscaleVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kUpscaleFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aMode;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec2 vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vMode = aMode;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Compiled once per QUAD_TEXT. 0: texture times colour (sprites, particles); 1: signed-distance
// text with an outline of width vMode.y. Two programs for the same reason as the UI's: a
// software rasteriser would run the text side on every sprite pixel.
const char* const kQuadFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec2 vMode;
uniform sampler2D uTexture;
uniform float uEdge;
out vec4 fragColor;
void main() {
#if QUAD_TEXT == 0
    fragColor = texture(uTexture, vUv) * vColor;
#else
    float a = texture(uTexture, vUv).a;
    float w = max(fwidth(a), 1e-4) * 0.75;
    float fill = smoothstep(uEdge - w, uEdge + w, a);
    float edge = uEdge - vMode.y * uEdge;
    float outer = smoothstep(edge - w, edge + w, a);
    vec4 c = mix(vOutline, vColor, fill);
    fragColor = vec4(c.rgb, c.a * max(fill, outer * step(0.001, vMode.y)));
#endif
}
)";

const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aLocal;
layout(location = 5) in vec4 aShape;
layout(location = 6) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec2 vLocal;
out vec4 vShape;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vLocal = aLocal;
    vShape = aShape;
    vMode = aMode;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Compiled once per UI_MODE. 0: a rounded rectangle (shape: half size, radius, outline width);
// 1: the same with a sprite; 2: signed-distance text. One program per kind, because a software
// rasteriser runs both sides of a branch on a varying: plain panels would pay for two texture
// reads they do not use.
const char* const kUiFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec2 vLocal;
in vec4 vShape;
in float vMode;
uniform sampler2D uTexture;
uniform float uEdge;
out vec4 fragColor;
void main() {
#if UI_MODE == 2
    float a = texture(uTexture, vUv).a;
    float w = max(fwidth(a), 1e-4) * 0.75;
    float fill = smoothstep(uEdge - w, uEdge + w, a);
    vec4 c = vColor;
    c.a *= fill;
    fragColor = c;
#else
    vec4 c = vColor;
#if UI_MODE == 1
    c *= texture(uTexture, vUv);
#endif
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float inside = clamp(0.5 - d, 0.0, 1.0);
    if (vShape.w > 0.0) {
        float body = clamp(0.5 - (d + vShape.w), 0.0, 1.0);
        c = mix(vOutline, c, body);
    }
    fragColor = vec4(c.rgb, c.a * inside);
#endif
}
)";

}  // namespace rf::shaders

#pragma once
// GLSL ES 3.00 sources of the renderer's programs.
namespace rf::shaders {

// Without the version line: the renderer puts it and the variant's defines in front.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUpscaleVertex;
extern const char* const kUpscaleFragment;
extern const char* const kQuadVertex;  // world-space sprites, particles and texts
extern const char* const kQuadFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;  // without the version line: UI_MODE goes first

}  // namespace rf::shaders

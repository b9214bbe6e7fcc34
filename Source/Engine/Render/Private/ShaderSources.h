#pragma once

// The renderer's own GLSL: the part put in front of every material, the stage entry points that call
// the material's functions, and the shaders of debug lines, the canvas and the frame copy.

namespace ShaderSources
{
extern const char* const FragmentVersion;
extern const char* const SRGBEncoding;
extern const char* const MaterialPrelude;
extern const char* const SceneVertexMain;
extern const char* const HeavySceneVertexMain;
extern const char* const PrePassVertexMain;
extern const char* const PrePassFragmentMain;
extern const char* const SceneFragmentMain;
extern const char* const LineVertex;
extern const char* const LineFragment;
extern const char* const CanvasVertex;
extern const char* const CanvasFragment;
} // namespace ShaderSources

#pragma once

// Compiling and linking GLSL programs with their logs.

#include "CoreMinimal.h"

#include <epoxy/gl.h>

// Each stage is the concatenation of its parts. 0 with "<label>: <log>" in OutError on failure.
GLuint BuildGLProgram(const FString& Label, const TArray<const char*>& VertexParts,
                      const TArray<const char*>& FragmentParts, FString& OutError);

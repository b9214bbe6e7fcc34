#pragma once

// Debug lines: drawn by the renderer over the scene. LifeTime not above 0 and not persistent: one
// frame only; LifeTime above 0: for that many seconds of world time; persistent: until flushed. A
// line drawn during a frame's world tick (or before it, by an input handler) is in that frame's scene
// (FDebugLine in Engine/World.h).

#include "CoreMinimal.h"

class UWorld;

void DrawDebugLine(const UWorld* InWorld, const FVector& LineStart, const FVector& LineEnd, const FColor& Color,
                   bool bPersistentLines = false, float LifeTime = -1.0f, uint8 DepthPriority = 0,
                   float Thickness = 0.0f);
void FlushPersistentDebugLines(const UWorld* InWorld);

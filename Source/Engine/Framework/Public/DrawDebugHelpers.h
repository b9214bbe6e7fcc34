#pragma once

// Debug lines: drawn by the renderer over the scene. LifeTime below 0 and not persistent: this frame
// only; LifeTime above 0: for that many seconds of world time; persistent: until flushed.

#include "CoreMinimal.h"

class UWorld;

void DrawDebugLine(const UWorld* InWorld, const FVector& LineStart, const FVector& LineEnd, const FColor& Color,
                   bool bPersistentLines = false, float LifeTime = -1.0f, uint8 DepthPriority = 0,
                   float Thickness = 0.0f);
void FlushPersistentDebugLines(const UWorld* InWorld);

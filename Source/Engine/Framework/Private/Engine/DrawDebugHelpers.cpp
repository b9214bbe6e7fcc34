/*
 * Passes debug lines to the world, which keeps them; without a world both functions do nothing.
 */
#include "DrawDebugHelpers.h"

#include "Engine/World.h"

void DrawDebugLine(const UWorld* InWorld, const FVector& LineStart, const FVector& LineEnd, const FColor& Color,
                   bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
    if (!InWorld)
    {
        return;
    }
    FDebugLine Line;
    Line.Start = LineStart;
    Line.End = LineEnd;
    Line.Color = Color;
    Line.Thickness = Thickness;
    Line.DepthPriority = DepthPriority;
    Line.bPersistent = bPersistentLines;
    // A negative time means no countdown was asked for: 2.5 stays 2.5, but 0, a negative time or a
    // persistent line gives -1.
    Line.RemainingLifeTime = bPersistentLines ? -1.0f : (LifeTime > 0.0f ? LifeTime : -1.0f);
    const_cast<UWorld*>(InWorld)->AddDebugLine(Line);
}

void FlushPersistentDebugLines(const UWorld* InWorld)
{
    if (InWorld)
    {
        const_cast<UWorld*>(InWorld)->FlushPersistentDebugLines();
    }
}

#pragma once

// Writing images as PNG through libpng: to "<path>.tmp" beside the target, then renamed into place, so
// a reader never sees a half-written file and a failed write leaves no file behind.

#include "CoreMinimal.h"

// Pixels: Width * Height colours, top row first; written as 8-bit RGB (alpha dropped: frames are
// opaque). Makes the directory when it does not exist. False with the reason in OutError.
bool WritePngFile(const FString& Path, int32 Width, int32 Height, const TArray<FColor>& Pixels, FString& OutError);

// Reads a PNG written by WritePngFile back (8-bit RGB or RGBA); false when the file is not one.
bool ReadPngFile(const FString& Path, int32& OutWidth, int32& OutHeight, TArray<FColor>& OutPixels);

#pragma once

// Drawing the key help list on the HUD's canvas: beside the left column (instruments and sheet gauge)
// at the top right when there is room, else under it.

#include "CoreMinimal.h"

class UCanvas;
class UFont;

// LeftColumnRight and LeftColumnBottom: the left column's extent, px (both 0 when it is hidden).
void DrawKeyHelpList(UCanvas& Canvas, const UFont& Font, double LeftColumnRight, double LeftColumnBottom);

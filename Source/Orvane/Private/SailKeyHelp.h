#pragma once

// The key help list, generated from the control tables, and where the HUD puts it.

#include "CoreMinimal.h"

// A header naming the key that hides the list, then one line per action in action-table order: the
// action's key labels joined with " / ", two blanks, and the action's help text. 15 lines.
TArray<FString> BuildKeyHelpLines();

// The top left corner of the list's text, in pixels: flush with the right margin at the top when it
// clears the left column (instruments and sheet gauge) by a margin, otherwise at the left margin a
// margin below the left column.
FVector2D PlaceKeyHelpList(double ScreenWidth, double LeftColumnRight, double LeftColumnBottom, double ListWidth,
                           double Margin);

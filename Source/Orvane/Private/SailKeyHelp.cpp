/*
 * Builds the key list's text from the action table, so a new action appears without a change here,
 * and chooses the list's corner.
 */
#include "SailKeyHelp.h"

#include "SailControls.h"

TArray<FString> BuildKeyHelpLines()
{
    TArray<FString> Lines;
    Lines.Add(FString::Printf(TEXT("Keys (%s hides this list)"),
                              *FString::Join(GetKeyLabelsForAction(ESailAction::Help), TEXT(" / "))));
    for (const FSailActionDef& Def : GetSailActionDefs())
    {
        Lines.Add(FString::Join(GetKeyLabelsForAction(Def.Action), TEXT(" / ")) + TEXT("  ") + Def.Help);
    }
    return Lines;
}

FVector2D PlaceKeyHelpList(double ScreenWidth, double LeftColumnRight, double LeftColumnBottom, double ListWidth,
                           double Margin)
{
    // With a 1920 px screen, a 500 px list and a margin of 24, X is 1396, which clears a left
    // column ending at 600.
    const double X = ScreenWidth - Margin - ListWidth;
    if (X >= LeftColumnRight + Margin)
    {
        return FVector2D(X, Margin);
    }
    return FVector2D(Margin, LeftColumnBottom + Margin);
}

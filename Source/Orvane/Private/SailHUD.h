#pragma once

// The game's heads-up display: every frame, for a boat pawn of the game, the fourteen instrument lines
// at the top left, the rudder and mainsheet gauges, and the key help list. The instruments with the
// gauges, and the help list, can each be hidden.

#include "CoreMinimal.h"
#include "GameFramework/HUD.h"

class ASailHUD : public AHUD
{
    DECLARE_OBJECT_CLASS(ASailHUD, AHUD)
public:
    explicit ASailHUD(const FObjectInitializer& ObjectInitializer);

    void DrawHUD() override;

    bool AreInstrumentsShown() const { return bShowInstruments; }
    bool IsHelpShown() const { return bShowHelp; }
    // Flip the flag and return its new value.
    bool ToggleInstruments();
    bool ToggleHelp();

    // Draw the instrument block and both gauges.
    bool bShowInstruments = true;
    // Draw the key help list.
    bool bShowHelp = true;
    // The smoothed frame time from which the frame rate is shown, s; 0 before the first frame.
    double SmoothedFrameTime = 0.0;
};

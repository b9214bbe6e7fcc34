#include "SailHUD.h"

ASailHUD::ASailHUD(const FObjectInitializer& ObjectInitializer) : AHUD(ObjectInitializer)
{
}

void ASailHUD::DrawHUD()
{
    Super::DrawHUD();
}

bool ASailHUD::ToggleInstruments()
{
    bShowInstruments = !bShowInstruments;
    return bShowInstruments;
}

bool ASailHUD::ToggleHelp()
{
    bShowHelp = !bShowHelp;
    return bShowHelp;
}

#include "SailBoatPawn.h"

#include "EnhancedInputSubsystems.h"

void ASailBoatPawn::NotifyControllerChanged()
{
    Super::NotifyControllerChanged();
}

void ASailBoatPawn::BindPlayerInput(UInputComponent* /*PlayerInputComponent*/) {}
void ASailBoatPawn::BuildInput() {}

UInputAction* ASailBoatPawn::GetInputAction(ESailAction Action) const
{
    const int32 Index = static_cast<int32>(Action);
    return InputActions.IsValidIndex(Index) ? InputActions[Index] : nullptr;
}

UInputMappingContext* ASailBoatPawn::GetInputMapping()
{
    BuildInput();
    return InputMapping;
}

void ASailBoatPawn::OnSteerKeys(const FInputActionValue& /*Value*/) {}
void ASailBoatPawn::OnSteerStick(const FInputActionValue& /*Value*/) {}
void ASailBoatPawn::OnCentreRudder() {}
void ASailBoatPawn::OnMainsheet(const FInputActionValue& /*Value*/) {}
void ASailBoatPawn::OnMainsail() {}
void ASailBoatPawn::OnWindSpeed(const FInputActionValue& /*Value*/) {}
void ASailBoatPawn::OnWindDirection(const FInputActionValue& /*Value*/) {}
void ASailBoatPawn::OnSeaFactor(const FInputActionValue& /*Value*/) {}
void ASailBoatPawn::OnInstruments() {}
void ASailBoatPawn::OnHelp() {}
void ASailBoatPawn::OnOrbitMouse(const FInputActionValue& /*Value*/) {}
void ASailBoatPawn::OnOrbitStick(const FInputActionValue& /*Value*/) {}
void ASailBoatPawn::OnZoom(const FInputActionValue& /*Value*/) {}

UEnhancedInputLocalPlayerSubsystem* FindEnhancedInputSubsystem(AController* /*Controller*/)
{
    return nullptr;
}

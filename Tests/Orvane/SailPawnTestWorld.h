#pragma once

// Headless worlds for the boat pawn's tests: a world with the game's game state (or one of another
// class, or none) into which pawns are spawned and frames ticked, or the game's own start-up on a
// level of one player start; and a capture of the game's log lines and a console value set for the
// length of a test.

#include "Engine/GameWorld.h"
#include "Engine/LevelFile.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Orvane.h"
#include "SailBoatPawn.h"
#include "SailCameraRules.h"
#include "SailGameMode.h"
#include "SailGameState.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

enum class ESailTestGameState
{
    Sail,  // the game's ASailGameState
    Other, // a game state of another class
    None,
};

inline void PrintTo(ESailTestGameState Kind, std::ostream* Out)
{
    *Out << (Kind == ESailTestGameState::Sail ? "Sail" : Kind == ESailTestGameState::Other ? "Other" : "None");
}

class FSailPawnTestWorld
{
public:
    explicit FSailPawnTestWorld(ESailTestGameState Kind = ESailTestGameState::Sail)
    {
        World = UWorld::CreateWorld(EWorldType::Game);
        if (Kind == ESailTestGameState::Sail)
        {
            GameState = World->SpawnActor<ASailGameState>();
            World->SetGameState(GameState);
        }
        else if (Kind == ESailTestGameState::Other)
        {
            World->SetGameState(World->SpawnActor<AGameStateBase>());
        }
    }
    ~FSailPawnTestWorld()
    {
        delete World;
        PurgeTransientPackage();
    }
    FSailPawnTestWorld(const FSailPawnTestWorld&) = delete;
    FSailPawnTestWorld& operator=(const FSailPawnTestWorld&) = delete;

    // Spawned now; begins play with the world (or at once when the world has begun play).
    ASailBoatPawn* SpawnPawn(const FVector& Location = FVector::ZeroVector,
                             const FRotator& Rotation = FRotator::ZeroRotator)
    {
        return World->SpawnActor<ASailBoatPawn>(Location, Rotation);
    }

    void BeginPlay() { World->BeginPlay(); }
    void Tick(double DeltaSeconds) { World->Tick(DeltaSeconds); }
    void TickFrames(int32 Frames, double DeltaSeconds)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            World->Tick(DeltaSeconds);
        }
    }

    UWorld* World = nullptr;
    ASailGameState* GameState = nullptr;
};

// The game's start-up on a level holding only the given player start: the game mode, the game state,
// the placed start, the player controller with its local player and HUD, the boat pawn at the start,
// possessed; everything has begun play.
class FSailGameTestWorld
{
public:
    explicit FSailGameTestWorld(const TCHAR* PlayerStart = TEXT("Actor PlayerStart 0 0 50 0 -90 0"))
    {
        // As the game's configuration selects it (Config/DefaultInput.ini).
        APlayerController::SetDefaultInputComponentClass(UEnhancedInputComponent::StaticClass());
        FLevelDesc Level;
        FString Error;
        const TArray<FString> Lines = {FString(PlayerStart)};
        EXPECT_TRUE(ParseLevel(Lines, TEXT("PawnTest.level"), Level, Error)) << *Error;
        World = StartGameWorld(Level, ASailGameMode::StaticClass());
        Controller = World->GetFirstPlayerController();
        Pawn = Controller ? Controller->GetPawn<ASailBoatPawn>() : nullptr;
        EXPECT_NE(Pawn, nullptr);
    }
    ~FSailGameTestWorld()
    {
        delete World;
        PurgeTransientPackage();
        APlayerController::SetDefaultInputComponentClass(nullptr);
    }
    FSailGameTestWorld(const FSailGameTestWorld&) = delete;
    FSailGameTestWorld& operator=(const FSailGameTestWorld&) = delete;

    void TickFrames(int32 Frames, double DeltaSeconds)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            World->Tick(DeltaSeconds);
        }
    }

    UWorld* World = nullptr;
    APlayerController* Controller = nullptr;
    ASailBoatPawn* Pawn = nullptr;
};

// The lines of the game's log category while it lives.
class FOrvaneLogCapture : public FOutputDevice
{
public:
    struct FLine
    {
        ELogVerbosity::Type Verbosity;
        std::string Text;
    };

    FOrvaneLogCapture() { GLog->AddOutputDevice(this); }
    ~FOrvaneLogCapture() override { GLog->RemoveOutputDevice(this); }

    void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
    {
        if (Category == LogOrvane.GetCategoryName())
        {
            Lines.push_back({Verbosity, std::string(Text)});
        }
    }

    // The texts of the lines that start with Prefix.
    std::vector<std::string> LinesStartingWith(const std::string& Prefix) const
    {
        std::vector<std::string> Found;
        for (const FLine& Line : Lines)
        {
            if (Line.Text.rfind(Prefix, 0) == 0)
            {
                Found.push_back(Line.Text);
            }
        }
        return Found;
    }

    std::vector<FLine> Lines;
};

// Every log line while it lives, whatever its category (the ensure mechanism logs in its own).
class FLogLines : public FOutputDevice
{
public:
    FLogLines() { GLog->AddOutputDevice(this); }
    ~FLogLines() override { GLog->RemoveOutputDevice(this); }
    FLogLines(const FLogLines&) = delete;
    FLogLines& operator=(const FLogLines&) = delete;

    void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& /*Category*/) override
    {
        Lines.push_back({Verbosity, std::string(Text)});
    }
    // Whether a line of this verbosity contains Part.
    bool Has(ELogVerbosity::Type Verbosity, const std::string& Part) const
    {
        for (const FOrvaneLogCapture::FLine& Line : Lines)
        {
            if (Line.Verbosity == Verbosity && Line.Text.find(Part) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    std::vector<FOrvaneLogCapture::FLine> Lines;
};

// A console variable set as if typed at the console, put back when the scope ends.
class FScopedConsoleValue
{
public:
    FScopedConsoleValue(const TCHAR* Name, const TCHAR* Value)
        : Variable(IConsoleManager::Get().FindConsoleVariable(Name))
    {
        EXPECT_NE(Variable, nullptr) << Name;
        if (Variable)
        {
            Previous = Variable->GetString();
            Variable->Set(Value, ECVF_SetByConsole);
        }
    }
    ~FScopedConsoleValue()
    {
        if (Variable)
        {
            Variable->Set(*Previous, ECVF_SetByConsole);
        }
    }
    FScopedConsoleValue(const FScopedConsoleValue&) = delete;
    FScopedConsoleValue& operator=(const FScopedConsoleValue&) = delete;

private:
    IConsoleVariable* Variable = nullptr;
    FString Previous;
};

// Takes any request an earlier test left in the program's camera request slot.
inline void ClearCameraOrbitRequest()
{
    FSailCameraOrbit Ignored;
    TakeCameraOrbitRequest(Ignored);
}

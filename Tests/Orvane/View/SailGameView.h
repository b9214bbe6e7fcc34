#pragma once

// The game as the executable runs it, in an offscreen view: the frame loop on a level of the game's
// own classes (game mode, game state, boat pawn, HUD; no sea surface or island, so the HUD stands on
// the renderer's plain background and the boat), the window's input sink fed by SDL's event queue,
// and the frame read back as it was presented, HUD included. Frames are benchmark frames of 1/60 s.

#include "Engine/GameLoop.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Misc/ConfigFile.h"
#include "PlayerInputSink.h"
#include "PngWriter.h"
#include "RenderFrameHooks.h"
#include "SailBoatPawn.h"
#include "SailGameState.h"
#include "SailHUD.h"
#include "SdlTestEvents.h"
#include "TestScratchDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

inline constexpr double SailViewFrameSeconds = 1.0 / 60.0;

class FSailGameView
{
public:
    FSailGameView() = default;
    ~FSailGameView()
    {
        Loop.Shutdown();
        std::filesystem::remove(FramePath.ToStdString());
    }
    FSailGameView(const FSailGameView&) = delete;
    FSailGameView& operator=(const FSailGameView&) = delete;

    ::testing::AssertionResult Start(int32 InWidth, int32 InHeight)
    {
        Width = InWidth;
        Height = InHeight;
        FString Error;
        if (!Hooks.Initialize(ERenderMode::Offscreen, Width, Height, Error))
        {
            return ::testing::AssertionFailure() << "offscreen view: " << *Error;
        }
        FConfigFile NoEngineConfig;
        const FGameLoopOptions Options = FGameLoopOptions::FromCommandLine(
            {TEXT(ORVANE_VIEW_TEST_DATA_DIR "/SailGameView.level"), TEXT("-benchmark"), TEXT("-fps=60"),
             FString::Printf(TEXT("-ResX=%d"), Width), FString::Printf(TEXT("-ResY=%d"), Height)},
            NoEngineConfig);
        if (!Loop.Start(Options, Error))
        {
            return ::testing::AssertionFailure() << "game loop: " << *Error;
        }
        const std::string Name = std::string("SailGameView-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
        FramePath = FString((ProgramScratchDirectory() / SafeFileName(Name)).string().c_str());
        return ::testing::AssertionSuccess();
    }

    // Pushes the events into SDL's queue, then runs one frame: the events reach the player's input,
    // the handlers run, the world ticks and the HUD is drawn.
    bool Frame(std::initializer_list<SDL_Event> Events = {})
    {
        for (SDL_Event Event : Events)
        {
            EXPECT_EQ(SDL_PushEvent(&Event), 1) << SDL_GetError();
        }
        return Loop.RunFrame(Hooks, SailViewFrameSeconds);
    }
    void Frames(int32 Count)
    {
        for (int32 Index = 0; Index < Count; ++Index)
        {
            Frame();
        }
    }

    // The last frame as presented: scene, HUD and console overlay. Width * Height colours, top row first.
    TArray<FColor> ReadFrame()
    {
        TArray<FColor> Pixels;
        int32 ReadWidth = 0;
        int32 ReadHeight = 0;
        EXPECT_TRUE(Hooks.CaptureScreenshot(FramePath));
        EXPECT_TRUE(ReadPngFile(FramePath, ReadWidth, ReadHeight, Pixels));
        EXPECT_EQ(ReadWidth, Width);
        EXPECT_EQ(ReadHeight, Height);
        return Pixels;
    }

    UWorld* GetWorld() const { return Loop.GetWorld(); }
    APlayerController* GetController() const { return GetWorld() ? GetWorld()->GetFirstPlayerController() : nullptr; }
    ASailBoatPawn* GetPawn() const { return GetController() ? GetController()->GetPawn<ASailBoatPawn>() : nullptr; }
    ASailHUD* GetHud() const { return GetController() ? Cast<ASailHUD>(GetController()->MyHUD) : nullptr; }
    ASailGameState* GetGameState() const { return GetWorld() ? GetWorld()->GetGameState<ASailGameState>() : nullptr; }
    FPlayerInputSink& GetInput() { return Input; }

    int32 Width = 0;
    int32 Height = 0;

private:
    static std::string SafeFileName(std::string Name)
    {
        for (char& Char : Name)
        {
            Char = Char == '/' ? '-' : Char;
        }
        return Name;
    }

    FPlayerInputSink Input;
    FRenderFrameHooks Hooks{&Input};
    FGameLoop Loop;
    FString FramePath;
};

inline SDL_Event SailKeyDown(SDL_Keycode Code, SDL_Scancode Scancode)
{
    return MakeKeyEvent(SDL_KEYDOWN, Code, Scancode);
}
inline SDL_Event SailKeyUp(SDL_Keycode Code, SDL_Scancode Scancode)
{
    return MakeKeyEvent(SDL_KEYUP, Code, Scancode);
}

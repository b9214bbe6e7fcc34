// The HUD's drawing per frame on the CPU: the fourteen instrument lines, the two gauges and the key list
// formatted, measured, laid out and handed to the renderer's canvas (glyph layout and quads), at
// 1920 x 1080 in an offscreen view. The game's start-up on a level of one player start gives the HUD its
// boat. Run with SDL_VIDEODRIVER=offscreen or without a display.
//   BM_HudDraw        the HUD's frame into the renderer's canvas, its GPU submission left out
//   BM_HudCanvasPass  the same with the canvas pass opened and closed (vertex upload and draw calls)
//   BM_HudDrawHeadless the HUD's own work alone: no drawer, text measured by the engine's estimate

#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "Engine/GameWorld.h"
#include "Engine/LevelFile.h"
#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameWindow.h"
#include "Misc/App.h"
#include "SailGameMode.h"
#include "SailHUD.h"
#include "WorldRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int32 Width = 1920;
constexpr int32 Height = 1080;

// The game's world with its HUD, and an offscreen view with the renderer when asked for.
class FHudBenchGame
{
public:
    explicit FHudBenchGame(bool bWithRenderer)
    {
        if (bWithRenderer)
        {
            FGameWindowSettings Settings;
            Settings.Width = Width;
            Settings.Height = Height;
            Settings.bOffscreen = true;
            Settings.bHidden = true;
            FString Error;
            bReady = Window.Create(Settings, Error) && Renderer.Initialize(Width, Height, Error);
            if (!bReady)
            {
                Message = Error.ToStdString();
                return;
            }
        }
        GEngine = NewObject<UEngine>(GetTransientPackage(), TEXT("Engine"));
        APlayerController::SetDefaultInputComponentClass(UEnhancedInputComponent::StaticClass());
        FLevelDesc Level;
        FString Error;
        ParseLevel({FString(TEXT("Actor PlayerStart 0 0 50 0 -90 0"))}, TEXT("HudBench.level"), Level, Error);
        World = StartGameWorld(Level, ASailGameMode::StaticClass());
        APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
        Hud = Controller ? Cast<ASailHUD>(Controller->MyHUD) : nullptr;
        Canvas = NewObject<UCanvas>();
        Canvas->ClipX = Width;
        Canvas->ClipY = Height;
        FApp::SetDeltaTime(1.0 / 60.0);
        World->Tick(1.0 / 60.0);
        bReady = Hud != nullptr;
        Message = bReady ? "" : "no HUD";
    }
    ~FHudBenchGame()
    {
        delete World;
        delete GEngine;
        GEngine = nullptr;
        PurgeTransientPackage();
        APlayerController::SetDefaultInputComponentClass(nullptr);
    }

    // False, with the benchmark skipped and the reason given, when the view or the game did not start.
    bool Ready(benchmark::State& State) const
    {
        if (!bReady)
        {
            State.SkipWithError(Message.c_str());
        }
        return bReady;
    }

    FGameWindow Window;
    FWorldRenderer Renderer;
    UWorld* World = nullptr;
    ASailHUD* Hud = nullptr;
    UCanvas* Canvas = nullptr;
    bool bReady = false;
    std::string Message;
};

void BM_HudDraw(benchmark::State& State)
{
    FHudBenchGame Game(true);
    if (!Game.Ready(State))
    {
        return;
    }
    for (auto _ : State)
    {
        State.PauseTiming();
        Game.Renderer.BeginCanvas(*Game.Canvas);
        State.ResumeTiming();
        Game.Hud->PostRender(Game.Canvas);
        State.PauseTiming();
        Game.Renderer.EndCanvas(*Game.Canvas);
        State.ResumeTiming();
    }
}
BENCHMARK(BM_HudDraw)->Unit(benchmark::kMicrosecond);

void BM_HudCanvasPass(benchmark::State& State)
{
    FHudBenchGame Game(true);
    if (!Game.Ready(State))
    {
        return;
    }
    for (auto _ : State)
    {
        Game.Renderer.BeginCanvas(*Game.Canvas);
        Game.Hud->PostRender(Game.Canvas);
        Game.Renderer.EndCanvas(*Game.Canvas);
    }
}
BENCHMARK(BM_HudCanvasPass)->Unit(benchmark::kMicrosecond);

void BM_HudDrawHeadless(benchmark::State& State)
{
    FHudBenchGame Game(false);
    if (!Game.Ready(State))
    {
        return;
    }
    for (auto _ : State)
    {
        Game.Hud->PostRender(Game.Canvas);
    }
}
BENCHMARK(BM_HudDrawHeadless)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();

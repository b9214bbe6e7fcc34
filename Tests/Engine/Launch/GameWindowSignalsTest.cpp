#include "GameWindow.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
// SDL would turn SIGINT and SIGTERM into a closed window with handlers of its own, put where it finds the
// default action: as it is when the program's own handler has taken a first signal during the start,
// before the window opens. The window leaves them alone, so a second signal still ends the run.
TEST(GameWindowSignalsTest, OpeningAWindowInstallsNoSignalHandler)
{
    const int Signals[] = {SIGINT, SIGTERM};
    struct sigaction Saved[2] = {};
    struct sigaction Default = {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    for (int Index = 0; Index < 2; ++Index)
    {
        sigaction(Signals[Index], &Default, &Saved[Index]);
    }

    FGameWindow Window;
    FGameWindowSettings Settings;
    Settings.Width = 64;
    Settings.Height = 64;
    Settings.bOffscreen = true;
    Settings.bHidden = true;
    FString Error;
    const bool bOpened = Window.Create(Settings, Error);
    EXPECT_TRUE(bOpened) << *Error;
    for (const int Signal : Signals)
    {
        struct sigaction Action = {};
        sigaction(Signal, nullptr, &Action);
        EXPECT_EQ(Action.sa_handler, SIG_DFL) << "a handler was installed for signal " << Signal;
    }
    Window.Destroy();
    for (int Index = 0; Index < 2; ++Index)
    {
        sigaction(Signals[Index], &Saved[Index], nullptr);
    }
}
} // namespace

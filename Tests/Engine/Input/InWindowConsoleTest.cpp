/*
 * Drives an in-window text console purely through synthetic input events, with no window or
 * player, and checks its input line, cursor, output, history and what the log receives. Small
 * helpers turn strings and keys into events for HandleEvent, whose return value says whether the
 * console took the event. The last test goes one level higher, through RouteInputEvent, which
 * shares events between the console and a player's input subsystem. Console commands and variables
 * are registered globally, so tests that add them remove them again at their end.
 */
#include "InWindowConsole.h"
#include "EnhancedInputSubsystems.h"
#include "HAL/IConsoleManager.h"
#include "InputEventRouting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A category of its own lets the log tests tell a command's output from the console's: its lines
// begin "LogConsoleTest:".
DEFINE_LOG_CATEGORY_STATIC(LogConsoleTest, Log, All);

namespace
{
using E = FInputDeviceEvent;

// The whole string goes in as a single text event, so it can hold several characters at once,
// multi-byte UTF-8 included. No key presses accompany it.
void Type(FInWindowConsole& Console, const char* Text)
{
    Console.HandleEvent(E::TypedText(FString(Text)), nullptr);
}

// Sends presses only, never a release, so repeated calls look like several presses in a row.
void Press(FInWindowConsole& Console, const FKey& Key, int Times = 1)
{
    for (int Index = 0; Index < Times; ++Index)
    {
        Console.HandleEvent(E::Pressed(Key), nullptr);
    }
}

// Opening takes two events because the console key also produces a character. Sending both here
// means each test starts with that character already swallowed and an empty input line.
FInWindowConsole OpenedConsole()
{
    FInWindowConsole Console;
    Press(Console, EKeys::Tilde);
    Type(Console, "`");
    return Console;
}

// Matches a substring of any single line, so it proves neither the full text of a line nor how
// often it occurs. Tests that need that compare GetOutputLines directly.
bool OutputContains(const FInWindowConsole& Console, const char* Text)
{
    for (const FString& Line : Console.GetOutputLines())
    {
        if (Line.Contains(FString(Text)))
        {
            return true;
        }
    }
    return false;
}

TEST(InWindowConsoleTest, TheConsoleKeyOpensAndClosesWithoutTypingItself)
{
    FInWindowConsole Console;
    // While closed, text is refused, which leaves it to whoever else handles input.
    EXPECT_FALSE(Console.HandleEvent(E::TypedText(FString("x")), nullptr));
    EXPECT_TRUE(Console.HandleEvent(E::Pressed(EKeys::Tilde), nullptr));
    EXPECT_TRUE(Console.IsOpen());
    // Taken, yet not typed: the result is true although the input line stays empty.
    EXPECT_TRUE(Console.HandleEvent(E::TypedText(FString("`")), nullptr));
    EXPECT_TRUE(Console.HandleEvent(E::Released(EKeys::Tilde), nullptr));
    EXPECT_EQ(Console.GetInputLine(), FString(""));
    Type(Console, "ab");
    EXPECT_EQ(Console.GetInputLine(), FString("ab"));
    Press(Console, EKeys::Tilde);
    EXPECT_FALSE(Console.IsOpen());
    // Reopened without its character following, so Escape is shown to close the console even in
    // that state.
    Press(Console, EKeys::Tilde);
    Press(Console, EKeys::Escape);
    EXPECT_FALSE(Console.IsOpen());
}

// Each event is tried on a closed and on an open console. The console key is the one event taken
// in both states, since it toggles; mouse and controller events are refused in both.
TEST(InWindowConsoleTest, WhileOpenItTakesTheKeyboardButNotMouseOrController)
{
    const struct
    {
        FInputDeviceEvent Event;
        bool bTakenClosed;
        bool bTakenOpen;
    } Cases[] = {
        {E::Pressed(EKeys::W), false, true},
        {E::Released(EKeys::W), false, true},
        {E::Repeat(EKeys::BackSpace), false, true},
        {E::Pressed(EKeys::Tilde), true, true},
        {E::Delta(EKeys::MouseX, 3.0f), false, false},
        {E::Pressed(EKeys::LeftMouseButton), false, false},
        {E::Axis(EKeys::Gamepad_LeftX, 1.0f), false, false},
        {E::Pressed(EKeys::Gamepad_FaceButton_Bottom), false, false},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(*Case.Event.Key.ToString());
        // Fresh consoles for every case, because the console key case changes the open state and
        // would spoil the cases after it.
        FInWindowConsole Closed;
        EXPECT_EQ(Closed.HandleEvent(Case.Event, nullptr), Case.bTakenClosed);
        FInWindowConsole Open = OpenedConsole();
        EXPECT_EQ(Open.HandleEvent(Case.Event, nullptr), Case.bTakenOpen);
    }
}

// The cursor counts bytes, but moves and deletions step over whole UTF-8 sequences, so it never
// rests inside one.
TEST(InWindowConsoleTest, EditingMovesByWholeCodePoints)
{
    FInWindowConsole Console = OpenedConsole();
    // Six bytes: h is 1, the accented letter 2, and l, l, o 1 each. Three steps left pass l, l, o
    // and stop at 3; BackSpace then removes both bytes of the accented letter, leaving the cursor
    // at 1.
    Type(Console, "h\xC3\xA9llo");
    EXPECT_EQ(Console.GetCursor(), 6);
    Press(Console, EKeys::Left, 3);
    EXPECT_EQ(Console.GetCursor(), 3);
    Press(Console, EKeys::BackSpace);
    EXPECT_EQ(Console.GetInputLine(), FString("hllo"));
    EXPECT_EQ(Console.GetCursor(), 1);
    Press(Console, EKeys::Home);
    Press(Console, EKeys::Delete);
    EXPECT_EQ(Console.GetInputLine(), FString("llo"));
    Type(Console, "\xC2\xB0");
    Press(Console, EKeys::End);
    // Right at the end of the line has no effect, so the repeated BackSpace still removes the
    // final o.
    Press(Console, EKeys::Right);
    Console.HandleEvent(E::Repeat(EKeys::BackSpace), nullptr);
    EXPECT_EQ(Console.GetInputLine(), FString("\xC2\xB0ll"));
    Press(Console, EKeys::Home);
    Press(Console, EKeys::Right);
    EXPECT_EQ(Console.GetCursor(), 2);
    // The first press removes the two-byte sign; the other four find the cursor at 0 and must do
    // nothing.
    Press(Console, EKeys::BackSpace, 5);
    EXPECT_EQ(Console.GetInputLine(), FString("ll"));
    EXPECT_EQ(Console.GetCursor(), 0);
}

TEST(InWindowConsoleTest, ControlCharactersAreNotTyped)
{
    FInWindowConsole Console = OpenedConsole();
    // Tab, newline and 0x7F are dropped one by one, while the letters around them in the same
    // event are kept.
    Type(Console, "a\tb\nc\x7F");
    EXPECT_EQ(Console.GetInputLine(), FString("abc"));
}

TEST(InWindowConsoleTest, EnterRunsTheLineAndShowsWhatTheCommandSays)
{
    std::vector<std::string> Seen;
    // The lambda holds a reference to the local Seen, so the command must be unregistered before
    // this test returns.
    IConsoleCommand* Command = IConsoleManager::Get().RegisterConsoleCommand(
        TEXT("test.ConsoleEcho"), TEXT("echoes its arguments"),
        FConsoleCommandWithArgsDelegate::CreateLambda([&Seen](const TArray<FString>& Args) {
            Seen.push_back(Args.Num() > 0 ? *Args[0] : "");
            UE_LOG(LogConsoleTest, Log, TEXT("echo %s"), Args.Num() > 0 ? *Args[0] : TEXT(""));
        }));
    IConsoleVariable* Variable =
        IConsoleManager::Get().RegisterConsoleVariable(TEXT("test.ConsoleValue"), 2.5f, TEXT(""));

    FInWindowConsole Console = OpenedConsole();
    // The surrounding spaces check trimming: the argument arrives as exactly "boat".
    Type(Console, "  test.ConsoleEcho boat ");
    Press(Console, EKeys::Enter);
    EXPECT_EQ(Seen, std::vector<std::string>{"boat"});
    EXPECT_EQ(Console.GetInputLine(), FString(""));
    EXPECT_TRUE(OutputContains(Console, "> test.ConsoleEcho boat"));
    EXPECT_TRUE(OutputContains(Console, "echo boat"));

    // A variable's name alone prints its value instead of setting it.
    Type(Console, "test.ConsoleValue");
    Press(Console, EKeys::Enter);
    EXPECT_TRUE(OutputContains(Console, "2.5"));
    Type(Console, "no.such.thing");
    Press(Console, EKeys::Enter);
    EXPECT_TRUE(OutputContains(Console, "Command not recognized: no.such.thing"));

    // Nothing logged after the command has run reaches the console.
    const int32 Lines = Console.GetOutputLines().Num();
    UE_LOG(LogConsoleTest, Log, TEXT("after the command"));
    EXPECT_EQ(Console.GetOutputLines().Num(), Lines);

    IConsoleManager::Get().UnregisterConsoleObject(Command);
    IConsoleManager::Get().UnregisterConsoleObject(Variable);
}

// Every line the log writes while it is added, as the log writes it.
class FLoggedLines : public FOutputDevice
{
public:
    // The log keeps a pointer to this object, so registration lasts exactly as long as the object
    // does.
    FLoggedLines() { GLog->AddOutputDevice(this); }
    ~FLoggedLines() override { GLog->RemoveOutputDevice(this); }
    void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
    {
        // Formatted lines carry the category, and for warnings the verbosity too, as in
        // "LogConsoleResponse: Warning: ...".
        Lines.push_back(FLogOutput::FormatLine(Text, Verbosity, Category).ToStdString());
    }
    std::vector<std::string> Lines;
};

TEST(InWindowConsoleTest, EnterLogsTheLineAndWhatItAnswers)
{
    IConsoleCommand* Command = IConsoleManager::Get().RegisterConsoleCommand(
        TEXT("test.ConsoleEcho"), TEXT("echoes its arguments"),
        FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
            UE_LOG(LogConsoleTest, Log, TEXT("echo %s"), Args.Num() > 0 ? *Args[0] : TEXT(""));
        }));
    IConsoleVariable* Variable =
        IConsoleManager::Get().RegisterConsoleVariable(TEXT("test.ConsoleValue"), 2.5f, TEXT(""));
    // Order matters, as all rows share one variable: the first reads 2.5, the second sets 4 and
    // the check after the loop expects 4. The second row also shows that lookup ignores case while
    // the answer uses the registered spelling. A blank line logs nothing.
    const struct
    {
        const char* Typed;
        std::vector<std::string> Logged;
    } Cases[] = {
        {"test.ConsoleValue",
         {"LogConsole: Command: test.ConsoleValue", "LogConsoleResponse: test.ConsoleValue = \"2.5\""}},
        {"test.consolevalue 4",
         {"LogConsole: Command: test.consolevalue 4", "LogConsoleResponse: test.ConsoleValue = \"4\""}},
        {" test.ConsoleEcho boat ", {"LogConsole: Command: test.ConsoleEcho boat", "LogConsoleTest: echo boat"}},
        {"no.such.thing",
         {"LogConsole: Command: no.such.thing", "LogConsoleResponse: Warning: Command not recognized: no.such.thing"}},
        {"   ", {}},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Typed);
        FInWindowConsole Console = OpenedConsole();
        Type(Console, Case.Typed);
        // Created after typing, so it captures only what Enter causes, and it is detached at the
        // end of each round.
        FLoggedLines Log;
        Press(Console, EKeys::Enter);
        EXPECT_EQ(Log.Lines, Case.Logged);
    }

    // The output shows the typed line once and the answer, not the log's record of the line.
    FInWindowConsole Console = OpenedConsole();
    Type(Console, "test.ConsoleValue");
    Press(Console, EKeys::Enter);
    const TArray<FString>& Output = Console.GetOutputLines();
    ASSERT_EQ(Output.Num(), 2);
    EXPECT_EQ(Output[0], FString("> test.ConsoleValue"));
    EXPECT_EQ(Output[1], FString("LogConsoleResponse: test.ConsoleValue = \"4\""));

    IConsoleManager::Get().UnregisterConsoleObject(Command);
    IConsoleManager::Get().UnregisterConsoleObject(Variable);
}

TEST(InWindowConsoleTest, UpAndDownWalkTheHistory)
{
    FInWindowConsole Console = OpenedConsole();
    // Five entries leave three in the history, a, b and c: the blank line and the immediate repeat
    // of b are not stored.
    for (const char* Line : {"a", "b", "b", "  ", "c"})
    {
        Type(Console, Line);
        Press(Console, EKeys::Enter);
    }
    ASSERT_EQ(Console.GetHistory().Num(), 3);
    // An unfinished line must survive browsing: Up stops at the oldest entry, and going Down past
    // the newest brings "dra" back.
    Type(Console, "dra");
    const struct
    {
        FKey Key;
        const char* Line;
    } Steps[] = {{EKeys::Up, "c"},   {EKeys::Up, "b"},   {EKeys::Up, "a"},     {EKeys::Up, "a"},
                 {EKeys::Down, "b"}, {EKeys::Down, "c"}, {EKeys::Down, "dra"}, {EKeys::Down, "dra"}};
    for (const auto& Step : Steps)
    {
        Press(Console, Step.Key);
        EXPECT_EQ(Console.GetInputLine(), FString(Step.Line));
        EXPECT_EQ(Console.GetCursor(), Console.GetInputLine().Len());
    }
}

TEST(InWindowConsoleTest, OutputAndHistoryKeepTheNewestLines)
{
    FInWindowConsole Console;
    for (int32 Index = 0; Index < FInWindowConsole::MaxOutputLines + 5; ++Index)
    {
        Console.AddOutputLine(FString::Printf(TEXT("line %d"), Index));
    }
    ASSERT_EQ(Console.GetOutputLines().Num(), FInWindowConsole::MaxOutputLines);
    EXPECT_EQ(Console.GetOutputLines()[0], FString("line 5"));
    for (int32 Index = 0; Index < FInWindowConsole::MaxHistory + 3; ++Index)
    {
        // Every name differs, so no entry is skipped as a repeat and exactly the first three drop
        // out.
        Console.Execute(FString::Printf(TEXT("no.such.%d"), Index), nullptr);
    }
    ASSERT_EQ(Console.GetHistory().Num(), FInWindowConsole::MaxHistory);
    EXPECT_EQ(Console.GetHistory()[0], FString("no.such.3"));
}

TEST(InputEventRoutingTest, OpeningTheConsoleReleasesTheGamesKeyboard)
{
    UEnhancedInputLocalPlayerSubsystem* Player = NewObject<UEnhancedInputLocalPlayerSubsystem>();
    FInWindowConsole Console;
    RouteInputEvent(E::Pressed(EKeys::W), Console, Player, nullptr);
    RouteInputEvent(E::Axis(EKeys::Gamepad_LeftX, 0.5f), Console, Player, nullptr);
    EXPECT_TRUE(Player->GetKeyState().IsActuated(EKeys::W));

    // Opening must let go of W, because its later release would go to the console and the game
    // would see the key held. The stick stays actuated, as controller events still reach the
    // player.
    RouteInputEvent(E::Pressed(EKeys::Tilde), Console, Player, nullptr);
    EXPECT_FALSE(Player->GetKeyState().IsActuated(EKeys::W));
    EXPECT_TRUE(Player->GetKeyState().IsActuated(EKeys::Gamepad_LeftX));
    RouteInputEvent(E::Pressed(EKeys::S), Console, Player, nullptr);
    EXPECT_FALSE(Player->GetKeyState().IsActuated(EKeys::S));
    RouteInputEvent(E::Delta(EKeys::MouseX, 2.0f), Console, Player, nullptr);
    EXPECT_TRUE(Player->GetKeyState().IsActuated(EKeys::MouseX));

    RouteInputEvent(E::Pressed(EKeys::Tilde), Console, Player, nullptr);
    RouteInputEvent(E::Pressed(EKeys::S), Console, Player, nullptr);
    EXPECT_TRUE(Player->GetKeyState().IsActuated(EKeys::S));
    // Routing also has to work with no player subsystem: the console opens all the same.
    RouteInputEvent(E::Pressed(EKeys::Tilde), Console, nullptr, nullptr);
    EXPECT_TRUE(Console.IsOpen());
    PurgeTransientPackage();
}
} // namespace

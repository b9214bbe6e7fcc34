#pragma once

// FInWindowConsole: the console drawn over the game. The console key (EKeys::Tilde, the key left of 1)
// opens and closes it; while it is open it takes every keyboard event and typed text from the game
// (mouse and game controllers still reach the game). Enter executes the line through the console
// manager; what the command answers, and what is logged while it runs, is added to the output lines.
// The line is logged ("Command: <line>", a warning when no command has its name) and so is the answer,
// as for the commands given on the command line.
// Up and Down walk the history of executed lines; Left, Right, Home, End, BackSpace and Delete edit the
// line; Escape closes. The line is UTF-8 and is edited by whole code points.

#include "CoreMinimal.h"
#include "InputDeviceEvent.h"

class UWorld;

class FInWindowConsole
{
public:
    static constexpr int32 MaxOutputLines = 200;
    static constexpr int32 MaxHistory = 100;

    bool IsOpen() const { return bOpen; }
    void Open();
    void Close();

    // True when the console took the event (the game must not see it). World: handed to commands that
    // take one; may be null.
    bool HandleEvent(const FInputDeviceEvent& Event, UWorld* World);

    // Runs one line as Enter does.
    void Execute(const FString& Line, UWorld* World);

    const FString& GetInputLine() const { return InputLine; }
    // Byte offset of the cursor in the input line, always at a code point boundary.
    int32 GetCursor() const { return Cursor; }
    // Oldest first; at most MaxOutputLines.
    const TArray<FString>& GetOutputLines() const { return OutputLines; }
    // Oldest first; at most MaxHistory.
    const TArray<FString>& GetHistory() const { return History; }

    void AddOutputLine(const FString& Line);

private:
    void HandleKey(const FKey& Key, UWorld* World);
    void InsertText(const FString& Text);
    void BrowseHistory(int32 Step);
    void SetLine(const FString& Line);

    bool bOpen = false;
    // SDL follows the console key's key-down with its typed character; that character is not input.
    bool bSwallowNextText = false;
    FString InputLine;
    int32 Cursor = 0;
    TArray<FString> OutputLines;
    TArray<FString> History;
    // INDEX_NONE while not browsing; the line typed before browsing comes back past the newest entry.
    int32 HistoryIndex = INDEX_NONE;
    FString Draft;
};

/*
 * Turns device events into a command line edited inside the window. HandleEvent either consumes an
 * event or lets it pass; text goes in at the cursor and key presses edit, browse the history or
 * run the line. Cursor is a byte offset into the UTF-8 InputLine, so whatever changes one must
 * keep the other in step and between whole characters. Execute records the command, runs it
 * through the console manager and listens to the log meanwhile, so that the answer lands in
 * OutputLines.
 */
#include "InWindowConsole.h"

#include "HAL/IConsoleManager.h"
#include "Misc/MessageText.h"

DEFINE_LOG_CATEGORY_STATIC(LogConsole, Log, All);

namespace
{
// UTF-8 continuation bytes have the bit form 10xxxxxx; no lead byte or ASCII character matches
// this mask.
bool IsContinuationByte(TCHAR Char)
{
    return (static_cast<uint8>(Char) & 0xC0) == 0x80;
}

// Steps back to the lead byte of the character before Offset. For the bytes 61 C3 A9 and Offset 3
// it passes A9 at 2 and stops at C3, giving 1; Offset 0 stays 0.
int32 PreviousCodePoint(const FString& Text, int32 Offset)
{
    int32 Result = Offset;
    while (Result > 0)
    {
        --Result;
        if (!IsContinuationByte(Text[Result]))
        {
            break;
        }
    }
    return Result;
}

int32 NextCodePoint(const FString& Text, int32 Offset)
{
    int32 Result = Offset;
    if (Result < Text.Len())
    {
        ++Result;
        while (Result < Text.Len() && IsContinuationByte(Text[Result]))
        {
            ++Result;
        }
    }
    return Result;
}

// Collects what a command answers or logs into the console's output, one line per line of text.
class FConsoleOutputCapture : public FOutputDevice
{
public:
    explicit FConsoleOutputCapture(FInWindowConsole& InConsole) : Console(InConsole) {}

    void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
    {
        TArray<FString> Lines;
        // One message can span several lines; splitting it lets each count separately against
        // MaxOutputLines.
        FLogOutput::FormatLine(Text, Verbosity, Category).ParseIntoArray(Lines, TEXT("\n"), false);
        for (const FString& Line : Lines)
        {
            Console.AddOutputLine(Line);
        }
    }

private:
    FInWindowConsole& Console;
};

} // namespace

void FInWindowConsole::Open()
{
    bOpen = true;
}

void FInWindowConsole::Close()
{
    bOpen = false;
    bSwallowNextText = false;
}

bool FInWindowConsole::HandleEvent(const FInputDeviceEvent& Event, UWorld* World)
{
    if (Event.Type == EInputDeviceEventType::Text)
    {
        if (!bOpen)
        {
            return false;
        }
        if (bSwallowNextText)
        {
            bSwallowNextText = false;
            return true;
        }
        InsertText(Event.Text);
        return true;
    }
    if (Event.Key == EKeys::Tilde)
    {
        // Only the press toggles. Repeats and the release are consumed without effect, so holding
        // the key does not flip the console open and shut.
        if (Event.Type == EInputDeviceEventType::Pressed)
        {
            if (bOpen)
            {
                Close();
            }
            else
            {
                Open();
                // The press that opens the console can also arrive as a text event, which would
                // otherwise become the first character of the input.
                bSwallowNextText = true;
            }
        }
        return true;
    }
    if (!bOpen || !Event.Key.IsKeyboardKey())
    {
        return false;
    }
    if (Event.Type == EInputDeviceEventType::Pressed || Event.Type == EInputDeviceEventType::Repeat)
    {
        // If the opening press brought no text, the flag is still set here and would eat the first
        // character really typed.
        bSwallowNextText = false;
        HandleKey(Event.Key, World);
    }
    return true;
}

void FInWindowConsole::HandleKey(const FKey& Key, UWorld* World)
{
    if (Key == EKeys::Escape)
    {
        Close();
    }
    else if (Key == EKeys::Enter)
    {
        // A copy, because the input is cleared before the command runs.
        const FString Line = InputLine;
        SetLine(FString());
        HistoryIndex = INDEX_NONE;
        Execute(Line, World);
    }
    else if (Key == EKeys::BackSpace && Cursor > 0)
    {
        const int32 Start = PreviousCodePoint(InputLine, Cursor);
        InputLine = InputLine.Left(Start) + InputLine.Mid(Cursor);
        Cursor = Start;
    }
    else if (Key == EKeys::Delete && Cursor < InputLine.Len())
    {
        InputLine = InputLine.Left(Cursor) + InputLine.Mid(NextCodePoint(InputLine, Cursor));
    }
    else if (Key == EKeys::Left)
    {
        Cursor = PreviousCodePoint(InputLine, Cursor);
    }
    else if (Key == EKeys::Right)
    {
        Cursor = NextCodePoint(InputLine, Cursor);
    }
    else if (Key == EKeys::Home)
    {
        Cursor = 0;
    }
    else if (Key == EKeys::End)
    {
        Cursor = InputLine.Len();
    }
    else if (Key == EKeys::Up)
    {
        BrowseHistory(-1);
    }
    else if (Key == EKeys::Down)
    {
        BrowseHistory(1);
    }
}

void FInWindowConsole::InsertText(const FString& Text)
{
    // Control characters would break the drawn line.
    FString Printable;
    for (const TCHAR Char : Text)
    {
        // Without the cast, bytes from 0x80 up would be negative where TCHAR is signed, and
        // non-ASCII text would be dropped.
        if (static_cast<uint8>(Char) >= 0x20 && Char != 0x7F)
        {
            Printable += Char;
        }
    }
    InputLine = InputLine.Left(Cursor) + Printable + InputLine.Mid(Cursor);
    Cursor += Printable.Len();
}

void FInWindowConsole::SetLine(const FString& Line)
{
    InputLine = Line;
    Cursor = InputLine.Len();
}

// Step is -1 for older, 1 for newer. With two entries, Up shows entry 1, then 0, and then stays
// there; Down goes to 1, and once more to index 2, past the end, which brings back the draft.
void FInWindowConsole::BrowseHistory(int32 Step)
{
    if (History.IsEmpty())
    {
        return;
    }
    if (HistoryIndex == INDEX_NONE)
    {
        if (Step > 0)
        {
            return;
        }
        Draft = InputLine;
        HistoryIndex = History.Num() - 1;
        SetLine(History[HistoryIndex]);
        return;
    }
    const int32 Next = HistoryIndex + Step;
    if (Next < 0)
    {
        return;
    }
    if (Next >= History.Num())
    {
        HistoryIndex = INDEX_NONE;
        SetLine(Draft);
        return;
    }
    HistoryIndex = Next;
    SetLine(History[HistoryIndex]);
}

void FInWindowConsole::AddOutputLine(const FString& Line)
{
    OutputLines.Add(Line);
    if (OutputLines.Num() > MaxOutputLines)
    {
        OutputLines.RemoveAt(0, OutputLines.Num() - MaxOutputLines);
    }
}

void FInWindowConsole::Execute(const FString& Line, UWorld* World)
{
    const FString Command = Line.TrimStartAndEnd();
    if (Command.IsEmpty())
    {
        return;
    }
    // Only a direct repeat is left out: a, a, b, a is kept as a, b, a.
    if (History.IsEmpty() || !History.Last().Equals(Command))
    {
        History.Add(Command);
        if (History.Num() > MaxHistory)
        {
            History.RemoveAt(0, History.Num() - MaxHistory);
        }
    }
    AddOutputLine(TEXT("> ") + Command);
    // Logged as the command line's commands are, so the log tells what was typed and what it answered;
    // the output shows the line once, as typed.
    UE_LOG(LogConsole, Log, TEXT("Command: %s"), *ShowForMessage(Command, MaxShownCommandBytes));
    // The answer goes to the log; the capture copies it, and what the command logs, into the output.
    FConsoleOutputCapture Capture(*this);
    // Attached after the echo has been logged, or the command would appear twice in the output.
    // Capture is a local object, so it must be detached again before this function returns.
    GLog->AddOutputDevice(&Capture);
    // A line that names no console object is answered, with a warning, by the manager itself.
    IConsoleManager::Get().ProcessUserConsoleInput(*Command, *GLog, World);
    GLog->RemoveOutputDevice(&Capture);
}

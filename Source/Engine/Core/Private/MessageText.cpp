/*
 * Turns arbitrary bytes into text that fits on one line of a message. One loop copies printable
 * ASCII and whole UTF-8 sequences, and escapes the remaining bytes, until the input or the limit
 * runs out; the public functions differ only in the quote and limit they pass to it.
 */
#include "Misc/MessageText.h"

namespace
{
// The length of the UTF-8 sequence that starts at Text[Index], or 0 when none does there.
int32 Utf8SequenceLength(const FString& Text, int32 Index)
{
    const uint8 Lead = static_cast<uint8>(Text[Index]);
    const int32 Length = Lead >= 0xF0 && Lead <= 0xF4 ? 4 : (Lead >= 0xE0 ? 3 : (Lead >= 0xC2 ? 2 : 0));
    // A sequence cut off by the end of the text yields 0, which also keeps the loop below within
    // bounds.
    if (Lead < 0xC2 || Lead > 0xF4 || Index + Length > Text.Len())
    {
        return 0;
    }
    for (int32 Next = Index + 1; Next < Index + Length; ++Next)
    {
        if ((static_cast<uint8>(Text[Next]) & 0xC0) != 0x80)
        {
            return 0;
        }
    }
    return Length;
}

FString ShowForMessageBetween(const FString& Text, const TCHAR* Quote, int32 MaxBytes)
{
    FString Shown = Quote;
    // The limit counts output, so an escape spends four of it for one input byte. It is tested
    // before each step and a step is never split: with MaxBytes 4 and three bytes shown, \x1B
    // still goes in whole, making seven.
    const int32 ShownLimit = Shown.Len() + MaxBytes;
    int32 Index = 0;
    while (Index < Text.Len() && Shown.Len() < ShownLimit)
    {
        const uint8 Byte = static_cast<uint8>(Text[Index]);
        const int32 Sequence = Byte >= 0x80 ? Utf8SequenceLength(Text, Index) : 0;
        if (Sequence > 0)
        {
            Shown += Text.Mid(Index, Sequence);
            Index += Sequence;
            continue;
        }
        if (Byte == 0)
        {
            Shown += TEXT("\\0");
        }
        else if (Byte < 0x20 || Byte >= 0x7F)
        {
            Shown += FString::Printf(TEXT("\\x%02X"), Byte);
        }
        else
        {
            Shown += static_cast<TCHAR>(Byte);
        }
        ++Index;
    }
    if (Index < Text.Len())
    {
        return Shown + FString::Printf(TEXT("...%s (%d bytes)"), Quote, Text.Len());
    }
    return Shown + Quote;
}
} // namespace

FString ShowForMessage(const FString& Text, int32 MaxBytes)
{
    return ShowForMessageBetween(Text, TEXT(""), MaxBytes);
}

FString QuoteForMessage(const FString& Text, int32 MaxBytes)
{
    return ShowForMessageBetween(Text, TEXT("\""), MaxBytes);
}

FString ShowPathForMessage(const FString& Path)
{
    return ShowForMessage(Path, MaxShownPathBytes);
}

bool HasNulByte(const FString& Text)
{
    int32 Index = INDEX_NONE;
    return Text.FindChar('\0', Index);
}

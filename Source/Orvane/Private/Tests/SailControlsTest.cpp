#include "SailControls.h"
#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"
#include "SailKeyHelp.h"
#include "SailTestChecks.h"

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneControlsTableIsConsistentTest, "Orvane.Controls.TableIsConsistent",
                                 OrvaneTestFlags)
bool FOrvaneControlsTableIsConsistentTest::RunTest(const FString& /*Parameters*/)
{
    const auto Actions = GetSailActionDefs();
    const auto Keys = GetSailKeyBindings();
    auto ActionListed = [&Actions](ESailAction Action) {
        for (const FSailActionDef& Def : Actions)
        {
            if (Def.Action == Action)
            {
                return true;
            }
        }
        return false;
    };
    auto ActionHasKey = [&Keys](ESailAction Action) {
        for (const FSailKeyBinding& Binding : Keys)
        {
            if (Binding.Action == Action)
            {
                return true;
            }
        }
        return false;
    };

    // Filled while the bindings are walked; a key is looked up before it is added, since the other
    // way round each key would count as its own duplicate.
    TSet<FKey> Seen;
    for (const FSailKeyBinding& Binding : Keys)
    {
        TestFalse(TEXT("each key bound once"), Seen.Contains(Binding.Key));
        Seen.Add(Binding.Key);
        // The pointer is tested first, so a null label fails the check instead of being read.
        TestTrue(TEXT("a label"), Binding.Label != nullptr && Binding.Label[0] != 0);
        TestTrue(TEXT("its action is listed"), ActionListed(Binding.Action));
    }
    for (const FSailActionDef& Def : Actions)
    {
        TestTrue(TEXT("every action has a key"), ActionHasKey(Def.Action));
    }
    // Zoom is taken as the last action: with values running from 0, its value plus one is the
    // number of actions. An action added after it would slip past this line, so the name here has
    // to move along with the end of the list.
    TestEqual(TEXT("14 actions"), static_cast<int32>(ESailAction::Zoom) + 1, 14);
    TestEqual(TEXT("one row per action"), static_cast<int32>(Actions.size()), 14);
    // Bounded by the real size as well as by 14, because a failed size check above does not stop
    // the test and a shorter table must not be read past its end.
    for (int32 Row = 0; Row < static_cast<int32>(Actions.size()) && Row < 14; ++Row)
    {
        // With row and value equal, an action's value can serve directly as its index in the
        // table.
        TestTrue(FString::Printf(TEXT("row %d is action %d"), Row, Row),
                 static_cast<int32>(Actions[Row].Action) == Row);
    }
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneControlsHelpListsEveryKeyTest, "Orvane.Controls.HelpListsEveryKey",
                                 OrvaneTestFlags)
bool FOrvaneControlsHelpListsEveryKeyTest::RunTest(const FString& /*Parameters*/)
{
    const TArray<FString> Lines = BuildKeyHelpLines();
    if (!TestEqual(TEXT("header plus one line per action"), Lines.Num(), 15))
    {
        // Stops here because the code below indexes Lines by row + 1, up to 14, and a shorter list
        // would be read out of range.
        return false;
    }
    TestSameText(*this, TEXT("header"), Lines[0], TEXT("Keys (H hides this list)"));

    // Whole lines, compared with case and with the two blanks between the labels and the help text.
    const TCHAR* const Samples[][2] = {
        {TEXT("steering"), TEXT("A / D  turn the bow to port / starboard")},
        {TEXT("sheet"), TEXT("W / S / left trigger / right trigger  haul in / ease the mainsheet")},
        {TEXT("wind"), TEXT("Page Up / Page Down  wind speed up / down by 1 m/s")},
        {TEXT("sea"), TEXT("] / [  rougher / calmer sea (sea factor up / down by 0.1)")},
        {TEXT("help"), TEXT("H  show or hide this list")},
        {TEXT("instruments and gauges"), TEXT("Tab  show or hide the instruments and gauges")},
        {TEXT("reset centres the rudder"), TEXT("Backspace  put the boat back at the start, rudder centred")},
    };
    for (const auto& Sample : Samples)
    {
        bool bFound = false;
        for (const FString& Line : Lines)
        {
            // Equality on the whole line, so a sample that is merely part of a longer line does
            // not count.
            bFound = bFound || Line.Equals(Sample[1], ESearchCase::CaseSensitive);
        }
        TestTrue(Sample[0], bFound);
    }

    const auto Actions = GetSailActionDefs();
    for (const FSailKeyBinding& Binding : GetSailKeyBindings())
    {
        // Stays 0, the header's line, if no row matches, which keeps the index valid.
        int32 LineIndex = 0;
        for (int32 Row = 0; Row < static_cast<int32>(Actions.size()); ++Row)
        {
            if (Actions[Row].Action == Binding.Action)
            {
                LineIndex = Row + 1;
                break;
            }
        }
        const bool bHasLabel = Binding.Label != nullptr && Binding.Label[0] != 0;
        // The label check comes first in the condition, so Contains is not reached with a null or
        // empty label.
        TestTrue(TEXT("every label is on its action's line"),
                 bHasLabel && Lines[LineIndex].Contains(Binding.Label, ESearchCase::CaseSensitive));
    }
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneHudHelpLayoutTest, "Orvane.Hud.HelpLayout", OrvaneTestFlags)
bool FOrvaneHudHelpLayoutTest::RunTest(const FString& /*Parameters*/)
{
    // Left column: instruments and sheet gauge ending at x 324, y 409; a list 465 px wide; margin 24.
    const FVector2D Wide = PlaceKeyHelpList(1920.0, 324.0, 409.0, 465.0, 24.0);
    // The list starts at x = 1431, far to the right of 324 + 24 = 348, where the column and its
    // margin end.
    TestTrue(TEXT("top right at 1080p"), Wide.X == 1920.0 - 24.0 - 465.0 && Wide.Y == 24.0);
    // 800 px is narrower than 324 + 465 + 2 * 24.
    const FVector2D Narrow = PlaceKeyHelpList(800.0, 324.0, 409.0, 465.0, 24.0);
    // Right-aligned, the list would start at 800 - 24 - 465 = 311 and cover the column, which
    // reaches to 324.
    TestTrue(TEXT("below the instruments when too narrow"), Narrow.X == 24.0 && Narrow.Y == 409.0 + 24.0);
    // 837 px leaves exactly one margin between the column and the list: that still counts as room.
    const FVector2D Edge = PlaceKeyHelpList(837.0, 324.0, 409.0, 465.0, 24.0);
    // 837 - 24 - 465 is exactly 348, so the comparison has to include equality. Whole numbers of
    // this size are exact in double, which is why == works here.
    TestTrue(TEXT("a margin clear is room enough"), Edge.X == 348.0 && Edge.Y == 24.0);
    return true;
}

#include "SailGaugeDrawing.h"

#include "SailCanvasRecorder.h"
#include "SailHudDrawing.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
using FLines = std::vector<std::string>;

const FLinearColor Panel(0.0f, 0.0f, 0.0f, 0.4f);
const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
const FLinearColor Red(1.0f, 0.02f, 0.01f, 1.0f);
const FLinearColor Black(0.0f, 0.0f, 0.0f, 1.0f);
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The gauges at 1920 x 1080 under an instrument block whose bottom is at 340, with label lines 23 px
// high: the rudder bar (720, 1010, 480, 22), the sheet bar (24, 387, 300, 22). Words at scale 1.5 are
// 12 px a character (SailCanvasRecorder.h).
FSailGaugeLayout Layout1080()
{
    return ComputeGaugeLayout(1920, 1080, 340, 24, 23, FVector2D(480, 22), FVector2D(300, 22));
}

FLines RudderWords(bool bStalled)
{
    FLines Lines = {TileLine(712, 979, 498, 63, Panel, true), TextLine("port", 720, 987, White, 1.5),
                    TextLine("Rudder", 924, 987, White, 1.5)};
    if (bStalled)
    {
        Lines.push_back(TextLine("STALLED", 1008, 987, Red, 1.5));
    }
    Lines.push_back(TextLine("starboard", 1092, 987, White, 1.5));
    return Lines;
}

FLines RudderOutline()
{
    return {TileLine(720, 1010, 480, 2, White), TileLine(720, 1030, 480, 2, White), TileLine(720, 1010, 2, 22, White),
            TileLine(1198, 1010, 2, 22, White)};
}

FLines Concat(std::initializer_list<FLines> Parts)
{
    FLines All;
    for (const FLines& Part : Parts)
    {
        All.insert(All.end(), Part.begin(), Part.end());
    }
    return All;
}

TEST(SailGaugeDrawing, RudderGaugeDrawsItsPartsInOrderWhereTheAngleAndTheStallPutThem)
{
    // Centred, or not a number: no fill, the centre tick white on the bar, the marker in the middle.
    const FLines Centred = Concat({RudderWords(false),
                                   RudderOutline(),
                                   {TileLine(959, 1010, 2, 22, White), TileLine(822, 1021, 2, 11, Red),
                                    TileLine(1096, 1021, 2, 11, Red), TileLine(955, 1008, 10, 26, White)}});
    const struct
    {
        const char* Name;
        double RudderDeg;
        bool bStalled;
        FLines Expected;
    } Cases[] = {
        {"centred", 0.0, false, Centred},
        {"not a number", NaN, false, Centred},
        // Full rudder to port, stalled: fill, marker and "STALLED" red; where a tick lies over the fill
        // it is drawn again in black.
        {"stalled to port", 35.0, true,
         Concat(
             {RudderWords(true),
              {TileLine(722, 1012, 238, 18, Red)},
              RudderOutline(),
              {TileLine(959, 1010, 2, 22, White), TileLine(959, 1012, 1, 18, Black), TileLine(822, 1021, 2, 11, Red),
               TileLine(822, 1021, 2, 9, Black), TileLine(1096, 1021, 2, 11, Red), TileLine(715, 1008, 10, 26, Red)}})},
        // Beyond full rudder to starboard: the marker stops at the right end.
        {"past full to starboard", -50.0, false,
         Concat({RudderWords(false),
                 {TileLine(960, 1012, 238, 18, White)},
                 RudderOutline(),
                 {TileLine(959, 1010, 2, 22, White), TileLine(960, 1012, 1, 18, Black), TileLine(822, 1021, 2, 11, Red),
                  TileLine(1096, 1021, 2, 11, Red), TileLine(1096, 1021, 2, 9, Black),
                  TileLine(1195, 1008, 10, 26, White)}})},
    };
    for (const auto& Case : Cases)
    {
        FCanvasRecorder Recorder(1920, 1080);
        FBoatTelemetry Telemetry{};
        Telemetry.RudderDeg = Case.RudderDeg;
        Telemetry.bRudderStalled = Case.bStalled;
        DrawRudderGauge(*Recorder.Canvas, *Recorder.Font, Layout1080(), Telemetry);
        EXPECT_EQ(Describe(Recorder.Items), Case.Expected) << Case.Name;
    }
}

TEST(SailGaugeDrawing, SheetGaugeFillsFromTheLeftEndToTheSheet)
{
    const FLines Words = {TileLine(16, 356, 318, 63, Panel, true), TextLine("in", 24, 364, White, 1.5),
                          TextLine("Mainsheet", 120, 364, White, 1.5), TextLine("eased", 264, 364, White, 1.5)};
    const FLines Outline = {TileLine(24, 387, 300, 2, White), TileLine(24, 407, 300, 2, White),
                            TileLine(24, 387, 2, 22, White), TileLine(322, 387, 2, 22, White)};
    const FLines HauledIn = Concat({Words, Outline, {TileLine(19, 385, 10, 26, White)}});
    const struct
    {
        double Sheet;
        FLines Expected;
    } Cases[] = {
        {0.75, Concat({Words, {TileLine(26, 389, 223, 18, White)}, Outline, {TileLine(244, 385, 10, 26, White)}})},
        {0.0, HauledIn},
        {NaN, HauledIn},
        // Past fully eased: the fill stops inside the outline, the marker at the right end.
        {1.3, Concat({Words, {TileLine(26, 389, 296, 18, White)}, Outline, {TileLine(319, 385, 10, 26, White)}})},
    };
    for (const auto& Case : Cases)
    {
        FCanvasRecorder Recorder(1920, 1080);
        FBoatTelemetry Telemetry{};
        Telemetry.Sheet = Case.Sheet;
        DrawSheetGauge(*Recorder.Canvas, *Recorder.Font, Layout1080(), Telemetry);
        EXPECT_EQ(Describe(Recorder.Items), Case.Expected) << "sheet " << Case.Sheet;
    }
}
} // namespace

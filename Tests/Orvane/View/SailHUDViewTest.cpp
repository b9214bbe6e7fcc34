// The HUD on screen: the presented frame read back after the HUD has drawn, at several view sizes, with
// the instruments, gauges and key list where their layout puts them and nothing where a hidden part
// would be.

#include "SailGameView.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "Engine/Font.h"
#include "SailGauges.h"
#include "SailHudDrawing.h"
#include "SailInstruments.h"
#include "SailKeyHelp.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <utility>
#include <vector>

namespace
{
constexpr double Margin = 24.0;

struct FViewSize
{
    int32 Width;
    int32 Height;
    // The layout the size stands for, as the renderer's font measures the texts.
    bool bListAtTopRight;
    double RudderBarWidth;
};

// Where the HUD's parts are for the frame just drawn, from the layout rules and the text as the
// renderer's font measures it.
struct FHudPlaces
{
    FSailRect Instruments;
    double InstrumentLineStep = 0.0;
    int32 InstrumentLines = 0;
    FSailGaugeLayout Gauges;
    FSailRect KeyList;
    double KeyLineStep = 0.0;
    int32 KeyLines = 0;
};

void PrintTo(const FViewSize& Size, std::ostream* Out)
{
    *Out << Size.Width << " x " << Size.Height;
}

class FFrame
{
public:
    FFrame(TArray<FColor> InPixels, int32 InWidth, int32 InHeight)
        : Pixels(std::move(InPixels)), Width(InWidth), Height(InHeight)
    {
    }

    FColor At(double X, double Y) const
    {
        const int32 PX = static_cast<int32>(std::floor(X));
        const int32 PY = static_cast<int32>(std::floor(Y));
        return PX >= 0 && PY >= 0 && PX < Width && PY < Height && Pixels.Num() == Width * Height
                   ? Pixels[PY * Width + PX]
                   : FColor(0, 0, 0, 0);
    }

    // Text is white with a dark shadow: its strokes are the near-white pixels. Boxes are clipped to
    // the frame.
    int32 CountWhite(const FSailRect& Box) const
    {
        return CountIf(Box, [](const FColor& C) { return IsWhite(C); });
    }

    // Pixels of the box that differ from the background.
    int32 CountChanged(const FSailRect& Box, const FColor& Background) const
    {
        return CountIf(Box, [&Background](const FColor& C) { return !IsNear(C, Background); });
    }

    static bool IsWhite(const FColor& C) { return C.R >= 245 && C.G >= 245 && C.B >= 245; }
    static bool IsRed(const FColor& C) { return C.R >= 240 && C.G <= 60 && C.B <= 60; }
    static bool IsNear(const FColor& C, const FColor& Reference)
    {
        return std::abs(C.R - Reference.R) <= 3 && std::abs(C.G - Reference.G) <= 3 && std::abs(C.B - Reference.B) <= 3;
    }
    // Under a translucent black panel: clearly darker than the background in every channel.
    static bool IsPanel(const FColor& C, const FColor& Background)
    {
        return C.R + 25 < Background.R && C.G + 25 < Background.G && C.B + 25 < Background.B;
    }

private:
    template <typename FTest> int32 CountIf(const FSailRect& Box, FTest Test) const
    {
        const int32 X0 = std::max(static_cast<int32>(Box.X), 0);
        const int32 Y0 = std::max(static_cast<int32>(Box.Y), 0);
        const int32 X1 = std::min(static_cast<int32>(Box.X + Box.Width), Width);
        const int32 Y1 = std::min(static_cast<int32>(Box.Y + Box.Height), Height);
        int32 Count = 0;
        for (int32 Y = Y0; Y < Y1; ++Y)
        {
            for (int32 X = X0; X < X1; ++X)
            {
                Count += Test(At(X, Y)) ? 1 : 0;
            }
        }
        return Count;
    }

    TArray<FColor> Pixels;
    int32 Width;
    int32 Height;
};

::testing::AssertionResult IsPanelAt(const FFrame& Frame, double X, double Y, const FColor& Background)
{
    const FColor C = Frame.At(X, Y);
    if (FFrame::IsPanel(C, Background))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << X << ", " << Y << ") is " << int(C.R) << " " << int(C.G) << " "
                                         << int(C.B) << ", not under a panel";
}

::testing::AssertionResult IsColourAt(const FFrame& Frame, double X, double Y, bool (*Test)(const FColor&),
                                      const char* What)
{
    const FColor C = Frame.At(X, Y);
    if (Test(C))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << X << ", " << Y << ") is " << int(C.R) << " " << int(C.G) << " "
                                         << int(C.B) << ", not " << What;
}

class SailHudView : public ::testing::TestWithParam<FViewSize>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(View.Start(GetParam().Width, GetParam().Height));
        ASSERT_NE(View.GetPawn(), nullptr);
        ASSERT_NE(View.GetHud(), nullptr);
        Canvas = NewObject<UCanvas>();
        // The boat is not drawn, so every pixel outside the HUD is the plain background.
        for (UPrimitiveComponent* Primitive : View.GetWorld()->GetRegisteredPrimitives())
        {
            Primitive->SetHiddenInGame(true);
        }
    }

    FHudPlaces Places(bool bInstruments) const
    {
        ASailBoatPawn& Pawn = *View.GetPawn();
        const UFont& Font = *GEngine->GetMediumFont();
        FHudPlaces Result;
        double Right = 0.0;
        double Bottom = 0.0;
        if (bInstruments)
        {
            const TArray<FString> Lines = FormatInstrumentLines(Pawn.ReadTelemetry(), Pawn.ReadSeaStats(),
                                                                1.0 / View.GetHud()->SmoothedFrameTime);
            const FVector2D Block = MeasureTextBlock(*Canvas, Font, Lines, 1.5);
            Result.Instruments = {Margin, Margin, Block.X, Block.Y};
            Result.InstrumentLineStep = 1.5 * Font.GetMaxCharHeight();
            Result.InstrumentLines = Lines.Num();
            Result.Gauges =
                ComputeGaugeLayout(View.Width, View.Height, std::ceil(Margin + Block.Y), Margin,
                                   std::ceil(1.5 * Font.GetMaxCharHeight()), FVector2D(480, 22), FVector2D(300, 22));
            const FSailRect& Sheet = Result.Gauges.SheetBlock;
            Right = std::max(Sheet.X + Sheet.Width, Margin + Block.X);
            Bottom = std::max(Sheet.Y + Sheet.Height, Margin + Block.Y);
        }
        const TArray<FString> KeyLines = BuildKeyHelpLines();
        const FVector2D KeyBlock = MeasureTextBlock(*Canvas, Font, KeyLines, 1.25);
        const FVector2D Origin = PlaceKeyHelpList(View.Width, Right, Bottom, KeyBlock.X, Margin);
        Result.KeyList = {Origin.X, Origin.Y, KeyBlock.X, KeyBlock.Y};
        Result.KeyLineStep = 1.25 * Font.GetMaxCharHeight();
        Result.KeyLines = KeyLines.Num();
        return Result;
    }

    FFrame ReadFrame() { return FFrame(View.ReadFrame(), View.Width, View.Height); }

    // The bottom right corner holds no part of the HUD at any of the sizes.
    FColor Background(const FFrame& Frame) const { return Frame.At(View.Width - 4, View.Height - 4); }

    // Every line of a text block carries text, on a panel that starts 8 px before the block.
    void ExpectTextBlock(const FFrame& Frame, const FSailRect& Block, double LineStep, int32 Lines, const char* What)
    {
        const FColor Sky = Background(Frame);
        EXPECT_TRUE(IsPanelAt(Frame, Block.X - 6, Block.Y - 6, Sky)) << What;
        EXPECT_TRUE(IsPanelAt(Frame, Block.X + Block.Width + 8, Block.Y + Block.Height + 8, Sky)) << What;
        EXPECT_TRUE(FFrame::IsNear(Frame.At(Block.X - 10, Block.Y + 0.5 * Block.Height), Sky))
            << What << ": left of its panel";
        for (int32 Line = 0; Line < Lines; ++Line)
        {
            const FSailRect Box{Block.X, Block.Y + Line * LineStep, Block.Width, LineStep};
            EXPECT_GT(Frame.CountWhite(Box), 15) << What << " line " << Line;
        }
        EXPECT_EQ(Frame.CountWhite({Block.X, Block.Y + Lines * LineStep + 4, Block.Width, 4}), 0)
            << What << " below its last line";
    }

    // The bar's outline is white, and so is the marker where it stands out of the bar; the marker's
    // neighbours there are the panel.
    void ExpectBar(const FFrame& Frame, const FSailRect& Bar, double MarkerFraction, bool (*MarkerTest)(const FColor&),
                   const char* What)
    {
        const FColor Sky = Background(Frame);
        const double MidY = Bar.Y + 11;
        EXPECT_TRUE(IsColourAt(Frame, Bar.X, MidY, &FFrame::IsWhite, "white")) << What << " left edge";
        EXPECT_TRUE(IsPanelAt(Frame, Bar.X - 1, MidY, Sky)) << What << " left of its left edge";
        EXPECT_TRUE(IsColourAt(Frame, Bar.X + Bar.Width - 1, MidY, &FFrame::IsWhite, "white")) << What << " right edge";
        EXPECT_TRUE(IsPanelAt(Frame, Bar.X + Bar.Width, MidY, Sky)) << What << " right of its right edge";
        EXPECT_TRUE(IsColourAt(Frame, Bar.X + 0.3 * Bar.Width, Bar.Y, &FFrame::IsWhite, "white")) << What << " top";
        EXPECT_TRUE(IsColourAt(Frame, Bar.X + 0.3 * Bar.Width, Bar.Y + Bar.Height - 1, &FFrame::IsWhite, "white"))
            << What << " bottom";

        const double MarkerX = Bar.X + MarkerFraction * Bar.Width;
        EXPECT_TRUE(IsColourAt(Frame, MarkerX, Bar.Y - 1, MarkerTest, "the marker's colour")) << What << " marker";
        EXPECT_TRUE(IsPanelAt(Frame, MarkerX - 8, Bar.Y - 1, Sky)) << What << " left of the marker";
        EXPECT_TRUE(IsPanelAt(Frame, MarkerX + 8, Bar.Y - 1, Sky)) << What << " right of the marker";
    }

    FSailGameView View;
    UCanvas* Canvas = nullptr;
};

TEST_P(SailHudView, InstrumentsGaugesAndKeyListAreWhereTheirLayoutPutsThem)
{
    ASailBoatPawn& Pawn = *View.GetPawn();
    Pawn.Controls.RudderAngle = 17.5 * std::numbers::pi / 180.0;
    Pawn.Controls.Sheet = 0.25;
    View.Frames(10);
    const FBoatTelemetry Telemetry = Pawn.ReadTelemetry();
    ASSERT_NEAR(Telemetry.RudderDeg, 17.5, 1e-6);
    ASSERT_NEAR(Telemetry.Sheet, 0.25, 1e-6);
    const FFrame Frame = ReadFrame();
    const FHudPlaces Hud = Places(true);
    const FColor Sky = Background(Frame);

    EXPECT_EQ(Hud.KeyList.Y == Margin, GetParam().bListAtTopRight);
    EXPECT_EQ(Hud.Gauges.RudderBar.Width, GetParam().RudderBarWidth);
    ExpectTextBlock(Frame, Hud.Instruments, Hud.InstrumentLineStep, Hud.InstrumentLines, "instruments");
    ExpectTextBlock(Frame, Hud.KeyList, Hud.KeyLineStep, Hud.KeyLines, "key list");

    // The rudder at 17.5 degrees to port: the marker a quarter along, the fill from it to the centre,
    // the stall marks red in the bar's lower half.
    bool (*RudderColour)(const FColor&) = Telemetry.bRudderStalled ? &FFrame::IsRed : &FFrame::IsWhite;
    const FSailRect& Rudder = Hud.Gauges.RudderBar;
    ExpectBar(Frame, Rudder, 0.25, RudderColour, "rudder");
    EXPECT_TRUE(IsColourAt(Frame, Rudder.X + 0.375 * Rudder.Width, Rudder.Y + 6, RudderColour, "the fill"))
        << "rudder fill";
    EXPECT_TRUE(IsPanelAt(Frame, Rudder.X + 0.625 * Rudder.Width, Rudder.Y + 6, Sky)) << "no fill to starboard";
    for (const double Stall : {RudderStallMarks().From, RudderStallMarks().To})
    {
        EXPECT_TRUE(
            IsColourAt(Frame, Rudder.X + Stall * Rudder.Width, Rudder.Y + Rudder.Height - 4, &FFrame::IsRed, "red"))
            << "stall mark at " << Stall;
        EXPECT_TRUE(IsPanelAt(Frame, Rudder.X + Stall * Rudder.Width, Rudder.Y + 5, Sky)) << "upper half at " << Stall;
    }
    EXPECT_GT(Frame.CountWhite(Hud.Gauges.RudderLabel), 30) << "port, Rudder, starboard";

    // The sheet at a quarter eased: the marker a quarter along, the fill from the left end to it.
    const FSailRect& Sheet = Hud.Gauges.SheetBar;
    ExpectBar(Frame, Sheet, 0.25, &FFrame::IsWhite, "sheet");
    EXPECT_TRUE(IsColourAt(Frame, Sheet.X + 0.125 * Sheet.Width, Sheet.Y + 11, &FFrame::IsWhite, "white"))
        << "sheet fill";
    EXPECT_TRUE(IsPanelAt(Frame, Sheet.X + 0.6 * Sheet.Width, Sheet.Y + 11, Sky)) << "no fill past the sheet";
    EXPECT_GT(Frame.CountWhite(Hud.Gauges.SheetLabel), 30) << "in, Mainsheet, eased";
}

TEST_P(SailHudView, HiddenPartsLeaveTheViewAsItWas)
{
    View.Frames(2);
    const FHudPlaces Shown = Places(true);
    const FHudPlaces Alone = Places(false);
    // A panel's pixels, with one more on each side for its edges that fall between pixels.
    const auto Panel = [](const FSailRect& Block) {
        return FSailRect{Block.X - 9, Block.Y - 9, Block.Width + 20, Block.Height + 20};
    };
    const struct
    {
        bool bInstruments;
        bool bHelp;
        std::vector<FSailRect> Drawn;
    } Cases[] = {
        {true, false, {Panel(Shown.Instruments), Panel(Shown.Gauges.SheetBlock), Panel(Shown.Gauges.RudderBlock)}},
        {false, true, {Panel(Alone.KeyList)}},
        {false, false, {}},
    };
    for (const auto& Case : Cases)
    {
        View.GetHud()->bShowInstruments = Case.bInstruments;
        View.GetHud()->bShowHelp = Case.bHelp;
        View.Frame();
        const FFrame Frame = ReadFrame();
        const FColor Sky = Background(Frame);
        int32 Inside = 0;
        for (const FSailRect& Rect : Case.Drawn)
        {
            const int32 Changed = Frame.CountChanged(Rect, Sky);
            EXPECT_GT(Changed, 0) << "instruments " << Case.bInstruments << " help " << Case.bHelp;
            Inside += Changed;
        }
        EXPECT_EQ(Frame.CountChanged({0, 0, double(View.Width), double(View.Height)}, Sky), Inside)
            << "instruments " << Case.bInstruments << " help " << Case.bHelp << ": drawn outside the shown parts";
    }
    // Without a left column the list goes to the top right whenever it fits there, else to the margin.
    View.GetHud()->bShowHelp = true;
    View.Frame();
    ExpectTextBlock(ReadFrame(), Alone.KeyList, Alone.KeyLineStep, Alone.KeyLines, "key list alone");
    EXPECT_DOUBLE_EQ(Alone.KeyList.Y, Margin);
}

// 1920 x 1080, 1280 x 720 and 1024 x 600 leave room for the list beside the instruments; 400 wide puts
// it under them and narrows the rudder bar to 352 px (900 high keeps the list clear of the bar).
INSTANTIATE_TEST_SUITE_P(Sizes, SailHudView,
                         ::testing::Values(FViewSize{1920, 1080, true, 480.0}, FViewSize{1280, 720, true, 480.0},
                                           FViewSize{1024, 600, true, 480.0}, FViewSize{400, 900, false, 352.0}),
                         [](const ::testing::TestParamInfo<FViewSize>& Info) {
                             return std::to_string(Info.param.Width) + "x" + std::to_string(Info.param.Height);
                         });

} // namespace

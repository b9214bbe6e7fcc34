/*
 * Draws the open console over the top of the canvas: first the panel, then the input line with its
 * cursor, then as much output as fits. It only reads the console's state.
 */
#include "InWindowConsoleDrawing.h"

#include "Engine/Canvas.h"
#include "Engine/Font.h"
#include "InWindowConsole.h"

#include <cmath>

namespace
{
// Share of the canvas height that the panel covers.
constexpr double PanelShare = 0.4;
// Pixels between the panel's edge and the text, and between lines.
constexpr double Margin = 6.0;
constexpr double LineGap = 2.0;
constexpr double CursorWidth = 2.0;
const FLinearColor PanelColor(0.0f, 0.0f, 0.0f, 0.75f);
const FLinearColor OutputColor(0.8f, 0.8f, 0.8f, 1.0f);
const FLinearColor InputColor(1.0f, 1.0f, 1.0f, 1.0f);
} // namespace

void DrawInWindowConsole(UCanvas& Canvas, const UFont& Font, const FInWindowConsole& Console)
{
    if (!Console.IsOpen())
    {
        return;
    }
    const double PanelHeight = std::floor(Canvas.ClipY * PanelShare);
    Canvas.DrawTile(FVector2D(0.0, 0.0), FVector2D(Canvas.ClipX, PanelHeight), PanelColor, SE_BLEND_Translucent);

    const double LineHeight = Font.GetMaxCharHeight();
    const double InputY = PanelHeight - Margin - LineHeight;
    const FString Prompt = TEXT("> ");
    Canvas.DrawItem(FCanvasTextItem(FVector2D(Margin, InputY), Prompt + Console.GetInputLine(), &Font, InputColor));
    // Measuring the prompt together with the text left of the cursor puts the cursor right even
    // when characters differ in width.
    const double CursorX = Margin + Font.MeasureText(Prompt + Console.GetInputLine().Left(Console.GetCursor())).X;
    Canvas.DrawTile(FVector2D(CursorX, InputY), FVector2D(CursorWidth, LineHeight), InputColor);

    // Newest at the bottom, upwards while a whole line still fits in the panel.
    const TArray<FString>& Lines = Console.GetOutputLines();
    // On a canvas 600 high with lines of 16, the panel is 240 high, the input sits at 218 and the
    // newest output at 200. Each older line is 18 higher, down to the margin of 6, which makes 11
    // lines.
    double Y = InputY - LineGap - LineHeight;
    for (int32 Index = Lines.Num() - 1; Index >= 0 && Y >= Margin; --Index)
    {
        Canvas.DrawItem(FCanvasTextItem(FVector2D(Margin, Y), Lines[Index], &Font, OutputColor));
        Y -= LineHeight + LineGap;
    }
}

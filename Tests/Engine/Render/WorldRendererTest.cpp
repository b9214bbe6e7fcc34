#include "WorldRenderer.h"

#include "OffscreenWindow.h"
#include "PngWriter.h"

#include "Camera/CameraTypes.h"
#include "Components/ProceduralMeshComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Side of the square frame in pixels. The tests write coordinates such as 16, 32, 48 and 60 as
// literals, so a different size means revisiting them.
constexpr int32 Size = 64;

class WorldRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window must be open before the renderer is initialised. A failed ASSERT leaves SetUp
        // at once, with World still null.
        ASSERT_TRUE(OpenOffscreenWindow(Window, Size));
        FString Error;
        ASSERT_TRUE(Renderer.Initialize(Size, Size, Error)) << *Error;
        World = UWorld::CreateWorld(EWorldType::Game);
        Actor = World->SpawnActor<AActor>();
        Mesh = NewObject<UProceduralMeshComponent>(Actor, TEXT("Mesh"));
        // As the root of an actor spawned without a transform, the mesh has section coordinates
        // that serve as world coordinates.
        Actor->SetRootComponent(Mesh);
        Mesh->RegisterComponent();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, when no world exists yet.
        // The renderer is still alive here, since fixture members are destroyed later.
        if (World)
        {
            World->CleanupWorld();
        }
    }

    // Two sections facing the camera (which looks along +x from the origin): left and right halves.
    void MakeSections()
    {
        for (int32 Section = 0; Section < 2; ++Section)
        {
            const double Y0 = Section == 0 ? -100 : 0, Y1 = Section == 0 ? 0 : 100;
            const TArray<FVector> Vertices = {FVector(100, Y0, -100), FVector(100, Y1, -100), FVector(100, Y0, 100),
                                              FVector(100, Y1, 100)};
            const TArray<FLinearColor> Colors = Section == 0
                                                    ? TArray<FLinearColor>{FLinearColor(1, 0, 0), FLinearColor(1, 0, 0),
                                                                           FLinearColor(1, 0, 0), FLinearColor(1, 0, 0)}
                                                    : TArray<FLinearColor>();
            // Both triangles wind the same way, so the two halves of the quad face the same side.
            Mesh->CreateMeshSection_LinearColor(Section, Vertices, {0, 1, 2, 1, 3, 2}, {}, {}, Colors, {}, false);
        }
    }

    // Uses EXPECT because ASSERT needs a function returning void. After a failed capture or read,
    // the test therefore still continues with whatever Pixels holds.
    TArray<FColor> DrawAndRead()
    {
        FMinimalViewInfo View;
        Renderer.DrawScene(*World, View);
        TArray<FColor> Pixels;
        const FString Path = TemporaryPng();
        FString Error;
        EXPECT_TRUE(Renderer.CaptureScreenshot(Path, Error)) << *Error;
        int32 W = 0, H = 0;
        EXPECT_TRUE(ReadPngFile(Path, W, H, Pixels));
        std::filesystem::remove(Path.ToStdString());
        return Pixels;
    }

    // One file per test: CTest runs the tests in parallel processes.
    static FString TemporaryPng()
    {
        // The name exists only while a test is running. Two calls in one test give the same path,
        // which works because DrawAndRead deletes its file before the next capture.
        const std::string Name = std::string("OrvaneWorldRenderer-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
        return FString((ProgramScratchDirectory() / Name).string());
    }

    // Declared before Renderer so that it is destroyed after it, members being destroyed in
    // reverse order.
    FGameWindow Window;
    FWorldRenderer Renderer;
    UWorld* World = nullptr;
    AActor* Actor = nullptr;
    UProceduralMeshComponent* Mesh = nullptr;
};

UMaterial* FlatMaterial(const TCHAR* Shader, const FLinearColor& BaseColor)
{
    UMaterial* Material = NewObject<UMaterial>();
    Material->ShaderName = Shader;
    Material->VectorParameters.Add(TEXT("BaseColor"), BaseColor);
    return Material;
}

TEST_F(WorldRendererTest, DrawsProceduralSectionsWithTheMaterialOfTheirSlot)
{
    MakeSections();
    // Slot 1 gets an instance whose colour overrides its parent's.
    UMaterial* Parent = FlatMaterial(TEXT("BaseColorLit"), FLinearColor(0, 0, 1));
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Parent, Actor);
    Instance->SetVectorParameterValue(TEXT("BaseColor"), FLinearColor(0, 1, 0));
    // Slot 0 stays unset, so section 0 falls back to the default material.
    Mesh->SetMaterial(1, Instance);
    const TArray<FColor> Pixels = DrawAndRead();
    ASSERT_EQ(Pixels.Num(), Size * Size);
    // Pixels are stored row by row: 32 * 64 + 16 = 2064 is column 16 of row 32, the middle of the
    // left half, and 2096 is the middle of the right half.
    const FColor Left = Pixels[32 * Size + 16], Right = Pixels[32 * Size + 48];
    // Slot 0: the default material on red vertex colours; slot 1: green from the instance, lit.
    EXPECT_GT(Left.R, 40);
    // Pure red has equal green and blue, so a tint from the default material or the light would
    // show here.
    EXPECT_EQ(Left.G, Left.B);
    EXPECT_GT(Right.G, 40);
    EXPECT_EQ(Right.R, 0);
    // The parent is pure blue, so any blue here would mean the instance's override was ignored.
    EXPECT_EQ(Right.B, 0);
}

TEST_F(WorldRendererTest, HiddenSectionsAndComponentsAreNotDrawn)
{
    MakeSections();
    Mesh->SetMeshSectionVisible(0, false);
    TArray<FColor> Pixels = DrawAndRead();
    EXPECT_EQ(Pixels[32 * Size + 16], Pixels[0]); // the background
    EXPECT_NE(Pixels[32 * Size + 48], Pixels[0]);
    // Section 1 keeps its own visible flag, so only the component's flag can remove it.
    Mesh->SetVisibility(false, true);
    Pixels = DrawAndRead();
    EXPECT_EQ(Pixels[32 * Size + 48], Pixels[0]);
}

TEST_F(WorldRendererTest, SectionUpdatesAreDrawnTheNextFrame)
{
    MakeSections();
    Mesh->SetMeshSectionVisible(0, false); // so that pixel 0 shows the background
    const FColor Before = DrawAndRead()[32 * Size + 48];
    // Move section 1 off to the side: its old place shows the background.
    Mesh->UpdateMeshSection_LinearColor(
        1, {FVector(100, 500, -100), FVector(100, 600, -100), FVector(100, 500, 100), FVector(100, 600, 100)}, {}, {},
        {}, {});
    const TArray<FColor> After = DrawAndRead();
    // Shows that section 1 really was drawn before the update; otherwise the next check would also
    // pass for a mesh that never appeared.
    EXPECT_NE(Before, After[0]);
    EXPECT_EQ(After[32 * Size + 48], After[0]);
}

TEST_F(WorldRendererTest, SectionIndicesBeyondSixteenBitsAreDrawn)
{
    // A quarter of a million vertices, all behind the camera but four, which make a square in the middle
    // of the view at indices that a cut to 16 bits would turn into vertices behind the camera.
    constexpr int32 Count = 250000;
    TArray<FVector> Vertices;
    Vertices.Init(FVector(-100, 0, 0), Count);
    // Cut to 16 bits, these become 0, 34464, 3392 and 53391. None of those is a corner, so the
    // square would collapse into one point behind the camera.
    const int32 Corners[4] = {65536, 100000, 200000, 249999};
    const FVector Square[4] = {FVector(100, -50, -50), FVector(100, 50, -50), FVector(100, -50, 50),
                               FVector(100, 50, 50)};
    for (int32 Corner = 0; Corner < 4; ++Corner)
    {
        Vertices[Corners[Corner]] = Square[Corner];
    }
    Mesh->CreateMeshSection_LinearColor(
        0, Vertices, {Corners[0], Corners[1], Corners[2], Corners[1], Corners[3], Corners[2]}, {}, {}, {}, {}, false);
    const TArray<FColor> Pixels = DrawAndRead();
    ASSERT_EQ(Pixels.Num(), Size * Size);
    EXPECT_NE(Pixels[32 * Size + 32], Pixels[0]) << "the square is drawn over the background";
}

TEST_F(WorldRendererTest, DebugLinesOfTheWorldAreDrawn)
{
    // The line runs across the view at mid-height, which falls between rows 31 and 32; its
    // thickness makes it cover row 32.
    DrawDebugLine(World, FVector(50, -100, 0), FVector(50, 100, 0), FColor(255, 32, 32, 255), false, -1.0f, 0, 10.0f);
    const TArray<FColor> Pixels = DrawAndRead();
    EXPECT_EQ(Pixels[32 * Size + 32], FColor(255, 32, 32, 255));
}

TEST_F(WorldRendererTest, CanvasTextUsesTheMediumFontMetricsAndDrawsOverTheScene)
{
    UEngine* Engine = NewObject<UEngine>();
    UFont* Font = Engine->GetMediumFont();
    // Lines as high as the font's size; a string's measured width follows its scale.
    EXPECT_FLOAT_EQ(Font->GetMaxCharHeight(), Font->Size);
    UCanvas* Canvas = NewObject<UCanvas>();
    float W1 = 0, H1 = 0, W2 = 0, H2 = 0;
    Canvas->TextSize(Font, TEXT("Heading  093\xC2\xB0\nSpeed"), W1, H1, 1.0f, 1.0f);
    Canvas->TextSize(Font, TEXT("Heading  093\xC2\xB0\nSpeed"), W2, H2, 1.5f, 1.5f);
    EXPECT_FLOAT_EQ(H1, 2 * Font->Size);
    EXPECT_NEAR(W2, 1.5f * W1, 0.01f);

    FMinimalViewInfo View;
    Renderer.DrawScene(*World, View);
    Renderer.BeginCanvas(*Canvas);
    EXPECT_EQ(Canvas->ClipX, Size);
    EXPECT_EQ(Canvas->ClipY, Size);
    Canvas->DrawTile(FVector2D(0, 0), FVector2D(Size, Size), FLinearColor(0, 0, 0, 1));
    FCanvasTextItem Text(FVector2D(4, 4), TEXT("WW"), Font, FLinearColor(1, 1, 1, 1));
    Text.EnableShadow(FLinearColor(0, 0, 0, 0.8f), FVector2D(2, 2));
    Canvas->DrawItem(Text);
    Renderer.EndCanvas(*Canvas);
    EXPECT_EQ(Canvas->GetDrawer(), nullptr);
    const FString Path = TemporaryPng();
    FString Error;
    ASSERT_TRUE(Renderer.CaptureScreenshot(Path, Error)) << *Error;
    int32 W = 0, H = 0;
    TArray<FColor> Pixels;
    ASSERT_TRUE(ReadPngFile(Path, W, H, Pixels));
    std::filesystem::remove(Path.ToStdString());
    int32 White = 0;
    for (const FColor& P : Pixels)
    {
        White += P == FColor(255, 255, 255, 255) ? 1 : 0;
    }
    EXPECT_GT(White, 10);
    EXPECT_EQ(Pixels[60 * Size + 60], FColor(0, 0, 0, 255));
}

// The scene and a canvas tile placed from the canvas's size (8 px in from its bottom-right corner), as
// the renderer presents them; the picture's size in OutWidth x OutHeight.
TArray<FColor> DrawSceneAndCorner(FWorldRenderer& Renderer, UWorld& World, const FString& Path, int32& OutWidth,
                                  int32& OutHeight)
{
    Renderer.DrawScene(World, FMinimalViewInfo());
    UCanvas* Canvas = NewObject<UCanvas>();
    Renderer.BeginCanvas(*Canvas);
    EXPECT_EQ(Canvas->ClipX, Renderer.GetWidth());
    EXPECT_EQ(Canvas->ClipY, Renderer.GetHeight());
    Canvas->DrawTile(FVector2D(Canvas->ClipX - 8, Canvas->ClipY - 8), FVector2D(4, 4), FLinearColor(1, 1, 0, 1));
    Renderer.EndCanvas(*Canvas);
    TArray<FColor> Pixels;
    FString Error;
    EXPECT_TRUE(Renderer.CaptureScreenshot(Path, Error)) << *Error;
    EXPECT_TRUE(ReadPngFile(Path, OutWidth, OutHeight, Pixels));
    std::filesystem::remove(Path.ToStdString());
    return Pixels;
}

// After a resize the viewport, the projection's aspect ratio, the canvas's size and the screenshot are
// all of the new size: the frame is the one a renderer made at that size draws, pixel for pixel.
TEST_F(WorldRendererTest, AResizedViewDrawsAsOneMadeAtItsSize)
{
    MakeSections();
    const FIntPoint Sizes[] = {{96, 48}, {40, 72}, {Size, Size}};
    for (const FIntPoint& To : Sizes)
    {
        FString Error;
        ASSERT_TRUE(Renderer.Resize(To.X, To.Y, Error)) << *Error;
        int32 W = 0, H = 0;
        const TArray<FColor> Resized = DrawSceneAndCorner(Renderer, *World, TemporaryPng(), W, H);
        ASSERT_EQ(W, To.X);
        ASSERT_EQ(H, To.Y);
        EXPECT_EQ(Resized[(H - 6) * W + (W - 6)], FColor(255, 255, 0, 255)) << "the corner tile at " << W << "x" << H;

        FWorldRenderer Fresh;
        ASSERT_TRUE(Fresh.Initialize(To.X, To.Y, Error)) << *Error;
        const TArray<FColor> Made = DrawSceneAndCorner(Fresh, *World, TemporaryPng(), W, H);
        ASSERT_EQ(Resized.Num(), Made.Num());
        int32 Different = 0;
        for (int32 Index = 0; Index < Made.Num(); ++Index)
        {
            Different += Resized[Index] == Made[Index] ? 0 : 1;
        }
        EXPECT_EQ(Different, 0) << "pixels unlike a fresh view's at " << To.X << "x" << To.Y;
    }
}

// A size that cannot be drawn is refused with the reason, and the view keeps drawing at the size it had.
TEST_F(WorldRendererTest, ASizeThatCannotBeDrawnLeavesTheViewAsItWas)
{
    MakeSections();
    const FIntPoint Refused[] = {{0, 48}, {48, -1}, {1 << 20, 48}};
    for (const FIntPoint& To : Refused)
    {
        FString Error;
        EXPECT_FALSE(Renderer.Resize(To.X, To.Y, Error)) << To.X << "x" << To.Y;
        EXPECT_TRUE(Error.Contains(*FString::Printf(TEXT("%dx%d"), To.X, To.Y))) << *Error;
        EXPECT_EQ(Renderer.GetWidth(), Size);
        EXPECT_EQ(Renderer.GetHeight(), Size);
        int32 W = 0, H = 0;
        const TArray<FColor> Pixels = DrawSceneAndCorner(Renderer, *World, TemporaryPng(), W, H);
        ASSERT_EQ(W, Size);
        ASSERT_EQ(H, Size);
        EXPECT_EQ(Pixels[(Size - 6) * Size + (Size - 6)], FColor(255, 255, 0, 255));
        EXPECT_GT(Pixels[32 * Size + 16].R, 40) << "the scene is still drawn";
    }
}
} // namespace

#include "Camera/PlayerCameraManager.h"
#include "Components/ProceduralMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/GameLoop.h"
#include "Engine/Screenshot.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Misc/ConfigFile.h"
#include "PngWriter.h"
#include "RenderFrameHooks.h"
#include "SailBoatPawn.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

namespace
{
constexpr int32 Width = 320;
constexpr int32 Height = 240;
constexpr double FrameSeconds = 1.0 / 30.0;

int32 ColourDistance(const FColor& A, const FColor& B)
{
    return std::abs(A.R - B.R) + std::abs(A.G - B.G) + std::abs(A.B - B.B);
}

// Pixels whose colours differ by more than this (summed over the channels) tell two things apart.
constexpr int32 Unlike = 40;

struct FPicture
{
    TArray<FColor> Pixels;
    FMinimalViewInfo View;

    const FColor& At(int32 X, int32 Y) const { return Pixels[Y * Width + X]; }

    // Where a world point (cm) lands in the picture, in pixels from the top left, by the view's
    // perspective (horizontal field of view).
    FVector2D Project(const FVector& Point) const
    {
        const FQuat Rotation = View.Rotation.Quaternion();
        const FVector Relative = Point - View.Location;
        const double ScaleX = 1.0 / std::tan(View.FOV * 0.5 * UE_PI / 180.0);
        const double ScaleY = ScaleX * Width / Height;
        const double Depth = Relative | Rotation.GetAxisX();
        const double X = (Relative | Rotation.GetAxisY()) * ScaleX / Depth;
        const double Y = (Relative | Rotation.GetAxisZ()) * ScaleY / Depth;
        return FVector2D((X + 1.0) * 0.5 * Width, (1.0 - Y) * 0.5 * Height);
    }
};

// The sea's and the sky's blue: blue over red by 15 or more. The hull, deck, spars and sail are dark,
// warm or neutral.
bool IsSeaBlue(const FColor& C)
{
    return C.B >= C.R + 15;
}

// The share of the rectangle [X0, X1) x [Y0, Y1) whose pixels lack the sea's blue.
double ShareNotSeaBlue(const FPicture& Picture, int32 X0, int32 Y0, int32 X1, int32 Y1)
{
    int32 Count = 0;
    for (int32 Y = Y0; Y < Y1; ++Y)
    {
        for (int32 X = X0; X < X1; ++X)
        {
            Count += !IsSeaBlue(Picture.At(X, Y));
        }
    }
    return static_cast<double>(Count) / ((X1 - X0) * (Y1 - Y0));
}

// A pixel where a part is drawn: its place, and how far along a segment the part should cover it
// lies (0 at the segment's start, 1 at its end) and how far off it.
struct FDrawnPixel
{
    int32 X = 0;
    int32 Y = 0;
    double Along = 0.0;
    double Off = 0.0;
};

// The pixels that change when a part is hidden, measured against the segment A to B.
TArray<FDrawnPixel> Footprint(const FPicture& Shown, const FPicture& Hidden, const FVector2D& A, const FVector2D& B)
{
    const FVector2D AB = B - A;
    const double Length2 = AB | AB;
    TArray<FDrawnPixel> Drawn;
    for (int32 Y = 0; Y < Height; ++Y)
    {
        for (int32 X = 0; X < Width; ++X)
        {
            if (ColourDistance(Shown.At(X, Y), Hidden.At(X, Y)) <= Unlike)
            {
                continue;
            }
            const FVector2D Centre(X + 0.5, Y + 0.5);
            const double Along = Length2 > 0.0 ? ((Centre - A) | AB) / Length2 : 0.0;
            const FVector2D Near = A + AB * FMath::Clamp(Along, 0.0, 1.0);
            Drawn.Add({X, Y, Along, std::hypot(Centre.X - Near.X, Centre.Y - Near.Y)});
        }
    }
    return Drawn;
}

// The game on a level of the boat alone on the sea, drawn offscreen at 320 x 240.
class BoatPicture : public testing::Test
{
protected:
    void SetUp() override
    {
        const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
        Dir = ProgramScratchDirectory() / (std::string("OrvaneBoatPicture-") + Info->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        FString Error;
        ASSERT_TRUE(Hooks.Initialize(ERenderMode::Offscreen, Width, Height, Error)) << *Error;
        const TArray<FString> Arguments = {TEXT(ORVANE_RENDER_TEST_DATA_DIR "/BoatOnTheSea.level"),
                                           TEXT("-Offscreen"),
                                           TEXT("-benchmark"),
                                           TEXT("-fps=30"),
                                           FString::Printf(TEXT("-ResX=%d"), Width),
                                           FString::Printf(TEXT("-ResY=%d"), Height)};
        ASSERT_TRUE(Loop.Start(FGameLoopOptions::FromCommandLine(Arguments, FConfigFile()), Error)) << *Error;
        Controller = Loop.GetWorld()->GetFirstPlayerController();
        ASSERT_NE(Controller, nullptr);
        Pawn = Controller->GetPawn<ASailBoatPawn>();
        ASSERT_NE(Pawn, nullptr);
    }
    void TearDown() override
    {
        Loop.Shutdown();
        if (HasFailure())
        {
            std::cout << "The pictures are kept in " << Dir.string() << "\n";
        }
        else
        {
            std::filesystem::remove_all(Dir);
        }
    }

    FPicture Read(const FString& Path, const FMinimalViewInfo& View)
    {
        FPicture Picture;
        Picture.View = View;
        int32 W = 0;
        int32 H = 0;
        EXPECT_TRUE(ReadPngFile(Path, W, H, Picture.Pixels)) << *Path;
        EXPECT_EQ(W, Width);
        EXPECT_EQ(H, Height);
        if (Picture.Pixels.Num() != Width * Height)
        {
            Picture.Pixels.Init(FColor(0, 0, 0, 255), Width * Height);
        }
        return Picture;
    }

    // A frame of the game with the picture of its scene (no HUD), as the player's camera saw it.
    FPicture Shoot(const char* Name)
    {
        const FString Path = FString((Dir / Name).string().c_str());
        FScreenshotRequest::RequestScreenshot(Path, false, false);
        EXPECT_TRUE(Loop.RunFrame(Hooks, FrameSeconds));
        return Read(Path, Controller->PlayerCameraManager->GetCameraCacheView());
    }

    // The same scene drawn again, the world standing still, with one part hidden.
    FPicture DrawWithout(USceneComponent* Part, const FPicture& Shown, const char* Name)
    {
        const bool bWasVisible = Part->GetVisibleFlag();
        Part->SetVisibility(false);
        Hooks.DrawScene(*Loop.GetWorld(), Shown.View);
        const FString Path = FString((Dir / Name).string().c_str());
        EXPECT_TRUE(Hooks.CaptureScreenshot(Path));
        Part->SetVisibility(bWasVisible);
        return Read(Path, Shown.View);
    }

    template <typename T> T* Part(const TCHAR* Name) const { return Cast<T>(Pawn->FindInnerObject(FName(Name))); }

    // A spar's bottom and top centres in the world (cm), projected; and how many pixels its radius
    // (cm) spans at the nearer of them.
    double ProjectSpar(const FPicture& Picture, const TCHAR* Name, FVector2D& OutBottom, FVector2D& OutTop,
                       double RadiusCm = 0.0) const
    {
        const UStaticMeshComponent* Spar = Part<UStaticMeshComponent>(Name);
        const FBox Box = Spar->GetStaticMesh()->GetBoundingBox();
        const FVector Centre = Box.GetCenter();
        const FTransform World = Spar->GetComponentTransform();
        const FVector Bottom = World.TransformPosition(FVector(Centre.X, Centre.Y, Box.Min.Z));
        const FVector Top = World.TransformPosition(FVector(Centre.X, Centre.Y, Box.Max.Z));
        OutBottom = Picture.Project(Bottom);
        OutTop = Picture.Project(Top);
        const FVector Across = Picture.View.Rotation.Quaternion().GetAxisY() * RadiusCm;
        return std::max((Picture.Project(Bottom + Across) - OutBottom).Size(),
                        (Picture.Project(Top + Across) - OutTop).Size());
    }

    // The corners of a procedural mesh's drawn vertices, projected.
    TArray<FVector2D> ProjectMesh(const FPicture& Picture, const UProceduralMeshComponent& Mesh) const
    {
        TArray<FVector2D> Points;
        const FTransform World = Mesh.GetComponentTransform();
        for (int32 Section = 0; Section < Mesh.GetNumSections(); ++Section)
        {
            for (const FProcMeshVertex& Vertex : Mesh.GetProcMeshSection(Section)->ProcVertexBuffer)
            {
                Points.Add(Picture.Project(World.TransformPosition(Vertex.Position)));
            }
        }
        return Points;
    }

    // A spar is drawn from one end to the other and nowhere else, as thick as its diameter (cm): what
    // it covers in the picture.
    TArray<FDrawnPixel> ExpectSparDrawnAlong(const FPicture& Shown, const TCHAR* Name, double DiameterCm,
                                             const char* HiddenName, int32 MinPixels)
    {
        FVector2D Bottom;
        FVector2D Top;
        const double RadiusPixels = ProjectSpar(Shown, Name, Bottom, Top, 0.5 * DiameterCm);
        const TArray<FDrawnPixel> Drawn =
            Footprint(Shown, DrawWithout(Part<USceneComponent>(Name), Shown, HiddenName), Bottom, Top);
        EXPECT_GE(Drawn.Num(), MinPixels) << Name;
        double First = 1.0;
        double Last = 0.0;
        for (const FDrawnPixel& Pixel : Drawn)
        {
            EXPECT_LT(Pixel.Off, RadiusPixels + 0.75) << Name << " at " << Pixel.X << ", " << Pixel.Y;
            First = std::min(First, Pixel.Along);
            Last = std::max(Last, Pixel.Along);
        }
        EXPECT_LT(First, 0.15) << Name;
        EXPECT_GT(Last, 0.85) << Name;
        return Drawn;
    }
    // The sail and the hull are drawn within the box of their projected vertices.
    void ExpectMeshDrawnWithin(const FPicture& Shown, UProceduralMeshComponent* Mesh, const char* HiddenName,
                               int32 MinPixels)
    {
        const TArray<FVector2D> Vertices = ProjectMesh(Shown, *Mesh);
        FVector2D Min(1e9, 1e9);
        FVector2D Max(-1e9, -1e9);
        for (const FVector2D& Vertex : Vertices)
        {
            Min = FVector2D(std::min(Min.X, Vertex.X), std::min(Min.Y, Vertex.Y));
            Max = FVector2D(std::max(Max.X, Vertex.X), std::max(Max.Y, Vertex.Y));
        }
        const TArray<FDrawnPixel> Drawn =
            Footprint(Shown, DrawWithout(Mesh, Shown, HiddenName), Vertices[0], Vertices[0]);
        EXPECT_GE(Drawn.Num(), MinPixels) << HiddenName;
        int32 Outside = 0;
        for (const FDrawnPixel& Pixel : Drawn)
        {
            Outside += Pixel.X + 0.5 < Min.X - 2.0 || Pixel.X + 0.5 > Max.X + 2.0 || Pixel.Y + 0.5 < Min.Y - 2.0 ||
                       Pixel.Y + 0.5 > Max.Y + 2.0;
        }
        EXPECT_EQ(Outside, 0) << HiddenName;
    }

    std::filesystem::path Dir;
    FRenderFrameHooks Hooks{nullptr};
    FGameLoop Loop;
    APlayerController* Controller = nullptr;
    ASailBoatPawn* Pawn = nullptr;
};

// From the player's camera at start, the boat stands in the middle of the picture, unlike the plain
// sea at its sides, with its hull, mast and sail each drawn where they are. Then, seen from above,
// the boom eased for 10 simulated seconds on a beam reach swings out over the water and is drawn
// there. (One game loop: the pictures come from one run.)
TEST_F(BoatPicture, BoatIsDrawnWhereItIsAndTheEasedBoomSwingsOut)
{
    const FPicture Start = Shoot("Start.png");
    const FVector2D Boat = Start.Project(Pawn->GetActorLocation());
    EXPECT_NEAR(Boat.X, Width / 2.0, 1.0) << "the camera looks at the boat";
    EXPECT_NEAR(Boat.Y, Height / 2.0, 1.0) << "the camera looks at the boat";

    const int32 Top = Height / 2 - 20;
    const int32 Bottom = Height / 2 + 20;
    EXPECT_LT(ShareNotSeaBlue(Start, 0, Top, 40, Bottom), 0.01) << "the left side shows plain sea";
    EXPECT_LT(ShareNotSeaBlue(Start, Width - 40, Top, Width, Bottom), 0.01) << "the right side shows plain sea";
    EXPECT_GT(ShareNotSeaBlue(Start, Width / 2 - 20, Top, Width / 2 + 20, Bottom), 0.15) << "the middle shows the boat";

    ExpectMeshDrawnWithin(Start, Pawn->GetHullMesh(), "StartWithoutHull.png", 150);
    ExpectMeshDrawnWithin(Start, Part<UProceduralMeshComponent>(TEXT("Mainsail")), "StartWithoutSail.png", 150);
    ExpectSparDrawnAlong(Start, TEXT("Mast"), 25.0, "StartWithoutMast.png", 3);

    Loop.ExecuteCommand(TEXT("sail.CameraOrbit 0 -80 15"));
    const FPicture Above = Shoot("Above.png");
    const double StartAngle = Pawn->ReadTelemetry().BoomAngleDeg;
    ExpectSparDrawnAlong(Above, TEXT("Boom"), 15.0, "AboveWithoutBoom.png", 20);
    FVector2D StartGooseneck;
    FVector2D StartEnd;
    ProjectSpar(Above, TEXT("Boom"), StartGooseneck, StartEnd);

    // The frames in between are not drawn: only the world's ten seconds matter.
    Pawn->Controls.Sheet = 1.0;
    IFrameHooks Undrawn;
    for (int32 Frame = 0; Frame < 298; ++Frame)
    {
        Loop.RunFrame(Undrawn, FrameSeconds);
    }
    const FPicture Eased = Shoot("Eased.png");
    EXPECT_NEAR(Pawn->ReadTelemetry().SimTime, 10.0, 0.05);
    const double EasedAngle = Pawn->ReadTelemetry().BoomAngleDeg;
    EXPECT_GT(std::fabs(EasedAngle) - std::fabs(StartAngle), 30.0) << StartAngle << " to " << EasedAngle << " degrees";
    const TArray<FDrawnPixel> EasedBoom = ExpectSparDrawnAlong(Eased, TEXT("Boom"), 15.0, "EasedWithoutBoom.png", 20);

    // The camera turns with the boat, so the gooseneck stays put in the picture while the boom end
    // moves out over the water: where its outer part is drawn now, the earlier picture showed sea.
    FVector2D EasedGooseneck;
    FVector2D EasedEnd;
    ProjectSpar(Eased, TEXT("Boom"), EasedGooseneck, EasedEnd);
    EXPECT_LT((EasedGooseneck - StartGooseneck).Size(), 10.0);
    EXPECT_GT((EasedEnd - StartEnd).Size(), 25.0);
    int32 Outer = 0;
    int32 SeaBefore = 0;
    for (const FDrawnPixel& Pixel : EasedBoom)
    {
        if (Pixel.Along > 0.75)
        {
            ++Outer;
            SeaBefore += IsSeaBlue(Above.At(Pixel.X, Pixel.Y));
        }
    }
    EXPECT_GE(Outer, 5);
    EXPECT_GE(SeaBefore, Outer * 0.8);
}
} // namespace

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

// The mean colour of the rectangle [X0, X1) x [Y0, Y1).
FColor MeanColour(const FPicture& Picture, int32 X0, int32 Y0, int32 X1, int32 Y1)
{
    int64 Sum[3] = {};
    for (int32 Y = Y0; Y < Y1; ++Y)
    {
        for (int32 X = X0; X < X1; ++X)
        {
            const FColor& C = Picture.At(X, Y);
            Sum[0] += C.R;
            Sum[1] += C.G;
            Sum[2] += C.B;
        }
    }
    const int64 N = static_cast<int64>(X1 - X0) * (Y1 - Y0);
    return FColor(static_cast<uint8>(Sum[0] / N), static_cast<uint8>(Sum[1] / N), static_cast<uint8>(Sum[2] / N), 255);
}

// The share of the rectangle's pixels unlike a colour.
double ShareUnlike(const FPicture& Picture, const FColor& Colour, int32 X0, int32 Y0, int32 X1, int32 Y1)
{
    int32 Count = 0;
    for (int32 Y = Y0; Y < Y1; ++Y)
    {
        for (int32 X = X0; X < X1; ++X)
        {
            Count += ColourDistance(Picture.At(X, Y), Colour) > Unlike;
        }
    }
    return static_cast<double>(Count) / ((X1 - X0) * (Y1 - Y0));
}

double DistanceToSegment(const FVector2D& P, const FVector2D& A, const FVector2D& B)
{
    const FVector2D AB = B - A;
    const double Length2 = AB.X * AB.X + AB.Y * AB.Y;
    const double T = Length2 > 0.0 ? FMath::Clamp(((P.X - A.X) * AB.X + (P.Y - A.Y) * AB.Y) / Length2, 0.0, 1.0) : 0.0;
    const FVector2D Near = A + AB * T;
    return std::hypot(P.X - Near.X, P.Y - Near.Y);
}

// Where a part is drawn: the pixels that change when it is hidden, and how far the farthest of them
// lies from a segment (or the box of points) it is expected to cover.
struct FFootprint
{
    int32 Pixels = 0;
    double FarthestFromSegment = 0.0;
    int32 OutsideBox = 0;
};

FFootprint Footprint(const FPicture& Shown, const FPicture& Hidden, const FVector2D& A, const FVector2D& B,
                     const TArray<FVector2D>& BoxPoints)
{
    double MinX = 1e9, MinY = 1e9, MaxX = -1e9, MaxY = -1e9;
    for (const FVector2D& P : BoxPoints)
    {
        MinX = std::min(MinX, P.X);
        MinY = std::min(MinY, P.Y);
        MaxX = std::max(MaxX, P.X);
        MaxY = std::max(MaxY, P.Y);
    }
    FFootprint Result;
    for (int32 Y = 0; Y < Height; ++Y)
    {
        for (int32 X = 0; X < Width; ++X)
        {
            if (ColourDistance(Shown.At(X, Y), Hidden.At(X, Y)) <= Unlike)
            {
                continue;
            }
            const FVector2D Centre(X + 0.5, Y + 0.5);
            ++Result.Pixels;
            Result.FarthestFromSegment = std::max(Result.FarthestFromSegment, DistanceToSegment(Centre, A, B));
            Result.OutsideBox += Centre.X < MinX - 2.0 || Centre.X > MaxX + 2.0 || Centre.Y < MinY - 2.0 || Centre.Y > MaxY + 2.0;
        }
    }
    return Result;
}

// The game on a level of the boat alone on the sea, drawn offscreen at 320 x 240.
class BoatPicture : public testing::Test
{
protected:
    void SetUp() override
    {
        const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
        Dir = std::filesystem::temp_directory_path() / (std::string("OrvaneBoatPicture-") + Info->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        FString Error;
        ASSERT_TRUE(Hooks.Initialize(ERenderMode::Offscreen, Width, Height, Error)) << *Error;
        const FString CommandLine =
            FString::Printf(TEXT("%s -Offscreen -benchmark -fps=30 -ResX=%d -ResY=%d"),
                            TEXT(ORVANE_RENDER_TEST_DATA_DIR "/BoatOnTheSea.level"), Width, Height);
        ASSERT_TRUE(Loop.Start(FGameLoopOptions::FromCommandLine(*CommandLine, FConfigFile()), Error)) << *Error;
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

    template <typename T>
    T* Part(const TCHAR* Name) const
    {
        return Cast<T>(Pawn->FindInnerObject(FName(Name)));
    }

    // A spar's bottom and top centres in the world (cm), projected.
    void ProjectSpar(const FPicture& Picture, const TCHAR* Name, FVector2D& OutBottom, FVector2D& OutTop) const
    {
        const UStaticMeshComponent* Spar = Part<UStaticMeshComponent>(Name);
        const FBox Box = Spar->GetStaticMesh()->GetBoundingBox();
        const FVector Centre = Box.GetCenter();
        const FTransform World = Spar->GetComponentTransform();
        OutBottom = Picture.Project(World.TransformPosition(FVector(Centre.X, Centre.Y, Box.Min.Z)));
        OutTop = Picture.Project(World.TransformPosition(FVector(Centre.X, Centre.Y, Box.Max.Z)));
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

    // A spar is drawn along its two ends, as thick as it is; the sail and the hull within the
    // outlines of their vertices.
    void ExpectSparDrawnAlong(const FPicture& Shown, const TCHAR* Name, const char* HiddenName, int32 MinPixels)
    {
        FVector2D Bottom;
        FVector2D Top;
        ProjectSpar(Shown, Name, Bottom, Top);
        const FFootprint Drawn = Footprint(Shown, DrawWithout(Part<USceneComponent>(Name), Shown, HiddenName), Bottom,
                                           Top, {Bottom, Top});
        EXPECT_GE(Drawn.Pixels, MinPixels) << Name;
        EXPECT_LT(Drawn.FarthestFromSegment, 3.5) << Name;
    }
    void ExpectMeshDrawnWithin(const FPicture& Shown, UProceduralMeshComponent* Mesh, const char* HiddenName,
                               int32 MinPixels)
    {
        const TArray<FVector2D> Outline = ProjectMesh(Shown, *Mesh);
        const FFootprint Drawn = Footprint(Shown, DrawWithout(Mesh, Shown, HiddenName), Outline[0], Outline[0], Outline);
        EXPECT_GE(Drawn.Pixels, MinPixels) << HiddenName;
        EXPECT_EQ(Drawn.OutsideBox, 0) << HiddenName;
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
    const FColor Sea = MeanColour(Start, 0, Top, 40, Bottom);
    EXPECT_LT(ShareUnlike(Start, Sea, 0, Top, 40, Bottom), 0.02) << "the left side shows plain sea";
    EXPECT_LT(ShareUnlike(Start, Sea, Width - 40, Top, Width, Bottom), 0.02) << "the right side shows plain sea";
    EXPECT_GT(ShareUnlike(Start, Sea, Width / 2 - 20, Top, Width / 2 + 20, Bottom), 0.3) << "the middle shows the boat";

    ExpectMeshDrawnWithin(Start, Pawn->GetHullMesh(), "StartWithoutHull.png", 150);
    ExpectMeshDrawnWithin(Start, Part<UProceduralMeshComponent>(TEXT("Mainsail")), "StartWithoutSail.png", 150);
    ExpectSparDrawnAlong(Start, TEXT("Mast"), "StartWithoutMast.png", 3);

    Loop.ExecuteCommand(TEXT("sail.CameraOrbit 0 -80 15"));
    const FPicture Above = Shoot("Above.png");
    const double StartAngle = Pawn->ReadTelemetry().BoomAngleDeg;
    ExpectSparDrawnAlong(Above, TEXT("Boom"), "AboveWithoutBoom.png", 20);
    FVector2D StartGooseneck;
    FVector2D StartEnd;
    ProjectSpar(Above, TEXT("Boom"), StartGooseneck, StartEnd);

    Pawn->Controls.Sheet = 1.0;
    for (int32 Frame = 0; Frame < 298; ++Frame)
    {
        Loop.RunFrame(Hooks, FrameSeconds);
    }
    const FPicture Eased = Shoot("Eased.png");
    EXPECT_NEAR(Pawn->ReadTelemetry().SimTime, 10.0, 0.05);
    const double EasedAngle = Pawn->ReadTelemetry().BoomAngleDeg;
    EXPECT_GT(std::fabs(EasedAngle) - std::fabs(StartAngle), 30.0) << StartAngle << " to " << EasedAngle << " degrees";
    ExpectSparDrawnAlong(Eased, TEXT("Boom"), "EasedWithoutBoom.png", 20);

    // The camera turns with the boat, so the gooseneck stays put in the picture while the boom end
    // moves out; where it is now, the earlier picture showed something else.
    FVector2D EasedGooseneck;
    FVector2D EasedEnd;
    ProjectSpar(Eased, TEXT("Boom"), EasedGooseneck, EasedEnd);
    EXPECT_LT((EasedGooseneck - StartGooseneck).Size(), 10.0);
    EXPECT_GT((EasedEnd - StartEnd).Size(), 25.0);
    int32 Changed = 0;
    for (int32 Step = 0; Step <= 10; ++Step)
    {
        const FVector2D P = EasedGooseneck + (EasedEnd - EasedGooseneck) * (0.6 + 0.04 * Step);
        const int32 X = FMath::Clamp(static_cast<int32>(P.X), 0, Width - 1);
        const int32 Y = FMath::Clamp(static_cast<int32>(P.Y), 0, Height - 1);
        Changed += ColourDistance(Above.At(X, Y), Eased.At(X, Y)) > Unlike;
    }
    EXPECT_GE(Changed, 9);
}
} // namespace

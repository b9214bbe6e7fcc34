/*
 * Draws one shape at a time through the world renderer into a small hidden window and checks by
 * pixel colour whether its surface shows. Each parameterised case gives a shape, a camera and the
 * expected outcome. The fixture opens the window before it initializes the renderer, then makes a
 * world with one actor that takes the shape as its root component. The frame goes out as a PNG
 * screenshot and is read back, so the check covers the capture path as well as the drawing.
 */
#include "WorldRenderer.h"

#include "OffscreenWindow.h"
#include "PngWriter.h"

#include "Camera/CameraTypes.h"
#include "Components/ProceduralMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "TestScratchDirectory.h"
#include "UObject/AssetLoading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace
{
constexpr int32 Size = 64;

enum class EShape
{
    Cylinder,
    Cone,
    // A 200 cm square in the plane x = 300 whose front faces -x, as a procedural section.
    Square
};

struct FFrontFaceCase
{
    const char* What;
    EShape Shape;
    FVector CameraLocation;
    FRotator CameraRotation;
    // True when the middle pixel must differ from the background, false when culling must leave it
    // equal.
    bool bDrawn;
};

// GoogleTest finds this overload by argument lookup and prints the case's words instead of the raw
// bytes of the struct.
void PrintTo(const FFrontFaceCase& Case, std::ostream* Out)
{
    *Out << Case.What;
}

// The generated basic shapes and a procedural section drawn through the world renderer: from outside
// the surfaces are drawn; from inside (or behind) only back faces are in view, and those are culled.
class FrontFaceRenderTest : public ::testing::TestWithParam<FFrontFaceCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenOffscreenWindow(Window, Size));
        FString Error;
        ASSERT_TRUE(Renderer.Initialize(Size, Size, Error)) << *Error;
        World = UWorld::CreateWorld(EWorldType::Game);
        Actor = World->SpawnActor<AActor>();
    }

    void TearDown() override
    {
        // TearDown also runs after a fatal failure in SetUp, when the world may not have been
        // created yet.
        if (World)
        {
            World->CleanupWorld();
        }
    }

    void AddShape(EShape Shape)
    {
        if (Shape == EShape::Square)
        {
            UProceduralMeshComponent* Mesh = NewObject<UProceduralMeshComponent>(Actor, TEXT("Square"));
            Actor->SetRootComponent(Mesh);
            // With A, B, C the first triangle, (C - A) x (B - A) is (0, 0, 200) x (0, 200, 0),
            // which points to -x; the second triangle gives the same direction.
            Mesh->CreateMeshSection_LinearColor(
                0, {FVector(300, -100, -100), FVector(300, 100, -100), FVector(300, -100, 100), FVector(300, 100, 100)},
                {0, 1, 2, 1, 3, 2}, {}, {}, {}, {}, false);
            Mesh->RegisterComponent();
            return;
        }
        UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(Actor, TEXT("Shape"));
        Actor->SetRootComponent(Mesh);
        const TCHAR* Path = Shape == EShape::Cylinder ? TEXT("/Engine/BasicShapes/Cylinder.Cylinder")
                                                      : TEXT("/Engine/BasicShapes/Cone.Cone");
        UStaticMesh* Asset = LoadObject<UStaticMesh>(nullptr, Path);
        ASSERT_NE(Asset, nullptr) << Path;
        Mesh->SetStaticMesh(Asset);
        Mesh->RegisterComponent();
    }

    // Returns the frame as pixels by way of a PNG file that is removed again. The checks are
    // EXPECT because ASSERT needs a void function; the caller must check the pixel count before
    // indexing.
    TArray<FColor> DrawAndRead(const FMinimalViewInfo& View)
    {
        Renderer.DrawScene(*World, View);
        // One file per test: CTest runs the cases in parallel processes.
        std::string Name =
            std::string("OrvaneFrontFace-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
        // The name of a parameterised test holds a slash between test and case, which would
        // otherwise be taken as a directory.
        std::replace(Name.begin(), Name.end(), '/', '-');
        const FString Path = FString((ProgramScratchDirectory() / Name).string().c_str());
        FString Error;
        EXPECT_TRUE(Renderer.CaptureScreenshot(Path, Error)) << *Error;
        TArray<FColor> Pixels;
        int32 W = 0, H = 0;
        EXPECT_TRUE(ReadPngFile(Path, W, H, Pixels));
        std::filesystem::remove(Path.ToStdString());
        return Pixels;
    }

    // Members are destroyed in reverse order, so the renderer goes while its window still exists.
    FGameWindow Window;
    FWorldRenderer Renderer;
    UWorld* World = nullptr;
    AActor* Actor = nullptr;
};

TEST_P(FrontFaceRenderTest, OutsideIsDrawnInsideIsCulled)
{
    const FFrontFaceCase& Case = GetParam();
    AddShape(Case.Shape);
    FMinimalViewInfo View;
    View.Location = Case.CameraLocation;
    View.Rotation = Case.CameraRotation;
    const TArray<FColor> Pixels = DrawAndRead(View);
    // Stops here if the capture failed, since the indices below reach 32 * 64 + 32 = 2080.
    ASSERT_EQ(Pixels.Num(), Size * Size);
    // The shape covers the middle of the view and never the corner, which keeps the background.
    const FColor Middle = Pixels[(Size / 2) * Size + Size / 2];
    const FColor Background = Pixels[0];
    EXPECT_EQ(Middle != Background, Case.bDrawn)
        << Case.What << ": middle (" << int(Middle.R) << ", " << int(Middle.G) << ", " << int(Middle.B)
        << "), background (" << int(Background.R) << ", " << int(Background.G) << ", " << int(Background.B) << ")";
}

// Each shape has cases that must be drawn, so an unchanged middle in its other cases points to
// culling and not to a shape that never reached the frame.
const FFrontFaceCase Cases[] = {
    {"cylinder side from outside", EShape::Cylinder, FVector(-300, 0, 0), FRotator(0, 0, 0), true},
    {"cylinder side from outside at the other side", EShape::Cylinder, FVector(0, 300, 0), FRotator(0, -90, 0), true},
    {"cylinder top from above", EShape::Cylinder, FVector(0, 0, 300), FRotator(-90, 0, 0), true},
    {"cylinder bottom from below", EShape::Cylinder, FVector(0, 0, -300), FRotator(90, 0, 0), true},
    {"cylinder from inside", EShape::Cylinder, FVector(0, 0, 0), FRotator(0, 30, 0), false},
    {"cylinder from inside looking up", EShape::Cylinder, FVector(0, 0, 0), FRotator(90, 0, 0), false},
    {"cone side from outside", EShape::Cone, FVector(-300, 0, 0), FRotator(0, 0, 0), true},
    {"cone base from below", EShape::Cone, FVector(0, 0, -300), FRotator(90, 0, 0), true},
    {"cone from inside", EShape::Cone, FVector(0, 0, -20), FRotator(0, 0, 0), false},
    {"procedural section from its front", EShape::Square, FVector(0, 0, 0), FRotator(0, 0, 0), true},
    {"procedural section from behind", EShape::Square, FVector(600, 0, 0), FRotator(0, 180, 0), false},
};
// Test names from the case's words ("cylinder side from outside" -> cylinder_side_from_outside).
std::string CaseName(const ::testing::TestParamInfo<FFrontFaceCase>& Info)
{
    std::string Name = Info.param.What;
    for (char& Character : Name)
    {
        // GoogleTest accepts only letters, digits and underscores here, and names must stay unique
        // after the replacement. The cast keeps negative char values away from isalnum, where they
        // are undefined.
        Character = std::isalnum(static_cast<unsigned char>(Character)) ? Character : '_';
    }
    return Name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, FrontFaceRenderTest, ::testing::ValuesIn(Cases), CaseName);
} // namespace

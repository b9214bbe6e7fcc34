/*
 * Builds the island actor in two stages. The constructor creates the ground component and two
 * beacon parts attached to it; begin-play then fills the ground mesh from a sea and stands the
 * beacon on the summit. The sea is only read during the build, so a temporary one serves as well
 * as the shared one.
 */
#include "SailIsland.h"

#include "Components/ProceduralMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "SailGameState.h"
#include "SailMarks.h"
#include "SailRigDraw.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
// The beacon on the summit, engine cm: a tower 10 m high and 4 m across under a cone 4 m high and 5 m
// across.
constexpr double TowerHeight = 1000.0;
constexpr double TowerDiameter = 400.0;
constexpr double TopHeight = 400.0;
constexpr double TopDiameter = 500.0;
} // namespace

ASailIsland::ASailIsland(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    // Static finders look the engine shapes up once, on the first construction; they may only be
    // used inside a constructor.
    static ConstructorHelpers::FObjectFinder<UStaticMesh> Cylinder(TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
    static ConstructorHelpers::FObjectFinder<UStaticMesh> Cone(TEXT("/Engine/BasicShapes/Cone.Cone"));
    Ground = CreateDefaultSubobject<UProceduralMeshComponent>(TEXT("Ground"));
    // The ground must exist as the root before the beacon parts are attached to it.
    SetRootComponent(Ground);
    Ground->SetMobility(EComponentMobility::Movable);
    Ground->SetCollisionProfileName(TEXT("NoCollision"));
    BeaconTower = MakeIslandPart(*this, Ground, TEXT("BeaconTower"), Cylinder.Object);
    BeaconTop = MakeIslandPart(*this, Ground, TEXT("BeaconTop"), Cone.Object);
}

void ASailIsland::BeginPlay()
{
    if (ASailGameState* GameState = GetSailGameState(this))
    {
        BuildIsland(GameState->GetSea());
    }
    else
    {
        // The temporary sea has to live until BuildIsland returns, and is released here because
        // nothing built from it refers back to it.
        FSeaHandle Sea;
        CreateDefaultSea(Sea);
        BuildIsland(Sea);
        DestroySea(Sea);
    }
    Super::BeginPlay();
}

void ASailIsland::BuildIsland(const FSeaHandle& Sea)
{
    const FSailIslandMesh Mesh = BuildIslandMesh(Sea, IslandMeshStep);
    // Section 0 is replaced if the island is built again. Texture coordinates and tangents are
    // left empty, and the last argument turns collision off.
    Ground->CreateMeshSection_LinearColor(0, Mesh.Vertices, Mesh.Triangles, Mesh.Normals, TArray<FVector2D>(),
                                          Mesh.VertexColors, TArray<FProcMeshTangent>(), false);
    if (IslandMaterial)
    {
        Ground->SetMaterial(0, IslandMaterial);
    }

    const FIslandDesc Island = GetIslandDesc(Sea);
    // Core metres to engine centimetres with y mirrored: a centre of (200, 50) with a peak of 6 m
    // gives (20000, -5000, 600), the tower's top at z 1600 and the cone's tip at z 2000.
    const FVector Base(100.0 * Island.CentreX, -100.0 * Island.CentreY, 100.0 * Island.PeakHeight);
    const FVector TowerTop = Base + FVector(0.0, 0.0, TowerHeight);
    PlaceCylinderBetween(BeaconTower, Base, TowerTop, TowerDiameter);
    PlaceCylinderBetween(BeaconTop, TowerTop, TowerTop + FVector(0.0, 0.0, TopHeight), TopDiameter);
    if (StoneMaterial)
    {
        BeaconTower->SetMaterial(0, StoneMaterial);
        BeaconTop->SetMaterial(0, StoneMaterial);
    }
}

UStaticMeshComponent* MakeIslandPart(AActor& Owner, USceneComponent* Parent, const TCHAR* Name, UStaticMesh* Mesh)
{
    UStaticMeshComponent* Part = Owner.CreateDefaultSubobject<UStaticMeshComponent>(Name);
    Part->SetupAttachment(Parent);
    // The part is placed only at begin-play, and a static component could not be moved then.
    Part->SetMobility(EComponentMobility::Movable);
    Part->SetStaticMesh(Mesh);
    Part->SetCollisionProfileName(TEXT("NoCollision"));
    return Part;
}

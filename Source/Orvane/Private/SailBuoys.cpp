#include "SailBuoys.h"

#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "SailGameState.h"
#include "SailMarks.h"
#include "SailRigDraw.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
// A buoy, engine cm about its water line: a body 0.8 m across from 0.4 m below to 1.2 m above, under a
// cone 0.6 m high.
constexpr double BodyBottom = -40.0;
constexpr double BodyTop = 120.0;
constexpr double TopApex = 180.0;
constexpr double BuoyDiameter = 80.0;
} // namespace

ASailBuoys::ASailBuoys(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    // Asset finders may run only inside a constructor; being static, each looks up its mesh once,
    // not once per instance.
    static ConstructorHelpers::FObjectFinder<UStaticMesh> Cylinder(TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
    static ConstructorHelpers::FObjectFinder<UStaticMesh> Cone(TEXT("/Engine/BasicShapes/Cone.Cone"));
    PrimaryActorTick.bCanEverTick = true;
    Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
    SetRootComponent(Root);
    Root->SetMobility(EComponentMobility::Movable);
    CylinderMesh = Cylinder.Object;
    ConeMesh = Cone.Object;
}

void ASailBuoys::BeginPlay()
{
    FIslandDesc Island;
    if (ASailGameState* GameState = GetSailGameState(this))
    {
        Island = GetIslandDesc(GameState->GetSea());
        // Makes the game state tick before this actor within a frame, so the buoys follow what it
        // holds after its own tick.
        AddTickPrerequisiteActor(GameState);
        bFollowsGameState = true;
    }
    else
    {
        FSeaHandle Sea;
        CreateDefaultSea(Sea);
        Island = GetIslandDesc(Sea);
        DestroySea(Sea);
    }

    BuoyPositions = ComputeBuoyPositions(Island);
    Parts.Empty(BuoyPositions.Num() * 2);
    PartBaseLocations.Empty(BuoyPositions.Num() * 2);
    for (int32 I = 0; I < BuoyPositions.Num(); ++I)
    {
        // Metres to centimetres with y mirrored: (3, 2) m becomes (300, -200) cm.
        const FVector P(100.0 * BuoyPositions[I].X, -100.0 * BuoyPositions[I].Y, 0.0);
        AddBuoyPart(FString::Printf(TEXT("Buoy%02dBody"), I), CylinderMesh, P + FVector(0.0, 0.0, BodyBottom),
                    P + FVector(0.0, 0.0, BodyTop), BuoyDiameter);
        AddBuoyPart(FString::Printf(TEXT("Buoy%02dTop"), I), ConeMesh, P + FVector(0.0, 0.0, BodyTop),
                    P + FVector(0.0, 0.0, TopApex), BuoyDiameter);
    }
    Super::BeginPlay();
}

void ASailBuoys::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    ASailGameState* GameState = GetSailGameState(this);
    if (!GameState)
    {
        return;
    }
    // A game state that turns up only after begin-play is hooked up here, once.
    if (!bFollowsGameState)
    {
        AddTickPrerequisiteActor(GameState);
        bFollowsGameState = true;
    }
    if (Parts.Num() != 2 * BuoyPositions.Num() || PartBaseLocations.Num() != Parts.Num())
    {
        return;
    }
    const double Time = GameState->GetClock().DisplayTime();
    for (int32 I = 0; I < BuoyPositions.Num(); ++I)
    {
        const double Height = SampleSeaElevation(GameState->GetSea(), BuoyPositions[I].X, BuoyPositions[I].Y, Time);
        for (int32 Part = 2 * I; Part < 2 * I + 2; ++Part)
        {
            // The height is added to the built location, not the current one, so heights do not
            // pile up from frame to frame: 0.5 m puts a part 50 cm above where it was built.
            Parts[Part]->SetRelativeLocation(PartBaseLocations[Part] + FVector(0.0, 0.0, 100.0 * Height));
        }
    }
}

void ASailBuoys::AddBuoyPart(const FString& Name, UStaticMesh* Mesh, const FVector& From, const FVector& To,
                             double Diameter)
{
    UStaticMeshComponent* Part = NewObject<UStaticMeshComponent>(this, FName(Name));
    Part->SetMobility(EComponentMobility::Movable);
    Part->SetCollisionProfileName(TEXT("NoCollision"));
    Part->SetStaticMesh(Mesh);
    if (BuoyMaterial)
    {
        Part->SetMaterial(0, BuoyMaterial);
    }
    Part->SetupAttachment(Root);
    PlaceCylinderBetween(Part, From, To, Diameter);
    Part->RegisterComponent();
    Parts.Add(Part);
    // Read after placement, because this is the rest location every tick starts from.
    PartBaseLocations.Add(Part->GetRelativeLocation());
}

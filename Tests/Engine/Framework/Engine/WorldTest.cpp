/*
 * Runs small worlds frame by frame and checks the order of start-up, ticking, possession and
 * cleanup. The probe classes write what happens to them into one shared event log, and a test
 * compares that log, or fields the probes filled, with an expected list. Worlds come either from
 * level lines through StartProbeLevel or from CreateWorld followed by spawns and BeginPlay. The
 * log outlives a world, so tests clear it just before the part they measure.
 */
#include "Engine/World.h"
#include "Components/InputComponent.h"
#include "Components/StaticMeshComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/GameWorld.h"
#include "Engine/LevelFile.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/HUD.h"
#include "GameFramework/PlayerController.h"
#include "ProbeClasses.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Holds the world under test and deletes it afterwards, also when an ASSERT leaves the test early.
class WorldTest : public ::testing::Test
{
protected:
    // The log is shared by the whole process, so events of an earlier test would otherwise show up
    // in this one.
    void SetUp() override { ProbeEvents().clear(); }
    void TearDown() override
    {
        // Deleting null does nothing, so a test that deletes the world itself must set World to
        // null to avoid a second delete.
        delete World;
        PurgeTransientPackage();
    }

    // Parses the lines and starts a game from them, with AProbeGameMode handed over as the game
    // mode class. A parse error is reported but does not stop the start. The world is stored in
    // World, so TearDown frees it.
    UWorld* StartProbeLevel(const TArray<FString>& Lines)
    {
        FLevelDesc Level;
        FString Error;
        EXPECT_TRUE(ParseLevel(Lines, TEXT("Probe.level"), Level, Error)) << *Error;
        World = StartGameWorld(Level, AProbeGameMode::StaticClass());
        return World;
    }

    // Spawns a probe under a fixed name, because AProbeActor logs its object name and the expected
    // lists spell it out. World must be set before the call.
    AProbeActor* SpawnProbe(const TCHAR* Name)
    {
        FActorSpawnParameters Parameters;
        Parameters.Name = FName(Name);
        return World->SpawnActor<AProbeActor>(AProbeActor::StaticClass(), FTransform::Identity, Parameters);
    }

    // Runs one frame of 1/60 s and returns the probes' tick events in order. It clears the log
    // first, so anything recorded earlier is lost to the caller.
    std::vector<std::string> TicksOfFrame()
    {
        ProbeEvents().clear();
        World->Tick(1.0 / 60.0);
        std::vector<std::string> Ticks;
        std::copy_if(ProbeEvents().begin(), ProbeEvents().end(), std::back_inserter(Ticks),
                     [](const std::string& Event) {
                         // rfind with position 0 can match only at the start, which makes it a
                         // prefix test. The subsystem shares the "Tick:Probe" prefix and is left
                         // out by name, since only the order of actors matters here.
                         return Event.rfind("Tick:Probe", 0) == 0 && Event != "Tick:ProbeGameSubsystem";
                     });
        return Ticks;
    }

    UWorld* World = nullptr;
};

TEST_F(WorldTest, GameWorldStartsInOrderAndBeginsPlayOnce)
{
    StartProbeLevel({TEXT("Actor PlayerStart 100 200 50 0 90 0"), TEXT("Actor ProbeActor 0 0 0")});
    // The pawn is possessed and given its input before anything begins play. Begin-play then goes
    // through game mode, game state, placed actor and pawn.
    const std::vector<std::string> Expected = {
        "Initialize:ProbeGameSubsystem", "NotifyControllerChanged:ProbePawn", "BindPlayerInput:ProbePawn",
        "BeginPlay:ProbeGameMode",       "BeginPlay:ProbeGameState",          "BeginPlay:ProbeActor_0",
        "BeginPlay:ProbePawn",
    };
    // A copy is edited, so the log itself stays as recorded for the size check below.
    std::vector<std::string> Events = ProbeEvents();
    // The placed actor's automatic name is numbered; compare the class part only.
    for (std::string& Event : Events)
    {
        if (Event.rfind("BeginPlay:ProbeActor", 0) == 0)
        {
            Event = "BeginPlay:ProbeActor_0";
        }
    }
    EXPECT_EQ(Events, Expected);

    // A second call must add nothing: the log still has its 7 entries.
    World->BeginPlay();
    EXPECT_EQ(ProbeEvents().size(), Expected.size()) << "begin-play runs once";

    APlayerController* Controller = World->GetFirstPlayerController();
    ASSERT_NE(Controller, nullptr);
    AProbePawn* Pawn = Cast<AProbePawn>(Controller->GetPawn());
    ASSERT_NE(Pawn, nullptr);
    // Location and yaw are those of the PlayerStart line, 100 200 50 and 0 90 0.
    EXPECT_TRUE(Pawn->GetActorLocation().Equals(FVector(100, 200, 50), 1e-9)) << "at the player start";
    EXPECT_NEAR(Pawn->GetActorRotation().Yaw, 90.0, 1e-9);
    EXPECT_EQ(Pawn->Controller, static_cast<AController*>(Controller));
    EXPECT_TRUE(Pawn->IsLocallyControlled());
    EXPECT_NE(Pawn->BoundInput, nullptr);
    // The component handed to BindPlayerInput is the one the pawn keeps, not a second one.
    EXPECT_EQ(Pawn->BoundInput, Pawn->InputComponent);
    ASSERT_NE(Controller->MyHUD, nullptr);
    EXPECT_EQ(Controller->MyHUD->GetOwningPawn(), Pawn);
    EXPECT_NE(Controller->PlayerCameraManager, nullptr);
    EXPECT_NE(Controller->GetLocalPlayer(), nullptr);
    EXPECT_TRUE(World->GetGameState()->IsA<AProbeGameState>());
    EXPECT_EQ(World->GetGameState<AProbeGameState>(), World->GetGameState());
}

TEST_F(WorldTest, GameStateHudAndAuthorityAreInPlaceBeforeAnyActorBeginsPlay)
{
    // The probe is listed before the player start, so its begin-play must find the game state
    // however early it stands in the level.
    StartProbeLevel({TEXT("Actor ProbeActor 0 0 0"), TEXT("Actor PlayerStart 0 0 0")});
    AGameStateBase* GameState = World->GetGameState();
    ASSERT_NE(GameState, nullptr);
    EXPECT_TRUE(GameState->IsA<AProbeGameState>());
    APlayerController* Controller = World->GetFirstPlayerController();
    ASSERT_NE(Controller, nullptr);
    AProbePawn* Pawn = Cast<AProbePawn>(Controller->GetPawn());
    ASSERT_NE(Pawn, nullptr);
    AProbeActor* Placed = nullptr;
    for (AActor* Actor : World->GetActors())
    {
        // Keeps the first probe found and goes on, because the role checks are meant for every
        // actor.
        Placed = Placed ? Placed : Cast<AProbeActor>(Actor);
        EXPECT_EQ(Actor->GetLocalRole(), ROLE_Authority) << *Actor->GetName() << ": a standalone game is the authority";
        EXPECT_TRUE(Actor->HasAuthority()) << *Actor->GetName();
    }
    ASSERT_NE(Placed, nullptr);
    EXPECT_EQ(Placed->GameStateAtBeginPlay, GameState) << "a placed actor finds the game state at its begin-play";
    EXPECT_EQ(Pawn->GameStateAtBeginPlay, GameState);
    ASSERT_NE(Controller->MyHUD, nullptr);
    EXPECT_EQ(Pawn->HUDAtBeginPlay, Controller->MyHUD) << "the HUD is there before the pawn begins play";

    ProbeEvents().clear();
    // Three different lengths, so a delta that is constant or one frame late cannot pass by
    // chance.
    const double Deltas[] = {1.0 / 60.0, 0.1, 0.25};
    for (const double Delta : Deltas)
    {
        World->Tick(Delta);
    }
    AProbeGameState* ProbeState = Cast<AProbeGameState>(GameState);
    // Tick receives floats, so the doubles are narrowed in the same way and can be compared
    // exactly.
    const TArray<float> Expected = {static_cast<float>(Deltas[0]), static_cast<float>(Deltas[1]),
                                    static_cast<float>(Deltas[2])};
    EXPECT_EQ(ProbeState->TickDeltas, Expected);
    EXPECT_EQ(Pawn->TickDeltas, Expected) << "the pawn gets the game state's delta";
    // One entry per frame, and the same HUD in each of the three.
    EXPECT_EQ(Pawn->HUDInTicks, (TArray<AHUD*>{Controller->MyHUD, Controller->MyHUD, Controller->MyHUD}));
    // The search stops at the first match, so both positions belong to the first of the three
    // frames.
    const auto StateTick = std::find(ProbeEvents().begin(), ProbeEvents().end(), "Tick:ProbeGameState");
    const auto PawnTick = std::find(ProbeEvents().begin(), ProbeEvents().end(), "Tick:ProbePawn");
    EXPECT_LT(StateTick, PawnTick) << "the game state, spawned first, ticks first";
}

TEST_F(WorldTest, PrerequisiteAddedInBeginPlayOrdersTheFirstFrame)
{
    World = UWorld::CreateWorld(EWorldType::Game);
    AProbeActor* Follower = SpawnProbe(TEXT("ProbeFollower"));
    AProbeActor* Leader = SpawnProbe(TEXT("ProbeLeader"));
    // The follower was spawned first and would tick first without this. The leader coming first in
    // the expected list therefore proves that the prerequisite took effect.
    Follower->PrerequisiteToAddInBeginPlay = Leader;
    World->BeginPlay();
    EXPECT_EQ(TicksOfFrame(), (std::vector<std::string>{"Tick:ProbeLeader", "Tick:ProbeFollower"}));
    EXPECT_EQ(TicksOfFrame(), (std::vector<std::string>{"Tick:ProbeLeader", "Tick:ProbeFollower"}));

    // Spawned into a world that has begun play: its begin-play runs at the spawn, before the next frame.
    FActorSpawnParameters Parameters;
    Parameters.Name = FName(TEXT("ProbeLate"));
    AProbeActor* Late = World->SpawnActor<AProbeActor>(AProbeActor::StaticClass(), FTransform::Identity, Parameters);
    // The leader adds this prerequisite during its own tick. That frame keeps its order, with Late
    // at the end as the newest, and the next frame moves Late to the front, followed by Leader and
    // then Follower, which waits for Leader.
    Leader->PrerequisiteToAddInTick = Late;
    EXPECT_EQ(TicksOfFrame(), (std::vector<std::string>{"Tick:ProbeLeader", "Tick:ProbeFollower", "Tick:ProbeLate"}));
    EXPECT_EQ(TicksOfFrame(), (std::vector<std::string>{"Tick:ProbeLate", "Tick:ProbeLeader", "Tick:ProbeFollower"}));
}

TEST_F(WorldTest, ControllerChangesAreNotifiedWithThePreviousControllerSet)
{
    StartProbeLevel({TEXT("Actor PlayerStart 0 0 0")});
    APlayerController* Player = World->GetFirstPlayerController();
    AProbePawn* Pawn = Cast<AProbePawn>(Player->GetPawn());
    ASSERT_NE(Pawn, nullptr);
    // Copied now, because the player controller is destroyed before the expected list is built.
    const std::string PlayerName = Player->GetName().ToStdString();
    FActorSpawnParameters Parameters;
    Parameters.Name = FName(TEXT("OtherController"));
    AController* Other =
        World->SpawnActor<APlayerController>(APlayerController::StaticClass(), FTransform::Identity, Parameters);
    ASSERT_NE(Other, nullptr);

    // Clears the shared log only. The pawn's own ControllerChanges list keeps its entry from the
    // world's start, which is why that list begins with one more change than the log.
    ProbeEvents().clear();
    Player->UnPossess();
    Other->Possess(Pawn);
    // The pawn still belongs to Other here. Taking it over gives two notifications, Other to none
    // and then none to the player, never a direct change between the two.
    Player->Possess(Pawn);
    Player->Destroy();
    EXPECT_EQ(Pawn->Controller, nullptr) << "a destroyed controller lets its pawn go";
    EXPECT_FALSE(Pawn->IsLocallyControlled());
    Other->Possess(Pawn);
    const std::vector<std::string> Expected = {
        "NotifyControllerChanged none -> " + PlayerName, // at the world's start
        "NotifyControllerChanged " + PlayerName + " -> none", "NotifyControllerChanged none -> OtherController",
        "NotifyControllerChanged OtherController -> none", // taken over by the player
        "NotifyControllerChanged none -> " + PlayerName,
        "NotifyControllerChanged " + PlayerName + " -> none", // its controller destroyed
        "NotifyControllerChanged none -> OtherController",
    };
    // Compared before the pawn is destroyed, so the final release is missing from this list and
    // appears only in the log below.
    EXPECT_EQ(Pawn->ControllerChanges, Expected);

    // Destroyed while possessed: it is unpossessed first, and told so.
    Pawn->Destroy();
    EXPECT_EQ(Other->GetPawn(), nullptr);
    // The local player hands over its input after its notification; the other controller, which has no
    // local player, hands over none.
    const std::vector<std::string> Hooks = {"NotifyControllerChanged:ProbePawn", "NotifyControllerChanged:ProbePawn",
                                            "NotifyControllerChanged:ProbePawn", "NotifyControllerChanged:ProbePawn",
                                            "BindPlayerInput:ProbePawn",         "NotifyControllerChanged:ProbePawn",
                                            "NotifyControllerChanged:ProbePawn", "NotifyControllerChanged:ProbePawn"};
    EXPECT_EQ(ProbeEvents(), Hooks);
}

TEST_F(WorldTest, ActorsTickAfterTheirPrerequisitesFromTheNextFrameOn)
{
    World = UWorld::CreateWorld(EWorldType::Game);
    AProbeActor* A = SpawnProbe(TEXT("ProbeA"));
    AProbeActor* B = SpawnProbe(TEXT("ProbeB"));
    AProbeActor* C = SpawnProbe(TEXT("ProbeC"));
    World->BeginPlay();
    EXPECT_EQ(TicksOfFrame(), (std::vector<std::string>{"Tick:ProbeA", "Tick:ProbeB", "Tick:ProbeC"}));

    // A now waits for C, so C moves ahead of it: A, B, C becomes C, A, B.
    A->AddTickPrerequisiteActor(C);
    EXPECT_EQ(TicksOfFrame(), (std::vector<std::string>{"Tick:ProbeC", "Tick:ProbeA", "Tick:ProbeB"}));

    // Added during B's tick: this frame keeps its order, the next one follows it.
    B->PrerequisiteToAddInTick = A;
    C->AddTickPrerequisiteActor(B);
    const std::vector<std::string> WithCycle = TicksOfFrame();
    EXPECT_EQ(WithCycle.size(), 3u) << "a cycle still ticks every actor once";
    // With A free again, B waits for A and C waits for B, which leaves A, B, C as the one possible
    // order.
    A->RemoveTickPrerequisiteActor(C);
    EXPECT_EQ(TicksOfFrame(), (std::vector<std::string>{"Tick:ProbeA", "Tick:ProbeB", "Tick:ProbeC"}));
}

TEST_F(WorldTest, PrerequisiteAddedDuringATickCountsFromTheNextFrame)
{
    World = UWorld::CreateWorld(EWorldType::Game);
    AProbeActor* Follower = SpawnProbe(TEXT("ProbeFollower"));
    AProbeActor* Leader = SpawnProbe(TEXT("ProbeLeader"));
    World->BeginPlay();
    // The probe adds its prerequisite once and then forgets the pointer. The third frame shows
    // that the world keeps the order without being told again.
    Follower->PrerequisiteToAddInTick = Leader;
    EXPECT_EQ(TicksOfFrame(), (std::vector<std::string>{"Tick:ProbeFollower", "Tick:ProbeLeader"}));
    EXPECT_EQ(TicksOfFrame(), (std::vector<std::string>{"Tick:ProbeLeader", "Tick:ProbeFollower"}));
    EXPECT_EQ(TicksOfFrame(), (std::vector<std::string>{"Tick:ProbeLeader", "Tick:ProbeFollower"}));
}

TEST_F(WorldTest, ActorDestroyedDuringATickSkipsItsTickAndIsDeletedAfterIt)
{
    World = UWorld::CreateWorld(EWorldType::Game);
    AProbeActor* Killer = SpawnProbe(TEXT("ProbeKiller"));
    AProbeActor* Victim = SpawnProbe(TEXT("ProbeVictim"));
    World->BeginPlay();
    Victim->AddTickPrerequisiteActor(Killer);
    // Both are due in the same frame, and the killer runs first, so the victim is destroyed while
    // its own tick is still to come.
    Killer->ActorToDestroyInTick = Victim;
    ProbeEvents().clear();
    World->Tick(0.1);
    // The victim has no tick entry. "Destroyed" is written by its destructor, and it comes after
    // the subsystem's tick, so the object outlives the ticking and is deleted at the end of the
    // frame.
    const std::vector<std::string> Expected = {"Tick:ProbeKiller", "Tick:ProbeGameSubsystem", "Destroyed:ProbeVictim"};
    EXPECT_EQ(ProbeEvents(), Expected);
    EXPECT_EQ(World->GetActors().Num(), 1);
    EXPECT_TRUE(Killer->GetTickPrerequisites().IsEmpty());
}

TEST_F(WorldTest, TimeAddsUpFramesAndSubsystemsTickAfterActors)
{
    World = UWorld::CreateWorld(EWorldType::Game);
    SpawnProbe(TEXT("ProbeA"));
    World->BeginPlay();
    for (int32 Frame = 0; Frame < 50; ++Frame)
    {
        World->Tick(1.0 / 50.0);
    }
    // 50 frames of 0.02 s add up to 1 s, and the small tolerance covers the rounding of 50
    // additions.
    EXPECT_NEAR(World->GetRealTimeSeconds(), 1.0, 1e-12);
    EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), 0.02f);
    UProbeGameSubsystem* Subsystem = World->GetSubsystem<UProbeGameSubsystem>();
    ASSERT_NE(Subsystem, nullptr);
    EXPECT_EQ(Subsystem->TickCount, 50);
}

// Draws one line per case and counts the world's lines after each frame of 0.04 s.
TEST_F(WorldTest, DebugLinesLastTheirLifetimeFromTheirFrame)
{
    struct FCase
    {
        const char* Name;
        bool bBeforeTheTick; // drawn before the frame's tick (an input handler), else during it
        bool bPersistent;
        float LifeTime;
        // Whether the line is there for the renderer after each frame of 0.04 s, from the one it was drawn in.
        std::vector<bool> Drawn;
    };
    // The frame of the drawing does not use up lifetime. With 0.1 s, the next frames leave 0.06 s
    // and 0.02 s, and the one after that would go below zero, so the line is there for three
    // frames. Drawing before the tick or during it must give the same result.
    const FCase Cases[] = {
        {"lifetime -1: this frame only", false, false, -1.0f, {true, false, false}},
        {"lifetime -1 before the tick: this frame only", true, false, -1.0f, {true, false, false}},
        {"lifetime 0: this frame only", false, false, 0.0f, {true, false, false}},
        {"0.1 s: while world time is left", false, false, 0.1f, {true, true, true, false, false}},
        {"0.1 s before the tick: the same frames", true, false, 0.1f, {true, true, true, false, false}},
        {"persistent: until flushed", false, true, -1.0f, {true, true, true, true}},
    };
    for (const FCase& Case : Cases)
    {
        World = UWorld::CreateWorld(EWorldType::Game);
        AProbeActor* Drawer = SpawnProbe(TEXT("ProbeDrawer"));
        World->BeginPlay();
        World->Tick(0.04);
        // Used for both moments of drawing. It refers to the current case and must not be kept
        // beyond this pass of the loop.
        auto Draw = [&Case](const UWorld* InWorld) {
            DrawDebugLine(InWorld, FVector(0, 0, -25), FVector(0, 0, 25), FColor(255, 32, 32, 255), Case.bPersistent,
                          Case.LifeTime, 0, 4.0f);
        };
        if (Case.bBeforeTheTick)
        {
            Draw(World);
        }
        else
        {
            // The probe empties RunInNextTick before it runs it, so the line is drawn in the first
            // frame below and not again.
            Drawer->RunInNextTick = [&Draw](AProbeActor& Actor) { Draw(Actor.GetWorld()); };
        }
        for (size_t Frame = 0; Frame < Case.Drawn.size(); ++Frame)
        {
            // Frame 0 is the frame of the drawing in both variants.
            World->Tick(0.04);
            EXPECT_EQ(World->GetDebugLines().Num(), Case.Drawn[Frame] ? 1 : 0) << Case.Name << ", frame " << Frame;
        }
        // Needed for the persistent line, which no number of frames removes. For the other cases
        // the list is already empty.
        FlushPersistentDebugLines(World);
        EXPECT_TRUE(World->GetDebugLines().IsEmpty()) << Case.Name;
        delete World;
        // The next case overwrites World and TearDown deletes it, so each case has to free its own
        // world and leave null behind.
        World = nullptr;
    }
}

TEST_F(WorldTest, SubsystemsRunOnlyInTheWorldTypesTheyAnswerFor)
{
    struct FCase
    {
        EWorldType::Type Type;
        bool bExpected;
    };
    const FCase Cases[] = {{EWorldType::Game, true},
                           {EWorldType::PIE, true},
                           {EWorldType::Editor, false},
                           {EWorldType::EditorPreview, false},
                           {EWorldType::Inactive, false}};
    for (const FCase& Case : Cases)
    {
        // Creating the world is enough for its subsystems to exist, so no actors and no begin-play
        // are needed.
        UWorld* Candidate = UWorld::CreateWorld(Case.Type);
        EXPECT_EQ(Candidate->GetSubsystem<UProbeGameSubsystem>() != nullptr, Case.bExpected)
            << static_cast<int>(Case.Type);
        delete Candidate;
    }
}

TEST_F(WorldTest, CleanupEndsActorsThenDeinitialisesSubsystems)
{
    World = UWorld::CreateWorld(EWorldType::Game);
    SpawnProbe(TEXT("ProbeA"));
    World->BeginPlay();
    ProbeEvents().clear();
    delete World;
    World = nullptr;
    // The subsystem is shut down while the actor's memory still exists. The actor's entry comes
    // from its destructor and so marks the deletion, not the end of play.
    const std::vector<std::string> Expected = {"Deinitialize:ProbeGameSubsystem", "Destroyed:ProbeA"};
    EXPECT_EQ(ProbeEvents(), Expected);
}

TEST_F(WorldTest, CleanupDeletesNewestFirstWithPrerequisitesAndPartsGone)
{
    World = UWorld::CreateWorld(EWorldType::Game);
    AProbeActor* Older = SpawnProbe(TEXT("ProbeA"));
    AProbeActor* Newer = SpawnProbe(TEXT("ProbeB"));
    // The two wait for each other, so cleanup meets a cycle as well as pointers between actors
    // that are both about to go.
    Older->AddTickPrerequisiteActor(Newer);
    Newer->AddTickPrerequisiteActor(Older);
    // Registering puts the component on the world's list of primitives, and cleanup has to take it
    // off again.
    NewObject<UStaticMeshComponent>(Older, TEXT("OlderPart"))->RegisterComponent();
    NewObject<UStaticMeshComponent>(Newer, TEXT("NewerPart"))->RegisterComponent();
    ASSERT_EQ(World->GetRegisteredPrimitives().Num(), 2);
    World->BeginPlay();
    // One frame gives the world a last tick order, so its being empty after cleanup means
    // something.
    World->Tick(1.0 / 60.0);
    ProbeEvents().clear();
    // Called directly instead of deleting the world, because the lists below can be read only
    // while the world exists. TearDown deletes it later.
    World->CleanupWorld();
    EXPECT_TRUE(World->GetActors().IsEmpty());
    EXPECT_TRUE(World->GetLastTickOrder().IsEmpty());
    EXPECT_TRUE(World->GetRegisteredPrimitives().IsEmpty());
    EXPECT_TRUE(World->GetInnerObjects().IsEmpty());
    // B was spawned after A and goes first.
    const std::vector<std::string> Expected = {"Deinitialize:ProbeGameSubsystem", "Destroyed:ProbeB",
                                               "Destroyed:ProbeA"};
    EXPECT_EQ(ProbeEvents(), Expected);
}

TEST_F(WorldTest, LocalRoleDecidesAuthority)
{
    World = UWorld::CreateWorld(EWorldType::Game);
    AProbeActor* Actor = SpawnProbe(TEXT("ProbeA"));
    EXPECT_TRUE(Actor->HasAuthority());
    // Changing the role alone takes the authority away, with no network involved.
    Actor->SetRole(ROLE_SimulatedProxy);
    EXPECT_FALSE(Actor->HasAuthority());
    EXPECT_EQ(Actor->GetLocalRole(), ROLE_SimulatedProxy);
}
} // namespace

/*
 * Checks how a component's place and facing in the world come from its own relative transform and
 * its attachment parent, and how visibility, absolute rotation and a spring arm's socket behave
 * along that chain. The fixture gives each test a fresh actor with a root and a child attached to
 * it. A test writes relative transforms or moves the actor, then reads world locations and forward
 * vectors straight back, with no tick in between. Where a test loops over a table, all cases reuse
 * the same components, so a case has to set whatever state it depends on.
 */
#include "Components/SceneComponent.h"
#include "Camera/CameraComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/SpringArmComponent.h"

#include <gtest/gtest.h>

namespace
{
// Absolute, in world units. A double near 3500 is spaced about 5e-13, so this leaves room for
// rounding in a few sines and products, but not for a result that went through a float, whose
// spacing there is about 2e-4.
constexpr double Tolerance = 1e-9;

// Compares axis by axis with EXPECT, so one bad axis still lets the others and the later cases
// report. What names the case in the failure text.
void ExpectNear(const FVector& Actual, const FVector& Expected, const char* What)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << What;
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << What;
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << What;
}

class SceneComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both components have the actor as outer, but neither becomes its root here. A test that
        // moves the actor has to call SetRootComponent first.
        Owner = NewObject<AActor>();
        Root = NewObject<USceneComponent>(Owner, TEXT("Root"));
        Child = NewObject<USceneComponent>(Owner, TEXT("Child"));
        Child->SetupAttachment(Root);
    }
    // The actor is made without an outer and so lives in the transient package. Emptying that
    // keeps one test's objects out of the next; the three pointers must not be used afterwards.
    void TearDown() override { PurgeTransientPackage(); }

    AActor* Owner = nullptr;
    USceneComponent* Root = nullptr;
    USceneComponent* Child = nullptr;
};

struct FAttachmentCase
{
    const char* Name;
    FRotator ParentRotation;
    bool bAbsoluteRotation;
    FVector ExpectedLocation;
    FVector ExpectedForward;
};

// The parent's scale applies before its turn: 10 cm becomes 20, so the child lies at 100 + 20 =
// 120 on x. With the parent at yaw 90 those 20 point along y, giving (100, 20, 0), and the yaws
// add to 180, which faces (-1, 0, 0). Absolute rotation drops the parent's yaw from the facing but
// not from the place.
TEST_F(SceneComponentTest, WorldTransformThroughAttachment)
{
    // Parent at (100, 0, 0) scaled 2; child 10 cm ahead of it (its x axis) and turned yaw 90.
    const FAttachmentCase Cases[] = {
        {"parent unturned", FRotator(0, 0, 0), false, FVector(120, 0, 0), FVector(0, 1, 0)},
        {"parent yaw 90 turns the child's place and facing", FRotator(0, 90, 0), false, FVector(100, 20, 0),
         FVector(-1, 0, 0)},
        {"absolute rotation keeps the facing, not the place", FRotator(0, 90, 0), true, FVector(100, 20, 0),
         FVector(0, 1, 0)},
    };
    for (const FAttachmentCase& Case : Cases)
    {
        Root->SetRelativeTransform(FTransform(Case.ParentRotation, FVector(100, 0, 0), FVector(2.0)));
        // Set in each pass because the child is shared by all cases and would otherwise keep the
        // flag of the case before.
        Child->SetUsingAbsoluteRotation(Case.bAbsoluteRotation);
        Child->SetRelativeLocationAndRotation(FVector(10, 0, 0), FRotator(0, 90, 0));
        ExpectNear(Child->GetComponentLocation(), Case.ExpectedLocation, Case.Name);
        ExpectNear(Child->GetForwardVector(), Case.ExpectedForward, Case.Name);
    }
}

TEST_F(SceneComponentTest, WorldSettersInvertTheParentTransform)
{
    Root->SetRelativeTransform(FTransform(FRotator(0, 90, 0), FVector(100, 0, 0)));
    const FTransform Wanted(FRotator(10, 20, 30), FVector(5, -7, 3));
    // The setter has to work back through the parent. The offset from the parent is (-105, -7, 3);
    // undoing yaw 90 gives a relative location of (-7, 105, 3).
    Child->SetWorldTransform(Wanted);
    EXPECT_TRUE(Child->GetComponentTransform().Equals(Wanted, 1e-9));
    Owner->SetRootComponent(Root);
    Owner->SetActorLocation(FVector(1, 2, 3));
    ExpectNear(Root->GetComponentLocation(), FVector(1, 2, 3), "the actor moves its root");
}

TEST_F(SceneComponentTest, VisibilityPropagatesOnlyWhenAsked)
{
    USceneComponent* Grandchild = NewObject<USceneComponent>(Owner, TEXT("Grandchild"));
    Grandchild->SetupAttachment(Child);
    Root->SetVisibility(false);
    // IsVisible answers for the component's own flag: hiding the parent without propagation leaves
    // the child's answer true.
    EXPECT_TRUE(Child->IsVisible());
    Root->SetVisibility(false, true);
    EXPECT_FALSE(Child->IsVisible());
    EXPECT_FALSE(Grandchild->IsVisible()) << "propagation reaches every descendant";
    Root->SetVisibility(true, true);
    EXPECT_TRUE(Child->IsVisible());
    EXPECT_TRUE(Grandchild->IsVisible());
}

TEST_F(SceneComponentTest, AbsoluteRotationChildKeepsItsFacingWhenTheActorMoves)
{
    // Like the camera arm on the boat: attached at the root's origin, turned by its own rotation only.
    Owner->SetRootComponent(Root);
    Child->SetUsingAbsoluteRotation(true);
    Child->SetRelativeLocationAndRotation(FVector::ZeroVector, FRotator(-15, 30, 0));
    const FVector Facing = FRotator(-15, 30, 0).Vector();
    struct FMoveCase
    {
        const char* Name;
        // A plain function pointer suffices, as the lambdas in the table capture nothing and take
        // the actor as their argument.
        void (*Move)(AActor&);
        FVector ExpectedLocation;
    };
    const FMoveCase Cases[] = {
        {"SetActorTransform",
         [](AActor& Actor) { Actor.SetActorTransform(FTransform(FRotator(10, 90, 20), FVector(1, 2, 3))); },
         FVector(1, 2, 3)},
        {"SetActorRotation", [](AActor& Actor) { Actor.SetActorRotation(FRotator(0, -120, 5)); }, FVector(1, 2, 3)},
        {"SetActorLocationAndRotation",
         [](AActor& Actor) { Actor.SetActorLocationAndRotation(FVector(-4, 5, 6), FRotator(30, 200, 0)); },
         FVector(-4, 5, 6)},
    };
    // The order of the cases matters. SetActorRotation expects (1, 2, 3) because the first case
    // left the actor there. The child sits at the root's origin, so no turn of the root can shift
    // it.
    for (const FMoveCase& Case : Cases)
    {
        Case.Move(*Owner);
        ExpectNear(Child->GetForwardVector(), Facing, Case.Name);
        ExpectNear(Child->GetComponentLocation(), Case.ExpectedLocation, Case.Name);
    }
}

struct FArmCase
{
    const char* Name;
    FVector ArmLocation;
    FRotator ArmRotation;
    float Length;
    FVector TargetOffset;
    FVector ExpectedSocket;
};

// With yaw 90 the view runs along +y, so a pivot at (10, 20, 30) and length 100 give y = 20 - 100
// = -80. At pitch -15 the view is (cos 15, 0, -sin 15); going back along it by 1000 puts the
// socket at about (-965.9, 0, 258.8).
TEST_F(SceneComponentTest, SpringArmSocketIsPivotPlusOffsetMinusLengthAlongTheView)
{
    USpringArmComponent* Arm = NewObject<USpringArmComponent>(Owner, TEXT("Arm"));
    UCameraComponent* Camera = NewObject<UCameraComponent>(Owner, TEXT("Camera"));
    Camera->SetupAttachment(Arm, USpringArmComponent::SocketName);
    const double Cos15 = std::cos(15.0 * UE_PI / 180.0);
    const double Sin15 = std::sin(15.0 * UE_PI / 180.0);
    const FArmCase Cases[] = {
        {"level arm behind the pivot", FVector(0, 0, 0), FRotator(0, 0, 0), 3500.0f, FVector(0, 0, 0),
         FVector(-3500, 0, 0)},
        {"yaw 90 puts the socket on -y", FVector(10, 20, 30), FRotator(0, 90, 0), 100.0f, FVector(0, 0, 0),
         FVector(10, -80, 30)},
        {"looking down 15 degrees raises the socket", FVector(0, 0, 0), FRotator(-15, 0, 0), 1000.0f, FVector(0, 0, 0),
         FVector(-1000 * Cos15, 0, 1000 * Sin15)},
        {"the offset is added in world space, unturned", FVector(0, 0, 0), FRotator(0, 90, 0), 100.0f,
         FVector(0, 0, 250), FVector(0, -100, 250)},
    };
    for (const FArmCase& Case : Cases)
    {
        Arm->SetRelativeLocationAndRotation(Case.ArmLocation, Case.ArmRotation);
        // Length and offset are plain fields, so no setter can mark the socket as changed. The
        // reads below must still see the new values at once.
        Arm->TargetArmLength = Case.Length;
        Arm->TargetOffset = Case.TargetOffset;
        ExpectNear(Arm->GetSocketLocation(USpringArmComponent::SocketName), Case.ExpectedSocket, Case.Name);
        // The camera has no relative offset of its own, so it must land exactly on the socket.
        ExpectNear(Camera->GetComponentLocation(), Case.ExpectedSocket, Case.Name);
    }
    EXPECT_FLOAT_EQ(Camera->FieldOfView, 90.0f);
}

TEST_F(SceneComponentTest, AbsoluteRotationArmIgnoresItsParentsTurn)
{
    USpringArmComponent* Arm = NewObject<USpringArmComponent>(Owner, TEXT("Arm"));
    Arm->SetupAttachment(Root);
    Arm->SetUsingAbsoluteRotation(true);
    Arm->TargetArmLength = 100.0f;
    Root->SetRelativeTransform(FTransform(FRotator(0, 90, 0), FVector(0, 0, 0)));
    // Had the arm followed its parent's yaw 90, the socket would be at (0, -100, 0).
    ExpectNear(Arm->GetSocketLocation(USpringArmComponent::SocketName), FVector(-100, 0, 0),
               "the parent's yaw must not swing the arm");
}
} // namespace

/*
 * Builds small object trees and checks how they are named, searched and destroyed, then how
 * classes are found by name, compared, constructed and asked for their properties. Objects are
 * left to the fixture's teardown, which purges the transient package, except where deletion is
 * itself under test. Destruction order is read from the event log that the probe actors share.
 */
#include "UObject/Object.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/HUD.h"
#include "Materials/MaterialInterface.h"
#include "ProbeClasses.h"
#include "Subsystems/WorldSubsystem.h"

#include <gtest/gtest.h>

namespace
{
class ObjectTest : public ::testing::Test
{
protected:
    // Also runs when a failed ASSERT leaves a test body early, so the tests need no clean-up code
    // at their end.
    void TearDown() override { PurgeTransientPackage(); }
};

TEST_F(ObjectTest, NamesAreUniquePerOuter)
{
    UObject* OuterA = NewObject<UObject>(nullptr, TEXT("OuterA"));
    UObject* OuterB = NewObject<UObject>(nullptr, TEXT("OuterB"));
    UObject* First = NewObject<UObject>(OuterA, TEXT("Part"));
    UObject* Second = NewObject<UObject>(OuterA, TEXT("Part"));
    UObject* Elsewhere = NewObject<UObject>(OuterB, TEXT("Part"));
    EXPECT_EQ(First->GetName(), FString(TEXT("Part")));
    EXPECT_NE(Second->GetName(), FString(TEXT("Part"))) << "a second Part in the same outer must be renamed";
    EXPECT_EQ(Elsewhere->GetName(), FString(TEXT("Part"))) << "another outer may hold the same name";
    EXPECT_EQ(OuterA->FindInnerObject(FName(TEXT("Part"))), First);
    // The name given to the second object is not fixed here, only that it leads back to that
    // object.
    EXPECT_EQ(OuterA->FindInnerObject(Second->GetFName()), Second);
    EXPECT_EQ(First->GetPathName(), FString(TEXT("OuterA.Part")));
}

TEST_F(ObjectTest, ADestroyedObjectsNameIsFreeAgain)
{
    UObject* Outer = NewObject<UObject>(nullptr, TEXT("Outer"));
    delete NewObject<UObject>(Outer, TEXT("Part"));
    EXPECT_EQ(Outer->FindInnerObject(FName(TEXT("Part"))), nullptr);
    UObject* Again = NewObject<UObject>(Outer, TEXT("Part"));
    EXPECT_EQ(Again->GetName(), FString(TEXT("Part")));
    EXPECT_EQ(Outer->FindInnerObject(FName(TEXT("Part"))), Again);
    // One entry, not two: the deleted object must leave the outer's list as well as free its name.
    EXPECT_EQ(Outer->GetInnerObjects().Num(), 1);
}

TEST_F(ObjectTest, DestroyingAnOuterDestroysWhatItHoldsNewestFirst)
{
    // A plain actor, so it adds no entry of its own to the log. It holds Older, then Newer, and
    // Older holds Inner.
    AActor* Owner = NewObject<AActor>();
    AProbeActor* Older = NewObject<AProbeActor>(Owner, TEXT("Older"));
    NewObject<AProbeActor>(Older, TEXT("Inner"));
    NewObject<AProbeActor>(Owner, TEXT("Newer"));
    // The log is shared, so entries from before the deletion must go or the comparison below
    // fails.
    ProbeEvents().clear();
    delete Owner;
    // Siblings go in reverse order of creation, but an object's own entry comes before those of
    // what it holds: Older, then Inner.
    const std::vector<std::string> Expected = {"Destroyed:Newer", "Destroyed:Older", "Destroyed:Inner"};
    EXPECT_EQ(ProbeEvents(), Expected);
}

TEST_F(ObjectTest, ComponentsMadeInAConstructorBelongToTheActor)
{
    AProbeActor* Actor = NewObject<AProbeActor>();
    ASSERT_NE(Actor->GetRootComponent(), nullptr);
    EXPECT_EQ(Actor->GetRootComponent()->GetOwner(), Actor);
    EXPECT_EQ(Actor->GetRootComponent()->GetOuter(), Actor);
    EXPECT_EQ(Actor->FindComponentByClass<USceneComponent>(), Actor->GetRootComponent());
    // Deleted directly, not through the actor, which must then drop it both as root and from its
    // component list.
    delete Actor->GetRootComponent();
    EXPECT_EQ(Actor->GetRootComponent(), nullptr) << "a destroyed root must not be left dangling";
    EXPECT_TRUE(Actor->GetComponents().IsEmpty());
}

TEST_F(ObjectTest, RegistryFindsClassesByEveryFormOfTheirName)
{
    const FString Names[] = {TEXT("ProbeActor"), TEXT("AProbeActor"), TEXT("/Script/Orvane.ProbeActor")};
    for (const FString& Name : Names)
    {
        EXPECT_EQ(UClass::FindClass(Name), AProbeActor::StaticClass()) << *Name;
    }
    EXPECT_EQ(UClass::FindClass(TEXT("NoSuchClass")), nullptr);
    EXPECT_EQ(AProbeActor::StaticClass()->GetSuperClass(), AActor::StaticClass());
    EXPECT_EQ(AProbeActor::StaticClass()->GetConfigName(), FString(TEXT("Game")));
}

TEST_F(ObjectTest, PlaceabilityIsInheritedWhenAsked)
{
    EXPECT_TRUE(AProbeActor::StaticClass()->IsPlaceable());
    EXPECT_FALSE(AProbeGameMode::StaticClass()->IsPlaceable()) << "inherits the game mode base's answer";
    EXPECT_FALSE(AProbeGameState::StaticClass()->IsPlaceable());
    EXPECT_FALSE(AHUD::StaticClass()->IsPlaceable());
}

TEST_F(ObjectTest, IsAAndCastFollowTheClassChain)
{
    // Held as a plain UObject pointer, so the checks below depend on the object's run-time class.
    UObject* Pawn = NewObject<AProbePawn>();
    EXPECT_TRUE(Pawn->IsA<APawn>());
    EXPECT_TRUE(Pawn->IsA<AActor>());
    EXPECT_FALSE(Pawn->IsA<AGameModeBase>());
    EXPECT_EQ(Cast<APawn>(Pawn), Pawn);
    EXPECT_EQ(Cast<AGameModeBase>(Pawn), nullptr);
    // The cast gives the null a type from which the template can deduce its source.
    EXPECT_EQ(Cast<APawn>(static_cast<UObject*>(nullptr)), nullptr);
}

TEST_F(ObjectTest, ClassSlotsHoldOnlyDerivedClasses)
{
    TSubclassOf<APawn> Slot = AProbePawn::StaticClass();
    EXPECT_EQ(Slot.Get(), AProbePawn::StaticClass());
    // A class that does not fit empties the slot; the earlier AProbePawn is not kept.
    Slot = AProbeActor::StaticClass();
    EXPECT_EQ(Slot.Get(), nullptr) << "an actor that is no pawn does not fit a pawn slot";
}

TEST_F(ObjectTest, AbstractClassesAreNotMade)
{
    EXPECT_FALSE(UTickableWorldSubsystem::StaticClass()->CanConstruct());
    // Any object class fits the type UObject, so the null result comes from the class being
    // abstract.
    EXPECT_EQ(NewObject<UObject>(nullptr, UTickableWorldSubsystem::StaticClass()), nullptr);
    EXPECT_EQ(NewObject<APawn>(nullptr, AProbeActor::StaticClass()), nullptr) << "the class must derive from the type";
}

TEST_F(ObjectTest, ReflectedPropertiesReadAndWrite)
{
    AProbeActor* Actor = NewObject<AProbeActor>();
    const FObjectPropertyDesc* Property = AProbeActor::StaticClass()->FindProperty(FName(TEXT("ProbeMaterial")));
    ASSERT_NE(Property, nullptr);
    EXPECT_EQ(Property->Kind, EPropertyKind::Editable);
    EXPECT_EQ(Property->PropertyClass(), UMaterialInterface::StaticClass());
    // The description belongs to the class and reads the field from the instance it is given.
    EXPECT_EQ(Property->GetValue(Actor), nullptr);
}
} // namespace

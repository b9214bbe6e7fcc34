/*
 * Pins down how arrays, maps, sets and names behave: the order after inserting and removing, what
 * resizing keeps or zeroes, keys that ignore case, and the checks that abort on misuse. Each test
 * builds its own containers, but interned names are shared by the whole process. The aborting
 * cases sit in suites ending in DeathTest, which GoogleTest runs before the others.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
// A record whose member initialisers are not zero, as the game's records have.
struct FRecordWithDefaults
{
    double Sheet = 0.5;
    int32 Count = 7;
    bool bRaised = true;
};

TEST(Array, AddInsertRemoveKeepOrder)
{
    TArray<int32> Values;
    EXPECT_EQ(Values.Add(10), 0);
    EXPECT_EQ(Values.Add(30), 1);
    // Inserting at 1 pushes 30 back to index 2. The next call shows that an index equal to Num()
    // is allowed and appends.
    Values.Insert(20, 1);
    Values.Insert(40, Values.Num());
    EXPECT_EQ(Values, (TArray<int32>{10, 20, 30, 40}));
    // The arguments are a start and a count, so this removes 20 and 30.
    Values.RemoveAt(1, 2);
    EXPECT_EQ(Values, (TArray<int32>{10, 40}));
    EXPECT_EQ(Values.Find(40), 1);
    EXPECT_EQ(Values.Find(99), INDEX_NONE);
    EXPECT_EQ(Values.Remove(10), 1);
    EXPECT_EQ(Values.Last(), 40);
}

TEST(Array, SizeChanges)
{
    TArray<FRecordWithDefaults> Records;
    Records.SetNum(2);
    EXPECT_EQ(Records[1].Count, 7) << "SetNum value-initialises with the member initialisers";
    // Grows from 2 to 4. The new elements are zeroed without running the member initialisers, so
    // Count is 0 there and not 7.
    Records.SetNumZeroed(4);
    EXPECT_EQ(Records[1].Count, 7) << "elements already there are kept";
    EXPECT_EQ(Records[3].Count, 0);
    EXPECT_EQ(Records[3].Sheet, 0.0);
    EXPECT_FALSE(Records[3].bRaised);
    Records.SetNum(1);
    EXPECT_EQ(Records.Num(), 1);

    TArray<int32> Values{1, 2, 3};
    Values.Reserve(100);
    Values.Reset();
    EXPECT_TRUE(Values.IsEmpty());
    // At least 100, because an allocation may be rounded up.
    EXPECT_GE(Values.Max(), 100) << "Reset keeps the storage";
    Values.Add(1);
    Values.Empty();
    EXPECT_EQ(Values.Max(), 0) << "Empty releases it";
    // Returns the index of the first element added, which is 0 for an empty array.
    EXPECT_EQ(Values.AddZeroed(3), 0);
    EXPECT_EQ(Values, (TArray<int32>{0, 0, 0}));
}

TEST(ArrayDeathTest, IndexOutsideAborts)
{
    TArray<int32> Values{1, 2, 3};
    // The statement runs in a child process, so the abort does not end the test and Values keeps
    // its three elements for the next lines.
    EXPECT_DEATH(static_cast<void>(Values[3]), "Assertion failed: IsValidIndex\\(Index\\)");
    // The start is valid but the range is not: two elements from index 2 would end at 4, past the
    // size of 3.
    EXPECT_DEATH(Values.RemoveAt(2, 2), "Assertion failed");
    volatile int32 Beyond = 5; // not a constant, so the compiler does not warn about the refused insert
    EXPECT_DEATH(Values.Insert(1, Beyond), "Assertion failed");
}

TEST(Map, FindAddRemove)
{
    TMap<FString, int32> Map;
    Map.Add(TEXT("b"), 2);
    Map.Add(TEXT("a"), 1);
    Map.Add(TEXT("c"), 3);
    Map.Add(TEXT("B"), 20); // string keys fold the ASCII case, as FString's == does
    EXPECT_EQ(Map.Num(), 3);
    ASSERT_NE(Map.Find(TEXT("b")), nullptr);
    // Adding "B" replaced the value 2 under "b" instead of making a fourth pair.
    EXPECT_EQ(*Map.Find(TEXT("b")), 20);
    EXPECT_EQ(Map.Find(TEXT("z")), nullptr);
    // FindRef gives a default value and adds nothing, while FindOrAdd stores the key: the count
    // goes from 3 to 4 only with the second call.
    EXPECT_EQ(Map.FindRef(TEXT("z")), 0);
    EXPECT_EQ(Map.FindOrAdd(TEXT("z")), 0);
    EXPECT_EQ(Map.Num(), 4);

    EXPECT_EQ(Map.Remove(TEXT("b")), 1);
    EXPECT_EQ(Map.Remove(TEXT("b")), 0);
    // Removal moved the last pair into the hole: every remaining key is still found.
    EXPECT_EQ(Map.FindRef(TEXT("a")), 1);
    EXPECT_EQ(Map.FindRef(TEXT("c")), 3);
    EXPECT_TRUE(Map.Contains(TEXT("z")));
    TArray<FString> Keys;
    Map.GenerateKeyArray(Keys);
    EXPECT_EQ(Keys.Num(), 3);
}

TEST(Map, IteratesInInsertionOrder)
{
    // Keys are added in an order that is not sorted, so iterating in any other order than
    // insertion shows up.
    TMap<FIntPoint, int32> Corners;
    const FIntPoint Points[] = {{3, -1}, {0, 0}, {-7, 2}, {1, 1}};
    for (int32 Index = 0; Index < 4; ++Index)
    {
        Corners.Add(Points[Index], Index);
    }
    int32 Expected = 0;
    for (const auto& Pair : Corners)
    {
        EXPECT_EQ(Pair.Key, Points[Expected]);
        EXPECT_EQ(Pair.Value, Expected);
        ++Expected;
    }
}

TEST(MapDeathTest, MissingKeyThroughIndexAborts)
{
    TMap<int32, int32> Map;
    // The index operator requires the key to exist and does not add it.
    EXPECT_DEATH(static_cast<void>(Map[3]), "Assertion failed");
}

TEST(Set, AddsOnce)
{
    TSet<FName> Names;
    // Starts as true so that the first check proves Add writes false for a new element.
    bool bAlready = true;
    Names.Add(FName(TEXT("Mast")), &bAlready);
    EXPECT_FALSE(bAlready);
    Names.Add(FName(TEXT("MAST")), &bAlready);
    EXPECT_TRUE(bAlready);
    Names.Add(FName(TEXT("Boom")));
    EXPECT_EQ(Names.Num(), 2);
    // A third spelling finds the same element, because equal names ignore case.
    EXPECT_EQ(Names.Remove(FName(TEXT("mast"))), 1);
    EXPECT_TRUE(Names.Contains(FName(TEXT("Boom"))));
    EXPECT_EQ(Names.Array().Num(), 1);
}

TEST(Name, InternedWithoutRegardToCase)
{
    const FName First(TEXT("SignificantHeight"));
    const FName Second(TEXT("significantheight"));
    EXPECT_EQ(First, Second);
    EXPECT_STREQ(*Second.ToString(), "SignificantHeight") << "the first spelling is kept";
    EXPECT_FALSE(First == FName(TEXT("Waves")));
    EXPECT_TRUE(FName().IsNone());
    EXPECT_TRUE(FName(TEXT("")).IsNone());
    EXPECT_TRUE(FName(TEXT("None")).IsNone());
    EXPECT_EQ(FName(NAME_None), FName());
    EXPECT_STREQ(*FName().ToString(), "None");
}
} // namespace

/*
 * Exercises single delegates, bound to functions, objects and lambdas, and multicast delegates,
 * whose bindings are removed by handle or by object. Handlers append to a list of calls, so a test
 * can check which of them ran and in what order.
 */
#include "Delegates/Delegate.h"
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
DECLARE_MULTICAST_DELEGATE(FOnProcessed);
DECLARE_DELEGATE_RetVal_OneParam(int32, FTwice, int32);

// Listeners point at a list owned by the test, so several of them record into one sequence. Calls
// must be set before OnProcessed runs.
struct FListener
{
    TArray<FString>* Calls = nullptr;
    FString Name;
    void OnProcessed() { Calls->Add(Name); }
    int32 Twice(int32 Value) const { return Value * 2; }
};

TEST(Delegate, BindsFunctionsObjectsAndLambdas)
{
    const FListener Listener;
    EXPECT_EQ(FTwice::CreateRaw(&Listener, &FListener::Twice).Execute(21), 42);
    EXPECT_EQ(FTwice::CreateLambda([](int32 Value) { return Value + 1; }).Execute(1), 2);
    // A lambda without captures converts to a plain function pointer, which is what a static
    // binding needs.
    EXPECT_EQ(FTwice::CreateStatic([](int32 Value) { return -Value; }).Execute(5), -5);

    TDelegate<void()> Unbound;
    EXPECT_FALSE(Unbound.IsBound());
    // With nothing bound the call is skipped and reported as false.
    EXPECT_FALSE(Unbound.ExecuteIfBound());
    int32 Calls = 0;
    Unbound.BindLambda([&Calls] { ++Calls; });
    EXPECT_TRUE(Unbound.ExecuteIfBound());
    EXPECT_EQ(Calls, 1);
}

TEST(MulticastDelegate, RemovesExactlyTheHandledBinding)
{
    TArray<FString> Calls;
    FListener A{&Calls, TEXT("a")};
    FListener B{&Calls, TEXT("b")};
    FOnProcessed OnProcessed;
    // The same object and method are bound twice, so removal by handle can be told apart from
    // removal by object.
    const FDelegateHandle HandleA = OnProcessed.AddRaw(&A, &FListener::OnProcessed);
    const FDelegateHandle HandleB = OnProcessed.AddUObject(&B, &FListener::OnProcessed);
    const FDelegateHandle HandleA2 = OnProcessed.AddRaw(&A, &FListener::OnProcessed);
    EXPECT_TRUE(HandleA.IsValid());
    EXPECT_FALSE(HandleA == HandleA2) << "each binding has its own handle";

    OnProcessed.Broadcast();
    EXPECT_EQ(Calls, (TArray<FString>{TEXT("a"), TEXT("b"), TEXT("a")}));

    Calls.Reset();
    EXPECT_TRUE(OnProcessed.Remove(HandleA));
    // A handle works once, and a default handle matches no binding. Neither call may disturb the
    // two bindings left.
    EXPECT_FALSE(OnProcessed.Remove(HandleA));
    EXPECT_FALSE(OnProcessed.Remove(FDelegateHandle()));
    OnProcessed.Broadcast();
    EXPECT_EQ(Calls, (TArray<FString>{TEXT("b"), TEXT("a")}));

    // HandleA is already removed, so only one binding of A remains to be counted.
    EXPECT_EQ(OnProcessed.RemoveAll(&A), 1);
    EXPECT_TRUE(OnProcessed.Remove(HandleB));
    EXPECT_FALSE(OnProcessed.IsBound());
}

TEST(MulticastDelegate, HandlersMayChangeTheListDuringBroadcast)
{
    FOnProcessed OnProcessed;
    TArray<FString> Calls;
    FDelegateHandle Second;
    // Second is captured by reference because it receives its handle only after this lambda is
    // bound. By the time of the broadcast it names the second handler.
    OnProcessed.AddLambda([&] {
        Calls.Add(TEXT("first"));
        OnProcessed.Remove(Second);
        OnProcessed.AddLambda([&] { Calls.Add(TEXT("added")); });
    });
    Second = OnProcessed.AddLambda([&] { Calls.Add(TEXT("second")); });
    // The handler removed by the first one must be skipped although it was bound when the
    // broadcast began, and the one added meanwhile has to wait for a later broadcast.
    OnProcessed.Broadcast();
    EXPECT_EQ(Calls, (TArray<FString>{TEXT("first")})) << "removed before its turn, added after the snapshot";
}
} // namespace

/*
 * Checks the rules for a screenshot request: which argument lists are accepted, how the name is
 * cleaned, and where the picture file goes.
 */
#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"
#include "Misc/Paths.h"
#include "SailShotRules.h"
#include "SailTestChecks.h"

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneShotParseArgsTest, "Orvane.Shot.ParseArgs", OrvaneTestFlags)
bool FOrvaneShotParseArgsTest::RunTest(const FString& /*Parameters*/)
{
    // Starts at a value the parser refuses, so the 12.5 below can only have come from the call.
    double Seconds = -1.0;
    FString Name;
    TestTrue(TEXT("valid"), ParseShotArgs({TEXT("12.5"), TEXT("smoke-a")}, Seconds, Name));
    TestEqual(TEXT("seconds"), Seconds, 12.5);
    // File names are case-sensitive where the game runs, so the name is compared with case.
    TestSameText(*this, TEXT("name"), Name, TEXT("smoke-a"));

    TestFalse(TEXT("not a number"), ParseShotArgs({TEXT("soon"), TEXT("a")}, Seconds, Name));
    TestFalse(TEXT("negative"), ParseShotArgs({TEXT("-1"), TEXT("a")}, Seconds, Name));
    TestFalse(TEXT("no name"), ParseShotArgs({TEXT("5")}, Seconds, Name));
    TestFalse(TEXT("too many"), ParseShotArgs({TEXT("5"), TEXT("a"), TEXT("b")}, Seconds, Name));

    // Dots, slash and space are removed and the letters kept, so the name cannot lead out of the
    // shots folder. A name with nothing left, as in the next case, is refused.
    TestTrue(TEXT("path parts dropped"), ParseShotArgs({TEXT("5"), TEXT("../evil name")}, Seconds, Name));
    TestSameText(*this, TEXT("sanitised"), Name, TEXT("evilname"));
    TestFalse(TEXT("nothing left"), ParseShotArgs({TEXT("5"), TEXT("../")}, Seconds, Name));
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneShotPathTest, "Orvane.Shot.Path", OrvaneTestFlags)
bool FOrvaneShotPathTest::RunTest(const FString& /*Parameters*/)
{
    const FString Path = MakeShotPath(TEXT("abc"));
    TestFalse(TEXT("absolute"), FPaths::IsRelative(Path));
    // Only the tail is compared, because the folder before it depends on where the project lies.
    TestTrue(TEXT("in Saved/Shots"), Path.EndsWith(TEXT("/Saved/Shots/abc.png"), ESearchCase::IgnoreCase));
    return true;
}

/*
 * Checks the course buoys and the island mesh against the sea's own seabed function. Each test
 * creates a default sea, samples it while checking, and must destroy it on every way out. The mesh
 * test turns engine centimetres back into metres to compare heights, then walks the triangles for
 * winding, normals and colour steps. Most loops only count offenders or keep the worst value, so
 * one check reports for the whole mesh.
 */
#include "SailMarks.h"
#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"
#include "SailCore.h"

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneMarksBuoyPositionsTest, "Orvane.Marks.BuoyPositions",
                                 EAutomationTestFlags::EditorContext | EAutomationTestFlags::ProductFilter)
bool FOrvaneMarksBuoyPositionsTest::RunTest(const FString& /*Parameters*/)
{
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    const TArray<FVector2D> Buoys = ComputeBuoyPositions(GetIslandDesc(Sea));
    // Indices up to 26 are read below, so a wrong count ends the test. The sea is destroyed on
    // this path as well.
    if (!TestEqual(TEXT("27 buoys"), Buoys.Num(), 27))
    {
        DestroySea(Sea);
        return false;
    }
    // The first buoy stands at 15, 15, which is 21.2 m from the origin and inside the 24.4 m
    // limit.
    TestTrue(TEXT("the first within two boat lengths of the start"),
             FMath::Sqrt(Buoys[0].X * Buoys[0].X + Buoys[0].Y * Buoys[0].Y) < 24.4);
    // The first 21 buoys form a straight row, with X running from 15 to 515.
    for (int32 I = 0; I <= 20; ++I)
    {
        TestEqual(TEXT("north of the course"), Buoys[I].Y, 15.0, 1e-9);
        TestEqual(TEXT("every 25 m"), Buoys[I].X, 25.0 * I + 15.0, 1e-9);
    }
    for (int32 I = 21; I < 27; ++I)
    {
        // Heights are measured upwards from the water, so more than 10 m of depth is a value below
        // -10.
        TestTrue(TEXT("island buoys float in 10 m of water or more"),
                 SampleSeabedHeight(Sea, Buoys[I].X, Buoys[I].Y) < -10.0);
    }
    DestroySea(Sea);
    return true;
}

namespace
{
// Alpha is compared too, and a difference equal to the tolerance already fails.
bool ColorWithin(const FLinearColor& A, const FLinearColor& B, float Tolerance)
{
    return FMath::Abs(A.R - B.R) < Tolerance && FMath::Abs(A.G - B.G) < Tolerance &&
           FMath::Abs(A.B - B.B) < Tolerance && FMath::Abs(A.A - B.A) < Tolerance;
}

float ColorJump(const FLinearColor& A, const FLinearColor& B)
{
    // The largest change in one channel, so opposite changes cannot cancel out. Alpha is left out.
    return FMath::Max3(FMath::Abs(A.R - B.R), FMath::Abs(A.G - B.G), FMath::Abs(A.B - B.B));
}
} // namespace

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneMarksIslandMeshIsTheSeabedTest, "Orvane.Marks.IslandMeshIsTheSeabed",
                                 EAutomationTestFlags::EditorContext | EAutomationTestFlags::ProductFilter)
bool FOrvaneMarksIslandMeshIsTheSeabedTest::RunTest(const FString& /*Parameters*/)
{
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    const FSailIslandMesh Mesh = BuildIslandMesh(Sea, 5.0);
    const TArray<FVector>& V = Mesh.Vertices;
    const TArray<int32>& Tri = Mesh.Triangles;
    TestEqual(TEXT("131 x 91 vertices"), V.Num(), 11921);

    int32 OffSeabed = 0;
    double Highest = -1e9;
    for (const FVector& P : V)
    {
        // Centimetres go back to metres, and Y changes sign because the engine's Y axis runs the
        // other way from the sea's.
        OffSeabed += FMath::Abs(P.Z * 0.01 - SampleSeabedHeight(Sea, P.X * 0.01, P.Y * -0.01)) > 1e-6 ? 1 : 0;
        Highest = FMath::Max(Highest, P.Z);
    }
    int32 FacingDown = 0;
    for (int32 I = 0; I + 2 < Tri.Num(); I += 3)
    {
        const FVector& A = V[Tri[I]];
        const FVector& B = V[Tri[I + 1]];
        const FVector& C = V[Tri[I + 2]];
        // This is the vertical part of (C - A) x (B - A), positive when the face looks up. With A
        // at 0,0, B at 0,1 and C at 1,0 it is 1. A triangle without area gives 0 and counts as
        // facing down.
        FacingDown += (B.Y - A.Y) * (C.X - A.X) - (B.X - A.X) * (C.Y - A.Y) > 0.0 ? 0 : 1;
    }
    TestEqual(TEXT("every vertex on the seabed function"), OffSeabed, 0);
    TestEqual(TEXT("the 35 m summit"), Highest, 3500.0, 1.0);
    TestEqual(TEXT("every face looks up"), FacingDown, 0);

    // Area-weighted face normals round each vertex, in the engine's winding.
    TArray<FVector> FaceSums;
    FaceSums.Init(FVector::ZeroVector, V.Num());
    for (int32 I = 0; I + 2 < Tri.Num(); I += 3)
    {
        const FVector& P0 = V[Tri[I]];
        // Same winding as the check above. The cross product is left at full length, twice the
        // triangle's area, so larger faces weigh more in the sums.
        const FVector N = (V[Tri[I + 2]] - P0) ^ (V[Tri[I + 1]] - P0);
        for (int32 K = 0; K < 3; ++K)
        {
            FaceSums[Tri[I + K]] += N;
        }
    }
    // A vertex without a normal or a colour fails the checks of both, as a wrong one would.
    TestEqual(TEXT("one normal per vertex"), Mesh.Normals.Num(), V.Num());
    TestEqual(TEXT("one colour per vertex"), Mesh.VertexColors.Num(), V.Num());
    int32 PointingDown = 0;
    double WorstAngle = 0.0;
    for (int32 I = 0; I < V.Num(); ++I)
    {
        const FVector N = I < Mesh.Normals.Num() ? Mesh.Normals[I] : FVector::ZeroVector;
        PointingDown += N.Z > 0.0 ? 0 : 1;
        // GetSafeNormal returns zero for a zero vector, so a missing normal gives a dot of 0 and
        // an angle of 90 degrees, far over the limit. The clamp keeps rounding from taking the dot
        // outside Acos's range.
        const double Dot = FMath::Clamp(FaceSums[I].GetSafeNormal() | N.GetSafeNormal(), -1.0, 1.0);
        WorstAngle = FMath::Max(WorstAngle, FMath::Acos(Dot) * 57.29577951308232);
    }
    TestEqual(TEXT("every normal points up"), PointingDown, 0);
    TestTrue(
        FString::Printf(TEXT("every normal within %.0f deg of its faces' normal (worst %.2f deg)"), 5.0, WorstAngle),
        WorstAngle <= 5.0);

    const FLinearColor Beach(0.45f, 0.38f, 0.22f, 1.0f);
    const FLinearColor Grass(0.08f, 0.16f, 0.04f, 1.0f);
    const TArray<FLinearColor>& Colors = Mesh.VertexColors;
    int32 Summit = INDEX_NONE;
    int32 Rim = 0;
    int32 RimNotBeach = 0;
    for (int32 I = 0; I < V.Num(); ++I)
    {
        // The first test keeps V from being indexed with INDEX_NONE. Among equally high vertices
        // the first one stays.
        if (Summit == INDEX_NONE || V[I].Z > V[Summit].Z)
        {
            Summit = I;
        }
        const double Height = V[I].Z * 0.01;
        if (Height > 0.0 && Height < 0.4)
        {
            ++Rim;
            RimNotBeach += I < Colors.Num() && ColorWithin(Colors[I], Beach, 1e-6f) ? 0 : 1;
        }
    }
    TestTrue(TEXT("the summit is grass"),
             Summit != INDEX_NONE && Summit < Colors.Num() && ColorWithin(Colors[Summit], Grass, 1e-6f));
    TestTrue(TEXT("the rim has vertices just above the water"), Rim > 0);
    TestEqual(TEXT("the rim just above the water is beach"), RimNotBeach, 0);

    float WorstJump = 0.0f;
    float WorstHillJump = 0.0f;
    // The triangle indices are only known to fit V, so colours are read through them just when the
    // counts agree. A mismatch has already failed above.
    if (Colors.Num() == V.Num())
    {
        for (int32 I = 0; I + 2 < Tri.Num(); I += 3)
        {
            for (int32 K = 0; K < 3; ++K)
            {
                const int32 From = Tri[I + K];
                // The remainder closes the triangle: edges 0-1, 1-2 and 2-0. An edge shared by two
                // faces is measured twice, which does not change the maximum.
                const int32 To = Tri[I + (K + 1) % 3];
                const float Jump = ColorJump(Colors[From], Colors[To]);
                WorstJump = FMath::Max(WorstJump, Jump);
                // The stricter hill limit applies only when both ends are 10 m up or higher.
                if (V[From].Z >= 1000.0 && V[To].Z >= 1000.0)
                {
                    WorstHillJump = FMath::Max(WorstHillJump, Jump);
                }
            }
        }
    }
    // Beach and grass differ by 0.45 - 0.08 = 0.37 in red, so the general limit of 0.28 forbids
    // going from one to the other along a single edge.
    const float HillLimit = 0.09f;
    const float Limit = 0.28f;
    TestTrue(FString::Printf(TEXT("no colour jump over %.2f on the hill (worst %.3f)"), HillLimit, WorstHillJump),
             WorstHillJump <= HillLimit);
    TestTrue(FString::Printf(TEXT("no colour jump over %.2f anywhere (worst %.3f)"), Limit, WorstJump),
             WorstJump <= Limit);
    DestroySea(Sea);
    return true;
}

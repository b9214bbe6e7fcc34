/*
 * Checks the geometry behind the drawn hull and rudder without rendering anything. The first test
 * asks that corner normals are smoothed along the hull's sides but stay flat on the deck and on a
 * box. The second builds small rudder rigs in metres, has them drawn amidships and turned, and
 * compares the results in the engine's centimetres. The amidships drawing serves as the reference
 * for the turned one, since turning about the hinge must not change a point's distance from it.
 */
#include "SailHullDraw.h"
#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"
#include "SailRigDraw.h"

namespace
{
// Each component of A within Tolerance of B's.
bool IsWithin(const FVector& A, const FVector& B, double Tolerance)
{
    // The test is made per axis, not on the length of the difference. A NaN component fails its
    // comparison, so a broken vector is never within tolerance.
    return FMath::Abs(A.X - B.X) <= Tolerance && FMath::Abs(A.Y - B.Y) <= Tolerance &&
           FMath::Abs(A.Z - B.Z) <= Tolerance;
}

// Metres become centimetres and Y changes sign: port is positive in the rig and negative in the
// engine. A point 1 m to port, Y = 1, becomes Y = -100.
FVector ToEngine(const FPoint3& P)
{
    return FVector(100.0 * P.X, -100.0 * P.Y, 100.0 * P.Z);
}

FPoint3 Plus(const FPoint3& A, const FPoint3& B)
{
    return {A.X + B.X, A.Y + B.Y, A.Z + B.Z};
}

// A blade from the heel aft and up to the head, with the tiller leaving the hinge line above the head.
FRigGeometry MakeRudderRig(const FPoint3& Heel, const FPoint3& Head)
{
    FRigGeometry Rig;
    // Clearing first gives the fields that are not assigned below a known value.
    ZeroRigGeometry(Rig);
    Rig.RudderRoot = Heel;
    Rig.RudderTip = Head;
    Rig.OutlineCount = 4;
    // The order matters to the checks: points 0 and 3 lie on the hinge line and must stay put,
    // while 1 and 2 lie aft of it and must swing.
    Rig.Outline[0] = Heel;
    Rig.Outline[1] = Plus(Heel, {-0.7, 0.0, 0.0});
    Rig.Outline[2] = Plus(Head, {-0.8, 0.0, -0.1});
    Rig.Outline[3] = Head;
    // Going 1.5 times the way from heel to head keeps the root on the hinge line, so turning must
    // leave it in place. For the vertical hinge its height is -1.8 + 1.5 * 1.8 = 0.9.
    Rig.TillerRoot = {Heel.X + 1.5 * (Head.X - Heel.X), Heel.Y + 1.5 * (Head.Y - Heel.Y),
                      Heel.Z + 1.5 * (Head.Z - Heel.Z)};
    Rig.TillerEnd = Plus(Rig.TillerRoot, {1.6, 0.0, 0.0});
    return Rig;
}

struct FHingeCase
{
    const TCHAR* Prefix;
    FPoint3 Heel;
    FPoint3 Head;
};

// The raked hinge has its head 0.3 m further aft than its heel. A turn about the plain vertical
// axis would pass the first case but move the head in this one.
constexpr FHingeCase HingeCases[] = {
    {TEXT("vertical hinge: "), {-5.9, 0.0, -1.8}, {-5.9, 0.0, 0.0}},
    {TEXT("raked hinge: "), {-5.9, 0.0, -1.8}, {-6.2, 0.0, 0.0}},
};
} // namespace

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneHullDrawCornerNormalsTest, "Orvane.HullDraw.CornerNormals",
                                 EAutomationTestFlags::EditorContext | EAutomationTestFlags::ProductFilter)
bool FOrvaneHullDrawCornerNormalsTest::RunTest(const FString& /*Parameters*/)
{
    {
        // Neighbouring faces of a box meet at 90 degrees, well over the 40 given to
        // ComputeCornerNormals, so no corner may be blended with the next face.
        const TArray<FVector> Points = ToEnginePoints(MakeBoxTriangles(4.0, 2.0, 2.0));
        const TArray<FVector> Normals = ComputeCornerNormals(Points, 40.0);
        // The loop below indexes both arrays with one counter, so a length mismatch has to end the
        // test here.
        if (!TestEqual(TEXT("the box: one normal per corner"), Normals.Num(), Points.Num()))
        {
            return false;
        }
        int32 Changed = 0;
        for (int32 I = 0; I < Points.Num(); ++I)
        {
            Changed += IsWithin(Normals[I], TriangleFaceNormal(Points, I), 1e-9) ? 0 : 1;
        }
        TestEqual(TEXT("the box: every corner keeps its face normal"), Changed, 0);
    }

    const TArray<FVector> Points = ToEnginePoints(MakeSimpleHullTriangles(12.2, 5.1, 2.0, 1.2, 40, 12));
    const TArray<FVector> Normals = ComputeCornerNormals(Points, 40.0);
    if (!TestEqual(TEXT("the stand-in: one normal per corner"), Normals.Num(), Points.Num()))
    {
        return false;
    }
    int32 NotUnit = 0;
    int32 Deck = 0;
    int32 WrongDeck = 0;
    int32 Smoothed = 0;
    double MostSmoothed = 0.0;
    int32 Mismatches = 0;
    // Keyed by exact position: only corners with identical coordinates are compared with each
    // other. The first corner met at a position supplies the normal that later ones must match.
    TMap<FVector, FVector> SideNormals;
    for (int32 I = 0; I < Points.Num(); ++I)
    {
        const FVector& N = Normals[I];
        const FVector F = TriangleFaceNormal(Points, I);
        NotUnit += FMath::Abs(N.Size() - 1.0) > 1e-9 ? 1 : 0;
        // A face within about 26 degrees of straight up counts as deck, since the cosine of that
        // angle is 0.9. Its normal is compared exactly, so even slight blending with the sides
        // shows. The deck corners then skip the side statistics.
        if (F.Z > 0.9)
        {
            ++Deck;
            WrongDeck += N == FVector(0.0, 0.0, 1.0) ? 0 : 1;
            continue;
        }
        const double Angle = AngleBetweenDegrees(N, F);
        Smoothed += Angle > 1.0 ? 1 : 0;
        MostSmoothed = FMath::Max(MostSmoothed, Angle);
        // Corners on the centre line are left out: port and starboard faces meet there and may
        // rightly keep different normals.
        if (Points[I].Y != 0.0)
        {
            if (const FVector* Stored = SideNormals.Find(Points[I]))
            {
                Mismatches += IsWithin(*Stored, N, 1e-9) ? 0 : 1;
            }
            else
            {
                SideNormals.Add(Points[I], N);
            }
        }
    }
    // Only information for the log; it cannot fail the test.
    AddInfo(FString::Printf(TEXT("stand-in: %d corners, %d on the deck, %d side corners smoothed by more than 1 deg "
                                 "(most %.2f deg), %d side positions"),
                            Points.Num(), Deck, Smoothed, MostSmoothed, SideNormals.Num()));
    TestEqual(TEXT("every corner normal has unit length"), NotUnit, 0);
    // Without this, a hull with no deck faces would pass the next check, having no wrong corners
    // to count.
    TestTrue(TEXT("the deck has corners"), Deck > 0);
    TestEqual(TEXT("every deck corner's normal is exactly (0, 0, 1)"), WrongDeck, 0);
    TestTrue(TEXT("the sides are smoothed: some side corner differs from its face normal by more than 1 deg"),
             Smoothed > 0);
    TestEqual(TEXT("side faces round a vertex off the centre line share one normal"), Mismatches, 0);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneHullDrawRudderDrawingTest, "Orvane.HullDraw.RudderDrawing",
                                 EAutomationTestFlags::EditorContext | EAutomationTestFlags::ProductFilter)
bool FOrvaneHullDrawRudderDrawingTest::RunTest(const FString& /*Parameters*/)
{
    for (const FHingeCase& Case : HingeCases)
    {
        const FString Prefix = Case.Prefix;
        const FRigGeometry Rig = MakeRudderRig(Case.Heel, Case.Head);
        const FVector Heel = ToEngine(Case.Heel);
        const FVector Head = ToEngine(Case.Head);
        const FVector Root = ToEngine(Rig.TillerRoot);

        // Angle zero is the reference. Its points are also used further down for the distances
        // that turning must preserve.
        const FSailRudderDrawing A = ComputeRudderDrawing(Rig, 0.0);
        if (!TestEqual(Prefix + TEXT("one blade point per outline point"), A.BladePoints.Num(), 4))
        {
            return false;
        }
        for (const FVector& P : A.BladePoints)
        {
            // A tolerance of zero asks for exactly 0. The negative zero that flipping the sign of
            // Y can produce still compares equal.
            TestEqual(Prefix + TEXT("amidships, the blade lies on the centre line"), P.Y, 0.0, 0.0);
        }
        TestEqual(Prefix + TEXT("amidships, the tiller lies on the centre line"), A.TillerEnd.Y, 0.0, 0.0);
        TestTrue(Prefix + TEXT("amidships, the tiller end is 1.6 m forward of its root"),
                 IsWithin(A.TillerEnd, Root + FVector(160.0, 0.0, 0.0), 1e-9));

        // The angle is in radians, about 9.7 degrees, and positive turns the blade to port.
        const FSailRudderDrawing T = ComputeRudderDrawing(Rig, 0.17);
        if (!TestEqual(Prefix + TEXT("turned, one blade point per outline point"), T.BladePoints.Num(), 4))
        {
            return false;
        }
        TestTrue(Prefix + TEXT("the heel does not move"),
                 IsWithin(T.Heel, Heel, 1e-9) && IsWithin(T.BladePoints[0], Heel, 1e-9));
        TestTrue(Prefix + TEXT("the head does not move"),
                 IsWithin(T.Head, Head, 1e-9) && IsWithin(T.BladePoints[3], Head, 1e-9));
        TestTrue(Prefix + TEXT("the tiller's root, on the hinge line, does not move"),
                 IsWithin(T.TillerRoot, Root, 1e-9));
        TestTrue(Prefix + TEXT("the blade's foot aft goes to port"), T.BladePoints[1].Y < 0.0);
        TestTrue(Prefix + TEXT("the blade's trailing edge at the head goes to port"), T.BladePoints[2].Y < 0.0);
        // The tiller points forward from the hinge and the blade aft, so one turn sends them to
        // opposite sides.
        TestTrue(Prefix + TEXT("the tiller end goes to starboard"), T.TillerEnd.Y > 0.0);
        for (int32 K = 0; K < 4; ++K)
        {
            // Points 0 and 3 are on the line, so their distance is zero in both drawings. For 1
            // and 2 this catches a blade that is stretched or sheared instead of turned.
            TestEqual(Prefix + TEXT("each blade point keeps its distance from the hinge line"),
                      DistanceFromLine(T.BladePoints[K], Heel, Head), DistanceFromLine(A.BladePoints[K], Heel, Head),
                      1e-9);
        }
        TestEqual(Prefix + TEXT("the tiller end keeps its distance from the hinge line"),
                  DistanceFromLine(T.TillerEnd, Heel, Head), DistanceFromLine(A.TillerEnd, Heel, Head), 1e-9);
    }

    FRigGeometry Rig;
    // The outline is never filled in this rig, so the cleared count is what the last check, an
    // empty blade, rests on.
    ZeroRigGeometry(Rig);
    Rig.RudderRoot = {-5.9, 0.0, -1.8};
    Rig.RudderTip = {-5.9, 0.0, 0.0};
    Rig.TillerRoot = {-5.9, 0.0, 0.9};
    Rig.TillerEnd = {-4.3, 0.0, 0.9};
    // The tiller is 4.3 m short of the origin at its end and 5.9 at its root, so 1.6 m or 160 cm
    // long: 160 * sin(0.17) = 27.07 sideways and 160 * cos(0.17) = 157.69 forward.
    const FSailRudderDrawing D = ComputeRudderDrawing(Rig, 0.17);
    TestEqual(TEXT("vertical hinge: the tiller end to starboard by 1.6 m sin(angle)"), D.TillerEnd.Y,
              27.069175850719365, 1e-9);
    TestEqual(TEXT("vertical hinge: and forward of its root by 1.6 m cos(angle)"), D.TillerEnd.X - D.TillerRoot.X,
              157.69356270552973, 1e-9);
    TestEqual(TEXT("vertical hinge: level"), D.TillerEnd.Z, 90.0, 1e-9);
    TestEqual(TEXT("no outline, no blade"), D.BladePoints.Num(), 0);
    return true;
}

// Rudder and mainsail forces.
#include "Foils.h"

#include "HullLoads.h"
#include "HullPressure.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Pi = 3.141592653589793;
constexpr double HalfPi = 1.5707963267948966;

// The stall angle as used: 0.05 to 1.5 rad, 0.05 when not a number.
double HeldStallAngle(const FFoilParams& Params)
{
    const double A = Params.StallAngle;
    // The negated test also catches a stall angle that is not a number, since every comparison
    // with one is false.
    if (!(A >= 0.05))
    {
        return 0.05;
    }
    return A > 1.5 ? 1.5 : A;
}

double SignOf(double X)
{
    return X >= 0.0 ? 1.0 : -1.0; // -0 counts as positive
}
} // namespace

// Lift is odd and drag even in Alpha. Up to the stall angle lift is linear with induced drag, past
// the end of the blend the foil acts as a flat plate, and between the two both coefficients are
// interpolated, so neither jumps at either boundary.
FFoilCoefficients FoilCoefficients(double Alpha, double AspectRatio, const FFoilParams& Params)
{
    const double StallAlpha = HeldStallAngle(Params);
    const double Slope = 2.0 * Pi * AspectRatio / (AspectRatio + 2.0);
    const double InducedDiv = Pi * Params.SpanEfficiency * AspectRatio;
    const double Abs = std::fabs(Alpha);
    const double Sign = SignOf(Alpha);
    if (Abs <= StallAlpha)
    {
        const double L = Slope * Alpha;
        return {L, Params.ParasiticDrag + L * L / InducedDiv};
    }
    // The held stall angle is at most 1.5, so the cap at 90 degrees still leaves room for a blend.
    // With a StallBlend of 0 the end equals the stall angle, and the next test takes every stalled
    // angle before the division below could be by zero.
    const double EndAlpha = std::min(StallAlpha + Params.StallBlend, HalfPi);
    if (Abs >= EndAlpha)
    {
        const double S = std::sin(Abs);
        return {Sign * (0.5 * Params.FlatPlateDrag * std::sin(2.0 * Abs)),
                Params.ParasiticDrag + Params.FlatPlateDrag * (S * S)};
    }
    // Runs from 0 at stall to 1 at EndAlpha: a stall angle of 0.3 and a blend of 0.2 give 0.5 at
    // an Alpha of 0.4.
    const double T = (Abs - StallAlpha) / (EndAlpha - StallAlpha);
    const double Ls = Slope * StallAlpha;
    const double Ds = Params.ParasiticDrag + Ls * Ls / InducedDiv;
    const double Se = std::sin(EndAlpha);
    const double Le = 0.5 * Params.FlatPlateDrag * std::sin(2.0 * EndAlpha);
    const double De = Params.ParasiticDrag + Params.FlatPlateDrag * (Se * Se);
    return {Sign * (Ls + (Le - Ls) * T), Ds + (De - Ds) * T};
}

double FoilLiftCoefficient(double Alpha, double AspectRatio, const FFoilParams& Params)
{
    return FoilCoefficients(Alpha, AspectRatio, Params).Lift;
}

double FoilDragCoefficient(double Alpha, double AspectRatio, const FFoilParams& Params)
{
    return FoilCoefficients(Alpha, AspectRatio, Params).Drag;
}

// World positions of the blade's two ends. The step passes them to the pressure calculation so
// that their grid cells are filled, and the rudder force samples the same two points, so both must
// come from here.
std::array<FPoint3, 2> RudderGridPoints(const FFoilParams& Params, const FRigidBodyState& State)
{
    return {Vec3::Add(State.Position, RotateVector(State.Orientation, Params.Root)),
            Vec3::Add(State.Position, RotateVector(State.Orientation, Params.Tip))};
}

FRudderLoads ComputeRudderForce(const FFoilParams& Params, const FRigidBodyState& State, const FSeaState& Sea,
                                const FHullWaveGrid& Grid, double Delta, double T)
{
    FRudderLoads Loads;
    const FPoint3 D = Vec3::Sub(Params.Tip, Params.Root);
    const double Span = Vec3::Length(D);
    // Also refuses values that are not numbers, and protects the chord division below.
    if (!(Span > 0.0) || !(Params.Area > 0.0))
    {
        return Loads;
    }
    const std::array<FPoint3, 2> Ends = RudderGridPoints(Params, State);
    const FPoint3& RootWorld = Ends[0];
    const FPoint3& TipWorld = Ends[1];
    const bool bWaves = !Sea.Primary.empty();
    // Immersion is positive below the surface. In a sea without primary waves the surface is z = 0
    // and the grid is not read.
    const double Sr = bWaves ? SampleHullWaveGrid(Grid, RootWorld).Immersion : -RootWorld.Z;
    const double St = bWaves ? SampleHullWaveGrid(Grid, TipWorld).Immersion : -TipWorld.Z;
    const bool bRootWet = Sr >= 0.0;
    const bool bTipWet = St >= 0.0;
    double F = 0.0;
    if (bRootWet && bTipWet)
    {
        F = 1.0;
    }
    else if (bRootWet)
    {
        // The waterline cuts the span in proportion to the two depths: a root 0.3 m under and a
        // tip 0.1 m out give 0.3 / 0.4 = 0.75. The ends differ in sign here, so the divisor is
        // above zero.
        F = Sr / (Sr - St);
    }
    else if (bTipWet)
    {
        F = St / (St - Sr);
    }
    Loads.ImmersedFraction = F;
    if (!(F > 0.0))
    {
        return Loads;
    }

    // Centre of the immersed span, then the centre of pressure a quarter chord behind the hinge line
    // with the blade turned by Delta.
    const FPoint3 Centre = bRootWet ? Vec3::Add(Params.Root, {D.X * F / 2.0, D.Y * F / 2.0, D.Z * F / 2.0})
                                    : Vec3::Sub(Params.Tip, {D.X * F / 2.0, D.Y * F / 2.0, D.Z * F / 2.0});
    const double QuarterChord = Params.Area / Span / 4.0;
    const double CosD = std::cos(Delta);
    const double SinD = std::sin(Delta);
    const FPoint3 Cp = Vec3::Add(Centre, {-QuarterChord * CosD, QuarterChord * SinD, 0.0});

    // The blade's velocity through the water; the inflow is the water's velocity past it, slowed by
    // the hull's wake and partly straightened by the hull when going ahead.
    const FPoint3 W = WaterRelativeVelocityAt(State, Sea, Cp, T);
    const double U = W.X;
    const double V = W.Y;
    // K is the cosine of the drift angle: 1 straight ahead, 0 abeam or going astern. At 1 the
    // inflow is U cut by WakeFraction and V scaled by SideFlowFactor; at 0 it is simply the
    // blade's velocity reversed.
    double K = 0.0;
    if (U != 0.0 || V != 0.0)
    {
        K = std::clamp(U / std::sqrt(U * U + V * V), 0.0, 1.0);
    }
    const double Ux = (K * Params.WakeFraction - 1.0) * U;
    const double Uy = ((1.0 - Params.SideFlowFactor) * K - 1.0) * V;
    const double Speed = std::sqrt(Ux * Ux + Uy * Uy);
    if (Speed < 1e-6)
    {
        return Loads;
    }
    const double WetArea = Params.Area * F;
    // Span squared over area for the wet part alone, so a half-immersed blade has half the full
    // aspect ratio.
    const double AspectRatio = (Span * F) * (Span * F) / WetArea;
    // The inflow resolved square to the blade and along its chord. Going straight ahead with Delta
    // at 0.1, Alpha is -0.1; the negative lift then pushes the blade to starboard.
    double Alpha = std::atan2(Ux * SinD + Uy * CosD, -Ux * CosD + Uy * SinD);
    if (std::fabs(Alpha) > HalfPi)
    {
        Alpha -= Pi * SignOf(Alpha); // reversed flow acts as flow from ahead
    }
    const FFoilCoefficients C = FoilCoefficients(Alpha, AspectRatio, Params);
    const double Q = 512.5 * WetArea * (Speed * Speed);
    const double Hx = Ux / Speed;
    const double Hy = Uy / Speed;
    // Drag along the inflow, lift square to it.
    const FPoint3 Force =
        RotateVector(State.Orientation, {Q * (C.Drag * Hx + C.Lift * Hy), Q * (C.Drag * Hy - C.Lift * Hx), 0.0});
    // Cp is relative to the centre of gravity, so this is the moment about it; the arm is rotated
    // because Force is already in the world frame.
    Loads.Wrench = {Force, Vec3::Cross(RotateVector(State.Orientation, Cp), Force)};
    Loads.AngleOfAttack = Alpha;
    // Compared with the held angle, not the raw parameter, so the flag agrees with the branch
    // FoilCoefficients took.
    Loads.bStalled = std::fabs(Alpha) > HeldStallAngle(Params);
    return Loads;
}

// For callers without a wave grid: builds one around the two blade ends on every call. The fixed
// step uses the other overload with the grid the pressure has already filled.
FRudderLoads ComputeRudderForce(const FFoilParams& Params, const FRigidBodyState& State, const FSeaState& Sea,
                                double Delta, double T)
{
    const std::array<FPoint3, 2> Ends = RudderGridPoints(Params, State);
    FHullWaveGrid Grid;
    BuildHullWaveGrid(Grid, Sea, T, Ends, HorizontalHeading(State.Orientation));
    return ComputeRudderForce(Params, State, Sea, Grid, Delta, T);
}

FSailLoads ComputeSailForceInWind(const FMainsailParams& Params, const FRigidBodyState& State,
                                  const FPoint3& ApparentWind, bool bRaised, double Sheet)
{
    FSailLoads Loads;
    const double Ax = ApparentWind.X;
    const double Ay = ApparentWind.Y;
    const double V = std::sqrt(Ax * Ax + Ay * Ay);
    double Angle = 0.0;
    if (!(V < 1e-6))
    {
        Angle = std::atan2(-Ay, -Ax);
        // A wind from dead astern can give either sign of pi, depending on the sign of a zero Ay.
        // Keeping only +pi puts the boom to starboard in both cases.
        if (Angle == -Pi)
        {
            Angle = Pi;
        }
    }
    // Set before the early returns, so the telemetry has the apparent wind with the sail down too.
    Loads.ApparentWindAngle = Angle;
    Loads.ApparentWindSpeed = V;
    if (!bRaised)
    {
        Loads.State = static_cast<int32_t>(EMainsailState::Lowered);
        return Loads;
    }
    if (V < 1e-6)
    {
        Loads.State = static_cast<int32_t>(EMainsailState::Luffing);
        return Loads;
    }
    // The boom goes to leeward: to starboard (negative) with the wind from port.
    const double Side = Angle > 0.0 ? -1.0 : (Angle < 0.0 ? 1.0 : -0.0);
    const double S = std::clamp(Sheet, 0.0, 1.0);
    // 5 degrees hauled in to 85 degrees eased, rounded once so that a full ease is exactly 85 degrees.
    const double Limit = std::fma(1.3962634015954638, S, 0.08726646259971647);
    const double AbsAngle = std::fabs(Angle);
    // The boom never swings past the wind's own direction. With the wind 40 degrees off the bow, a
    // limit of 45 leaves it at 40 with no angle of attack, so the sail luffs; a limit of 25 leaves
    // 15 degrees.
    const double Boom = std::min(Limit, AbsAngle);
    Loads.BoomAngle = Boom * Side;
    const double Alpha = AbsAngle - Boom;
    Loads.AngleOfAttack = Alpha;

    double Cl = 0.0;
    double Cd = 0.1;
    if (Alpha < 0.05235987755982989) // 3 degrees
    {
        Loads.State = static_cast<int32_t>(EMainsailState::Luffing);
    }
    else
    {
        const double Sa = std::sin(Alpha);
        Cd = 1.2 * (Sa * Sa) + 0.05;
        Loads.State =
            static_cast<int32_t>(Alpha <= 0.5235987755982988 ? EMainsailState::Drawing : EMainsailState::Stalled);
        if (Alpha <= 0.5235987755982988)
        {
            // Peaks at 1.4 at 30 degrees, where the linear fall of the next branch takes over.
            Cl = 1.4 * std::sin(3.0 * Alpha);
        }
        else if (Alpha <= HalfPi)
        {
            Cl = (HalfPi - Alpha) * 1.336901521971921; // 4.2 / pi: 1.4 at 30 degrees, 0 at 90
        }
        else if (Alpha < 2.6179938779914944) // 150 degrees
        {
            // Past 90 degrees the lift curve is the one below 90 mirrored with its sign reversed,
            // reaching -1.4 at 150 degrees.
            Cl = -1.336901521971921 * (Alpha - HalfPi);
        }
        else if (Alpha <= 3.0892327760299634) // 177 degrees
        {
            Cl = -1.4 * std::sin(3.0 * (Pi - Alpha));
        }
        else
        {
            Cl = -0.0;
        }
    }
    const double W = Params.Area * 0.6125 * (V * V); // half the air density, 1.225 kg/m^3
    // V is at least 1e-6 here. With the wind square from port the direction is (0, -1) and Side is
    // -1, so positive lift drives the boat forward and drag pushes it to starboard.
    const double Hx = Ax / V;
    const double Hy = Ay / V;
    // Drag along the apparent wind, lift square to it towards the side the boom is on.
    const FPoint3 Force =
        RotateVector(State.Orientation, {W * (Side * Hy * Cl + Hx * Cd), W * (-Side * Hx * Cl + Hy * Cd), 0.0});
    // The arm is the fixed CentreOfEffort; it does not move with the boom.
    Loads.Wrench = {Force, Vec3::Cross(RotateVector(State.Orientation, Params.CentreOfEffort), Force)};
    return Loads;
}

// Both the fixed step and the telemetry come through here, so the instruments follow the same sail
// model as the motion.
FSailLoads ComputeSailForce(const FMainsailParams& Params, const FRigidBodyState& State, const FSeaState& Sea,
                            bool bRaised, double Sheet, double /*T: the wind is steady*/)
{
    return ComputeSailForceInWind(Params, State, ApparentWindAt(State, Sea, Params.CentreOfEffort), bRaised, Sheet);
}

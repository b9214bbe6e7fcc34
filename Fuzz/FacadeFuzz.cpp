// Drives the whole core facade from arbitrary bytes: sea settings, reconfiguration, boat placements,
// controls and step times, NaN and infinities included, with every query in between. A crash, a
// sanitizer report or a broken promise of the facade stops the run.
#include "SailCore.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

namespace
{
// Reads the input front to back; once it runs out every read gives zeros.
class FFuzzInput
{
public:
    FFuzzInput(const uint8_t* Data, size_t Size) : Data(Data), Size(Size) {}

    bool Empty() const { return Offset >= Size; }

    uint8_t Byte() { return Offset < Size ? Data[Offset++] : 0; }

    uint64_t Bits()
    {
        uint64_t Value = 0;
        for (int I = 0; I < 8; ++I)
        {
            Value = (Value << 8) | Byte();
        }
        return Value;
    }

    // Mostly values a caller might pass, sometimes the awkward ones, sometimes any bit pattern.
    double Number(double Scale)
    {
        static constexpr double Special[] = {0.0,
                                             -0.0,
                                             std::numeric_limits<double>::quiet_NaN(),
                                             std::numeric_limits<double>::infinity(),
                                             -std::numeric_limits<double>::infinity(),
                                             std::numeric_limits<double>::max(),
                                             std::numeric_limits<double>::lowest(),
                                             std::numeric_limits<double>::denorm_min(),
                                             1e300,
                                             -1e300,
                                             360.0,
                                             -360.0,
                                             720.0,
                                             1.5,
                                             40.0,
                                             0.6108652381980153};
        const uint8_t Kind = Byte();
        if (Kind < 32)
        {
            return Special[Kind % std::size(Special)];
        }
        if (Kind < 48)
        {
            const uint64_t Raw = Bits();
            double Value;
            std::memcpy(&Value, &Raw, sizeof Value);
            return Value;
        }
        // A 16-bit fraction of the scale, either sign.
        const int32_t Fraction = static_cast<int16_t>((Byte() << 8) | Byte());
        return Scale * Fraction / 32768.0;
    }

private:
    const uint8_t* Data;
    size_t Size;
    size_t Offset = 0;
};

void Require(bool bHolds)
{
    if (!bHolds)
    {
        std::abort();
    }
}

FSeaSettings ReadSettings(FFuzzInput& In)
{
    FSeaSettings Settings;
    Settings.WindSpeed = In.Number(50.0);
    Settings.WindFromDeg = In.Number(1000.0);
    Settings.Seed = In.Byte() < 128 ? In.Byte() : In.Bits();
    Settings.SeaFactor = In.Number(2.0);
    return Settings;
}

// The settings a sea stores are always valid ones.
void CheckSea(const FSeaHandle& Sea)
{
    const FSeaSettings S = GetSeaSettings(Sea);
    Require(S.WindSpeed >= 0.0 && S.WindSpeed <= 40.0);
    Require(S.WindFromDeg >= 0.0 && S.WindFromDeg < 360.0);
    Require(S.SeaFactor >= 0.0 && S.SeaFactor <= 1.5);
    const int32_t Primary = GetPrimaryWaveCount(Sea);
    const int32_t Detail = GetDetailWaveCount(Sea);
    Require(Primary == 0 || Primary == 32);
    Require(Detail == 0 || Detail == 32);
    if (Primary > 0)
    {
        volatile double Sum = GetPrimaryWaves(Sea)[Primary - 1].Amplitude;
        (void)Sum;
    }
}

// What the boat reports whatever its state: stored controls within their ranges, a step count that
// is never negative, fixed lists.
void CheckBoat(const FBoatHandle& Boat, const FSeaHandle& Sea, int32_t HullCount, const FPoint3* Hull)
{
    const FBoatTelemetry T = GetBoatTelemetry(Boat, Sea);
    Require(std::abs(T.RudderDeg) <= 35.000000001);
    Require(T.Sheet >= 0.0 && T.Sheet <= 1.0);
    Require(T.SimTime >= 0.0 && T.SimTime == GetSimulatedTime(Boat));
    Require(T.WorldTime == GetBoatWorldTime(Boat));
    Require(T.MainsailState >= 0 && T.MainsailState <= 3);
    Require(GetHullVertexCount(Boat) == HullCount && GetHullVertices(Boat) == Hull);
    volatile double Sink = GetBoatPose(Boat).Qw + CopyRigGeometry(Boat).MastHeight;
    (void)Sink;
}
} // namespace

// Steps and sea builds are the costly calls: in the fuzzing build a step takes about 0.3 ms and a sea
// build up to 0.2 ms, the rest microseconds. An input may ask for two of each, so that a run takes a
// millisecond at most and the fuzzer tries thousands of inputs a second. A reset stops the boat, so the
// steps start from a placement, which an input chooses freely (any place, attitude and time, in any
// sea): that is where the facade meets its bad input, and more steps an input reached no more of the
// core.
constexpr int MaxStepsPerInput = 2;
constexpr int MaxSeaBuildsPerInput = 2;

// Building a boat takes far longer than an input's steps, so one boat serves every input: reset to
// a new boat's state first, it steps bit for bit as a new boat would, and an input replays alone.
// Every other input builds its sea anew; the rest rebuild the kept one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static FBoatHandle Boat;
    static FSeaHandle KeptSea;
    if (Boat.Boat == nullptr)
    {
        CreateBoat(Boat);
        CreateDefaultSea(KeptSea);
        Require(Boat.Boat != nullptr && KeptSea.Sea != nullptr); // memory is plentiful here
    }
    ResetBoat(Boat, {}, 0.0);
    SetBoatControls(Boat, {0.0, 0.5, true});

    FFuzzInput In(Data, Size);
    FSeaHandle OwnSea;
    const uint8_t SeaKind = In.Byte();
    if (SeaKind < 64)
    {
        ReconfigureSea(KeptSea, FSeaSettings{});
    }
    else if (SeaKind < 128)
    {
        CreateSea(OwnSea, ReadSettings(In));
        Require(OwnSea.Sea != nullptr);
    }
    else if (!ReconfigureSea(KeptSea, ReadSettings(In)))
    {
        ReconfigureSea(KeptSea, FSeaSettings{});
    }
    FSeaHandle& Sea = OwnSea.Sea != nullptr ? OwnSea : KeptSea;
    const int32_t HullCount = GetHullVertexCount(Boat);
    const FPoint3* const Hull = GetHullVertices(Boat);
    Require(HullCount > 0 && HullCount % 3 == 0 && GetTopsidesVertexCount(Boat) % 3 == 0);
    CheckSea(Sea);

    int StepBudget = MaxStepsPerInput;
    int SeaBuildBudget = MaxSeaBuildsPerInput - (SeaKind >= 64 ? 1 : 0);
    while (!In.Empty())
    {
        switch (In.Byte() % 8)
        {
        case 0: {
            FBoatPlacement P;
            P.X = In.Number(1000.0);
            P.Y = In.Number(1000.0);
            P.Z = In.Number(10.0);
            P.HeadingDeg = In.Number(720.0);
            P.RollDeg = In.Number(360.0);
            P.PitchDeg = In.Number(360.0);
            ResetBoat(Boat, P, In.Number(1e4));
            break;
        }
        case 1: {
            FBoatControls C;
            C.RudderAngle = In.Number(2.0);
            C.Sheet = In.Number(1.5);
            C.bSailUp = (In.Byte() & 1) != 0;
            SetBoatControls(Boat, C);
            break;
        }
        case 2:
        case 3: {
            // A run of steps from a given time, as the game's driver makes them.
            double T = In.Number(1e4);
            const int Count = 1 + In.Byte() % 16;
            for (int I = 0; I < Count && StepBudget > 0; ++I, --StepBudget)
            {
                StepBoat(Boat, Sea, T);
                T = GetBoatWorldTime(Boat);
            }
            break;
        }
        case 4: {
            if (SeaBuildBudget-- <= 0)
            {
                break;
            }
            const FSeaSettings Before = GetSeaSettings(Sea);
            const int64_t Revision = GetSeaRevision(Sea);
            if (!ReconfigureSea(Sea, ReadSettings(In)))
            {
                const FSeaSettings After = GetSeaSettings(Sea);
                Require(GetSeaRevision(Sea) == Revision);
                Require(std::memcmp(&Before, &After, sizeof After) == 0);
            }
            CheckSea(Sea);
            break;
        }
        case 5: {
            const double X = In.Number(2000.0);
            const double Y = In.Number(2000.0);
            const double T = In.Number(1e4);
            volatile double Sink = SampleSeaElevation(Sea, X, Y, T) + SampleSeabedHeight(Sea, X, Y) +
                                   SampleOrbitalVelocity(Sea, {X, Y, In.Number(50.0)}, T).Z + GetWindVector(Sea).X +
                                   GetSeaStats(Sea).PeakPeriod + GetIslandDesc(Sea).PeakHeight;
            (void)Sink;
            break;
        }
        case 6:
            // A step at a time that is not finite changes nothing.
            {
                const double WorldTime = GetBoatWorldTime(Boat);
                const double SimTime = GetSimulatedTime(Boat);
                const FBoatPose Before = GetBoatPose(Boat);
                StepBoat(Boat, Sea,
                         In.Byte() & 1 ? std::numeric_limits<double>::quiet_NaN()
                                       : -std::numeric_limits<double>::infinity());
                const FBoatPose After = GetBoatPose(Boat);
                Require(GetSimulatedTime(Boat) == SimTime);
                Require(std::memcmp(&Before, &After, sizeof After) == 0);
                const double NewWorldTime = GetBoatWorldTime(Boat);
                Require(std::memcmp(&WorldTime, &NewWorldTime, sizeof WorldTime) == 0);
            }
            break;
        default:
            CheckBoat(Boat, Sea, HullCount, Hull);
            break;
        }
    }
    CheckBoat(Boat, Sea, HullCount, Hull);
    DestroySea(OwnSea);
    DestroySea(OwnSea); // a destroyed handle is empty: the second destroy does nothing
    return 0;
}

// Owners of facade handles and small helpers shared by the boat suites.
#pragma once

#include "SailCore.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>

// Owns a sea for one test: the default sea, or one built from the given settings.
struct FOwnedSea
{
    FSeaHandle Handle;

    FOwnedSea() { CreateDefaultSea(Handle); }
    explicit FOwnedSea(const FSeaSettings& Settings) { CreateSea(Handle, Settings); }
    ~FOwnedSea() { DestroySea(Handle); }
    FOwnedSea(const FOwnedSea&) = delete;
    FOwnedSea& operator=(const FOwnedSea&) = delete;
};

// Owns a new boat for one test.
struct FOwnedBoat
{
    FBoatHandle Handle;

    FOwnedBoat() { CreateBoat(Handle); }
    ~FOwnedBoat() { DestroyBoat(Handle); }
    FOwnedBoat(const FOwnedBoat&) = delete;
    FOwnedBoat& operator=(const FOwnedBoat&) = delete;
};

inline constexpr double StepLength = 0.008333333333333333; // s, one fixed step

// Signed difference A - B of two compass headings, degrees, in (-180, 180].
inline double HeadingDifference(double A, double B)
{
    double D = std::fmod(A - B, 360.0);
    if (D > 180.0)
    {
        D -= 360.0;
    }
    else if (D <= -180.0)
    {
        D += 360.0;
    }
    return D;
}

// FNV-1a over the bit patterns of values: equal hashes mean bit-identical inputs (-0 differs from 0).
struct FBitHash
{
    uint64_t Value = 14695981039346656037ull;

    void Add(uint64_t Bits)
    {
        for (int Byte = 0; Byte < 8; ++Byte)
        {
            Value = (Value ^ ((Bits >> (8 * Byte)) & 0xffu)) * 1099511628211ull;
        }
    }
    void Add(double X)
    {
        uint64_t Bits;
        std::memcpy(&Bits, &X, sizeof Bits);
        Add(Bits);
    }
    void Add(const FBoatPose& P)
    {
        for (const double X : {P.X, P.Y, P.Z, P.Qw, P.Qx, P.Qy, P.Qz})
        {
            Add(X);
        }
    }
    void Add(const FBoatTelemetry& T)
    {
        for (const double X : {T.SimTime, T.WorldTime, T.SpeedThroughWater, T.SpeedOverGround, T.HeadingDeg, T.HeelDeg,
                               T.PitchDeg, T.LeewayDeg, T.TrueWindSpeed, T.TrueWindAngleDeg, T.ApparentWindSpeed,
                               T.ApparentWindAngleDeg, T.RudderDeg, T.Sheet, T.BoomAngleDeg})
        {
            Add(X);
        }
        Add(static_cast<uint64_t>(static_cast<uint32_t>(T.MainsailState)) | (uint64_t{T.bGrounded} << 32) |
            (uint64_t{T.bRudderStalled} << 33));
    }
};

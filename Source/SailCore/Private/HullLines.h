// The built-in table of offsets of the drawn hull. All values are in the drawing's own units (feet
// of the drawn boat), in its side-view plane: x forward along the boat, z up. Heights are measured
// above the base line: a point at x with height h lies at z = BaseZ0 + BaseSlope * x + h.
#pragma once

#include <cstdint>

// Either a profile point (U = x, V = z) or an offset (U = height, V = half-breadth).
struct FLinePoint
{
    double U = 0.0;
    double V = 0.0;
};

// Read-only view of a curve of the table; never empty.
struct FLineSpan
{
    const FLinePoint* Points = nullptr;
    uint64_t Count = 0;

    const FLinePoint& operator[](uint64_t Index) const { return Points[Index]; }
    const FLinePoint& Last() const { return Points[Count - 1]; }
};

// One section across the boat: offsets (height, half-breadth) from the keel up.
struct FHullStation
{
    const char* Label = nullptr;
    double X = 0.0;
    FLineSpan Offsets;
};

struct FStationSpan
{
    const FHullStation* Stations = nullptr;
    uint64_t Count = 0;

    const FHullStation& operator[](uint64_t Index) const { return Stations[Index]; }
};

struct FHullLinesTable
{
    double BaseZ0 = 0.0;         // base line height at x = 0
    double BaseSlope = 0.0;      // base line slope dz/dx
    FLinePoint WaterlineAft;     // (x, z) aft end of the design waterline
    FLinePoint WaterlineFwd;     // (x, z) forward end of the design waterline
    FStationSpan Stations;       // aft to forward
    FLineSpan StemFace;          // (x, z) forward face of the stem, keel up
    FLineSpan SternProfile;      // (x, z) sternpost, counter and transom centreline, keel up
    FLineSpan Sheer;             // (x, z) sheer line; only its last height is read
    FLineSpan RudderOutline;     // (x, z) heel, aft along the bottom, up the trailing edge, over to the head
    int32_t RudderHeadIndex = 0; // index of the rudder head in RudderOutline
    double MastFootX = 0.0;
    double MastFootZ = 0.0;
    double StemHalfSiding = 0.0;      // half the width of the stem
    double SternpostHalfSiding = 0.0; // half the width of the sternpost
    FLineSpan StemRabbet;             // (x, z) where the planking meets the stem, keel up
    FLineSpan SternpostInnerLine;     // (x, z) inner face of the sternpost, top down
    FLineSpan SternpostRabbet;        // (x, z) where the planking meets the sternpost, top down
    FLineSpan AftEdgeLower;           // (height, half-breadth) of the aft end, lower part
    FLineSpan AftEdgeCounter;         // (height, half-breadth) of the aft end along the counter
    FLineSpan AftEdgeTransom;         // (height, half-breadth) of the aft end along the transom
    FLineSpan TransomCrown;           // (height, half-breadth) top edge of the transom, side to centreline
    FLineSpan TransomLowerEdge;       // (height, half-breadth) lower edge of the transom; last height read
    FLineSpan CounterRabbet;          // (x, z) rabbet along the counter, aft end first
    FLineSpan TransomSideEdge;        // (x, z) side edge of the transom, top first
    FLineSpan DeckLine;               // (x, z) deck height at each station
};

// The one constant table; it never changes while the program runs.
const FHullLinesTable& GetHullLinesTable();

// Building and sampling the hull wave grid.
#include "HullWaveGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
struct FAxisLayout
{
    double Origin = 0.0;
    double Step = 0.5;
    int32_t Count = 3;
};

// Nodes 0.5 m apart unless the points span more than 30 m, one spare node below the lowest point and
// at least one above the highest; never more than 64.
FAxisLayout LayOutAxis(double Lo, double Hi)
{
    FAxisLayout L;
    L.Step = (Hi - Lo) * (1.0 / 60.0);
    if (!(L.Step >= 0.5))
    {
        L.Step = 0.5; // also for an extent that is not a number
    }
    L.Origin = std::floor(Lo / L.Step) * L.Step - L.Step;
    const double Cells = std::ceil((Hi - L.Origin) / L.Step);
    L.Count = Cells >= 1.0 ? static_cast<int32_t>(std::min(Cells, 62.0)) + 2 : 3;
    return L;
}

// Components are added to the nodes a batch at a time: within a node every level still receives the
// components one by one in list order, exactly as a walk of the whole grid per component would add
// them, while the independent phase turns of the batch's components overlap in the processor.
constexpr size_t GridComponentBatch = 32;

void AddComponentBatch(FHullWaveGrid& Grid, const FSeaState& Sea, size_t First, size_t Count, double X0, double Y0,
                       double T)
{
    // Unused slots turn (1, 0) by a zero angle, so the turning loops can always run over the whole
    // batch; only the first Count slots are ever added to the nodes.
    double RowCos[GridComponentBatch], RowSin[GridComponentBatch];
    double CosA[GridComponentBatch], SinA[GridComponentBatch];
    double CosC[GridComponentBatch], SinC[GridComponentBatch];
    double Cos[GridComponentBatch], Sin[GridComponentBatch];
    for (size_t K = 0; K < GridComponentBatch; ++K)
    {
        RowCos[K] = CosA[K] = CosC[K] = 1.0;
        RowSin[K] = SinA[K] = SinC[K] = 0.0;
    }
    const double Ca = Grid.AxisCos;
    const double Sa = Grid.AxisSin;
    for (size_t K = 0; K < Count; ++K)
    {
        const FWaveComponent& W = Sea.Primary[First + K];
        // Three sine-cosine evaluations per component: the phase at node (0, 0) and the phase steps
        // from node to node along and across.
        const double Theta0 = W.Wavenumber * (X0 * W.DirX + Y0 * W.DirY) - W.Omega * T + W.Phase;
        const double DeltaA = (W.DirX * Ca + W.DirY * Sa) * W.Wavenumber * Grid.AlongStep;
        const double DeltaC = (W.DirY * Ca - W.DirX * Sa) * W.Wavenumber * Grid.AcrossStep;
        RowCos[K] = std::cos(Theta0);
        RowSin[K] = std::sin(Theta0);
        CosA[K] = std::cos(DeltaA);
        SinA[K] = std::sin(DeltaA);
        CosC[K] = std::cos(DeltaC);
        SinC[K] = std::sin(DeltaC);
    }
    const double* const Decay = Sea.DepthDecay.data() + First * DecayLevelCount;
    for (int32_t J = 0; J < Grid.AcrossCount; ++J)
    {
        for (size_t K = 0; K < GridComponentBatch; ++K)
        {
            Cos[K] = RowCos[K];
            Sin[K] = RowSin[K];
        }
        // Nodes before the row's first cell node are only walked past; none after its last is needed.
        const int32_t FirstNode = Grid.RowFirst[static_cast<size_t>(J)];
        const int32_t EndNode = Grid.RowEnd[static_cast<size_t>(J)];
        double* const Row = Grid.Values.data() + static_cast<size_t>(J) * Grid.AlongCount * DecayLevelCount;
        for (int32_t I = 0; I < EndNode; ++I)
        {
            if (I >= FirstNode)
            {
                double* const Node = Row + static_cast<size_t>(I) * DecayLevelCount;
                // Eight named sums stay in registers across the component loop.
                static_assert(DecayLevelCount == 8);
                double S0 = Node[0], S1 = Node[1], S2 = Node[2], S3 = Node[3];
                double S4 = Node[4], S5 = Node[5], S6 = Node[6], S7 = Node[7];
                for (size_t K = 0; K < Count; ++K)
                {
                    const double* const Tk = Decay + K * DecayLevelCount;
                    const double C = Cos[K];
                    S0 += Tk[0] * C;
                    S1 += Tk[1] * C;
                    S2 += Tk[2] * C;
                    S3 += Tk[3] * C;
                    S4 += Tk[4] * C;
                    S5 += Tk[5] * C;
                    S6 += Tk[6] * C;
                    S7 += Tk[7] * C;
                }
                Node[0] = S0;
                Node[1] = S1;
                Node[2] = S2;
                Node[3] = S3;
                Node[4] = S4;
                Node[5] = S5;
                Node[6] = S6;
                Node[7] = S7;
            }
            for (size_t K = 0; K < GridComponentBatch; ++K)
            {
                const double NextCos = Cos[K] * CosA[K] - Sin[K] * SinA[K];
                Sin[K] = Sin[K] * CosA[K] + Cos[K] * SinA[K];
                Cos[K] = NextCos;
            }
        }
        for (size_t K = 0; K < GridComponentBatch; ++K)
        {
            const double NextCos = RowCos[K] * CosC[K] - RowSin[K] * SinC[K];
            RowSin[K] = RowSin[K] * CosC[K] + RowCos[K] * SinC[K];
            RowCos[K] = NextCos;
        }
    }
}

FImmersionHead StillWater(const FPoint3& Point)
{
    return {-Point.Z, std::max(-Point.Z, 0.0)};
}
} // namespace

void LayOutHullWaveGrid(FHullWaveGrid& Grid, std::span<const FPoint3> Points, double Heading)
{
    Grid.AxisCos = std::cos(Heading);
    Grid.AxisSin = std::sin(Heading);
    const double Ca = Grid.AxisCos;
    const double Sa = Grid.AxisSin;

    // With no points the grid is centred on the origin with a zero extent: a valid 3 x 3 grid.
    double Cx = 0.0;
    double Cy = 0.0;
    if (!Points.empty())
    {
        for (const FPoint3& P : Points)
        {
            Cx += P.X;
            Cy += P.Y;
        }
        Cx /= static_cast<double>(Points.size());
        Cy /= static_cast<double>(Points.size());
    }
    Grid.CentreX = Cx;
    Grid.CentreY = Cy;

    double LoA = 0.0, HiA = 0.0, LoC = 0.0, HiC = 0.0;
    if (!Points.empty())
    {
        LoA = LoC = std::numeric_limits<double>::infinity();
        HiA = HiC = -std::numeric_limits<double>::infinity();
        for (const FPoint3& P : Points)
        {
            const double A = (P.X - Cx) * Ca + (P.Y - Cy) * Sa;
            const double C = (P.Y - Cy) * Ca - (P.X - Cx) * Sa;
            LoA = std::min(LoA, A);
            HiA = std::max(HiA, A);
            LoC = std::min(LoC, C);
            HiC = std::max(HiC, C);
        }
    }
    const FAxisLayout Along = LayOutAxis(LoA, HiA);
    const FAxisLayout Across = LayOutAxis(LoC, HiC);
    Grid.AlongOrigin = Along.Origin;
    Grid.AlongStep = Along.Step;
    Grid.AlongCount = Along.Count;
    Grid.AcrossOrigin = Across.Origin;
    Grid.AcrossStep = Across.Step;
    Grid.AcrossCount = Across.Count;

    constexpr size_t MaxValues = size_t{HullWaveGridMaxCount} * HullWaveGridMaxCount * DecayLevelCount;
    if (Grid.Values.capacity() < MaxValues)
    {
        Grid.Values.reserve(MaxValues);
    }
    const size_t NodeCount = static_cast<size_t>(Grid.AlongCount) * static_cast<size_t>(Grid.AcrossCount);
    Grid.Values.resize(NodeCount * DecayLevelCount);
    for (int32_t J = 0; J < HullWaveGridMaxCount; ++J)
    {
        Grid.RowFirst[static_cast<size_t>(J)] = Grid.AlongCount;
        Grid.RowEnd[static_cast<size_t>(J)] = 0;
    }
}

void MarkHullWaveGridCells(FHullWaveGrid& Grid, std::span<const FGridCell> Cells)
{
    // Flags first and the row spans from them after: widening the spans cell by cell would chain
    // every update to the one before it through memory.
    const int32_t Along = Grid.AlongCount;
    std::array<uint8_t, size_t{HullWaveGridMaxCount} * HullWaveGridMaxCount> Marked;
    std::fill_n(Marked.begin(), static_cast<size_t>(Along) * static_cast<size_t>(Grid.AcrossCount), uint8_t{0});
    for (const FGridCell& Cell : Cells)
    {
        if (Cell.I >= 0)
        {
            Marked[static_cast<size_t>(Cell.J) * Along + Cell.I] = 1;
        }
    }
    for (int32_t J = 0; J + 1 < Grid.AcrossCount; ++J)
    {
        const uint8_t* const Row = Marked.data() + static_cast<size_t>(J) * Along;
        int32_t First = 0;
        while (First < Along && Row[First] == 0)
        {
            ++First;
        }
        if (First == Along)
        {
            continue;
        }
        int32_t Last = Along - 1;
        while (Row[Last] == 0)
        {
            --Last;
        }
        // A cell's four nodes lie in its own node row and the next, from its node to the next one.
        for (const int32_t N : {J, J + 1})
        {
            Grid.RowFirst[static_cast<size_t>(N)] = std::min(Grid.RowFirst[static_cast<size_t>(N)], First);
            Grid.RowEnd[static_cast<size_t>(N)] = std::max(Grid.RowEnd[static_cast<size_t>(N)], Last + 2);
        }
    }
}

void FillHullWaveGrid(FHullWaveGrid& Grid, const FSeaState& Sea, double T)
{
    // Nodes outside the marked cells are never read: a quiet NaN there makes a stray read show.
    for (int32_t J = 0; J < Grid.AcrossCount; ++J)
    {
        double* const Row = Grid.Values.data() + static_cast<size_t>(J) * Grid.AlongCount * DecayLevelCount;
        const int32_t First = Grid.RowFirst[static_cast<size_t>(J)];
        const int32_t End = std::max(First, Grid.RowEnd[static_cast<size_t>(J)]);
        std::fill(Row, Row + static_cast<size_t>(First) * DecayLevelCount, std::numeric_limits<double>::quiet_NaN());
        std::fill(Row + static_cast<size_t>(First) * DecayLevelCount, Row + static_cast<size_t>(End) * DecayLevelCount,
                  0.0);
        std::fill(Row + static_cast<size_t>(End) * DecayLevelCount,
                  Row + static_cast<size_t>(Grid.AlongCount) * DecayLevelCount,
                  std::numeric_limits<double>::quiet_NaN());
    }
    const double Ca = Grid.AxisCos;
    const double Sa = Grid.AxisSin;
    const double X0 = Grid.CentreX + Grid.AlongOrigin * Ca - Grid.AcrossOrigin * Sa;
    const double Y0 = Grid.CentreY + Grid.AlongOrigin * Sa + Grid.AcrossOrigin * Ca;
    const size_t ComponentCount = std::min(Sea.Primary.size(), Sea.DepthDecay.size() / DecayLevelCount);
    for (size_t First = 0; First < ComponentCount; First += GridComponentBatch)
    {
        const size_t Count = std::min(GridComponentBatch, ComponentCount - First);
        AddComponentBatch(Grid, Sea, First, Count, X0, Y0, T);
    }
}

void BuildHullWaveGrid(FHullWaveGrid& Grid, const FSeaState& Sea, double T, std::span<const FPoint3> Points,
                       double Heading)
{
    LayOutHullWaveGrid(Grid, Points, Heading);
    for (int32_t J = 0; J < Grid.AcrossCount; ++J)
    {
        Grid.RowFirst[static_cast<size_t>(J)] = 0;
        Grid.RowEnd[static_cast<size_t>(J)] = Grid.AlongCount;
    }
    FillHullWaveGrid(Grid, Sea, T);
}

namespace
{
// The grid's fields copied to locals once for a run of samples: the results written between samples
// could otherwise alias them and force a reload of every field per point.
struct FGridView
{
    double CentreX, CentreY, AxisCos, AxisSin;
    double AlongOrigin, AcrossOrigin, AlongStep, AcrossStep;
    int32_t AlongCount, AcrossCount;
    const double* Values;
};

bool HasCells(const FHullWaveGrid& Grid)
{
    return Grid.AlongCount >= 2 && Grid.AcrossCount >= 2 &&
           Grid.Values.size() >= static_cast<size_t>(Grid.AlongCount) * Grid.AcrossCount * DecayLevelCount;
}

FGridView ViewOf(const FHullWaveGrid& Grid)
{
    return {Grid.CentreX,   Grid.CentreY,    Grid.AxisCos,    Grid.AxisSin,     Grid.AlongOrigin,  Grid.AcrossOrigin,
            Grid.AlongStep, Grid.AcrossStep, Grid.AlongCount, Grid.AcrossCount, Grid.Values.data()};
}

// The cell of a point in a grid that has cells.
inline FGridCell LocateCell(const FGridView& Grid, const FPoint3& Point)
{
    const double Dx = Point.X - Grid.CentreX;
    const double Dy = Point.Y - Grid.CentreY;
    double Fa = (Dx * Grid.AxisCos + Dy * Grid.AxisSin - Grid.AlongOrigin) / Grid.AlongStep;
    double Fc = (Dy * Grid.AxisCos - Dx * Grid.AxisSin - Grid.AcrossOrigin) / Grid.AcrossStep;
    // A non-finite coordinate (a boat whose state is no longer finite) has no cell to read.
    if (!std::isfinite(Fa) || !std::isfinite(Fc))
    {
        return {};
    }
    Fa = std::clamp(Fa, 0.0, static_cast<double>(Grid.AlongCount - 1));
    Fc = std::clamp(Fc, 0.0, static_cast<double>(Grid.AcrossCount - 1));
    const int32_t I = std::min(Grid.AlongCount - 2, static_cast<int32_t>(Fa));
    const int32_t J = std::min(Grid.AcrossCount - 2, static_cast<int32_t>(Fc));
    const double U = Fa - I;
    const double V = Fc - J;
    return {I, J, (1.0 - U) * (1.0 - V), U * (1.0 - V), (1.0 - U) * V, U * V};
}

inline FImmersionHead ReadCell(const FGridView& Grid, const FGridCell& Cell, const FPoint3& Point)
{
    if (Cell.I < 0)
    {
        return StillWater(Point);
    }
    const double W00 = Cell.W00;
    const double W10 = Cell.W10;
    const double W01 = Cell.W01;
    const double W11 = Cell.W11;
    const double* const N00 = Grid.Values + (static_cast<size_t>(Cell.J) * Grid.AlongCount + Cell.I) * DecayLevelCount;
    const double* const N10 = N00 + DecayLevelCount;
    const double* const N01 = N00 + static_cast<size_t>(Grid.AlongCount) * DecayLevelCount;
    const double* const N11 = N01 + DecayLevelCount;
    const auto Level = [&](int32_t L) { return W00 * N00[L] + W10 * N10[L] + W01 * N01[L] + W11 * N11[L]; };

    const double Eta = Level(0);
    const double S = Eta - Point.Z;
    if (S < 0.0)
    {
        return {S, 0.0};
    }
    double D;
    if (S >= DecayDepths[DecayLevelCount - 1])
    {
        D = Level(DecayLevelCount - 1);
    }
    else
    {
        int32_t N = 0;
        while (N < DecayLevelCount - 2 && DecayDepths[N + 1] <= S)
        {
            ++N;
        }
        const double Dn = Level(N);
        const double Dn1 = Level(N + 1);
        D = Dn + (Dn1 - Dn) * (S - DecayDepths[N]) / (DecayDepths[N + 1] - DecayDepths[N]);
    }
    return {S, std::max((D + S) - Eta, 0.0)};
}
} // namespace

void LocateInHullWaveGrid(const FHullWaveGrid& Grid, std::span<const FPoint3> Points, std::span<FGridCell> Cells)
{
    const size_t Count = std::min(Points.size(), Cells.size());
    if (!HasCells(Grid))
    {
        std::fill(Cells.begin(), Cells.begin() + static_cast<std::ptrdiff_t>(Count), FGridCell{});
        return;
    }
    const FGridView View = ViewOf(Grid);
    for (size_t I = 0; I < Count; ++I)
    {
        Cells[I] = LocateCell(View, Points[I]);
    }
}

void ReadHullWaveGrid(const FHullWaveGrid& Grid, std::span<const FPoint3> Points, std::span<const FGridCell> Cells,
                      std::span<FImmersionHead> Out)
{
    const size_t Count = std::min({Points.size(), Cells.size(), Out.size()});
    const FGridView View = ViewOf(Grid);
    for (size_t I = 0; I < Count; ++I)
    {
        Out[I] = ReadCell(View, Cells[I], Points[I]);
    }
}

// Single points go through the loops above, so that each per-point step has one caller and is
// compiled into its loop.
FGridCell LocateInHullWaveGrid(const FHullWaveGrid& Grid, const FPoint3& Point)
{
    FGridCell Cell;
    LocateInHullWaveGrid(Grid, std::span<const FPoint3>(&Point, 1), std::span<FGridCell>(&Cell, 1));
    return Cell;
}

FImmersionHead SampleHullWaveGrid(const FHullWaveGrid& Grid, const FPoint3& Point)
{
    const FGridCell Cell = LocateInHullWaveGrid(Grid, Point);
    FImmersionHead Sample;
    ReadHullWaveGrid(Grid, std::span<const FPoint3>(&Point, 1), std::span<const FGridCell>(&Cell, 1),
                     std::span<FImmersionHead>(&Sample, 1));
    return Sample;
}

int32_t HullWaveGridNodeCount(const FHullWaveGrid& Grid)
{
    return Grid.AlongCount * Grid.AcrossCount;
}

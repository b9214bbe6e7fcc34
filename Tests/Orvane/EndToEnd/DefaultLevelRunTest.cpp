// The game end to end as a scripted run would use it: the executable on its default level, drawn
// offscreen at 1280 x 720 for 6 s of benchmark time, with telemetry on and two shots scheduled from the
// command line. It must exit 0, log one telemetry line per simulated second in the line's format, and
// save two pictures that show sky above the horizon, sea below it and the boat at the centre, and that
// differ from each other (the boat has sailed on and the waves have moved).
//
// The run gets a scratch project directory holding the repository's Config/ and Content/, so its
// Saved/ never touches the repository's.

#include "CoreMinimal.h"
#include "PngWriter.h"
#include "ScratchProject.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

constexpr int32 Width = 1280;
constexpr int32 Height = 720;

struct FGameRun
{
    int Status = -1;
    std::vector<std::string> Lines;
    fs::path Project;
};

class DefaultLevelRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Project = std::make_unique<FScratchProject>();
        // About ten seconds here, drawn in software: a minute ends a run that hangs.
        const FRun Game = Project->Run({"-ProjectDir={P}", "-Offscreen", "-benchmark", "-fps=30", "-QuitAfter=6",
                                        "-ExecCmds=sail.LogTelemetry 1, sail.ShotAt 2 start, sail.ShotAt 5 later"},
                                       FRunOptions().WithStreams("2>&1").WithLimit(std::chrono::seconds(60)));
        Run.Status = Game.Status;
        Run.Lines = Lines(Game.Out);
        Run.Project = Project->Path();
    }
    static void TearDownTestSuite() { Project.reset(); }

    static std::string Log()
    {
        std::string All;
        for (const std::string& Line : Run.Lines)
        {
            All += Line + "\n";
        }
        return All;
    }

    static std::unique_ptr<FScratchProject> Project;
    static FGameRun Run;
};
std::unique_ptr<FScratchProject> DefaultLevelRun::Project;
FGameRun DefaultLevelRun::Run;

TEST_F(DefaultLevelRun, ExitsZeroAfterSixSecondsOfWorldTime)
{
    EXPECT_EQ(Run.Status, 0) << Log();
    bool bQuit = false;
    for (const std::string& Line : Run.Lines)
    {
        bQuit |= Line.find("Quit after 180 frames, 6.000 s") != std::string::npos;
    }
    EXPECT_TRUE(bQuit) << Log();
}

TEST_F(DefaultLevelRun, LogsOneTelemetryLinePerSimulatedSecondWithEveryKeyOnce)
{
    const std::vector<std::string> Keys = {"t",       "rudder_deg",     "sheet",     "sail", "speed_kn",
                                           "heading", "wind_mps",       "wind_from", "sea",  "instruments",
                                           "help",    "cam_yaw_offset", "cam_len"};
    const std::string Prefix = "LogOrvane: Telemetry ";
    std::vector<double> Times;
    for (const std::string& Line : Run.Lines)
    {
        if (Line.rfind(Prefix, 0) != 0)
        {
            continue;
        }
        std::istringstream Fields(Line.substr(Prefix.size()));
        std::vector<std::string> Seen;
        for (std::string Field; Fields >> Field;)
        {
            const size_t Equals = Field.find('=');
            ASSERT_NE(Equals, std::string::npos) << Line;
            ASSERT_GT(Field.size(), Equals + 1) << "empty value in " << Line;
            Seen.push_back(Field.substr(0, Equals));
            if (Seen.back() == "t")
            {
                Times.push_back(std::stod(Field.substr(Equals + 1)));
            }
        }
        EXPECT_EQ(Seen, Keys) << Line;
    }
    // A line at the first tick (t=0.0) and one each time the simulated time enters a new second.
    ASSERT_GE(Times.size(), 6u) << Log();
    for (size_t I = 0; I < Times.size(); ++I)
    {
        EXPECT_DOUBLE_EQ(Times[I], static_cast<double>(I)) << "line " << I;
    }
}

struct FRegion
{
    int32 X0, Y0, X1, Y1;
};

struct FRegionStats
{
    double R = 0, G = 0, B = 0; // mean sRGB bytes
    double Spread = 0;          // mean absolute deviation from the mean, summed over the channels
};

FRegionStats Stats(const TArray<FColor>& Pixels, const FRegion& Region)
{
    FRegionStats S;
    const double Count = double(Region.X1 - Region.X0) * (Region.Y1 - Region.Y0);
    for (int32 Y = Region.Y0; Y < Region.Y1; ++Y)
    {
        for (int32 X = Region.X0; X < Region.X1; ++X)
        {
            const FColor C = Pixels[Y * Width + X];
            S.R += C.R / Count;
            S.G += C.G / Count;
            S.B += C.B / Count;
        }
    }
    for (int32 Y = Region.Y0; Y < Region.Y1; ++Y)
    {
        for (int32 X = Region.X0; X < Region.X1; ++X)
        {
            const FColor C = Pixels[Y * Width + X];
            S.Spread += (std::abs(C.R - S.R) + std::abs(C.G - S.G) + std::abs(C.B - S.B)) / Count;
        }
    }
    return S;
}

// Pixels of the region that neither sky nor sea has: warm ones (red at least blue: the hull's paint,
// bottom and deck) and neutral greys (the mast, spars and sail). Sky and sea are blue over red by 25
// or more everywhere.
int32 CountBoatColoured(const TArray<FColor>& Pixels, const FRegion& Region)
{
    int32 Count = 0;
    for (int32 Y = Region.Y0; Y < Region.Y1; ++Y)
    {
        for (int32 X = Region.X0; X < Region.X1; ++X)
        {
            const FColor C = Pixels[Y * Width + X];
            const bool bWarm = C.R >= C.B;
            const bool bNeutral = std::abs(C.R - C.B) < 12 && std::abs(C.G - C.B) < 12;
            Count += bWarm || bNeutral;
        }
    }
    return Count;
}

// Pixels of the region unlike the sky: over 45 in the sum of the channels from the sky at the left
// edge of the same row (the sky's colour changes with the height, not along a row).
int32 CountUnlikeTheSky(const TArray<FColor>& Pixels, const FRegion& Region)
{
    int32 Count = 0;
    for (int32 Y = Region.Y0; Y < Region.Y1; ++Y)
    {
        const FColor Sky = Pixels[Y * Width + 8];
        for (int32 X = Region.X0; X < Region.X1; ++X)
        {
            const FColor C = Pixels[Y * Width + X];
            Count += std::abs(C.R - Sky.R) + std::abs(C.G - Sky.G) + std::abs(C.B - Sky.B) > 45;
        }
    }
    return Count;
}

std::string Describe(const FRegionStats& S)
{
    std::ostringstream Text;
    Text << "mean (" << S.R << ", " << S.G << ", " << S.B << "), spread " << S.Spread;
    return Text.str();
}

// The camera starts 35 m astern of the boat looking 15 degrees down with a 90-degree field, so the
// horizon lies about 170 px above the centre and the boat at the centre.
void ExpectSkySeaAndBoat(const TArray<FColor>& Pixels, const char* Name)
{
    SCOPED_TRACE(Name);
    const FRegion SkyBand{0, 0, Width, 120};
    const FRegion SeaBand{0, Height - 200, Width, Height};
    const FRegionStats Sky = Stats(Pixels, SkyBand);
    const FRegionStats Sea = Stats(Pixels, SeaBand);
    // The sky: light and blue, nearly even.
    EXPECT_GT(Sky.B, 170.0) << Describe(Sky);
    EXPECT_GT(Sky.B, Sky.R + 20.0) << Describe(Sky);
    EXPECT_LT(Sky.Spread, 30.0) << Describe(Sky);
    // The sea: darker than the sky, blue above red, and rippled.
    EXPECT_LT(Sea.R + Sea.G + Sea.B, Sky.R + Sky.G + Sky.B - 150.0)
        << Describe(Sea) << " against sky " << Describe(Sky);
    EXPECT_GT(Sea.B, Sea.R) << Describe(Sea);
    EXPECT_GT(Sea.Spread, 2.0) << Describe(Sea);
    EXPECT_LT(CountBoatColoured(Pixels, SeaBand), Width * 200 / 200) << "boat-coloured pixels in the near sea";
    EXPECT_LT(CountBoatColoured(Pixels, SkyBand), Width * 120 / 200) << "boat-coloured pixels in the sky";

    // The boat at the centre: its hull and rig.
    const FRegion Centre{Width / 2 - 80, Height / 2 - 80, Width / 2 + 80, Height / 2 + 60};
    const int32 Area = (Centre.X1 - Centre.X0) * (Centre.Y1 - Centre.Y0);
    EXPECT_GT(CountBoatColoured(Pixels, Centre), Area / 20) << "boat-coloured pixels at the centre";
    // The mast and sail rise above the horizon: the sky right above the boat is not plain sky, while
    // the sky elsewhere is.
    EXPECT_GT(CountUnlikeTheSky(Pixels, {Width / 2 - 60, 60, Width / 2 + 60, 160}), 40) << "the rig above the horizon";
    EXPECT_LT(CountUnlikeTheSky(Pixels, {0, 0, Width / 2 - 160, 160}), 20) << "sky left of the boat";
}

TEST_F(DefaultLevelRun, SavesTwoPicturesOfSkySeaAndTheBoatThatDiffer)
{
    const fs::path Shots = Run.Project / "Saved" / "Shots";
    TArray<FColor> Start, Later;
    int32 W = 0, H = 0;
    ASSERT_TRUE(ReadPngFile(FString((Shots / "start.png").string().c_str()), W, H, Start)) << Log();
    EXPECT_EQ(W, Width);
    EXPECT_EQ(H, Height);
    ASSERT_EQ(Start.Num(), Width * Height);
    ASSERT_TRUE(ReadPngFile(FString((Shots / "later.png").string().c_str()), W, H, Later)) << Log();
    EXPECT_EQ(W, Width);
    EXPECT_EQ(H, Height);
    ASSERT_EQ(Later.Num(), Width * Height);

    for (const char* Name : {"start", "later"})
    {
        const std::string Saved = "LogOrvane: Shot saved " + (Shots / (std::string(Name) + ".png")).string();
        int32 Count = 0;
        for (const std::string& Line : Run.Lines)
        {
            Count += Line == Saved;
        }
        EXPECT_EQ(Count, 1) << Saved;
    }

    ExpectSkySeaAndBoat(Start, "start.png");
    ExpectSkySeaAndBoat(Later, "later.png");

    int32 Differing = 0;
    for (int32 I = 0; I < Start.Num(); ++I)
    {
        Differing +=
            std::abs(Start[I].R - Later[I].R) + std::abs(Start[I].G - Later[I].G) + std::abs(Start[I].B - Later[I].B) >
            12;
    }
    EXPECT_GT(Differing, Width * Height / 20) << "pixels that differ between the two pictures";
}
} // namespace

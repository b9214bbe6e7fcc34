/*
 * Follows texture updates from the moment they are queued until their data is freed. QueueUpload
 * allocates data and a region and hands both to the texture with a clean-up that counts its own
 * calls. The pending updates are then processed or discarded, and TotalCleanups shows whether each
 * was freed once. The map of counts and the queue outlive a single test, so SetUp clears the first
 * and TearDown empties the second.
 */
#include "Engine/Texture2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace
{
// Clean-up calls by upload number (addresses can be reused once freed).
std::map<int, int>& CleanupCalls()
{
    static std::map<int, int> Calls;
    return Calls;
}

// Like the game's wave upload: the data and region are fresh allocations freed by the clean-up. A
// refused update leaves them with the caller, which frees them itself. True when the update was taken.
bool QueueUpload(UTexture2D* Texture, float Value)
{
    // 32 x 2 texels of 16 bytes make 1024 bytes, or 256 floats, all set to Value below.
    const int32 Bytes = 32 * 2 * 16;
    uint8* Data = new uint8[Bytes];
    for (int32 Offset = 0; Offset < Bytes; Offset += 4)
    {
        std::memcpy(Data + Offset, &Value, 4);
    }
    FUpdateTextureRegion2D* Region = new FUpdateTextureRegion2D(0, 0, 0, 0, 32, 2);
    // Numbers go on from test to test although SetUp clears the map, so no two uploads in a run
    // share a number.
    static int NextUpload = 0;
    const int Upload = NextUpload++;
    CleanupCalls()[Upload] = 0;
    // One row is 32 * 16 = 512 bytes. The clean-up captures the number by value, because it runs
    // after this function has returned.
    const bool bTaken = Texture->UpdateTextureRegions(0, 1, Region, 32 * 16, 16, Data,
                                                      [Upload](uint8* SrcData, const FUpdateTextureRegion2D* Regions) {
                                                          ++CleanupCalls()[Upload];
                                                          delete[] SrcData;
                                                          delete Regions;
                                                      });
    // Only a refused update is freed here. For a taken one the clean-up will do it, and freeing
    // twice would corrupt the heap.
    if (!bTaken)
    {
        delete[] Data;
        delete Region;
    }
    return bTaken;
}

// A wave texture as the sea surface makes it: 32 x 2 texels of four floats, with its resource.
UTexture2D* NewWaveTexture()
{
    UTexture2D* Texture = UTexture2D::CreateTransient(32, 2, PF_A32B32G32R32F);
    Texture->UpdateResource();
    return Texture;
}

class Texture2DTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CleanupCalls().clear();
        Texture = UTexture2D::CreateTransient(32, 2, PF_A32B32G32R32F, NAME_None, TArray<uint8>());
        ASSERT_NE(Texture, nullptr);
        Texture->UpdateResource();
    }
    void TearDown() override
    {
        // Discarding first runs the clean-ups still waiting, so no update leaks or reaches the
        // next test. The Texture pointer is not used here, as one test deletes it itself.
        DiscardPendingTextureUploads();
        PurgeTransientPackage();
    }

    static int TotalCleanups()
    {
        int Total = 0;
        for (const auto& [Upload, Count] : CleanupCalls())
        {
            // The sum alone could hide a mistake: counts of 2 and 0 add up to the same 2 as 1 and
            // 1.
            EXPECT_LE(Count, 1) << "upload " << Upload << ": a clean-up runs at most once";
            Total += Count;
        }
        return Total;
    }

    UTexture2D* Texture = nullptr;
};

TEST_F(Texture2DTest, TransientFloatTextureTakesItsInitialDataOfTheRightSize)
{
    TArray<uint8> Data;
    // The first channel holds the texel's number, so the last texel can be recognised by 63.
    for (int32 Texel = 0; Texel < 64; ++Texel)
    {
        const float Channels[4] = {static_cast<float>(Texel), -0.5f, 0.25f, 1e-05f};
        Data.Append(reinterpret_cast<const uint8*>(Channels), 16);
    }
    struct FCase
    {
        const char* Name;
        int32 Bytes;
        bool bTaken;
    };
    // Only the exact size is taken. With any other the texture is still created, but its pixels
    // stay zero.
    const FCase Cases[] = {{"1024 bytes", 1024, true}, {"one byte short", 1023, false}, {"none", 0, false}};
    for (const FCase& Case : Cases)
    {
        TArray<uint8> Initial(Data.GetData(), Case.Bytes);
        UTexture2D* Created = UTexture2D::CreateTransient(32, 2, PF_A32B32G32R32F, NAME_None, Initial);
        ASSERT_NE(Created, nullptr) << Case.Name;
        EXPECT_EQ(Created->GetSizeX(), 32);
        EXPECT_EQ(Created->GetSizeY(), 2);
        EXPECT_EQ(Created->GetPixelFormat(), PF_A32B32G32R32F);
        ASSERT_EQ(Created->GetPixels().Num(), 1024) << Case.Name;
        float Last[4] = {};
        // Texel 63 starts at byte 1008 and fills the last 16 of the 1024, so a copy that stopped
        // short would show here.
        std::memcpy(Last, Created->GetPixels().GetData() + 63 * 16, 16);
        EXPECT_EQ(Last[0], Case.bTaken ? 63.0f : 0.0f) << Case.Name;
        EXPECT_EQ(Last[3], Case.bTaken ? 1e-05f : 0.0f) << Case.Name;
        EXPECT_EQ(Created->GetResource(), nullptr) << Case.Name << ": no resource before UpdateResource";
    }
}

TEST_F(Texture2DTest, TransientTextureStartsZeroWithAResource)
{
    EXPECT_EQ(Texture->GetPixels().Num(), 1024);
    for (const uint8 Byte : Texture->GetPixels())
    {
        // Stops at the first wrong byte instead of reporting up to 1024 of them.
        ASSERT_EQ(Byte, 0);
    }
    ASSERT_NE(Texture->GetResource(), nullptr);
    EXPECT_NE(Texture->GetResource()->GetTexture2DRHI(), nullptr);
    EXPECT_EQ(UTexture2D::CreateTransient(0, 2, PF_A32B32G32R32F), nullptr);
}

TEST_F(Texture2DTest, ProcessedUpdateWritesPixelsAndCleansUpOnce)
{
    QueueUpload(Texture, 2.5f);
    QueueUpload(Texture, 4.0f);
    EXPECT_EQ(GetPendingTextureUploadCount(), 2);
    EXPECT_EQ(TotalCleanups(), 0) << "nothing is freed before the upload step";
    EXPECT_EQ(ProcessPendingTextureUploads(nullptr), 2);
    EXPECT_EQ(TotalCleanups(), 2);
    float Last = 0.0f;
    // Byte 1020 is where the last of the 256 floats starts.
    std::memcpy(&Last, Texture->GetPixels().GetData() + 1020, 4);
    EXPECT_EQ(Last, 4.0f) << "updates apply in order";
    EXPECT_EQ(ProcessPendingTextureUploads(nullptr), 0);
    EXPECT_EQ(TotalCleanups(), 2);
}

TEST_F(Texture2DTest, UpdatesDroppedAtShutdownOrWithTheirTextureStillCleanUpOnce)
{
    QueueUpload(Texture, 1.0f);
    // The update is still queued when its texture goes, so processing must notice this and not
    // write through the old pointer.
    delete Texture;
    QueueUpload(NewWaveTexture(), 3.0f);
    EXPECT_EQ(TotalCleanups(), 0);
    ProcessPendingTextureUploads(nullptr);
    EXPECT_EQ(TotalCleanups(), 2) << "a gone texture's update is dropped, its data still freed";

    QueueUpload(NewWaveTexture(), 5.0f);
    DiscardPendingTextureUploads();
    // The second call finds an empty queue and must not run the clean-up again.
    DiscardPendingTextureUploads();
    EXPECT_EQ(TotalCleanups(), 3);

    // Destroyed with its package, as the world's objects go, between the update and the upload step.
    QueueUpload(NewWaveTexture(), 6.0f);
    PurgeTransientPackage();
    // The dropped update still counts as processed, though its texture is gone.
    EXPECT_EQ(ProcessPendingTextureUploads(nullptr), 1);
    EXPECT_EQ(TotalCleanups(), 4);
}

TEST_F(Texture2DTest, UpdatesOfATextureWithoutItsResourceAreRefusedAndNeverCleanedUp)
{
    UTexture2D* WithoutResource = UTexture2D::CreateTransient(32, 2, PF_A32B32G32R32F);
    ASSERT_EQ(WithoutResource->GetResource(), nullptr);
    // On refusal QueueUpload frees the data itself, so a later clean-up call would free it a
    // second time.
    EXPECT_FALSE(QueueUpload(WithoutResource, 2.0f));
    EXPECT_EQ(GetPendingTextureUploadCount(), 0);
    ProcessPendingTextureUploads(nullptr);
    DiscardPendingTextureUploads();
    EXPECT_EQ(TotalCleanups(), 0) << "the refused update's data stayed the caller's";
    for (const uint8 Byte : WithoutResource->GetPixels())
    {
        ASSERT_EQ(Byte, 0);
    }

    // The same texture is used again, to show that the refusal came from the missing resource
    // alone and left nothing behind.
    WithoutResource->UpdateResource();
    EXPECT_TRUE(QueueUpload(WithoutResource, 2.0f)) << "taken once the resource exists";
    EXPECT_EQ(ProcessPendingTextureUploads(nullptr), 1);
    EXPECT_EQ(TotalCleanups(), 1);
}
} // namespace

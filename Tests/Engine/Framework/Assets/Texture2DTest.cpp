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

// Like the game's wave upload: the data and region are fresh allocations freed by the clean-up.
void QueueUpload(UTexture2D* Texture, float Value)
{
    const int32 Bytes = 32 * 2 * 16;
    uint8* Data = new uint8[Bytes];
    for (int32 Offset = 0; Offset < Bytes; Offset += 4)
    {
        std::memcpy(Data + Offset, &Value, 4);
    }
    FUpdateTextureRegion2D* Region = new FUpdateTextureRegion2D(0, 0, 0, 0, 32, 2);
    static int NextUpload = 0;
    const int Upload = NextUpload++;
    CleanupCalls()[Upload] = 0;
    Texture->UpdateTextureRegions(0, 1, Region, 32 * 16, 16, Data,
                                  [Upload](uint8* SrcData, const FUpdateTextureRegion2D* Regions) {
        ++CleanupCalls()[Upload];
        delete[] SrcData;
        delete Regions;
    });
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
        DiscardPendingTextureUploads();
        PurgeTransientPackage();
    }

    static int TotalCleanups()
    {
        int Total = 0;
        for (const auto& [Upload, Count] : CleanupCalls())
        {
            EXPECT_LE(Count, 1) << "upload " << Upload << ": a clean-up runs at most once";
            Total += Count;
        }
        return Total;
    }

    UTexture2D* Texture = nullptr;
};

TEST_F(Texture2DTest, TransientTextureStartsZeroWithAResource)
{
    EXPECT_EQ(Texture->GetPixels().Num(), 1024);
    for (const uint8 Byte : Texture->GetPixels())
    {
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
    std::memcpy(&Last, Texture->GetPixels().GetData() + 1020, 4);
    EXPECT_EQ(Last, 4.0f) << "updates apply in order";
    EXPECT_EQ(ProcessPendingTextureUploads(nullptr), 0);
    EXPECT_EQ(TotalCleanups(), 2);
}

TEST_F(Texture2DTest, UpdatesDroppedAtShutdownOrWithTheirTextureStillCleanUpOnce)
{
    QueueUpload(Texture, 1.0f);
    delete Texture;
    QueueUpload(UTexture2D::CreateTransient(32, 2, PF_A32B32G32R32F), 3.0f);
    EXPECT_EQ(TotalCleanups(), 0);
    ProcessPendingTextureUploads(nullptr);
    EXPECT_EQ(TotalCleanups(), 2) << "a gone texture's update is dropped, its data still freed";

    QueueUpload(UTexture2D::CreateTransient(32, 2, PF_A32B32G32R32F), 5.0f);
    DiscardPendingTextureUploads();
    DiscardPendingTextureUploads();
    EXPECT_EQ(TotalCleanups(), 3);
}
} // namespace

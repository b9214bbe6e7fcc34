/*
 * Holds texture pixels in memory and changes them through one queue shared by the textures.
 * UpdateTextureRegions only records an entry that points at the caller's data;
 * ProcessPendingTextureUploads later copies the regions into Pixels, passes them to the uploader
 * and runs the clean-up, so the source data must stay valid until then. An update is accepted only
 * once the texture has a resource, so UpdateResource has to come first.
 */
#include "Engine/Texture2D.h"

#include <cstring>
#include <limits>

IMPLEMENT_OBJECT_CLASS(UTexture, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(UTexture2D, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

int32 GetPixelFormatBytes(EPixelFormat Format)
{
    switch (Format)
    {
    case PF_B8G8R8A8:
        return 4;
    case PF_A32B32G32R32F:
        return 16;
    default:
        // Zero marks an unsupported format, which CreateTransient refuses.
        return 0;
    }
}

// The queued region updates of every texture, oldest first. Each entry owns its caller's data until its
// clean-up has run; the clean-up runs exactly once whatever becomes of the entry.
struct FTextureUploadQueue
{
    struct FEntry
    {
        UTexture2D* Texture = nullptr;
        TArray<FUpdateTextureRegion2D> Regions;
        // Kept only to be handed back to the clean-up; the copying works from Regions, the entry's
        // own copy.
        const FUpdateTextureRegion2D* CallerRegions = nullptr;
        uint32 SrcPitch = 0;
        uint32 SrcBpp = 0;
        uint8* SrcData = nullptr;
        UTexture2D::FDataCleanup Cleanup;
    };

    static FTextureUploadQueue& Get()
    {
        static FTextureUploadQueue Queue;
        return Queue;
    }

    // Entries still waiting when the static queue is destroyed get their clean-ups run too.
    ~FTextureUploadQueue() { DiscardAll(); }

    static void RunCleanup(FEntry& Entry)
    {
        // Moved out and cleared before the call, so a second RunCleanup on the same entry finds
        // nothing to run.
        UTexture2D::FDataCleanup Cleanup = std::move(Entry.Cleanup);
        Entry.Cleanup = nullptr;
        if (Cleanup)
        {
            Cleanup(Entry.SrcData, Entry.CallerRegions);
        }
    }

    int32 Process(ITextureUploader* Uploader)
    {
        // Taken out first: a clean-up or an uploader may queue new updates, which wait for the next frame.
        TArray<FEntry> Taken = std::move(Entries);
        // Leaves the queue empty whatever state the move left it in.
        Entries = TArray<FEntry>();
        for (FEntry& Entry : Taken)
        {
            if (Entry.Texture)
            {
                for (const FUpdateTextureRegion2D& Region : Entry.Regions)
                {
                    Entry.Texture->ApplyRegion(Region, Entry.SrcPitch, Entry.SrcBpp, Entry.SrcData);
                }
                Entry.Texture->MarkChanged();
                // Without an uploader the pixels are still updated and the clean-up still runs;
                // only the upload is left out.
                if (Uploader)
                {
                    Uploader->UploadTextureRegions(*Entry.Texture, Entry.Regions);
                }
            }
            RunCleanup(Entry);
        }
        // Counts entries, not regions, including those whose texture is gone.
        return Taken.Num();
    }

    void DiscardAll()
    {
        TArray<FEntry> Taken = std::move(Entries);
        Entries = TArray<FEntry>();
        for (FEntry& Entry : Taken)
        {
            RunCleanup(Entry);
        }
    }

    // A texture that goes keeps its queued clean-ups; the updates themselves are dropped.
    void ForgetTexture(const UTexture2D* Texture)
    {
        for (FEntry& Entry : Entries)
        {
            if (Entry.Texture == Texture)
            {
                Entry.Texture = nullptr;
            }
        }
    }

    TArray<FEntry> Entries;
};

UTexture::~UTexture()
{
    delete Resource;
}

void UTexture::UpdateResource()
{
    // An existing resource is kept, so a repeated call only marks a change.
    if (!Resource)
    {
        Resource = new FTextureResource();
    }
    MarkChanged();
}

UTexture2D::~UTexture2D()
{
    // The queue holds plain pointers; without this, a later Process would write through a dangling
    // one.
    FTextureUploadQueue::Get().ForgetTexture(this);
}

UTexture2D* UTexture2D::CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, FName InName,
                                        const TArray<uint8>& InImageData)
{
    const int32 Bytes = GetPixelFormatBytes(InFormat);
    // The product is formed in 64 bits, since 32768 x 32768 x 4 = 4294967296 does not fit an
    // int32. A size within the limit can then be computed as int32 below.
    if (InSizeX < 1 || InSizeY < 1 || Bytes == 0 ||
        static_cast<int64>(InSizeX) * InSizeY * Bytes > std::numeric_limits<int32>::max())
    {
        UE_LOG(LogObject, Warning, TEXT("CreateTransient: no texture of %d x %d texels in format %d"), InSizeX, InSizeY,
               static_cast<int32>(InFormat));
        return nullptr;
    }
    UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage(), InName);
    Texture->SizeX = InSizeX;
    Texture->SizeY = InSizeY;
    Texture->Format = InFormat;
    const int32 Total = InSizeX * InSizeY * Bytes;
    // Data of another length, empty included, is not copied in part; the texture then starts as
    // zero bytes.
    if (InImageData.Num() == Total)
    {
        Texture->Pixels = InImageData;
    }
    else
    {
        Texture->Pixels.SetNumZeroed(Total);
    }
    return Texture;
}

bool UTexture2D::UpdateTextureRegions(int32 MipIndex, uint32 NumRegions, const FUpdateTextureRegion2D* Regions,
                                      uint32 SrcPitch, uint32 SrcBpp, uint8* SrcData, FDataCleanup DataCleanup)
{
    // False means that nothing was queued and DataCleanup was not called, so the caller still has
    // to deal with its data.
    if (!GetResource())
    {
        return false;
    }
    FTextureUploadQueue::FEntry Entry;
    Entry.Texture = this;
    Entry.CallerRegions = Regions;
    Entry.SrcPitch = SrcPitch;
    Entry.SrcBpp = SrcBpp;
    Entry.SrcData = SrcData;
    Entry.Cleanup = std::move(DataCleanup);
    // Only mip 0 exists; an update of another mip, or one without data, is dropped (its clean-up still runs).
    if (MipIndex == 0 && Regions && SrcData)
    {
        // Copied, because the entry is processed after this call has returned.
        Entry.Regions.Append(Regions, static_cast<int32>(NumRegions));
    }
    FTextureUploadQueue::Get().Entries.Add(std::move(Entry));
    return true;
}

void UTexture2D::ApplyRegion(const FUpdateTextureRegion2D& Region, uint32 SrcPitch, uint32 SrcBpp, const uint8* SrcData)
{
    const int64 Bytes = GetPixelFormatBytes(Format);
    // There is no format conversion: the source texel size must equal the texture's own.
    if (!SrcData || static_cast<int64>(SrcBpp) != Bytes || Region.SrcX < 0 || Region.SrcY < 0)
    {
        return;
    }
    // Clipped to the texture; rows and texels outside it are skipped.
    const int64 Width = FMath::Min<int64>(Region.Width, FMath::Max<int64>(0, SizeX - static_cast<int64>(Region.DestX)));
    // With SizeY 256, DestY 250 and Height 10 this gives Min(10, 6) = 6 rows. DestY 300 gives
    // Max(0, -44) = 0, and the loop does not run.
    const int64 Height =
        FMath::Min<int64>(Region.Height, FMath::Max<int64>(0, SizeY - static_cast<int64>(Region.DestY)));
    for (int64 Row = 0; Row < Height; ++Row)
    {
        // SrcPitch is the source row length in bytes and may include padding, while rows in Pixels
        // are packed. With SrcY 1, SrcPitch 64, SrcX 2 and 4 bytes per texel, row 0 starts at 64 +
        // 8 = 72.
        const uint8* Source = SrcData + (Region.SrcY + Row) * static_cast<int64>(SrcPitch) + Region.SrcX * Bytes;
        uint8* Destination = Pixels.GetData() + ((Region.DestY + Row) * SizeX + Region.DestX) * Bytes;
        std::memcpy(Destination, Source, static_cast<size_t>(Width * Bytes));
    }
}

int32 ProcessPendingTextureUploads(ITextureUploader* Uploader)
{
    return FTextureUploadQueue::Get().Process(Uploader);
}

void DiscardPendingTextureUploads()
{
    FTextureUploadQueue::Get().DiscardAll();
}

int32 GetPendingTextureUploadCount()
{
    // Entries that a running Process has taken out no longer count.
    return FTextureUploadQueue::Get().Entries.Num();
}

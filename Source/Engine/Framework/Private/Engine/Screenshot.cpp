#include "Engine/Screenshot.h"

#include "Misc/Paths.h"

namespace
{
struct FRequestState
{
    FString Filename;
    bool bRequested = false;
    uint32 SuffixCounter = 0;
};

FRequestState& State()
{
    static FRequestState Request;
    return Request;
}
} // namespace

void FScreenshotRequest::RequestScreenshot(const FString& InFilename, bool /*bInShowUI*/, bool bAddFilenameSuffix,
                                           bool /*bHdrScreenshot*/)
{
    FRequestState& Request = State();
    const bool bReplacing = Request.bRequested;
    Request.Filename = InFilename;
    if (bAddFilenameSuffix)
    {
        const FString Extension = FPaths::GetExtension(InFilename, true);
        Request.Filename =
            InFilename.LeftChop(Extension.Len()) + FString::Printf(TEXT("%05u"), Request.SuffixCounter++) + Extension;
    }
    Request.bRequested = true;
    if (bReplacing)
    {
        // The replaced request's answer: nothing will be written for it. The new one is already in
        // place, so a listener that asks again from the broadcast replaces it in turn.
        OnScreenshotRequestProcessed().Broadcast();
    }
}

bool FScreenshotRequest::IsScreenshotRequested()
{
    return State().bRequested;
}

const FString& FScreenshotRequest::GetFilename()
{
    return State().Filename;
}

void FScreenshotRequest::NotifyProcessed()
{
    if (!State().bRequested)
    {
        return;
    }
    Reset();
    OnScreenshotRequestProcessed().Broadcast();
}

void FScreenshotRequest::Reset()
{
    State().bRequested = false;
    State().Filename.Reset();
}

FOnScreenshotRequestProcessed& FScreenshotRequest::OnScreenshotRequestProcessed()
{
    static FOnScreenshotRequestProcessed Delegate;
    return Delegate;
}

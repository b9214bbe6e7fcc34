#pragma once

// Screenshot requests. RequestScreenshot holds one request (a newer one replaces it); the frame loop
// takes it after drawing the scene (before the HUD, so pictures hold no HUD unless asked), has the
// renderer write the file (a headless run writes none), and then calls NotifyProcessed, which clears the
// request and broadcasts OnScreenshotRequestProcessed exactly once per request, whether the file was
// written or not. Listeners check the file themselves.

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

DECLARE_MULTICAST_DELEGATE(FOnScreenshotRequestProcessed);

class FScreenshotRequest
{
public:
    static void RequestScreenshot(const FString& InFilename, bool bInShowUI, bool bAddFilenameSuffix,
                                  bool bHdrScreenshot = false);
    static bool IsScreenshotRequested();
    static const FString& GetFilename();
    static bool ShouldShowUI();
    // Engine use: the frame loop after capturing (or failing to capture) the requested picture.
    static void NotifyProcessed();
    // Drops a request without notifying (at shutdown).
    static void Reset();

    static FOnScreenshotRequestProcessed& OnScreenshotRequestProcessed();
};

#pragma once

// Screenshot requests, on the game thread. RequestScreenshot holds one request; the frame loop takes
// it after drawing the scene (before the HUD, so pictures hold no HUD unless asked), has the renderer
// write the PNG file at exactly the path given (a headless run writes none), and then calls
// NotifyProcessed, which clears the request and broadcasts OnScreenshotRequestProcessed. Every request
// is answered by exactly one broadcast: after its file is wholly written, closed and in place, or
// when nothing was written (no renderer, a minimised window, a directory that cannot be made or
// written, a failed capture). A request that a newer one replaces before the frame takes it is
// answered at once, with nothing written for it. Listeners check the file themselves.

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"

DECLARE_MULTICAST_DELEGATE(FOnScreenshotRequestProcessed);

class FScreenshotRequest
{
public:
    // Pictures never hold the HUD (the frame loop takes them after the scene); bInShowUI and bHdrScreenshot
    // are taken as the game passes them and change nothing.
    static void RequestScreenshot(const FString& InFilename, bool bInShowUI, bool bAddFilenameSuffix,
                                  bool bHdrScreenshot = false);
    static bool IsScreenshotRequested();
    static const FString& GetFilename();
    // Engine use: the frame loop after capturing (or failing to capture) the requested picture.
    static void NotifyProcessed();
    // Drops a request without notifying (at shutdown, once the worlds that could listen are gone).
    static void Reset();

    static FOnScreenshotRequestProcessed& OnScreenshotRequestProcessed();
};

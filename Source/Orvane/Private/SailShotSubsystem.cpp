/*
 * Takes screenshots at scheduled world times, one at a time. Schedule keeps Pending sorted by due
 * time, Tick moves the first due entry into CurrentPath and asks the engine for the picture, and
 * OnShotProcessed logs the outcome and clears CurrentPath. A non-empty CurrentPath therefore means
 * a shot is in flight, and nothing new starts until it is cleared.
 */
#include "SailShotSubsystem.h"

#include "Engine/Screenshot.h"
#include "Engine/World.h"
#include "HAL/FileManager.h"
#include "Misc/MessageText.h"
#include "Misc/Paths.h"
#include "Orvane.h"

void USailShotSubsystem::Initialize()
{
    Super::Initialize();
    // The delegate is shared by the whole engine, so the handle is kept to unsubscribe this object
    // in Deinitialize.
    ProcessedHandle =
        FScreenshotRequest::OnScreenshotRequestProcessed().AddUObject(this, &USailShotSubsystem::OnShotProcessed);
}

void USailShotSubsystem::Deinitialize()
{
    if (ProcessedHandle.IsValid())
    {
        FScreenshotRequest::OnScreenshotRequestProcessed().Remove(ProcessedHandle);
    }
    ProcessedHandle.Reset();
    Super::Deinitialize();
}

bool USailShotSubsystem::ShouldRunInWorld(EWorldType::Type WorldType) const
{
    return WorldType == EWorldType::Game || WorldType == EWorldType::PIE;
}

void USailShotSubsystem::Tick(float DeltaTime)
{
    Super::Tick(DeltaTime);
    // The engine holds a single screenshot request, so one made elsewhere is left to finish
    // instead of being overwritten.
    if (Pending.IsEmpty() || !CurrentPath.IsEmpty() || FScreenshotRequest::IsScreenshotRequested())
    {
        return;
    }
    const UWorld* World = GetWorld();
    // Looking at the first entry is enough because Pending is sorted. Overdue shots are not
    // dropped: two due at 2 s are taken one after the other.
    if (!World || World->GetRealTimeSeconds() < Pending[0].Seconds)
    {
        return;
    }
    CurrentPath = MakeShotPath(Pending[0].Name);
    Pending.RemoveAt(0);

    IFileManager& FileManager = IFileManager::Get();
    // A picture left from an earlier run would pass for the new one when the engine writes none, so a
    // shot whose old file stays is not requested at all.
    if (!FileManager.Delete(*CurrentPath, /*RequireExists=*/false, /*EvenReadOnly=*/true, /*Quiet=*/true))
    {
        UE_LOG(LogOrvane, Warning, TEXT("Shot failed %s (the file already there cannot be deleted)"),
               *ShowPathForMessage(CurrentPath));
        // Frees the slot for the next shot. This one has already left Pending and is not tried
        // again.
        CurrentPath.Reset();
        return;
    }
    FileManager.MakeDirectory(*FPaths::GetPath(CurrentPath), /*Tree=*/true);
    FScreenshotRequest::RequestScreenshot(CurrentPath, /*bInShowUI=*/false, /*bAddFilenameSuffix=*/false,
                                          /*bHdrScreenshot=*/false);
}

void USailShotSubsystem::Schedule(double Seconds, const FString& Name)
{
    int32 Index = 0;
    // Passing equal times keeps shots in the order they were scheduled: with 1, 3 and 3 pending, a
    // new 3 goes last and a 2 goes to index 1.
    while (Index < Pending.Num() && Pending[Index].Seconds <= Seconds)
    {
        ++Index;
    }
    Pending.Insert(FSailShotRequest{Seconds, Name}, Index);
    UE_LOG(LogOrvane, Log, TEXT("Shot scheduled %s at %.2f s"), *ShowPathForMessage(Name), Seconds);
}

void USailShotSubsystem::OnShotProcessed()
{
    // Screenshots requested elsewhere arrive here too and are ignored when no shot is in flight.
    if (CurrentPath.IsEmpty())
    {
        return;
    }
    // FileSize returns -1 for a missing file, so this catches both a missing and an empty picture.
    if (IFileManager::Get().FileSize(*CurrentPath) < 1)
    {
        UE_LOG(LogOrvane, Warning, TEXT("Shot failed %s"), *ShowPathForMessage(CurrentPath));
    }
    else
    {
        UE_LOG(LogOrvane, Log, TEXT("Shot saved %s"), *ShowPathForMessage(CurrentPath));
    }
    CurrentPath.Reset();
}

void HandleShotAtCommand(const TArray<FString>& Args, UWorld* World)
{
    double Seconds = 0.0;
    FString Name;
    if (!ParseShotArgs(Args, Seconds, Name))
    {
        UE_LOG(LogOrvane, Warning,
               TEXT("sail.ShotAt needs <seconds> <name>: a number of seconds >= 0 and a name of letters, digits, '_' "
                    "or '-'"));
        return;
    }
    if (USailShotSubsystem* Shots = World ? World->GetSubsystem<USailShotSubsystem>() : nullptr)
    {
        // Seconds counts on the world's real-time clock, not from the command: 5 entered at 8 s is
        // already due.
        Shots->Schedule(Seconds, Name);
        return;
    }
    UE_LOG(LogOrvane, Warning,
           TEXT("sail.ShotAt works only in a game (or Play In Editor) world; shot %s not scheduled"), *Name);
}

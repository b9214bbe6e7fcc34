/*
 * Asks the platform for the executable's path and derives the base directory from it once, with
 * the working directory as the fallback. Both directory results end in a slash.
 */
#include "HAL/PlatformProcess.h"

#include <filesystem>
#include <iterator>
#include <system_error>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include "FilesystemPath.h"

FString FPlatformProcess::ExecutablePath()
{
#if defined(_WIN32)
    wchar_t Buffer[32768];
    const DWORD Length = GetModuleFileNameW(nullptr, Buffer, static_cast<DWORD>(std::size(Buffer)));
    // A path that does not fit is cut and reported with the buffer's full size, so that length
    // counts as failure just like 0.
    if (Length == 0 || Length >= std::size(Buffer))
    {
        return FString();
    }
    return FromFilesystemPath(std::filesystem::path(std::wstring(Buffer, Length)));
#else
    std::error_code Error;
    const std::filesystem::path Path = std::filesystem::read_symlink("/proc/self/exe", Error);
    return Error ? FString() : FromFilesystemPath(Path);
#endif
}

const TCHAR* FPlatformProcess::BaseDir()
{
    // Computed once and never freed, so the returned pointer stays valid until exit, and a later
    // change of working directory does not affect it.
    static const FString* Dir = [] {
        const FString Executable = ExecutablePath();
        int32 Slash = INDEX_NONE;
        FString* Result = new FString(Executable.FindLastChar('/', Slash) ? Executable.Left(Slash + 1)
                                                                          : GetCurrentWorkingDirectory());
        return Result;
    }();
    return **Dir;
}

FString FPlatformProcess::GetCurrentWorkingDirectory()
{
    std::error_code Error;
    const std::filesystem::path Path = std::filesystem::current_path(Error);
    FString Result = Error ? FString(TEXT(".")) : FromFilesystemPath(Path);
    if (!Result.EndsWith(TEXT("/")))
    {
        Result += '/';
    }
    return Result;
}

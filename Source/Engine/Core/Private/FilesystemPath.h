#pragma once

// Conversions between the engine's UTF-8 paths and std::filesystem paths, which on Windows would
// otherwise read a narrow string in the local code page.

#include "Containers/String.h"

#include <filesystem>
#include <string>

inline std::filesystem::path ToFilesystemPath(const FString& Path)
{
    const std::string& Utf8 = Path.ToStdString();
    return std::filesystem::path(std::u8string(Utf8.begin(), Utf8.end()));
}

// With "/" separators.
inline FString FromFilesystemPath(const std::filesystem::path& Path)
{
    const std::u8string Utf8 = Path.generic_u8string();
    return FString(std::string(Utf8.begin(), Utf8.end()));
}

#include "RuntimeDirectory.h"

#if !defined(_WIN32)
#include "Misc/App.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
// Removes the folder at exit, with whatever a library left in it.
struct FOwnedRuntimeDirectory
{
    std::string Path;
    ~FOwnedRuntimeDirectory()
    {
        std::error_code Error;
        std::filesystem::remove_all(Path, Error);
    }
};
} // namespace

void EnsureRuntimeDirectory()
{
    static bool bDone = false;
    if (bDone)
    {
        return;
    }
    bDone = true;
    const char* Current = std::getenv("XDG_RUNTIME_DIR");
    if (Current && Current[0] != '\0')
    {
        return;
    }
    std::error_code Error;
    const std::filesystem::path Temporary = std::filesystem::temp_directory_path(Error);
    if (Error)
    {
        return;
    }
    std::string Template = (Temporary / (std::string(FApp::GetProjectName()) + "-runtime-XXXXXX")).string();
    // mkdtemp makes the folder with mode 0700, as the runtime folder must be.
    if (!mkdtemp(Template.data()))
    {
        return;
    }
    static FOwnedRuntimeDirectory Owned{Template};
    setenv("XDG_RUNTIME_DIR", Owned.Path.c_str(), 1);
}
#else
void EnsureRuntimeDirectory() {}
#endif

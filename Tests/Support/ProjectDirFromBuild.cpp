// Linked into the test programs that read the project's configuration and content (Config/, Content/):
// the project directory comes from the build, so a build directory anywhere, in the checkout or outside
// it, finds the same files. Set while the program's static objects are made, before any test runs.

#include "Misc/Paths.h"

namespace
{
const bool bProjectDirFromBuild = [] {
    FPaths::SetProjectDir(TEXT(ORVANE_PROJECT_DIR));
    return true;
}();
} // namespace

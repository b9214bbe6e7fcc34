#include "Modules/ModuleManager.h"

// The simulation core is a plain library without engine types; the executable registers it as the
// module "SailCore" on its behalf.
IMPLEMENT_MODULE(FDefaultModuleImpl, SailCore)

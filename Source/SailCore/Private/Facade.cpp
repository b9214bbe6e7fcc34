// The facade: free functions on the sea and boat handles.
#include "SailCore.h"

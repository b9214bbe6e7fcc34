#pragma once

// The umbrella header of the engine's core: basic types, strings, names, containers, maths, logging,
// ensure/check and number parsing.

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "HAL/Memory.h"
#include "Logging/LogMacros.h"
#include "Logging/LogVerbosity.h"
#include "Math/Box.h"
#include "Math/Color.h"
#include "Math/MathUtility.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Misc/AssertionMacros.h"
#include "Misc/Lex.h"
#include "Misc/OutputDevice.h"
#include "Templates/TypeHash.h"
#include "UObject/NameTypes.h"

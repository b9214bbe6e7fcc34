/*
 * Defines the shared two-dimensional zero vector, with both components 0.0.
 */
#include "Math/Vector2D.h"

const FVector2D FVector2D::ZeroVector(0.0, 0.0);

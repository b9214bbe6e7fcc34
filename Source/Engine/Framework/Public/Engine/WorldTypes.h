#pragma once

#include "CoreTypes.h"

namespace EWorldType
{
enum Type : uint8
{
    None,
    Game,          // a world of the running game
    Editor,        // the editor's own world
    PIE,           // a game played in the editor
    EditorPreview, // a preview in an editor tool
    GamePreview,   // a preview in the game
    Inactive
};
} // namespace EWorldType

#pragma once

// Level files (Content/Maps/<Name>.level): one statement a line; "#" starts a comment line; words are
// separated by blanks; numbers are centimetres and degrees.
//
//   GameMode <class>                               the game mode of this level (else the configured one)
//   Actor <class> <x> <y> <z> [<pitch> <yaw> <roll>] a placed actor (a placeable actor class)
//   Property <name> <asset path>                   sets an editable property of the actor above
//
// The player start is placed as "Actor PlayerStart ...". A byte order mark at the start of the file is
// skipped. A bad line (a NUL byte in a word among them) stops the parse with a message naming the file
// and the line, in which a long word is shown cut to a readable length with its size; an asset that
// cannot be found only leaves its property empty (with a warning) when the level is spawned. An actor
// placed more than 1e9 cm from the origin, and every PlayerStart after the first (the pawn starts at the
// first), are warned of with the file and the line ("<file>:<line>: ...") and loaded all the same.

#include "CoreMinimal.h"

class UClass;
class UWorld;

struct FLevelPropertyDesc
{
    FName Name;
    FString AssetPath;
    int32 Line = 0;
};

struct FLevelActorDesc
{
    UClass* Class = nullptr;
    FTransform Transform;
    TArray<FLevelPropertyDesc> Properties;
    int32 Line = 0;
};

struct FLevelDesc
{
    FString SourceName;
    UClass* GameModeClass = nullptr;
    TArray<FLevelActorDesc> Actors;
};

// Parses the lines of a level; SourceName names it in messages. False with OutError
// ("<SourceName>:<line>: <what is wrong>") at the first bad line.
bool ParseLevel(const TArray<FString>& Lines, const FString& SourceName, FLevelDesc& OutLevel, FString& OutError);
// Reads and parses a level file. False with OutError naming the path when it is a folder or cannot be
// read, or as ParseLevel gives it.
bool LoadLevelFile(const FString& Path, FLevelDesc& OutLevel, FString& OutError);
// The file of a map name: "/Game/Maps/Orvane" is Content/Maps/Orvane.level; a name ending in ".level" is
// a file path as it is.
FString GetLevelFilePath(const FString& MapName);
// Loads the level of a map name, which is "/Game/..." or ends in ".level"; any other name, and a file
// that cannot be loaded, give false with OutError naming the map as given.
bool LoadMapLevel(const FString& MapName, FLevelDesc& OutLevel, FString& OutError);

// Spawns the level's placed actors into the world, in file order, with their properties.
void SpawnLevelActors(UWorld& World, const FLevelDesc& Level);

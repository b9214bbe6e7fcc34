/*
 * Turns the text of a level file into an FLevelDesc and later spawns that description's actors
 * into a world. LoadMapLevel maps a map name to a path through GetLevelFilePath, LoadLevelFile
 * reads the lines, and ParseLevel feeds them one by one to an FLevelParser, which keeps state
 * between lines. The first bad line stops the load with an error that carries source and line
 * number; doubtful placements are only logged. SpawnLevelActors relies on checks made while
 * parsing, so a description should come from ParseLevel.
 */
#include "Engine/LevelFile.h"

#include "Assets/TextFile.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerStart.h"
#include "Misc/Paths.h"
#include "UObject/AssetLoading.h"

DEFINE_LOG_CATEGORY_STATIC(LogLevel, Log, All);

namespace
{
// Farther from the origin (cm) the renderer's single-precision positions can no longer place what is
// there (a player start at 1e300 cm sees only sky, an actor at 3e38 cm is not drawn).
constexpr double MaxActorDistance = 1e9;

// Holds references to the source name, the level being filled and the error text, so all three
// must outlive the parser. One instance serves one file, in line order: a Property line depends on
// the Actor line before it, and a PlayerStart on those already seen.
class FLevelParser
{
public:
    FLevelParser(const FString& InSourceName, FLevelDesc& InLevel, FString& InError)
        : SourceName(InSourceName), Level(InLevel), Error(InError)
    {
    }

    bool ParseLine(const TArray<FString>& Words, int32 InLine)
    {
        // Stored before anything else because Fail and Warn put it in their messages.
        Line = InLine;
        if (const FString NulWord = DescribeNulByteWord(Words); !NulWord.IsEmpty())
        {
            return Fail(NulWord);
        }
        // Words must hold at least one entry; ParseLevel skips the lines that SplitLineWords turns
        // down.
        const FString& Keyword = Words[0];
        if (Keyword.Equals(TEXT("GameMode")))
        {
            return ParseGameMode(Words);
        }
        if (Keyword.Equals(TEXT("Actor")))
        {
            return ParseActor(Words);
        }
        if (Keyword.Equals(TEXT("Property")))
        {
            return ParseProperty(Words);
        }
        return Fail(
            FString::Printf(TEXT("unknown statement %s (GameMode, Actor or Property)"), *QuoteForMessage(Keyword)));
    }

private:
    // Returns false in every case, so a caller can report and leave in one statement.
    bool Fail(const FString& Message)
    {
        Error = FString::Printf(TEXT("%s:%d: %s"), *SourceName, Line, *Message);
        return false;
    }

    void Warn(const FString& Message) const
    {
        UE_LOG(LogLevel, Warning, TEXT("%s:%d: %s"), *SourceName, Line, *Message);
    }

    // Lines that load but cannot give the level their author meant.
    void WarnOfPlacement(const FLevelActorDesc& Actor)
    {
        const FVector Location = Actor.Transform.GetLocation();
        // Measures the straight distance, not each axis: (8e8, 8e8, 0) is about 1.13e9 cm out and
        // warns, though both coordinates are below the limit. The actor stays in the level.
        if (Location.Size() > MaxActorDistance)
        {
            Warn(FString::Printf(TEXT("%s at (%g, %g, %g) cm is more than 1e9 cm from the origin: too far out to be "
                                      "drawn right"),
                                 *Actor.Class->GetName(), Location.X, Location.Y, Location.Z));
        }
        if (Actor.Class->IsChildOf(APlayerStart::StaticClass()))
        {
            // Zero means no start seen yet, which works because ParseLevel counts lines from 1.
            // Later starts leave the value alone, so each warning names the first one.
            if (FirstPlayerStartLine == 0)
            {
                FirstPlayerStartLine = Line;
            }
            else
            {
                Warn(FString::Printf(TEXT("another PlayerStart (the pawn starts at the first, line %d)"),
                                     FirstPlayerStartLine));
            }
        }
    }

    bool ParseGameMode(const TArray<FString>& Words)
    {
        if (Words.Num() != 2)
        {
            return Fail(TEXT("GameMode needs one class name"));
        }
        if (Level.GameModeClass)
        {
            return Fail(TEXT("a second GameMode"));
        }
        UClass* Class = UClass::FindClass(Words[1]);
        if (!Class || !Class->IsChildOf(AGameModeBase::StaticClass()) || !Class->CanConstruct())
        {
            return Fail(FString::Printf(TEXT("%s is not a game mode class"), *QuoteForMessage(Words[1])));
        }
        Level.GameModeClass = Class;
        return true;
    }

    bool ParseActor(const TArray<FString>& Words)
    {
        // Five words are the keyword, the class and x y z; eight add pitch yaw roll. A partial
        // rotation (six or seven words) is refused.
        if (Words.Num() != 5 && Words.Num() != 8)
        {
            return Fail(TEXT("Actor needs a class, a location x y z and optionally a rotation pitch yaw roll"));
        }
        UClass* Class = UClass::FindClass(Words[1]);
        if (!Class || !Class->IsChildOf(AActor::StaticClass()))
        {
            return Fail(FString::Printf(TEXT("%s is not an actor class"), *QuoteForMessage(Words[1])));
        }
        if (!Class->IsPlaceable() || !Class->CanConstruct())
        {
            return Fail(
                FString::Printf(TEXT("actors of class %s cannot be placed in a level"), *QuoteForMessage(Words[1])));
        }
        // The zeros remain as the rotation when a line gives only a location. Word 2 fills
        // Numbers[0] and word 7 fills Numbers[5].
        double Numbers[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
        for (int32 Index = 2; Index < Words.Num(); ++Index)
        {
            if (!ParseWholeNumber(Words[Index], Numbers[Index - 2]))
            {
                return Fail(FString::Printf(TEXT("%s is not a finite number"), *QuoteForMessage(Words[Index])));
            }
        }
        // Added only after every check has passed, so a refused line leaves no half-filled actor.
        // The reference must not be kept past this call, since adding another actor can move the
        // array's storage.
        FLevelActorDesc& Actor = Level.Actors.Emplace_GetRef();
        Actor.Class = Class;
        // The file gives location first, the transform takes rotation first: numbers 100 0 50 0 90
        // 0 mean location (100, 0, 50) with a yaw of 90 degrees.
        Actor.Transform =
            FTransform(FRotator(Numbers[3], Numbers[4], Numbers[5]), FVector(Numbers[0], Numbers[1], Numbers[2]));
        Actor.Line = Line;
        WarnOfPlacement(Actor);
        return true;
    }

    bool ParseProperty(const TArray<FString>& Words)
    {
        if (Words.Num() != 3)
        {
            return Fail(TEXT("Property needs a property name and an asset path"));
        }
        if (Level.Actors.IsEmpty())
        {
            return Fail(TEXT("Property before any Actor"));
        }
        // A property belongs to the latest Actor line, even with a GameMode line in between.
        FLevelActorDesc& Actor = Level.Actors.Last();
        const FObjectPropertyDesc* Property = Actor.Class->FindProperty(FName(Words[1]));
        // SpawnLevelActors looks the same name up again and uses the result without a null test,
        // so this check must stay at least as strict as that use needs.
        if (!Property || Property->Kind != EPropertyKind::Editable || Property->bArray)
        {
            return Fail(FString::Printf(TEXT("class \"%s\" has no editable property %s"), *Actor.Class->GetName(),
                                        *QuoteForMessage(Words[1])));
        }
        // The asset path is stored untested; it is first resolved at spawn time, where a failure
        // costs a warning and not the level.
        Actor.Properties.Add({FName(Words[1]), Words[2], Line});
        return true;
    }

    const FString& SourceName;
    FLevelDesc& Level;
    FString& Error;
    int32 Line = 0;
    int32 FirstPlayerStartLine = 0;
};
} // namespace

bool ParseLevel(const TArray<FString>& Lines, const FString& SourceName, FLevelDesc& OutLevel, FString& OutError)
{
    // Filled locally and moved out only on success, so OutLevel keeps its old content when a line
    // fails.
    FLevelDesc Level;
    Level.SourceName = SourceName;
    FLevelParser Parser(SourceName, Level, OutError);
    for (int32 Index = 0; Index < Lines.Num(); ++Index)
    {
        TArray<FString> Words;
        if (!SplitLineWords(Lines[Index], Words))
        {
            continue;
        }
        // Skipped lines still advance Index, so the reported number matches the text file.
        if (!Parser.ParseLine(Words, Index + 1))
        {
            return false;
        }
    }
    OutLevel = std::move(Level);
    return true;
}

bool LoadLevelFile(const FString& Path, FLevelDesc& OutLevel, FString& OutError)
{
    TArray<FString> Lines;
    if (FPaths::DirectoryExists(Path))
    {
        OutError = FString::Printf(TEXT("%s: is a folder, not a level file"), *ShowPathForMessage(Path));
        return false;
    }
    FString Reason;
    if (!ReadTextFileLines(Path, Lines, Reason))
    {
        OutError = FString::Printf(TEXT("%s: the level file cannot be read: %s"), *ShowPathForMessage(Path), *Reason);
        return false;
    }
    return ParseLevel(Lines, Path, OutLevel, OutError);
}

bool LoadMapLevel(const FString& MapName, FLevelDesc& OutLevel, FString& OutError)
{
    // The match is case-sensitive: /game/Maps/Arena does not count as a package and needs the
    // .level ending to be accepted.
    const bool bPackage = MapName.StartsWith(TEXT("/Game/"), ESearchCase::CaseSensitive);
    if (!bPackage && !MapName.EndsWith(TEXT(".level")))
    {
        OutError = FString::Printf(TEXT("Map %s names no level: give /Game/Maps/<Name> or a file ending in .level"),
                                   *QuoteForMessage(MapName));
        return false;
    }
    if (!LoadLevelFile(GetLevelFilePath(MapName), OutLevel, OutError))
    {
        // For a package the inner message shows the derived file path, so the name the caller gave
        // is put in front.
        if (bPackage)
        {
            OutError = FString::Printf(TEXT("Map %s: %s"), *QuoteForMessage(MapName), *OutError);
        }
        return false;
    }
    return true;
}

FString GetLevelFilePath(const FString& MapName)
{
    if (MapName.EndsWith(TEXT(".level")))
    {
        return MapName;
    }
    FString Package = MapName;
    int32 Dot = INDEX_NONE;
    int32 Slash = INDEX_NONE;
    // Cuts an object name after the last slash: /Game/Maps/Arena.Arena has its dot at 16 and slash
    // at 10 and becomes /Game/Maps/Arena. A dot in a folder name, as in /Game/v1.2/Arena, comes
    // before the last slash and is kept.
    if (Package.FindLastChar('.', Dot) && Package.FindLastChar('/', Slash) && Dot > Slash)
    {
        Package = Package.Left(Dot);
    }
    if (Package.StartsWith(TEXT("/Game/")))
    {
        // Six is the length of "/Game/", so /Game/Maps/Arena leaves Maps/Arena, to which the
        // content folder and .level are added.
        Package = Package.Mid(6);
    }
    return FPaths::ProjectContentDir() + Package + TEXT(".level");
}

void SpawnLevelActors(UWorld& World, const FLevelDesc& Level)
{
    for (const FLevelActorDesc& Desc : Level.Actors)
    {
        AActor* Actor = World.SpawnActor(Desc.Class, Desc.Transform);
        // An actor that did not spawn is passed over with its properties; the rest of the level
        // still spawns.
        if (!Actor)
        {
            continue;
        }
        for (const FLevelPropertyDesc& PropertyDesc : Desc.Properties)
        {
            const FObjectPropertyDesc* Property = Desc.Class->FindProperty(PropertyDesc.Name);
            UObject* Asset = StaticLoadObject(Property->PropertyClass(), PropertyDesc.AssetPath);
            // The property keeps the value it had after spawning, and the actor's remaining
            // properties are still applied, in file order.
            if (!Asset)
            {
                UE_LOG(LogLevel, Warning, TEXT("%s:%d: %s of %s stays empty"), *Level.SourceName, PropertyDesc.Line,
                       *PropertyDesc.Name.ToString(), *Actor->GetName());
                continue;
            }
            Property->SetValue(Actor, Asset);
        }
    }
}

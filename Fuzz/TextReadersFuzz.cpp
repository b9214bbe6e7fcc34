// Feeds arbitrary bytes, as a file and as lines, to every reader of outside text: the level, ini and
// material file readers, the shader reader that checks materials against their shaders, the console's
// command lines and the program's command line (its start-up check and its reading). A crash, a sanitizer
// report or a broken promise of a reader stops the run: a level that parses holds only placeable classes at
// finite places, every message names its file and line and stays readable, a shader's uniforms are
// identifiers, the start-up check's warnings and the console's answers are readable lines of bounded
// length, and the command line's options are always ones the loop can run with.
#include "Assets/MaterialFile.h"
#include "Assets/ShaderUniforms.h"
#include "Assets/TextFile.h"
#include "CoreMinimal.h"
#include "Engine/GameLoop.h"
#include "Engine/LevelFile.h"
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"
#include "Materials/MaterialInterface.h"
#include "Misc/CommandLine.h"
#include "Misc/CommandLineSwitches.h"
#include "Misc/ConfigFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
// Room in a message for its file name, the fixed words and one quoted word cut to its readable length.
constexpr int32 MaxMessageBeyondSource = 400;
// Room in a start-up warning for the few arguments it names (a repeated switch: three uses and the one that
// counts), each cut to its readable length.
constexpr int32 MaxArgumentsWarning = 2 * MaxMessageBeyondSource;

void Require(bool bHolds)
{
    if (!bHolds)
    {
        std::abort();
    }
}

// No byte of the text is a control byte: outside text in it is shown escaped.
bool IsOneReadableLine(const FString& Text)
{
    for (const TCHAR Char : Text)
    {
        const uint8 Byte = static_cast<uint8>(Char);
        if (Byte < 0x20 || Byte == 0x7F)
        {
            return false;
        }
    }
    return true;
}

// What the console answers a line: one readable line of bounded length, however long the line typed.
class FConsoleAnswers final : public FOutputDevice
{
public:
    void Serialize(const TCHAR* Text, ELogVerbosity::Type, const FName&) override
    {
        const FString Answer(Text);
        Require(IsOneReadableLine(Answer) && Answer.Len() <= MaxMessageBeyondSource);
    }
};

// A message about the text file Source (or "line N" of it) that stays readable.
void RequireReadableMessage(const FString& Message, const FString& Source)
{
    Require(Message.StartsWith(Source, ESearchCase::CaseSensitive) || Message.StartsWith(TEXT("line ")) ||
            Message.Equals(TEXT("no Shader line")));
    Require(Message.Len() <= Source.Len() + MaxMessageBeyondSource);
    Require(!HasNulByte(Message));
}

void CheckLevel(const FString& Path)
{
    FLevelDesc Level;
    FString Error;
    if (!LoadLevelFile(Path, Level, Error))
    {
        RequireReadableMessage(Error, Path);
        return;
    }
    for (const FLevelActorDesc& Actor : Level.Actors)
    {
        Require(Actor.Class && Actor.Class->IsChildOf(AActor::StaticClass()) && Actor.Class->IsPlaceable());
        Require(!Actor.Transform.GetLocation().ContainsNaN() && !Actor.Transform.GetRotation().ContainsNaN());
        for (const FLevelPropertyDesc& Property : Actor.Properties)
        {
            Require(Actor.Class->FindProperty(Property.Name) != nullptr);
        }
    }
}

void CheckMaterial(const TArray<FString>& Lines)
{
    // One name for every input's material: a new automatic name for each would grow the name table.
    UMaterial* Material = NewObject<UMaterial>(GetTransientPackage(), TEXT("FuzzMaterial"));
    FString Error;
    if (ParseMaterialLines(Lines, *Material, Error))
    {
        Require(!Material->ShaderName.IsEmpty());
        for (const auto& Parameter : Material->ScalarParameters)
        {
            Require(FMath::IsFinite(Parameter.Value));
        }
    }
    else
    {
        RequireReadableMessage(Error, TEXT("line "));
    }
    delete Material;
}

// A GLSL identifier: a letter or '_', then letters, digits and '_'.
bool IsIdentifier(const FString& Word)
{
    auto IsLetter = [](TCHAR Char) {
        return (Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z') || Char == '_';
    };
    if (Word.IsEmpty() || !IsLetter(Word[0]))
    {
        return false;
    }
    for (const TCHAR Char : Word)
    {
        if (!IsLetter(Char) && !(Char >= '0' && Char <= '9'))
        {
            return false;
        }
    }
    return true;
}

// The lines as a shader's source: every uniform found is a type and a name, each an identifier written in
// the source.
void CheckShaderSource(const TArray<FString>& Lines)
{
    const FString Source = FString::Join(Lines, TEXT("\n"));
    for (const FShaderUniform& Uniform : FindDeclaredUniforms(Source))
    {
        Require(IsIdentifier(Uniform.Type) && Source.Contains(Uniform.Type, ESearchCase::CaseSensitive));
        Require(IsIdentifier(Uniform.Name) && Source.Contains(Uniform.Name, ESearchCase::CaseSensitive));
    }
}

FConfigFile CheckConfig(const TArray<FString>& Lines)
{
    FConfigFile Config;
    const FString Source = TEXT("Fuzz.ini");
    for (const FString& Problem : Config.ParseLines(Lines, Source))
    {
        RequireReadableMessage(Problem, Source + TEXT(":"));
    }
    FString Value;
    const TCHAR* const Section = TEXT("/Script/Engine.GameUserSettings");
    Require(Config.GetString(Section, TEXT("ResolutionSizeX"), Value) ==
            !Config.GetLocation(Section, TEXT("ResolutionSizeX")).IsEmpty());
    return Config;
}

// The program's command line from the lines as its arguments, checked as at start-up and read against
// the configuration: the check's warnings are readable lines of bounded length, and what the readers take
// is what the run can go with.
void CheckCommandLine(const TArray<FString>& Lines, const FConfigFile& Config)
{
    std::vector<const TCHAR*> Arguments = {TEXT("Orvane")};
    for (const FString& Line : Lines)
    {
        Arguments.push_back(*Line);
    }
    // As main receives them: C strings, so a line is cut at a NUL byte as an argument would be.
    FCommandLine::SetFromArguments(static_cast<int32>(Arguments.size()), Arguments.data());
    // A warning shows each argument it names cut short, and names at most a few, however many were given.
    for (const FString& Warning : CheckCommandLineArguments(FCommandLine::Get()))
    {
        Require(!Warning.IsEmpty() && IsOneReadableLine(Warning) && Warning.Len() <= MaxArgumentsWarning);
    }
    const FGameLoopOptions Options = FGameLoopOptions::FromCommandLine(FCommandLine::Get(), Config);
    Require(Options.ResX >= 1 && Options.ResX <= FGameLoopOptions::MaxViewSize);
    Require(Options.ResY >= 1 && Options.ResY <= FGameLoopOptions::MaxViewSize);
    const float FrameSeconds = static_cast<float>(1.0 / Options.BenchmarkFps);
    Require(FrameSeconds >= std::numeric_limits<float>::min() && FMath::IsFinite(FrameSeconds));
    // A -QuitAfter the start-up check lets through is one the run quits on.
    double QuitAfter = 0.0;
    FString Error;
    if (FGameLoopOptions::ReadQuitAfter(FCommandLine::Get(), QuitAfter, Error))
    {
        Require(QuitAfter == Options.QuitAfterSeconds && (QuitAfter < 0.0 || FMath::IsFinite(QuitAfter)));
    }
    else
    {
        Require(Options.QuitAfterSeconds < 0.0 && !Error.IsEmpty() && !HasNulByte(Error) &&
                Error.Len() <= MaxMessageBeyondSource);
    }
    GetLevelFilePath(Options.MapName);
}

// Every line as typed into the console, against variables and a command of the fuzzer's own made anew
// for each input; the verbosity a "Log" line sets is put back after it, so that inputs stay apart.
void CheckConsoleLines(const TArray<FString>& Lines)
{
    IConsoleManager& Console = IConsoleManager::Get();
    TArray<IConsoleObject*> Objects = {
        Console.RegisterConsoleVariable(TEXT("fuzz.Float"), 0.5f, TEXT("a float"), ECVF_Default),
        Console.RegisterConsoleVariable(TEXT("fuzz.Int"), 1, TEXT("an int"), ECVF_Default),
        Console.RegisterConsoleVariable(TEXT("fuzz.ReadOnly"), 2, TEXT("read only"), ECVF_ReadOnly),
        Console.RegisterConsoleCommand(TEXT("fuzz.Command"), TEXT("a command"),
                                       FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
                                           for (const FString& Arg : Args)
                                           {
                                               Require(!Arg.IsEmpty());
                                           }
                                       }))};
    struct FCategoryVerbosity
    {
        FLogCategoryBase* Category;
        ELogVerbosity::Type Verbosity;
    };
    TArray<FCategoryVerbosity> Touched;
    for (const FString& Line : Lines)
    {
        TArray<FString> Words;
        Line.ParseIntoArrayWS(Words);
        if (Words.Num() >= 2 && Words[0].Equals(TEXT("Log"), ESearchCase::IgnoreCase))
        {
            if (FLogCategoryBase* Category = FLogCategoryBase::Find(FName(Words[1])))
            {
                Touched.Add({Category, Category->GetVerbosity()});
            }
        }
        FConsoleAnswers Answers;
        Console.ProcessUserConsoleInput(*Line, Answers, nullptr);
    }
    for (int32 Index = Touched.Num() - 1; Index >= 0; --Index)
    {
        Touched[Index].Category->SetVerbosity(Touched[Index].Verbosity);
    }
    for (IConsoleObject* Object : Objects)
    {
        Console.UnregisterConsoleObject(Object);
    }
}

// The file the inputs are written to: one of this process's own, so that processes side by side in one
// folder never read each other's inputs and every fault is that of the input libFuzzer saves. Removed
// when the process ends (one stopped by a fault leaves it, holding that input).
struct FInputFile
{
    FInputFile()
    {
        std::random_device Device;
        Path = FString::Printf(TEXT("TextReadersFuzz.input.%08x%08x.level"), Device(), Device());
    }
    ~FInputFile() { std::remove(*Path); }

    FString Path;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The readers warn a great deal about bad input; the log keeps it without printing it.
    FLogOutput::Get().SetStandardOutputEnabled(false);
    return 0;
}

// The input goes to a file once, so that the readers that take files read it as they read any file
// (a byte order mark, line ends); the others take its lines.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const FInputFile Input;
    const FString& Path = Input.Path;
    {
        // Written in place: the engine's own writer renames a temporary file, which costs more than
        // the readers do.
        std::ofstream File(Path.ToStdString(), std::ios::binary | std::ios::trunc);
        File.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
        Require(static_cast<bool>(File));
    }
    TArray<FString> Lines;
    Require(ReadTextFileLines(Path, Lines));

    CheckLevel(Path);
    CheckMaterial(Lines);
    CheckShaderSource(Lines);
    const FConfigFile Config = CheckConfig(Lines);
    CheckCommandLine(Lines, Config);
    CheckConsoleLines(Lines);
    return 0;
}

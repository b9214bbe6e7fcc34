#include "Assets/ShaderUniforms.h"

#include "Assets/TextFile.h"
#include "Misc/Paths.h"

#include <iterator>
#include <sstream>
#include <string>

namespace
{
// The source without comments and preprocessor lines; each comment becomes a blank, so words on either
// side stay apart.
std::string StripCommentsAndDirectives(const std::string& Source)
{
    std::string Code;
    bool bLineStart = true;
    for (size_t Index = 0; Index < Source.size(); ++Index)
    {
        const char Char = Source[Index];
        const char Next = Index + 1 < Source.size() ? Source[Index + 1] : '\0';
        if (Char == '/' && Next == '/')
        {
            Index = Source.find('\n', Index);
            if (Index == std::string::npos)
            {
                break;
            }
            --Index; // the line end is kept
            continue;
        }
        if (Char == '/' && Next == '*')
        {
            const size_t End = Source.find("*/", Index + 2);
            Index = End == std::string::npos ? Source.size() : End + 1;
            Code += ' ';
            continue;
        }
        if (Char == '#' && bLineStart)
        {
            Index = Source.find('\n', Index);
            if (Index == std::string::npos)
            {
                break;
            }
            --Index;
            continue;
        }
        if (Char == '\n')
        {
            bLineStart = true;
        }
        else if (Char != ' ' && Char != '\t' && Char != '\r')
        {
            bLineStart = false;
        }
        Code += Char;
    }
    return Code;
}

bool IsPrecision(const std::string& Word)
{
    return Word == "lowp" || Word == "mediump" || Word == "highp";
}

// One statement between ';', '{' and '}': its uniforms, when it declares some.
void AddDeclaredUniforms(const std::string& Statement, TArray<FShaderUniform>& OutUniforms)
{
    std::istringstream Words(Statement);
    std::string Keyword, Type;
    if (!(Words >> Keyword) || Keyword != "uniform" || !(Words >> Type))
    {
        return;
    }
    if (IsPrecision(Type) && !(Words >> Type))
    {
        return;
    }
    std::string Names((std::istreambuf_iterator<char>(Words)), std::istreambuf_iterator<char>());
    std::istringstream Declarators(Names);
    std::string Declarator;
    while (std::getline(Declarators, Declarator, ','))
    {
        // "X", "X = 1.0" or "X[2]"; an array is no parameter.
        const std::string Name = Declarator.substr(0, Declarator.find('='));
        std::istringstream NameWords(Name);
        std::string Word, Extra;
        if (!(NameWords >> Word) || (NameWords >> Extra) || Word.find('[') != std::string::npos)
        {
            continue;
        }
        OutUniforms.Add({FString(Type.c_str()), FString(Word.c_str())});
    }
}
} // namespace

TArray<FShaderUniform> FindDeclaredUniforms(const FString& Source)
{
    TArray<FShaderUniform> Uniforms;
    const std::string Code = StripCommentsAndDirectives(Source.ToStdString());
    size_t Start = 0;
    while (Start <= Code.size())
    {
        const size_t End = Code.find_first_of(";{}", Start);
        AddDeclaredUniforms(Code.substr(Start, End == std::string::npos ? std::string::npos : End - Start), Uniforms);
        if (End == std::string::npos)
        {
            break;
        }
        Start = End + 1;
    }
    return Uniforms;
}

bool ReadShaderUniforms(const FString& ShaderName, TArray<FShaderUniform>& OutUniforms)
{
    TArray<FString> Lines;
    if (!ReadTextFileLines(FPaths::ProjectContentDir() + TEXT("Shaders/") + ShaderName + TEXT(".glsl"), Lines))
    {
        return false;
    }
    OutUniforms = FindDeclaredUniforms(FString::Join(Lines, TEXT("\n")));
    return true;
}

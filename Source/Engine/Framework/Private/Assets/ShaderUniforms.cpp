#include "Assets/ShaderUniforms.h"

#include "Assets/TextFile.h"
#include "Misc/Paths.h"

#include <string>
#include <string_view>
#include <vector>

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

bool IsLetter(char Char)
{
    return (Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z') || Char == '_';
}

bool IsWordChar(char Char)
{
    return IsLetter(Char) || (Char >= '0' && Char <= '9');
}

// A token of SplitTokens that is a GLSL identifier: a letter or '_', then letters, digits and '_'.
bool IsIdentifier(const std::string& Token)
{
    return !Token.empty() && IsLetter(Token[0]);
}

// A statement's words (runs of letters, digits and '_') and the marks that place them: ',' between
// declarators, '=' before an initialiser, brackets. Every other byte (blanks, control bytes, NUL, any
// non-ASCII byte, other punctuation) only parts words, so no word the reader hands on holds one.
std::vector<std::string> SplitTokens(const std::string& Statement)
{
    const std::string_view Marks = ",=()[]";
    std::vector<std::string> Tokens;
    size_t Index = 0;
    while (Index < Statement.size())
    {
        size_t End = Index;
        while (End < Statement.size() && IsWordChar(Statement[End]))
        {
            ++End;
        }
        if (End > Index)
        {
            Tokens.push_back(Statement.substr(Index, End - Index));
            Index = End;
            continue;
        }
        if (Marks.find(Statement[Index]) != std::string_view::npos)
        {
            Tokens.emplace_back(1, Statement[Index]);
        }
        ++Index;
    }
    return Tokens;
}

// The declarators after a statement's type, from Tokens[At]: "<name>", "<name>[...]" (an array, which is
// no parameter) or either with "= <initialiser>", apart at the commas outside brackets. False when one is
// not such a declarator.
bool ReadDeclarators(const std::vector<std::string>& Tokens, size_t At, TArray<FString>& OutNames)
{
    const std::string* Name = nullptr;
    bool bArray = false;
    bool bInitialiser = false;
    int32 Depth = 0; // brackets open, inside which a ',' parts no declarators
    auto EndDeclarator = [&] {
        if (Name && !bArray)
        {
            OutNames.Add(FString(*Name));
        }
        const bool bNamed = Name != nullptr;
        Name = nullptr;
        bArray = bInitialiser = false;
        return bNamed;
    };
    for (; At < Tokens.size(); ++At)
    {
        const std::string& Token = Tokens[At];
        if (Token == "(" || Token == "[")
        {
            // Before the initialiser only "[" may follow the name.
            if (!bInitialiser && (Token == "(" || !Name))
            {
                return false;
            }
            bArray = bArray || !bInitialiser;
            ++Depth;
        }
        else if (Token == ")" || Token == "]")
        {
            if (Depth == 0)
            {
                return false;
            }
            --Depth;
        }
        else if (Depth > 0)
        {
            continue;
        }
        else if (Token == ",")
        {
            if (!EndDeclarator())
            {
                return false;
            }
        }
        else if (bInitialiser)
        {
            continue;
        }
        else if (Token == "=" && Name)
        {
            bInitialiser = true;
        }
        else if (Name || !IsIdentifier(Token))
        {
            return false;
        }
        else
        {
            Name = &Token;
        }
    }
    return Depth == 0 && EndDeclarator();
}

// One statement between ';', '{' and '}': its uniforms, when it declares some. A type or name that is not
// an identifier makes it no declaration, as it would make it no GLSL.
void AddDeclaredUniforms(const std::string& Statement, TArray<FShaderUniform>& OutUniforms)
{
    const std::vector<std::string> Tokens = SplitTokens(Statement);
    if (Tokens.empty() || Tokens[0] != "uniform")
    {
        return;
    }
    const size_t At = Tokens.size() > 1 && IsPrecision(Tokens[1]) ? 2 : 1;
    if (At >= Tokens.size() || !IsIdentifier(Tokens[At]))
    {
        return;
    }
    const FString Type(Tokens[At]);
    TArray<FString> Names;
    if (ReadDeclarators(Tokens, At + 1, Names))
    {
        for (const FString& Name : Names)
        {
            OutUniforms.Add({Type, Name});
        }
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

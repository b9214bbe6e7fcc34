/*
 * Checks which uniforms are found in GLSL source. Most tests hand a piece of source to FindIn,
 * which runs FindDeclaredUniforms and turns the result into one line of text, so that types, names
 * and order are compared together. The last test reads real shader files through
 * ReadShaderUniforms, switching the process-wide project folder on the way and restoring it at the
 * end.
 */
#include "Assets/ShaderUniforms.h"
#include "Assets/TextFile.h"

#include "HAL/FileManager.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace std::string_literals;

// "<type> <name>" of each uniform, in order, apart by ", ".
std::string Describe(const TArray<FShaderUniform>& Uniforms)
{
    std::string Text;
    for (const FShaderUniform& Uniform : Uniforms)
    {
        // The separator goes before every entry but the first: two uniforms give "vec4 A, vec4 B".
        Text += (Text.empty() ? "" : ", ") + Uniform.Type.ToStdString() + " " + Uniform.Name.ToStdString();
    }
    return Text;
}

// Takes a std::string, which carries its length, because some sources hold NUL bytes that would
// end a C string early.
std::string FindIn(const std::string& Source)
{
    return Describe(FindDeclaredUniforms(FString(Source)));
}

TEST(ShaderUniformsTest, DeclarationsAreReadAsGlslWritesThem)
{
    struct FCase
    {
        std::string Source;
        const char* Found;
    };
    // Array declarators are left out while their neighbours stay: from "Levels[4], Far = 2.0,
    // Grid[2][3], Next" come Far and Next. Precision words are dropped from the type, initialisers
    // are skipped, and text in comments, on preprocessor lines or in a uniform block declares
    // nothing. "uniform" counts only as a whole word.
    const FCase Cases[] = {
        {"uniform vec4 BaseColor;", "vec4 BaseColor"},
        {"uniform highp float X;", "float X"},
        {"uniform vec4 A, B = vec4(1.0), C[2];", "vec4 A, vec4 B"},
        // The commas of an initialiser part no declarators.
        {"uniform mediump vec4 A, B = vec4(1.0, 2.0, 3.0, 4.0), C;", "vec4 A, vec4 B, vec4 C"},
        {"uniform float Levels[4], Far = 2.0, Grid[2][3], Next;", "float Far, float Next"},
        {"uniform float Ring[2] = float[2](1.0, 2.0), Spacing;", "float Spacing"},
        {"uniform vec4[2] Pair;", ""},
        {"uniform\tfloat\r\nSplit\n;uniform sampler2D _Waves_2;", "float Split, sampler2D _Waves_2"},
        {"uniform float X; // uniform float Commented;\n/* uniform vec4 Hidden; */", "float X"},
        {"#define uniform float Macro;\nuniform float Y;", "float Y"},
        {"uniform Block { vec4 Inside; };", ""},
        {"float uniformly; vec4 notuniform; vec4 Value = uniform;", ""},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FindIn(Case.Source), Case.Found) << Case.Source;
    }
}

// A type and a name are identifiers, so every byte that cannot be in one parts words, and a statement
// whose type or name is no single identifier declares nothing.
TEST(ShaderUniformsTest, BytesThatAreNoIdentifierPartWordsAndNameNothing)
{
    struct FCase
    {
        std::string Source;
        const char* Found;
    };
    // The s suffix keeps a literal's full length past a NUL. An octal escape takes at most three
    // digits, so "\2514" is one byte and then the digit 4. The fourth source has no semicolon: the
    // end of the text closes the statement as well. One bad declarator spoils its whole statement,
    // so "A, 2B" does not even give A.
    const FCase Cases[] = {
        {"uniform floa\0\3InnerHalfSize;"s, "floa InnerHalfSize"},
        {"uniform vec4 \f\0\0\0\0\0\0\0BaseColor;"s, "vec4 BaseColor"},
        {"uniform vec4 \0BaseColor;"s, "vec4 BaseColor"},
        {"uniform\r\0niform\rTT8"s, "niform TT8"},
        {"uniform \0vec4 \033A\001, B\177;"s, "vec4 A, vec4 B"},
        {"\x02uniform\0float\0X;"s, "float X"},
        {"uniform vec4 Base\0Color;"s, ""},
        {"uniform vec4 Base\033Color;", ""},
        {"uniform vec4 Base\303\251Color;", ""},
        {"uniform vec\303\2514 BaseColor;", ""},
        {"uniform vec4 \303\251;", ""},
        {"uniform vec4 \0;"s, ""},
        {"uniform vec4 ;", ""},
        {"uniform 4vec X;", ""},
        {"uniform vec4 2Fast;", ""},
        {"uniform vec4 A, 2B;", ""},
        {"uniform vec4 A,, B;", ""},
        {"uniform vec4 A B;", ""},
        {"uniform vec4 A.B;", ""},
        {"uniform vec4 A(1.0);", ""},
        {"uniform vec4 A), B;", ""},
        {"uniform float X = (1.0, Y;", ""},
        {"uniform float = 1.0;", ""},
    };
    for (const FCase& Case : Cases)
    {
        // The source is quoted for the message because it may hold bytes that do not print.
        EXPECT_EQ(FindIn(Case.Source), Case.Found) << *QuoteForMessage(FString(Case.Source));
    }
}

// Every byte value, at the start of a name and inside it: only the marks of a statement (';', '{', '}',
// ',', '=' and brackets) change what is declared.
TEST(ShaderUniformsTest, EveryOtherByteOnlyPartsWords)
{
    const std::string Marks = ";{},=()[]";
    for (int Value = 0; Value < 256; ++Value)
    {
        // Where char is signed, values from 128 up turn negative; they still fall outside the
        // letter and digit ranges tested next.
        const char Byte = static_cast<char>(Value);
        const bool bWordChar =
            (Byte >= 'a' && Byte <= 'z') || (Byte >= 'A' && Byte <= 'Z') || (Byte >= '0' && Byte <= '9') || Byte == '_';
        // Skips 63 word characters and 9 marks, which leaves 184 byte values to try.
        if (bWordChar || Marks.find(Byte) != std::string::npos)
        {
            continue;
        }
        // Before the name the byte acts like one more space. Inside it, on the next line, it
        // leaves two words, "Base" and "Color", where a single name is needed.
        EXPECT_EQ(FindIn("uniform vec4 "s + Byte + "BaseColor;"), "vec4 BaseColor") << "byte " << Value;
        EXPECT_EQ(FindIn("uniform vec4 Base"s + Byte + "Color;"), "") << "byte " << Value;
    }
}

// The project's shaders and the material tests' own, read from their files.
TEST(ShaderUniformsTest, TheProjectsShadersDeclareTheirParameters)
{
    struct FCase
    {
        FString ProjectDir;
        const TCHAR* Shader;
        const char* Found;
    };
    const FString Project = FPaths::ProjectDir();
    const FCase Cases[] = {
        {Project, TEXT("BaseColorLit"), "vec4 BaseColor"},
        {Project, TEXT("Default"), ""},
        {Project, TEXT("Sea"), "sampler2D Waves, float InnerSpacing, float InnerHalfSize, float SignificantHeight"},
        {Project, TEXT("VertexColorLit"), ""},
        {TEXT(FRAMEWORK_TEST_DATA_DIR "/MaterialProject/"), TEXT("Probe"),
         "float Gloss, vec4 Tint, sampler2D Pattern, float Near, float Far"},
    };
    TArray<FString> Files;
    IFileManager::Get().FindFiles(Files, *(FPaths::ProjectContentDir() + TEXT("Shaders")), TEXT(".glsl"));
    // Four is the number of rows above that use the project's own folder; a new shader needs a row
    // there as well.
    EXPECT_EQ(Files.Num(), 4) << "a shader of the project's that this test does not pin";
    // Reused for each shader, so a read must replace the old contents: VertexColorLit has to come
    // out empty right after Sea's four uniforms.
    TArray<FShaderUniform> Uniforms;
    EXPECT_FALSE(ReadShaderUniforms(TEXT("NoSuchShader"), Uniforms));
    for (const FCase& Case : Cases)
    {
        FPaths::SetProjectDir(Case.ProjectDir);
        // An expectation rather than an assertion: returning early here would skip the line that
        // restores the project folder.
        EXPECT_TRUE(ReadShaderUniforms(Case.Shader, Uniforms)) << *FString(Case.Shader);
        EXPECT_EQ(Describe(Uniforms), Case.Found) << *FString(Case.Shader);
    }
    FPaths::SetProjectDir(Project);
}
} // namespace

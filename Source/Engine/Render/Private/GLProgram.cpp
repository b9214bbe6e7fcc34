/*
 * Compiles a vertex and a fragment stage from lists of source parts and links them into a GL
 * program. Each failing step deletes the GL objects made so far, puts the driver's log into the
 * error text behind the caller's label and yields 0. A current GL context is needed.
 */
#include "GLProgram.h"

namespace
{
GLuint CompileStage(GLenum Stage, const TArray<const char*>& Parts, FString& OutLog)
{
    const GLuint Shader = glCreateShader(Stage);
    // With no length array, GL reads each part up to its terminating zero, so the parts must be
    // zero-terminated strings.
    glShaderSource(Shader, Parts.Num(), Parts.GetData(), nullptr);
    glCompileShader(Shader);
    GLint Ok = GL_FALSE;
    glGetShaderiv(Shader, GL_COMPILE_STATUS, &Ok);
    if (Ok != GL_TRUE)
    {
        GLint Length = 0;
        glGetShaderiv(Shader, GL_INFO_LOG_LENGTH, &Length);
        // The reported length includes the terminating zero and may be 0 when there is no log; one
        // character at least keeps the buffer valid.
        std::string Log(static_cast<size_t>(FMath::Max(Length, 1)), '\0');
        glGetShaderInfoLog(Shader, Length, nullptr, Log.data());
        OutLog = FString(Log.c_str());
        glDeleteShader(Shader);
        return 0;
    }
    return Shader;
}
} // namespace

GLuint BuildGLProgram(const FString& Label, const TArray<const char*>& VertexParts,
                      const TArray<const char*>& FragmentParts, FString& OutError)
{
    FString Log;
    const GLuint Vertex = CompileStage(GL_VERTEX_SHADER, VertexParts, Log);
    if (!Vertex)
    {
        OutError = FString::Printf(TEXT("%s: vertex stage: %s"), *Label, *Log);
        return 0;
    }
    const GLuint Fragment = CompileStage(GL_FRAGMENT_SHADER, FragmentParts, Log);
    if (!Fragment)
    {
        glDeleteShader(Vertex);
        OutError = FString::Printf(TEXT("%s: fragment stage: %s"), *Label, *Log);
        return 0;
    }
    const GLuint Program = glCreateProgram();
    glAttachShader(Program, Vertex);
    glAttachShader(Program, Fragment);
    glLinkProgram(Program);
    // Attached shaders are only flagged for deletion here and live until the program is deleted,
    // so the caller has just the program to free.
    glDeleteShader(Vertex);
    glDeleteShader(Fragment);
    GLint Ok = GL_FALSE;
    glGetProgramiv(Program, GL_LINK_STATUS, &Ok);
    if (Ok != GL_TRUE)
    {
        GLint Length = 0;
        glGetProgramiv(Program, GL_INFO_LOG_LENGTH, &Length);
        std::string Text(static_cast<size_t>(FMath::Max(Length, 1)), '\0');
        glGetProgramInfoLog(Program, Length, nullptr, Text.data());
        OutError = FString::Printf(TEXT("%s: link: %s"), *Label, Text.c_str());
        glDeleteProgram(Program);
        return 0;
    }
    return Program;
}

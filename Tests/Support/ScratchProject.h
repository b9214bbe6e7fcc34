#pragma once

// A scratch project for end-to-end runs of the game's executable: Config/ and Content/ linked from the
// repository, an empty folder Empty/, a file Notes.txt, and the default level linked as My Maps/Bay.level,
// in a folder of its own (readable by every user, so a run as another user finds its files), removed
// with the object. Each run of the executable is an FBackgroundRun of its own with a time limit of its
// own; a run that passes it fails the test with its command line and what it wrote so far.
//
// The test program is built with ORVANE_EXECUTABLE (the game's executable) and ORVANE_REPOSITORY_DIR.

#include "BackgroundRun.h"
#include "TestFiles.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// A headless run of a second or two takes well under a second here; ten seconds leave room for a busy
// machine and the sanitizers, and still end a hung run long before CTest would.
inline constexpr std::chrono::milliseconds DefaultRunLimit = std::chrono::seconds(10);

struct FRunOptions
{
    // Words for env(1) put before everything else: "-u DISPLAY TMPDIR=/some/where"; empty: no env.
    std::string Environment;
    // Words put before the executable, a program that runs it: "setpriv --reuid=65534 --regid=65534
    // --clear-groups".
    std::string Prefix;
    // Ends the run and fails the test when it passes (counted from the start).
    std::chrono::milliseconds Limit = DefaultRunLimit;
    // Empty: standard output and standard error go to the run's files. Otherwise a shell fragment put
    // after the arguments: redirections (">&-", "2>&-", ">&- 2>&-", ">/dev/full"), optionally followed
    // by "| <reader>" ("| head -1", "2>&1 | head -1"): the reader then gets standard output as through a
    // pipe, and writes to the run's files. The exit status is still the game's own: the reader runs as a
    // process substitution beside the game, never as the command whose status counts.
    std::string Streams;

    // The same options with one changed, to be chained: FRunOptions().WithLimit(...).WithStreams(">&-").
    FRunOptions WithEnvironment(std::string Words) const { return Changed(&FRunOptions::Environment, Words); }
    FRunOptions WithPrefix(std::string Words) const { return Changed(&FRunOptions::Prefix, Words); }
    FRunOptions WithLimit(std::chrono::milliseconds Bound) const { return Changed(&FRunOptions::Limit, Bound); }
    FRunOptions WithStreams(std::string Fragment) const { return Changed(&FRunOptions::Streams, Fragment); }

private:
    template <typename FValue> FRunOptions Changed(FValue FRunOptions::*Member, FValue Value) const
    {
        FRunOptions Copy = *this;
        Copy.*Member = std::move(Value);
        return Copy;
    }
};

// A run that has ended: its exit status (128 + N for signal N; -1 when it passed its limit), what it
// wrote to the run's files, and the command line it was.
struct FRun
{
    int Status = -1;
    std::string Out;
    std::string Err;
    std::string CommandLine;

    std::string Described() const
    {
        return "command line: " + CommandLine + "\nstandard output:\n" + Out + "\nstandard error:\n" + Err;
    }
};

class FScratchProject
{
public:
    FScratchProject()
    {
        namespace fs = std::filesystem;
        std::string Template = (ProgramScratchDirectory() / "Project-XXXXXX").string();
        if (!mkdtemp(Template.data()))
        {
            throw std::runtime_error("cannot make a scratch project under " + ProgramScratchDirectory().string());
        }
        Root = Template;
        fs::permissions(Root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        fs::create_directories(Root / "Empty");
        fs::create_directory_symlink(fs::path(ORVANE_REPOSITORY_DIR) / "Config", Root / "Config");
        fs::create_directory_symlink(fs::path(ORVANE_REPOSITORY_DIR) / "Content", Root / "Content");
        WriteFile(Root / "Notes.txt", "not a project");
        fs::create_directory(Root / "My Maps");
        fs::create_symlink(fs::path(ORVANE_REPOSITORY_DIR) / "Content/Maps/Orvane.level", Root / "My Maps/Bay.level");
    }
    ~FScratchProject()
    {
        std::error_code Error;
        std::filesystem::remove_all(Root, Error);
    }
    FScratchProject(const FScratchProject&) = delete;
    FScratchProject& operator=(const FScratchProject&) = delete;

    // The game run with these arguments ("{P}" standing for the project's path) from the project's
    // folder, waited for within the options' limit.
    FRun Run(const std::vector<std::string>& Arguments, const FRunOptions& Options = {}) const
    {
        FBackgroundRun Started(CommandLine(Arguments, Options), Root, Options.Limit);
        FRun Result;
        Result.Status = Started.Wait();
        Result.Out = Started.Output();
        Result.Err = Started.Errors();
        Result.CommandLine = Started.CommandLine();
        return Result;
    }

    // The same run started in the background, for a test to drive while it runs.
    std::unique_ptr<FBackgroundRun> Start(const std::vector<std::string>& Arguments,
                                          const FRunOptions& Options = {}) const
    {
        return std::make_unique<FBackgroundRun>(CommandLine(Arguments, Options), Root, Options.Limit);
    }

    // The command line Run and Start run (through bash's exec, from the project's folder).
    std::string CommandLine(const std::vector<std::string>& Arguments, const FRunOptions& Options = {}) const
    {
        std::string Line;
        if (!Options.Environment.empty())
        {
            Line += "env " + Options.Environment + " ";
        }
        if (!Options.Prefix.empty())
        {
            Line += Options.Prefix + " ";
        }
        Line += ShellQuoted(ORVANE_EXECUTABLE);
        for (const std::string& Argument : Arguments)
        {
            Line += " " + ShellQuoted(WithProject(Argument));
        }
        const size_t Pipe = Options.Streams.find('|');
        if (Pipe == std::string::npos)
        {
            return Options.Streams.empty() ? Line : Line + " " + Options.Streams;
        }
        // The pipe comes first, as in a pipeline, so "2>&1" after it sends standard error to the reader.
        const auto Trimmed = [](const std::string& Text) {
            const size_t First = Text.find_first_not_of(' ');
            return First == std::string::npos ? std::string()
                                              : Text.substr(First, Text.find_last_not_of(' ') + 1 - First);
        };
        const std::string Redirections = Trimmed(Options.Streams.substr(0, Pipe));
        return Line + " > >(" + Trimmed(Options.Streams.substr(Pipe + 1)) + ")" +
               (Redirections.empty() ? "" : " " + Redirections);
    }

    // Text with "{P}" replaced by the project's path.
    std::string WithProject(const std::string& Text) const { return Replaced(Text, "{P}", Root.string()); }

    const std::filesystem::path& Path() const { return Root; }

private:
    std::filesystem::path Root;
};

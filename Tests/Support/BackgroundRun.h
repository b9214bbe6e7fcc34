#pragma once

// A program run in the background through the shell, for tests that need programs running at the same
// time. Its standard output and standard error go to files in a folder given for it, and the shell that
// started it writes its exit status to a third once it has ended (and so holds no file any more): a
// test waits on what the program wrote and on that status, never on the clock. The bounds only end a
// wait on a program that hangs; make them generous, a busy machine runs programs many times slower.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

class FBackgroundRun
{
public:
    // Runs Command (a shell command line, its words quoted by the caller) from WorkingDirectory; its
    // files are Folder/Name.out, .err, .pid and .status.
    FBackgroundRun(const std::string& Command, const std::filesystem::path& WorkingDirectory,
                   const std::filesystem::path& Folder, const std::string& Name)
        : OutPath(Folder / (Name + ".out")), ErrPath(Folder / (Name + ".err")), PidPath(Folder / (Name + ".pid")),
          StatusPath(Folder / (Name + ".status"))
    {
        // The pid and the status are written whole (to a part file that is then renamed), so a reader
        // never sees half of one.
        const std::string Script = "cd " + Quoted(WorkingDirectory.string()) + " && { ( exec " + Command + " ) >" +
                                   Quoted(OutPath.string()) + " 2>" + Quoted(ErrPath.string()) + " & " +
                                   WriteWhole("$!", PidPath) + "; wait $!; " + WriteWhole("$?", StatusPath) +
                                   "; } </dev/null >/dev/null 2>&1 &";
        bStarted = std::system(Script.c_str()) == 0;
    }
    ~FBackgroundRun()
    {
        if (bStarted && !HasEnded())
        {
            Kill();
            Wait();
        }
    }
    FBackgroundRun(const FBackgroundRun&) = delete;
    FBackgroundRun& operator=(const FBackgroundRun&) = delete;

    // Whether its standard output holds Text, waiting up to Bound for it; false at once when it ended
    // without writing it.
    bool WaitForOutput(const std::string& Text, std::chrono::seconds Bound = std::chrono::seconds(120)) const
    {
        return WaitUntil(Bound,
                         [&] {
                             const bool bEnded = HasEnded();
                             return Output().find(Text) != std::string::npos || bEnded;
                         }) &&
               Output().find(Text) != std::string::npos;
    }

    // Its exit status once it has ended (128 + the signal's number when a signal ended it); -1 when it
    // never started or Bound passed first.
    int Wait(std::chrono::seconds Bound = std::chrono::seconds(120)) const
    {
        if (!bStarted || !WaitUntil(Bound, [&] { return HasEnded(); }))
        {
            return -1;
        }
        return std::atoi(ReadFile(StatusPath).c_str());
    }

    bool HasEnded() const { return std::filesystem::exists(StatusPath); }

    // Ends it at once, as a crash would (SIGKILL); Wait then tells when it is gone.
    bool Kill() const
    {
        if (!bStarted || !WaitUntil(std::chrono::seconds(120), [&] { return std::filesystem::exists(PidPath); }))
        {
            return false;
        }
        const std::string Pid = std::to_string(std::atoi(ReadFile(PidPath).c_str()));
        return std::system(("kill -KILL " + Pid + " 2>/dev/null").c_str()) == 0;
    }

    std::string Output() const { return ReadFile(OutPath); }
    std::string Errors() const { return ReadFile(ErrPath); }

    static std::string Quoted(const std::string& Text)
    {
        std::string Result = "'";
        for (const char C : Text)
        {
            Result += C == '\'' ? std::string("'\\''") : std::string(1, C);
        }
        return Result + "'";
    }

private:
    static std::string WriteWhole(const std::string& Value, const std::filesystem::path& Path)
    {
        const std::string Part = Quoted(Path.string() + ".part");
        return "echo " + Value + " >" + Part + " && mv " + Part + " " + Quoted(Path.string());
    }

    static std::string ReadFile(const std::filesystem::path& Path)
    {
        std::ifstream File(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(File), {});
    }

    template <typename FCondition> static bool WaitUntil(std::chrono::seconds Bound, const FCondition& Condition)
    {
        const auto Deadline = std::chrono::steady_clock::now() + Bound;
        while (!Condition())
        {
            if (std::chrono::steady_clock::now() >= Deadline)
            {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    std::filesystem::path OutPath;
    std::filesystem::path ErrPath;
    std::filesystem::path PidPath;
    std::filesystem::path StatusPath;
    bool bStarted = false;
};

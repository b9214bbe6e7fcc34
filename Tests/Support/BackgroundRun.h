#pragma once

// A program run in the background, for tests that drive a program while it runs or several at once.
//
// Each run has a folder of its own (under the test program's scratch directory, made fresh, removed with
// the run) holding its standard output and standard error, so no run ever reads another's files. The
// program is this process's own child, in a process group of its own: bash runs `cd <working directory> &&
// exec <command line>`, so the child's pid is the program's (env(1), setpriv(1) and the like exec it in turn),
// and that pid cannot be taken by any other process before this run reaps it. A signal sent through
// the run reaches that program and nothing else. Whatever else the run starts (a reader of its output,
// anything the program starts) stays in its group, and the run object ends the whole group and waits
// for the program when it goes, pass or fail; the group is ended before the program is reaped, so the
// group's number is still the run's when it is signalled.
//
// Every wait is bounded by the run's time limit, counted from its start: a few times what the run is
// expected to take, generous for a busy machine under the sanitizers. When it passes, the run is ended
// and the test fails with the command line and what the run wrote so far. Waits poll what the program
// has written, never the clock alone.

#include "TestFiles.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class FBackgroundRun
{
public:
    // Starts CommandLine, one simple shell command (the program's words, quoted by the caller, and
    // redirections; a reader of a stream is given as a process substitution, `> >(head -1)`), from
    // WorkingDirectory. Its standard input is /dev/null; its standard output and standard error go to the
    // run's files unless the command line redirects them.
    FBackgroundRun(std::string CommandLine, const std::filesystem::path& WorkingDirectory,
                   std::chrono::milliseconds Limit)
        : Line(std::move(CommandLine)), Limit(Limit), Deadline(std::chrono::steady_clock::now() + Limit)
    {
        std::string Template = (ProgramScratchDirectory() / "Run-XXXXXX").string();
        if (!mkdtemp(Template.data()))
        {
            ADD_FAILURE() << "cannot make a folder for the run of " << Line << ": " << std::strerror(errno);
            return;
        }
        Folder = Template;
        const std::string OutPath = (Folder / "out").string();
        const std::string ErrPath = (Folder / "err").string();
        const std::string Script = "cd -- " + ShellQuoted(WorkingDirectory.string()) + " && exec " + Line;
        const char* const Argv[] = {"/bin/bash", "-c", Script.c_str(), nullptr};
        const pid_t Parent = getpid();

        // Between fork and exec only calls that are safe there; everything they need is made above.
        const pid_t Child = fork();
        if (Child == 0)
        {
            setpgid(0, 0);
            // Should this test program die without ending the run, the program goes with it.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != Parent)
            {
                _exit(127);
            }
            // Whatever this program was started with (nohup's ignored SIGHUP, a blocked signal), the
            // program starts with every signal at its default.
            sigset_t None;
            sigemptyset(&None);
            sigprocmask(SIG_SETMASK, &None, nullptr);
            for (int Number = 1; Number < NSIG; ++Number)
            {
                signal(Number, SIG_DFL);
            }
            const int In = open("/dev/null", O_RDONLY);
            const int Out = open(OutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int Err = open(ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (In < 0 || Out < 0 || Err < 0 || dup2(In, 0) < 0 || dup2(Out, 1) < 0 || dup2(Err, 2) < 0)
            {
                _exit(127);
            }
            // Nothing else this program has open is the run's: not a log file it holds, not another
            // run's files.
            close_range(3, ~0U, 0);
            execv(Argv[0], const_cast<char* const*>(Argv));
            _exit(127);
        }
        if (Child < 0)
        {
            ADD_FAILURE() << "cannot start " << Line << ": " << std::strerror(errno);
            return;
        }
        // Set from both sides, so the group is the run's before either goes on.
        setpgid(Child, Child);
        Pid = Child;
    }

    ~FBackgroundRun()
    {
        if (Pid > 0 && !bReaped)
        {
            kill(-Pid, SIGKILL);
            Reap(0);
        }
        if (!Folder.empty())
        {
            std::error_code Error;
            std::filesystem::remove_all(Folder, Error);
        }
    }
    FBackgroundRun(const FBackgroundRun&) = delete;
    FBackgroundRun& operator=(const FBackgroundRun&) = delete;

    // Whether its standard output holds Text: true as soon as it does; false when the program ended
    // without writing it, or the limit passed (the test then fails, naming the run).
    bool WaitForOutput(const std::string& Text)
    {
        return WaitFor("\"" + Text + "\" on standard output", [&] { return Output().find(Text) != std::string::npos; });
    }

    // The same for its standard error.
    bool WaitForErrors(const std::string& Text)
    {
        return WaitFor("\"" + Text + "\" on standard error", [&] { return Errors().find(Text) != std::string::npos; });
    }

    // Whether the file at Path holds Line as a line of its own (FileHasLine): true as soon as it does;
    // false when the program ended without writing it, or the limit passed (the test then fails).
    bool WaitForFileLine(const std::filesystem::path& Path, const std::string& Line)
    {
        return WaitFor("the line \"" + Line + "\" in " + Path.string(), [&] { return FileHasLine(Path, Line); });
    }

    // Its exit status once it has ended: the program's own, or 128 + the signal's number when a signal
    // ended it. Then waits for the rest of its process group (a reader of its output) to finish, and ends
    // whatever is left. When the limit passes first, the run is ended, the test fails naming it, and the
    // result is -1; -1 too when it never started.
    int Wait()
    {
        if (Pid <= 0)
        {
            return -1;
        }
        if (!bReaped)
        {
            while (!HasEnded())
            {
                if (std::chrono::steady_clock::now() >= Deadline)
                {
                    Overrun("it had not ended");
                    return -1;
                }
                Pause();
            }
            // The program is gone but not reaped, so its group is still the run's: let the others finish
            // within the limit, then end what is left.
            while (OthersInGroup() && std::chrono::steady_clock::now() < Deadline)
            {
                Pause();
            }
            kill(-Pid, SIGKILL);
            Reap(0);
        }
        return Status;
    }

    // The program's process id (the run's shell execs it): for what /proc tells of it while it runs.
    pid_t GetPid() const { return Pid; }

    // Sends Signal to the program (not the rest of its group); false when it has already ended.
    bool Signal(int Signal) { return Pid > 0 && !HasEnded() && kill(Pid, Signal) == 0; }

    // Whether the program has ended (it is not reaped: Wait does that).
    bool HasEnded()
    {
        if (bReaped || Pid <= 0)
        {
            return true;
        }
        siginfo_t Info{};
        return waitid(P_PID, static_cast<id_t>(Pid), &Info, WEXITED | WNOHANG | WNOWAIT) == 0 && Info.si_pid == Pid;
    }

    // What it has written to standard output and standard error so far (the run's files).
    std::string Output() const { return Folder.empty() ? std::string() : ReadFile(Folder / "out"); }
    std::string Errors() const { return Folder.empty() ? std::string() : ReadFile(Folder / "err"); }
    const std::string& CommandLine() const { return Line; }

    // The command line and what the run wrote so far, for a failure's message.
    std::string Described() const
    {
        return "command line: " + Line + "\nstandard output:\n" + Output() + "\nstandard error:\n" + Errors();
    }

private:
    template <typename FCondition> bool WaitFor(const std::string& What, const FCondition& bCondition)
    {
        while (!bCondition())
        {
            if (HasEnded())
            {
                // It may have written it just before it ended.
                return bCondition();
            }
            if (std::chrono::steady_clock::now() >= Deadline)
            {
                Overrun("no " + What);
                return false;
            }
            Pause();
        }
        return true;
    }

    // The limit passed: the run is ended and the test fails with what it shows.
    void Overrun(const std::string& What)
    {
        kill(-Pid, SIGKILL);
        Reap(0);
        Status = -1;
        ADD_FAILURE() << "the run passed its limit of " << Limit.count() << " ms (" << What << ") and was ended\n"
                      << Described();
    }

    void Reap(int Options)
    {
        int Raw = 0;
        pid_t Result;
        do
        {
            Result = waitpid(Pid, &Raw, Options);
        } while (Result < 0 && errno == EINTR);
        if (Result == Pid)
        {
            bReaped = true;
            Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : WIFSIGNALED(Raw) ? 128 + WTERMSIG(Raw) : -1;
        }
    }

    // Whether a process of the run's group other than the program is still running (not a zombie).
    bool OthersInGroup() const
    {
        // Processes come and go while the list is read: an error only ends the look.
        std::error_code Error;
        for (std::filesystem::directory_iterator Entry("/proc", Error), End; !Error && Entry != End;
             Entry.increment(Error))
        {
            const std::string Name = Entry->path().filename().string();
            if (Name.find_first_not_of("0123456789") != std::string::npos || Name == std::to_string(Pid))
            {
                continue;
            }
            // After the command's name in parentheses: state, parent, group.
            const std::string Stat = ReadFile(Entry->path() / "stat");
            const size_t NameEnd = Stat.rfind(')');
            if (NameEnd == std::string::npos)
            {
                continue;
            }
            std::istringstream Fields(Stat.substr(NameEnd + 1));
            std::string State;
            long Parent = 0;
            long Group = 0;
            if (Fields >> State >> Parent >> Group && Group == Pid && State != "Z" && State != "X")
            {
                return true;
            }
        }
        return false;
    }

    static void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

    std::string Line;
    std::chrono::milliseconds Limit;
    std::chrono::steady_clock::time_point Deadline;
    std::filesystem::path Folder;
    pid_t Pid = -1;
    bool bReaped = false;
    int Status = -1;
};

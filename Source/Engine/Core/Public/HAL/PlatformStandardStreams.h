#pragma once

// The standard streams as the program starts with them, made safe to write before anything else runs.

struct FPlatformStandardStreams
{
    // Call first thing in main, before any file is opened. POSIX: each of descriptors 0, 1 and 2 that
    // is closed gets /dev/null (read for 0, written for 1 and 2), so no file the program opens takes
    // its number and receives what is printed; and SIGPIPE is ignored, so a write to a pipe whose
    // reader has gone fails with EPIPE (the log then stops printing there) instead of ending the run.
    // Windows: nothing to do; the log file is written through a handle of its own, which never becomes
    // a standard stream, and a closed pipe is a failed write there.
    static void SetUp();
};

#include "HAL/PlatformStandardStreams.h"

#if !defined(_WIN32)
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>
#endif

void FPlatformStandardStreams::SetUp()
{
#if !defined(_WIN32)
    for (const int Descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    {
        if (::fcntl(Descriptor, F_GETFD) != -1 || errno != EBADF)
        {
            continue;
        }
        // The lowest free number is the one just found closed (the lower ones are open by now).
        const int Null = ::open("/dev/null", Descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (Null >= 0 && Null != Descriptor)
        {
            ::dup2(Null, Descriptor);
            ::close(Null);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

#pragma once

// The per-user runtime folder that display libraries expect in XDG_RUNTIME_DIR. When SDL's video
// starts without it (a service, a container, a test under CTest), the Wayland client library that SDL
// probes prints "error: XDG_RUNTIME_DIR is invalid or not set in the environment." on standard error,
// which reads as a failure although the run goes on. Where the variable is unset or empty, the process
// gets a private folder of its own instead: made with mode 0700 under the system's temporary folder,
// removed when the program ends. Nothing happens where the variable is set, or off POSIX systems.

// Call before SDL's video starts; later calls do nothing.
void EnsureRuntimeDirectory();

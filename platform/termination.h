// The system's request that the program end: SIGTERM at shut-down and logout, SIGINT from Ctrl+C in the terminal,
// SIGHUP when that terminal closes. The program answers it in order, from its event loop, within a grace period.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

namespace platform {

/// How long the program has from the first request to its end. Then, or at a second request, it ends at once.
inline constexpr std::chrono::milliseconds TerminationGrace{2000};

/// A signal this soon after the first is part of the same request: a terminal that closes sends two within
/// milliseconds (its shell's and the kernel's). Only one that comes later, as a person sends it, is a second request.
inline constexpr std::chrono::milliseconds SameRequestSpan{500};

/// From now on a request calls `handler` from the event loop: from the next wait for events, wherever it is, in a
/// long operation, a modal dialog or the start-up, and only once. The handler must bring the process to its end,
/// without asking anybody. Call it once, when the event loop can run.
void catchTermination(std::function<void()> handler);

/// The same request from inside the program, as a SIGTERM: for the end of the desktop's session. While an end is
/// under way it does nothing. Every signal after it belongs to the same end, which the grace still bounds.
void requestTermination();

/// Whether a request has come.
bool terminationRequested();

/// Real time left of the grace period; very long while no request has come.
std::chrono::steady_clock::duration terminationTimeLeft();

/// With `KW47_TRACE_END` in the environment and once a request has come, writes a line to standard error: `step`,
/// after the milliseconds of real time since the request. For a test that finds the end gone wrong and has to tell
/// which step ran late; otherwise nothing.
void traceEnd(std::string_view step);

}  // namespace platform

#pragma once

#include <atomic>
#include <chrono>
#include <functional>

namespace report {

// How long the engine waits for the printing system: to name the default printer and its
// paper, and to take a whole print job.
inline constexpr std::chrono::milliseconds kPrinterQueryLimit{5000};
inline constexpr std::chrono::milliseconds kPrintJobLimit{8000};

// Runs `call` on a thread of its own and waits for it at most `limit`. A printing system that
// does not answer (a stopped or unreachable CUPS server) blocks its client without a limit; the
// caller must not freeze with it. While it waits, the calling thread's event loop keeps running
// for everything but user input, so that windows repaint.
//
// Exceptions of `call` reach the caller. When the limit passes, throws PrintError naming `what`;
// the call goes on alone and its result is dropped. `call` is handed a flag that is set then, so
// that it can give up what it was about to do, such as submitting a job the user was told had
// failed. Until it returns, every later call fails at once: the printing system is known not to
// answer.
using PrintingCall = std::function<void(const std::atomic_bool &givenUp)>;
void callPrintingSystem(const PrintingCall &call, std::chrono::milliseconds limit,
                        const char *what);

} // namespace report

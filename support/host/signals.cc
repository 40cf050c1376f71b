// Ending by SIGINT, SIGTERM or SIGHUP (Ctrl-C, a time limit, a closed
// terminal): the program's clean-up removes what it was writing, then the
// same signal ends the program with its default action, so that the caller
// sees a run killed by that signal and no partial file. A crash removes
// the temporaries of unfinished outputs on its way too. Held, the signals
// wait: while a file is made and its name recorded, and once the finished
// output is in place.
#include <signal.h>

#include "support/host/host.h"

namespace host {

volatile std::sig_atomic_t ending_by_signal = 0;

namespace {

constexpr int TERMINATION_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

void (*termination_cleanup)() = nullptr;

// The signal's default action is set and the signal raised again.
void raise_with_default_action(int signal_number) {
  struct sigaction default_action = {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

extern "C" void end_by_signal(int signal_number) {
  ending_by_signal = 1;
  // Taken before the call, so that the clean-up runs once at most.
  void (*cleanup)() = termination_cleanup;
  termination_cleanup = nullptr;
  if (cleanup != nullptr) cleanup();
  remove_unfinished_outputs_now();
  // The handler stays installed while the clean-up runs: a second signal of
  // that moment (a process group signalled after the process itself) waits,
  // blocked, instead of ending the run by the default action before the
  // clean-up. Only now is the default action set; the signal is blocked
  // while the handler runs, so it is delivered once unblocked.
  raise_with_default_action(signal_number);
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, signal_number);
  sigprocmask(SIG_UNBLOCK, &own, nullptr);
}

sigset_t termination_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : TERMINATION_SIGNALS) sigaddset(&set, signal_number);
  return set;
}

// A crash (an abort of an internal error, a bad memory access, an illegal
// instruction, an arithmetic trap) leaves no temporary of an unfinished
// output either: the program's clean-up runs as for a termination signal,
// the temporaries go, the action that was there before
// (the default, or a checking run-time's report) is put back, and the
// signal acts again: a fault of the processor by running the faulting
// instruction once more, a signal sent (abort) by raising it.
constexpr int CRASH_SIGNALS[] = {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE};
struct sigaction crash_actions_before[sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0]];

extern "C" void end_by_crash(int signal_number, siginfo_t *info, void *) {
  ending_by_signal = 1;
  void (*cleanup)() = termination_cleanup;
  termination_cleanup = nullptr;
  if (cleanup != nullptr) cleanup();
  remove_unfinished_outputs_now();
  for (size_t i = 0; i < sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0]; i++)
    if (CRASH_SIGNALS[i] == signal_number) sigaction(signal_number, &crash_actions_before[i], nullptr);
  if (info == nullptr || info->si_code <= 0) raise(signal_number);
}

// The crash handler runs on a stack of its own, so that a run that
// overflowed its stack still removes its temporaries.
void give_crash_handler_a_stack() {
  stack_t current;
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  static char crash_stack[1 << 16];
  stack_t own = {};
  own.ss_sp = crash_stack;
  own.ss_size = sizeof crash_stack;
  sigaltstack(&own, nullptr);
}

}  // namespace

void hold_termination_signals() {
  sigset_t set = termination_signals();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

void release_termination_signals() {
  sigset_t set = termination_signals();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

sigset_t hold_termination_signals_briefly() {
  sigset_t set = termination_signals(), before;
  sigprocmask(SIG_BLOCK, &set, &before);
  return before;
}

void restore_signal_mask(const sigset_t &before) { sigprocmask(SIG_SETMASK, &before, nullptr); }

void clean_up_on_termination_signals(void (*cleanup)()) {
  termination_cleanup = cleanup;
  struct sigaction action = {};
  action.sa_handler = end_by_signal;
  action.sa_mask = termination_signals();
  action.sa_flags = 0;
  for (int signal_number : TERMINATION_SIGNALS) {
    // A signal the caller ignores (a background job, nohup) stays ignored.
    struct sigaction before;
    if (sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal_number, &action, nullptr);
  }
  give_crash_handler_a_stack();
  struct sigaction crash_action = {};
  crash_action.sa_sigaction = end_by_crash;
  sigemptyset(&crash_action.sa_mask);
  crash_action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  for (size_t i = 0; i < sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0]; i++)
    sigaction(CRASH_SIGNALS[i], &crash_action, &crash_actions_before[i]);
}

}  // namespace host

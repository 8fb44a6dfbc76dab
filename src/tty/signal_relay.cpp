#include "tty/signal_relay.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace munvelak {
namespace {

// Signals that end the game: the terminal is given back first, then the
// signal is raised again so that the process ends the way the shell expects.
constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Signals that the game lives through: a stop, a continue, a new window size.
constexpr std::array<int, 3> kPageSignals = {SIGTSTP, SIGCONT, SIGWINCH};
// A crash, SIGABRT among them (std::abort, where the terminate handler ends).
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// Every signal whose handling the relay takes over, SIGPIPE last.
constexpr std::size_t kTakenCount =
    kEndingSignals.size() + kPageSignals.size() + kCrashSignals.size() + 1;

// Used from signal handlers, so plain globals of async-signal-safe types.
std::array<int, 2> signalPipe = {-1, -1};
std::atomic<bool> crashRestoreArmed{false};
std::array<char, 256> crashRestoreBytes{};
std::size_t crashRestoreLength = 0;
termios crashRestoreModes{};
bool haveCrashRestoreModes = false;

// The handling that each signal had before the relay took it over, put back
// when the relay lets go: a program that embeds the game keeps its own.
struct TakenSignal {
  int signalNumber = 0;
  struct sigaction before {};
};
std::array<TakenSignal, kTakenCount> takenSignals{};
std::size_t takenCount = 0;

// Takes the signal over with `action`, keeping what it had before.
bool Take(int signalNumber, const struct sigaction& action) {
  TakenSignal& taken = takenSignals[takenCount];
  if (sigaction(signalNumber, &action, &taken.before) != 0) return false;
  taken.signalNumber = signalNumber;
  ++takenCount;
  return true;
}

void OnSignal(int signalNumber) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signalNumber);
  if (signalPipe[1] >= 0) [[maybe_unused]]
    auto written = write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

void OnCrash(int signalNumber) {
  if (crashRestoreArmed.exchange(false) && crashRestoreLength > 0) {
    [[maybe_unused]] auto written =
        write(STDOUT_FILENO, crashRestoreBytes.data(), crashRestoreLength);
  }
  if (haveCrashRestoreModes) tcsetattr(STDIN_FILENO, TCSAFLUSH, &crashRestoreModes);
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

// The relay's pipe, both ends non-blocking (a handler must never wait on a
// full pipe) and closed in any program the game might start.
bool MakeSignalPipe() {
#if MUNVELAK_HAVE_PIPE2
  return pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) == 0;
#else
  // Where pipe2 is missing (macOS, older BSDs) the flags are set one by one;
  // the game starts no other program, so the moment in between does no harm.
  if (pipe(signalPipe.data()) != 0) return false;
  for (const int fd : signalPipe) {
    if (fcntl(fd, F_SETFD, FD_CLOEXEC) != 0 ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
      close(signalPipe[0]);
      close(signalPipe[1]);
      signalPipe = {-1, -1};
      return false;
    }
  }
  return true;
#endif
}

}  // namespace

bool SignalRelay::Install() {
  // Taken over once: a second Install keeps what was there before the first.
  if (takenCount > 0) return true;
  if (signalPipe[0] < 0 && !MakeSignalPipe()) return false;
  struct sigaction relay {};
  relay.sa_handler = OnSignal;
  sigemptyset(&relay.sa_mask);
  relay.sa_flags = SA_RESTART;
  struct sigaction crash {};
  crash.sa_handler = OnCrash;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_RESETHAND;
  // A terminal gone away shows up as a failed write, not as a signal.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);

  bool taken = true;
  for (const int signalNumber : kEndingSignals) taken = taken && Take(signalNumber, relay);
  for (const int signalNumber : kPageSignals) taken = taken && Take(signalNumber, relay);
  for (const int signalNumber : kCrashSignals) taken = taken && Take(signalNumber, crash);
  taken = taken && Take(SIGPIPE, ignore);
  if (!taken) Uninstall();
  return taken;
}

void SignalRelay::Uninstall() {
  crashRestoreArmed = false;
  // Put back in the reverse order, as they were taken.
  while (takenCount > 0) {
    const TakenSignal& taken = takenSignals[--takenCount];
    sigaction(taken.signalNumber, &taken.before, nullptr);
  }
  for (int& fd : signalPipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

int SignalRelay::Descriptor() { return signalPipe[0]; }

int SignalRelay::Next() {
  unsigned char signalNumber = 0;
  if (signalPipe[0] < 0 || read(signalPipe[0], &signalNumber, 1) != 1) return 0;
  return signalNumber;
}

void SignalRelay::PrepareCrashRestore(std::string_view bytes, const termios* shellModes) {
  crashRestoreArmed = false;
  // Half a give-back could leave the terminal worse off than none.
  crashRestoreLength = bytes.size() <= crashRestoreBytes.size() ? bytes.size() : 0;
  std::memcpy(crashRestoreBytes.data(), bytes.data(), crashRestoreLength);
  haveCrashRestoreModes = shellModes != nullptr;
  if (shellModes != nullptr) crashRestoreModes = *shellModes;
}

void SignalRelay::ArmCrashRestore(bool armed) { crashRestoreArmed = armed; }

}  // namespace munvelak

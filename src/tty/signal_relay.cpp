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
// An uncaught exception ends in std::abort, whose SIGABRT comes here too, so
// no terminate handler is needed.
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Used from signal handlers, so plain globals of async-signal-safe types.
std::array<int, 2> signalPipe = {-1, -1};
std::atomic<bool> crashRestoreArmed{false};
std::array<char, 256> crashRestoreBytes{};
std::size_t crashRestoreLength = 0;
termios crashRestoreModes{};
bool haveCrashRestoreModes = false;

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
  if (signalPipe[0] < 0 && !MakeSignalPipe()) return false;
  struct sigaction relay {};
  relay.sa_handler = OnSignal;
  sigemptyset(&relay.sa_mask);
  relay.sa_flags = SA_RESTART;
  for (const int signalNumber : kEndingSignals) sigaction(signalNumber, &relay, nullptr);
  for (const int signalNumber : kPageSignals) sigaction(signalNumber, &relay, nullptr);

  struct sigaction crash {};
  crash.sa_handler = OnCrash;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_RESETHAND;
  for (const int signalNumber : kCrashSignals) sigaction(signalNumber, &crash, nullptr);
  // A terminal gone away shows up as a failed write, not as a signal.
  signal(SIGPIPE, SIG_IGN);
  return true;
}

void SignalRelay::Uninstall() {
  crashRestoreArmed = false;
  for (const int signalNumber : kEndingSignals) signal(signalNumber, SIG_DFL);
  for (const int signalNumber : kPageSignals) signal(signalNumber, SIG_DFL);
  for (const int signalNumber : kCrashSignals) signal(signalNumber, SIG_DFL);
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

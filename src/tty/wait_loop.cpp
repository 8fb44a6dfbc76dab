#include "tty/wait_loop.h"

#include <poll.h>
#include <unistd.h>
#if MUNVELAK_HAVE_TIMERFD
#include <sys/timerfd.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>

#include "console/key_queue_bound.h"

namespace munvelak {
namespace {

std::int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

constexpr std::int64_t kNoPause = -1;

}  // namespace

WaitLoop::Clock WaitLoop::SystemClock() {
  return {MonotonicMs,
          [](pollfd* fds, nfds_t count, int timeoutMs) { return ::poll(fds, count, timeoutMs); }};
}

WaitLoop::WaitLoop(KeyDecoder& decoder, int signalFd, Handlers handlers, int inputFd, Clock clock)
    : decoder_(decoder),
      signalFd_(signalFd),
      handlers_(std::move(handlers)),
      inputFd_(inputFd),
      clock_(std::move(clock)) {}

WaitLoop::~WaitLoop() {
  if (timerFd_ >= 0) close(timerFd_);
}

void WaitLoop::UntilKey() { Run(true, kNoPause); }

void WaitLoop::Pause(int delayMs) {
  if (delayMs <= 0) return;
  const std::int64_t endMs = clock_.nowMs() + delayMs;
  // With the timer armed, its expiry ends the pause; without one (no timerfd),
  // the monotonic clock does.
  Run(false, ArmTimer(delayMs) ? kNoPause : endMs);
}

bool WaitLoop::ArmTimer(int delayMs) {
#if !MUNVELAK_HAVE_TIMERFD
  // No timer descriptor here (macOS, older BSDs): poll's time-out ends the pause.
  static_cast<void>(delayMs);
  return false;
#else
  if (timerFd_ < 0) timerFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  if (timerFd_ < 0) return false;
  // A relative timer: the kernel takes the start from its own clock, which a
  // clock changed for the process (as tests do) does not move.
  itimerspec deadline{};
  deadline.it_value.tv_sec = static_cast<time_t>(delayMs / 1000);
  deadline.it_value.tv_nsec = static_cast<long>(delayMs % 1000) * 1000000L;
  return timerfd_settime(timerFd_, 0, &deadline, nullptr) == 0;
#endif
}

void WaitLoop::Run(bool untilKey, std::int64_t pauseEndMs) {
  const bool timed = !untilKey;
  const bool onTimer = timed && pauseEndMs == kNoPause;
  for (;;) {
    if (untilKey && decoder_.HasKey()) return;
    const std::int64_t now = clock_.nowMs();
    if (timed && !onTimer && now >= pauseEndMs) return;
    // The shortest of the waits that apply; -1 waits for an event alone.
    int timeoutMs = -1;
    if (timed && !onTimer) timeoutMs = static_cast<int>(pauseEndMs - now);
    if (decoder_.Pending()) {
      const std::int64_t escapeLeftMs = lastByteMs_ + kEscapeDelayMs - now;
      if (escapeLeftMs <= 0) {
        // Nothing followed the Esc in time: it was the Esc key.
        decoder_.Timeout();
        continue;
      }
      timeoutMs = timeoutMs < 0 ? static_cast<int>(escapeLeftMs)
                                : std::min(timeoutMs, static_cast<int>(escapeLeftMs));
    }
    // Keys typed during a pause are read and queued, so that Ctrl+Z stops the
    // game at once; past a limit they are left to the terminal, so that a
    // flood cannot fill memory.
    const bool readKeys = untilKey || decoder_.QueuedKeys() < kMostQueuedKeys;
    std::array<pollfd, 3> fds = {{{signalFd_, POLLIN, 0},
                                  {onTimer ? timerFd_ : -1, POLLIN, 0},
                                  {readKeys ? inputFd_ : -1, POLLIN, 0}}};
    if (clock_.poll(fds.data(), fds.size(), timeoutMs) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if ((fds[0].revents & POLLIN) != 0) handlers_.signals();
    if ((fds[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0) ReadInput();
    if ((fds[1].revents & POLLIN) != 0) {
      std::uint64_t expirations = 0;
      [[maybe_unused]] auto n = read(timerFd_, &expirations, sizeof expirations);
      return;
    }
  }
}

void WaitLoop::ReadInput() {
  std::array<char, 4096> bytes{};
  const ssize_t n = read(inputFd_, bytes.data(), bytes.size());
  if (n > 0) {
    lastByteMs_ = clock_.nowMs();
    handlers_.bytes(std::string_view(bytes.data(), static_cast<std::size_t>(n)));
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  handlers_.hangUp();
}

}  // namespace munvelak

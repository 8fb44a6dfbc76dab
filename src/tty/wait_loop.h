#pragma once

#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string_view>

#include "tty/key_decoder.h"

namespace munvelak {

// The one place the game waits: for a key, or for a pause to run out. While
// it waits it reads the keys typed (into the decoder) and passes relayed
// signals on, and it uses no CPU and wakes for nothing else.
//
// An Esc that may start a key's sequence waits kEscapeDelayMs for the rest,
// counted from the last byte read; a signal in between does not shorten it.
class WaitLoop {
 public:
  struct Handlers {
    // Bytes read from the terminal.
    std::function<void(std::string_view)> bytes;
    // The signal pipe is readable.
    std::function<void()> signals;
    // The terminal is gone (end of input or a read error).
    std::function<void()> hangUp;
  };

  // The time the loop reads and the waiting that lets it pass: the system's
  // monotonic clock and poll(2), or a test's own, which waits on its clock.
  struct Clock {
    std::function<std::int64_t()> nowMs;
    std::function<int(pollfd* fds, nfds_t count, int timeoutMs)> poll;
  };
  static Clock SystemClock();

  // How long to wait after an Esc for the rest of a key's sequence.
  static constexpr int kEscapeDelayMs = 25;

  WaitLoop(KeyDecoder& decoder, int signalFd, Handlers handlers, int inputFd = STDIN_FILENO,
           Clock clock = SystemClock());
  ~WaitLoop();
  WaitLoop(const WaitLoop&) = delete;
  WaitLoop& operator=(const WaitLoop&) = delete;

  // Returns once the decoder has a key.
  void UntilKey();
  // Returns once delayMs have passed; keys typed meanwhile stay queued.
  void Pause(int delayMs);

 private:
  // Waits until the decoder has a key (untilKey) or the armed pause is over.
  void Run(bool untilKey, std::int64_t pauseEndMs);
  bool ArmTimer(int delayMs);
  void ReadInput();

  KeyDecoder& decoder_;
  int signalFd_;
  Handlers handlers_;
  int inputFd_;
  Clock clock_;
  // Pauses wait on a timer: a poll timeout of seconds may be served up to a
  // thousandth of it late.
  int timerFd_ = -1;
  std::int64_t lastByteMs_ = 0;
};

}  // namespace munvelak

#include "tty/tty_terminal.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "console/too_small_message.h"
#include "console/window_fit.h"
#include "tty/key_decoder.h"
#include "tty/locale_codeset.h"
#include "tty/screen_writer.h"
#include "tty/signal_relay.h"
#include "tty/terminal_check.h"
#include "tty/terminfo_entry.h"
#include "tty/tty_session.h"
#include "tty/wait_loop.h"

namespace munvelak {
namespace {

// Ctrl+Z, which stops the game.
constexpr char kStopKey = 0x1A;
// Room for an update of most pages; a larger one grows the string.
constexpr std::size_t kOutputBytes = 2048;

}  // namespace

struct TtyTerminal::Impl {
  // The terminal's one entry: the writer and its parts keep references into
  // it, so it is declared before the writer and outlives it.
  TerminfoEntry entry;
  std::optional<ScreenWriter> writer;
  TtySession session;
  KeyDecoder decoder;
  std::optional<WaitLoop> wait;
  std::string output;
  // The page last presented, once there is one.
  std::unique_ptr<ScreenBuffer> lastScreen;
  int lastCursorColumn = 1;
  int lastCursorRow = 1;
  bool started = false;
  // The terminal shows the game (the set-up has gone out) and is ours to give back.
  bool shown = false;
  // Between a stop and the continue the terminal is the shell's.
  bool suspended = false;

  // Tells the writer the window's size; false when the page does not fit.
  bool MeasureWindow();
  void Draw();
  void Flush();
  // Gives the terminal back. A terminal without an alternate screen is left
  // showing `lastPage` (when given) with the cursor at (column, row).
  void Leave(const ScreenBuffer* lastPage = nullptr, int column = 1, int row = 1);
  void Suspend();
  void Resume();
  void Redraw();
  [[noreturn]] void End(int signalNumber);
  void HandlePendingSignals(bool retake = false);
  void FeedKeys(std::string_view bytes);
};

bool TtyTerminal::Impl::MeasureWindow() {
  int columns = kMinimumWindowColumns;
  int rows = kScreenRows;
  TtySession::WindowSize(columns, rows);
  writer->Resize(columns, rows);
  return WindowFits(columns, rows);
}

void TtyTerminal::Impl::Draw() {
  if (!lastScreen || suspended) return;
  const bool fits = MeasureWindow();
  if (!shown) writer->TakeOver(output);
  if (fits) {
    writer->Draw(*lastScreen, lastCursorColumn, lastCursorRow, output);
  } else {
    writer->DrawTooSmallMessage(output);
  }
  Flush();
}

void TtyTerminal::Impl::Flush() {
  if (output.empty()) return;
  shown = true;
  SignalRelay::ArmCrashRestore(true);
  const bool written = TtySession::WriteAll(output);
  output.clear();
  // The terminal is gone: end as if it had hung up.
  if (!written) End(SIGHUP);
}

void TtyTerminal::Impl::Leave(const ScreenBuffer* lastPage, int column, int row) {
  if (!started) return;
  SignalRelay::ArmCrashRestore(false);
  if (shown) {
    const bool keepPage = lastPage != nullptr && !writer->HasAlternateScreen();
    if (keepPage && MeasureWindow()) writer->Draw(*lastPage, column, row, output);
    // Without the last page, what follows (the shell's prompt) comes below this one.
    writer->GiveBack(!keepPage, output);
    TtySession::WriteAll(output);
    output.clear();
    shown = false;
  }
  session.RestoreShellModes();
}

void TtyTerminal::Impl::Suspend() {
  Leave();
  suspended = true;
  TtySession::StopJob();
  // The terminal stays the shell's until Resume takes it back: a job killed
  // while stopped (kill %1 sends SIGTERM with the SIGCONT) leaves it alone.
}

void TtyTerminal::Impl::Resume() {
  // After a stop the shell may have changed the terminal's modes, even when
  // the stop did not come through Ctrl+Z: set ours again. The terminal may
  // have kept anything of the old picture: the page is drawn anew, with the
  // set-up again.
  suspended = false;
  // A terminal that refuses them now is gone (or no longer ours): end as if
  // it had hung up, rather than play on with the keys echoed line by line.
  if (!session.EnterGameModes()) End(SIGHUP);
  shown = false;
  writer->Forget();
  Draw();
}

void TtyTerminal::Impl::Redraw() {
  // The terminal may have reflowed or cut the picture to its new size.
  writer->Forget();
  Draw();
}

void TtyTerminal::Impl::End(int signalNumber) {
  Leave();
  started = false;
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
  std::_Exit(128 + signalNumber);
}

void TtyTerminal::Impl::HandlePendingSignals(bool retake) {
  // A stop adds its SIGCONT to the pipe, so this reads until the pipe is empty
  // and draws at most once.
  bool redraw = false;
  while (const int signalNumber = SignalRelay::Next()) {
    if (signalNumber == SIGTSTP) {
      Suspend();
      retake = true;
    } else if (signalNumber == SIGCONT) {
      retake = true;
    } else if (signalNumber == SIGWINCH) {
      redraw = true;
    } else {
      End(signalNumber);
    }
  }
  if (retake) {
    Resume();
  } else if (redraw) {
    Redraw();
  }
}

void TtyTerminal::Impl::FeedKeys(std::string_view bytes) {
  // What was typed before and after a Ctrl+Z stays queued, in order.
  for (;;) {
    const std::size_t stop = bytes.find(kStopKey);
    decoder.Feed(bytes.substr(0, stop));
    if (stop == std::string_view::npos) return;
    Suspend();
    HandlePendingSignals(true);
    bytes.remove_prefix(stop + 1);
  }
}

TtyTerminal::TtyTerminal() : impl_(std::make_unique<Impl>()) {}

TtyTerminal::~TtyTerminal() { Stop(); }

bool TtyTerminal::Start(std::string& error) {
  std::optional<TerminfoEntry> entry = CheckTerminal(error);
  if (!entry) return false;
  Impl& impl = *impl_;
  // A writer of an earlier start would keep references into the old entry.
  impl.writer.reset();
  impl.entry = std::move(*entry);
  // Without the shell's modes the terminal could not be given back as it was.
  if (!impl.session.Save()) {
    error = std::string("cannot read the terminal's settings: ") + std::strerror(errno);
    return false;
  }
  if (!SignalRelay::Install()) {
    error = "cannot set up signal handling";
    return false;
  }
  const bool utf8 = LocaleIsUtf8();
  impl.decoder = KeyDecoder(utf8);
  impl.writer.emplace(impl.entry, utf8);
  // A page takes about a kilobyte: made in place, not grown by doubling.
  impl.output.reserve(kOutputBytes);
  impl.wait.emplace(
      impl.decoder, SignalRelay::Descriptor(),
      WaitLoop::Handlers{[&impl](std::string_view bytes) { impl.FeedKeys(bytes); },
                         [&impl] { impl.HandlePendingSignals(); }, [&impl] { impl.End(SIGHUP); }});
  std::string crashRestore;
  impl.writer->GiveBack(false, crashRestore);
  SignalRelay::PrepareCrashRestore(crashRestore, impl.session.ShellModes());
  if (!impl.session.EnterGameModes()) {
    const int refusal = errno;
    // A refusal may still have taken some of the modes: the shell's go back.
    impl.session.RestoreShellModes();
    SignalRelay::Uninstall();
    error = std::string("cannot set the terminal's modes: ") + std::strerror(refusal);
    return false;
  }
  impl.started = true;
  // The set-up goes out with the first page.
  return true;
}

void TtyTerminal::Stop() {
  if (!impl_ || !impl_->started) return;
  impl_->Leave();
  impl_->started = false;
  SignalRelay::Uninstall();
}

void TtyTerminal::Stop(const ScreenBuffer& lastScreen, int cursorColumn, int cursorRow) {
  if (!impl_->started) return;
  impl_->Leave(&lastScreen, cursorColumn, cursorRow);
  Stop();
}

void TtyTerminal::Present(const ScreenBuffer& screen, int cursorColumn, int cursorRow) {
  if (impl_->lastScreen) {
    *impl_->lastScreen = screen;
  } else {
    impl_->lastScreen = std::make_unique<ScreenBuffer>(screen);
  }
  impl_->lastCursorColumn = cursorColumn;
  impl_->lastCursorRow = cursorRow;
  impl_->Draw();
}

int TtyTerminal::ReadKey() {
  impl_->wait->UntilKey();
  return impl_->decoder.NextKey();
}

void TtyTerminal::Pause(int delayMs) { impl_->wait->Pause(delayMs); }

void TtyTerminal::Bell() {
  if (!impl_->shown) return;
  impl_->output += impl_->entry.audibleBell;
  impl_->Flush();
}

void TtyTerminal::DiscardTypeahead() {
  impl_->decoder.Clear();
  tcflush(STDIN_FILENO, TCIFLUSH);
}

}  // namespace munvelak

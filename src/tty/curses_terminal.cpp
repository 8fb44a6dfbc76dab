// The only file that talks to the curses library.
#include "tty/curses_terminal.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/timerfd.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "tty/drawn_screen.h"
#include "tty/key_decoder.h"
#include "tty/line_drawing_fallback.h"
#include "tty/screen_delta.h"

namespace munvelak {
namespace {

constexpr int kMinimumColumns = 80;
constexpr int kMinimumRows = 24;
// How long to wait after an Esc for the rest of a key's sequence.
constexpr int kEscapeDelayMs = 25;
// Keys read ahead during a pause, at most; the rest wait in the terminal.
constexpr std::size_t kMostQueuedKeys = 1 << 16;
// Ctrl+Z, which stops the game.
constexpr char kStopKey = 0x1A;

// The terminal's colour numbers for the PC colours 0 to 7, whose order differs.
constexpr std::array<short, 8> kPcToCursesColour = {
    COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE,
};

// Signals that end the game: the terminal is restored first, then the signal
// is raised again so that the process ends the way the shell expects.
constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Signals that the game lives through: a stop, a continue, a new window size.
constexpr std::array<int, 3> kPageSignals = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// What the player sees while the window is too small, the longest that fits.
constexpr std::array<std::string_view, 3> kTooSmallMessages = {
    "Please make this window at least 80 columns by 24 rows.",
    "Window too small: need 80 x 24.",
    "Need 80 x 24",
};

// Written from signal handlers, so plain globals of async-signal-safe types.
int signalPipe[2] = {-1, -1};
std::atomic<bool> terminalTaken{false};
termios savedTermios{};
bool haveSavedTermios = false;
// What a crash handler writes to give the terminal back: leave the alternate
// screen, show the cursor, reset the colours.
char crashRestoreBytes[256] = {};
std::size_t crashRestoreLength = 0;

void OnSignal(int signalNumber) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signalNumber);
  if (signalPipe[1] >= 0) [[maybe_unused]]
    auto written = write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

void RestoreTerminalFromSignal() {
  if (!terminalTaken.exchange(false)) return;
  if (crashRestoreLength > 0) {
    [[maybe_unused]] auto written = write(STDOUT_FILENO, crashRestoreBytes, crashRestoreLength);
  }
  if (haveSavedTermios) tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTermios);
}

void OnCrash(int signalNumber) {
  RestoreTerminalFromSignal();
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
}

void AppendCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  const std::size_t length = std::strlen(value);
  if (crashRestoreLength + length >= sizeof crashRestoreBytes) return;
  // A byte buffer with a length of its own; it is written out, never read as a string.
  // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
  std::memcpy(crashRestoreBytes + crashRestoreLength, value, length);
  crashRestoreLength += length;
}

std::int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

bool IsUtf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Ctrl+S and Ctrl+Q are keys like every Ctrl+letter. Left to the terminal's
// flow control they would stop and start its output instead, and the page
// would freeze until the player happened to press Ctrl+Q.
// Ctrl+Z, too, comes as a key, and the game stops itself. The terminal's own
// stop would reach every process of the job at once: a parent such as make or
// a script stops at once, the shell takes the terminal back, and the game,
// still restoring it, is stopped in the middle (and stops again after fg).
void DisableFlowControl() {
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return;
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON);
  mode.c_cc[VSUSP] = _POSIX_VDISABLE;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  def_prog_mode();
}

}  // namespace

struct CursesTerminal::Impl {
  SCREEN* screen = nullptr;
  FILE* output = nullptr;
  // The curses library writes to output's descriptor whenever it likes (on
  // every cursor move, when its buffer fills). While it draws, that descriptor
  // is pointed at captureFd; the captured bytes then go to the terminal in one
  // write through terminalFd, so that the terminal never sees half a page.
  int captureFd = -1;
  int terminalFd = -1;
  std::string pendingOutput;
  // Every cell of the library's screen starts as this blank; it is also what
  // the library clears the terminal with.
  const Cell initialBlank{' ', MakeAttribute(BlankTextColour(kBlack), kBlack)};
  ScreenDelta delta{DrawnScreen(ScreenBuffer{})};
  bool showingTooSmall = false;
  // Pauses wait on a timer: a poll timeout of seconds may be served up to a
  // thousandth of it late.
  int pauseTimer = -1;
  bool utf8 = true;
  bool started = false;
  bool handlersInstalled = false;
  enum class ColourMode { kNone, kEight, kSixteen } colourMode = ColourMode::kNone;
  KeyDecoder decoder;
  ScreenBuffer lastScreen;
  int lastCursorColumn = 1;
  int lastCursorRow = 1;
  bool haveScreen = false;

  void InstallSignalHandlers();
  void RestoreSignalHandlers();
  void SetUpColours();
  // Makes `blank` the background of the library's screen: every cell now and
  // whatever the library clears from then on.
  void UseBackground(const Cell& blank);
  void BeginCapture();
  void EndCapture();
  void SendPendingOutput();
  void Draw();
  void DrawTooSmallMessage();
  void DrawCell(int row, int column, const Cell& cell);
  int PairFor(std::uint8_t attribute) const;
  attr_t AttributesFor(const Cell& cell) const;
  // Waits for input or a signal; returns true when input is readable.
  bool WaitForEvent(bool wantInput, int timeoutMs);
  // Acts on every signal that has arrived: the page is drawn again at most once.
  void HandlePendingSignals(bool redraw = false);
  [[noreturn]] void End(int signalNumber);
  void Suspend();
  // Ctrl+Z typed: stop, then show the page again.
  void StopByKey();
  void Redraw();
  void ReadInput();
  void FeedKeys(std::string_view bytes);
  void Leave();
};

void CursesTerminal::Impl::InstallSignalHandlers() {
  handlersInstalled = true;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signalNumber : kEndingSignals) sigaction(signalNumber, &action, nullptr);
  for (const int signalNumber : kPageSignals) sigaction(signalNumber, &action, nullptr);

  struct sigaction crash {};
  crash.sa_handler = OnCrash;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_RESETHAND;
  for (const int signalNumber : kCrashSignals) sigaction(signalNumber, &crash, nullptr);
  signal(SIGPIPE, SIG_IGN);
  std::set_terminate([] {
    RestoreTerminalFromSignal();
    std::abort();
  });
}

void CursesTerminal::Impl::RestoreSignalHandlers() {
  if (!handlersInstalled) return;
  handlersInstalled = false;
  for (const int signalNumber : kEndingSignals) signal(signalNumber, SIG_DFL);
  for (const int signalNumber : kPageSignals) signal(signalNumber, SIG_DFL);
  for (const int signalNumber : kCrashSignals) signal(signalNumber, SIG_DFL);
}

void CursesTerminal::Impl::SetUpColours() {
  if (!has_colors() || start_color() == ERR) return;
  // The terminal's own palette is used as it is: only pairs are defined.
  if (COLORS >= 16 && COLOR_PAIRS > 128) {
    colourMode = ColourMode::kSixteen;
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < 16; ++foreground) {
        const short base = kPcToCursesColour[static_cast<std::size_t>(foreground & 7)];
        init_pair(static_cast<short>(1 + background * 16 + foreground),
                  static_cast<short>(foreground >= 8 ? base + 8 : base),
                  kPcToCursesColour[static_cast<std::size_t>(background)]);
      }
    }
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    // Pair 0 cannot be defined; it is made light grey on black, which is the
    // combination that needs it.
    colourMode = ColourMode::kEight;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int background = 0; background < 8; ++background) {
      for (int foreground = 0; foreground < 8; ++foreground) {
        const int pair = background * 8 + (foreground ^ 7);
        if (pair == 0) continue;
        init_pair(static_cast<short>(pair), kPcToCursesColour[static_cast<std::size_t>(foreground)],
                  kPcToCursesColour[static_cast<std::size_t>(background)]);
      }
    }
  }
}

int CursesTerminal::Impl::PairFor(std::uint8_t attribute) const {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  switch (colourMode) {
    case ColourMode::kSixteen:
      // Light grey on black is the library's own pair 0, that of a cleared screen.
      if (attribute == MakeAttribute(kLightGrey, kBlack)) return 0;
      return 1 + background * 16 + foreground;
    case ColourMode::kEight:
      return background * 8 + ((foreground & 7) ^ 7);
    case ColourMode::kNone:
      break;
  }
  return 0;
}

attr_t CursesTerminal::Impl::AttributesFor(const Cell& cell) const {
  attr_t attributes = A_NORMAL;
  if (colourMode != ColourMode::kSixteen && cell.Foreground() >= 8) attributes |= A_BOLD;
  if (colourMode == ColourMode::kNone && cell.Background() != 0) attributes |= A_REVERSE;
  return attributes;
}

void CursesTerminal::Impl::DrawCell(int row, int column, const Cell& cell) {
  const attr_t attributes = AttributesFor(cell);
  const int pair = PairFor(cell.attribute);
  if (utf8) {
    wchar_t text[2] = {static_cast<wchar_t>(kCp437ToUnicode[cell.code]), L'\0'};
    cchar_t character;
    setcchar(&character, text, attributes, static_cast<short>(pair), nullptr);
    mvwadd_wch(stdscr, row, column, &character);
    return;
  }
  // Without UTF-8 the line-drawing characters come from the terminal's own
  // alternate character set, and other non-ASCII codes show as a dot.
  chtype character = '.';
  const std::uint8_t code = cell.code;
  if (code >= 0x20 && code < 0x7F) {
    character = code;
  } else if (code == 0 || code == 0xFF) {
    character = ' ';
  } else if (const char letter = LineDrawingLetter(code); letter != 0) {
    character = NCURSES_ACS(letter);
  }
  mvwaddch(stdscr, row, column, character | attributes | COLOR_PAIR(pair));
}

void CursesTerminal::Impl::DrawTooSmallMessage() {
  werase(stdscr);
  std::string_view message = kTooSmallMessages.back();
  for (const std::string_view candidate : kTooSmallMessages) {
    if (static_cast<int>(candidate.size()) <= COLS) {
      message = candidate;
      break;
    }
  }
  mvwaddnstr(stdscr, 0, 0, message.data(), std::min<int>(COLS, static_cast<int>(message.size())));
  curs_set(0);
}

void CursesTerminal::Impl::UseBackground(const Cell& blank) {
  const short pair = static_cast<short>(PairFor(blank.attribute));
  if (utf8) {
    const wchar_t text[2] = {L' ', L'\0'};
    cchar_t character;
    setcchar(&character, text, AttributesFor(blank), pair, nullptr);
    wbkgrnd(stdscr, &character);
  } else {
    wbkgd(stdscr, ' ' | AttributesFor(blank) | COLOR_PAIR(pair));
  }
}

void CursesTerminal::Impl::BeginCapture() {
  if (captureFd >= 0 && output != nullptr) dup2(captureFd, fileno(output));
}

void CursesTerminal::Impl::EndCapture() {
  if (captureFd < 0 || output == nullptr) return;
  dup2(terminalFd, fileno(output));
  const off_t captured = lseek(captureFd, 0, SEEK_CUR);
  if (captured > 0) {
    const std::size_t start = pendingOutput.size();
    pendingOutput.resize(start + static_cast<std::size_t>(captured));
    const ssize_t n =
        pread(captureFd, pendingOutput.data() + start, static_cast<std::size_t>(captured), 0);
    pendingOutput.resize(start + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
  }
  if (ftruncate(captureFd, 0) != 0) pendingOutput.clear();
  lseek(captureFd, 0, SEEK_SET);
}

void CursesTerminal::Impl::SendPendingOutput() {
  std::string_view rest = pendingOutput;
  while (!rest.empty()) {
    const ssize_t n = write(terminalFd, rest.data(), rest.size());
    if (n > 0) {
      rest.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      pollfd writable{terminalFd, POLLOUT, 0};
      poll(&writable, 1, -1);
    } else if (n < 0 && errno != EINTR) {
      break;
    }
  }
  pendingOutput.clear();
}

void CursesTerminal::Impl::Draw() {
  if (!haveScreen) return;
  BeginCapture();
  if (COLS < kMinimumColumns || LINES < kMinimumRows) {
    DrawTooSmallMessage();
    showingTooSmall = true;
  } else {
    if (showingTooSmall) {
      // The message wiped the library's copy of the page.
      werase(stdscr);
      delta.Forget();
      showingTooSmall = false;
    }
    const int rows = std::min(LINES, kScreenRows);
    // With eight colours a blank's text colour decides its bold attribute
    // and pair 0 is the terminal's own default, so blanks are drawn as they are.
    const ScreenBuffer drawn =
        colourMode == ColourMode::kSixteen ? DrawnScreen(lastScreen) : lastScreen;
    delta.Show(drawn, rows, [this](int column, int row, const Cell& cell) {
      DrawCell(row - 1, column - 1, cell);
    });
    const int cursorRow = std::min(lastCursorRow, rows);
    curs_set(1);
    wmove(stdscr, cursorRow - 1, lastCursorColumn - 1);
  }
  wnoutrefresh(stdscr);
  doupdate();
  EndCapture();
  SendPendingOutput();
}

void CursesTerminal::Impl::Leave() {
  if (!started) return;
  started = false;
  terminalTaken = false;
  SendPendingOutput();
  curs_set(1);
  endwin();
}

void CursesTerminal::Impl::Suspend() {
  Leave();
  // Stop for real, with the terminal restored; the SIGCONT that wakes us
  // brings the page back. The whole job stops, so that a parent that waits
  // for the game (make, a script) stops too and the shell sees the job stopped.
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &defaultAction, &ours);
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  // The terminal stays the shell's until Redraw takes it back: a job killed
  // while stopped (kill %1 sends SIGTERM with the SIGCONT) leaves it alone.
}

void CursesTerminal::Impl::StopByKey() {
  Suspend();
  HandlePendingSignals(true);
}

void CursesTerminal::Impl::Redraw() {
  // After a stop the shell may have changed the terminal's modes, even when
  // the stop did not come through Ctrl+Z: set ours again.
  started = true;
  terminalTaken = true;
  reset_prog_mode();
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  // The terminal may have kept anything of the old picture: draw it all anew.
  clearok(curscr, TRUE);
  Draw();
}

void CursesTerminal::Impl::End(int signalNumber) {
  Leave();
  signal(signalNumber, SIG_DFL);
  raise(signalNumber);
  std::_Exit(128 + signalNumber);
}

void CursesTerminal::Impl::HandlePendingSignals(bool redraw) {
  unsigned char signals[64];
  ssize_t count = 0;
  // A stop adds its SIGCONT to the pipe, so the loop reads until it is empty.
  while ((count = read(signalPipe[0], signals, sizeof signals)) > 0) {
    for (ssize_t i = 0; i < count; ++i) {
      const int signalNumber = signals[i];
      if (signalNumber == SIGTSTP) {
        Suspend();
        redraw = true;
      } else if (signalNumber == SIGCONT || signalNumber == SIGWINCH) {
        redraw = true;
      } else {
        End(signalNumber);
      }
    }
  }
  if (redraw) Redraw();
}

bool CursesTerminal::Impl::WaitForEvent(bool wantInput, int timeoutMs) {
  std::array<pollfd, 2> fds = {{{signalPipe[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}}};
  const nfds_t count = wantInput ? 2 : 1;
  const int ready = poll(fds.data(), count, timeoutMs);
  if (ready <= 0) return false;
  if ((fds[0].revents & POLLIN) != 0) HandlePendingSignals();
  return wantInput && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void CursesTerminal::Impl::ReadInput() {
  char bytes[4096];
  const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
  if (n > 0) {
    FeedKeys(std::string_view(bytes, static_cast<std::size_t>(n)));
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // The terminal is gone: end as if it had hung up.
  End(SIGHUP);
}

void CursesTerminal::Impl::FeedKeys(std::string_view bytes) {
  // What was typed before and after a Ctrl+Z stays queued, in order.
  for (;;) {
    const std::size_t stop = bytes.find(kStopKey);
    decoder.Feed(bytes.substr(0, stop));
    if (stop == std::string_view::npos) return;
    StopByKey();
    bytes.remove_prefix(stop + 1);
  }
}

CursesTerminal::CursesTerminal() : impl_(std::make_unique<Impl>()) {}

CursesTerminal::~CursesTerminal() { Stop(); }

bool CursesTerminal::Start(std::string& error) {
  if (isatty(STDIN_FILENO) == 0) {
    error = "standard input is not a terminal; run the game in a terminal window";
    return false;
  }
  if (isatty(STDOUT_FILENO) == 0) {
    error = "standard output is not a terminal; run the game in a terminal window";
    return false;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set; set it to your terminal's type (for example TERM=xterm-256color)";
    return false;
  }
  int setupError = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &setupError) != OK) {
    error = std::string("the terminal type '") + term + "' is not known here";
    return false;
  }
  const char* cursorAddress = tigetstr(const_cast<char*>("cup"));
  const bool canAddressCursor =
      cursorAddress != nullptr && cursorAddress != reinterpret_cast<char*>(-1);
  crashRestoreLength = 0;
  AppendCapability("rmcup");
  AppendCapability("sgr0");
  AppendCapability("cnorm");
  del_curterm(cur_term);
  if (!canAddressCursor) {
    error = std::string("the terminal type '") + term +
            "' cannot move the cursor; this game needs a full-screen terminal such as xterm";
    return false;
  }

  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = "cannot set up signal handling";
    return false;
  }
  haveSavedTermios = tcgetattr(STDIN_FILENO, &savedTermios) == 0;
  // Our handlers go in first, so that the curses library installs none of its own.
  impl_->InstallSignalHandlers();

  impl_->utf8 = IsUtf8Locale();
  impl_->decoder = KeyDecoder(impl_->utf8);
  const int outputFd = dup(STDOUT_FILENO);
  impl_->output = outputFd >= 0 ? fdopen(outputFd, "w") : nullptr;
  if (impl_->output == nullptr) {
    error = "cannot open the terminal for output";
    return false;
  }
  impl_->terminalFd = dup(STDOUT_FILENO);
  impl_->captureFd = impl_->terminalFd >= 0 ? memfd_create("munvelak-output", MFD_CLOEXEC) : -1;
  impl_->screen = newterm(nullptr, impl_->output, stdin);
  if (impl_->screen == nullptr) {
    error = std::string("cannot start the terminal '") + term + "'";
    return false;
  }
  set_term(impl_->screen);
  impl_->started = true;
  terminalTaken = true;
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  DisableFlowControl();
  leaveok(stdscr, FALSE);
  // The game reads its own keys, so the library need not look for typeahead
  // in the middle of an update.
  typeahead(-1);
  // What setting up the colours sends goes out with the first page.
  impl_->BeginCapture();
  impl_->SetUpColours();
  impl_->UseBackground(impl_->initialBlank);
  impl_->EndCapture();
  return true;
}

void CursesTerminal::Stop() {
  if (!impl_) return;
  impl_->Leave();
  impl_->RestoreSignalHandlers();
  if (impl_->screen != nullptr) {
    delscreen(impl_->screen);
    impl_->screen = nullptr;
  }
  if (impl_->output != nullptr) {
    std::fclose(impl_->output);
    impl_->output = nullptr;
  }
  for (int* fd : {&impl_->captureFd, &impl_->terminalFd, &impl_->pauseTimer}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

void CursesTerminal::Present(const ScreenBuffer& screen, int cursorColumn, int cursorRow) {
  impl_->lastScreen = screen;
  impl_->lastCursorColumn = cursorColumn;
  impl_->lastCursorRow = cursorRow;
  impl_->haveScreen = true;
  impl_->Draw();
}

int CursesTerminal::ReadKey() {
  KeyDecoder& decoder = impl_->decoder;
  while (!decoder.HasKey()) {
    const bool pending = decoder.Pending();
    if (impl_->WaitForEvent(true, pending ? kEscapeDelayMs : -1)) {
      impl_->ReadInput();
    } else if (pending) {
      // Nothing followed the Esc in time: it was the Esc key.
      decoder.Timeout();
    }
  }
  return decoder.NextKey();
}

void CursesTerminal::Pause(int delayMs) {
  const std::int64_t end = MonotonicMs() + delayMs;
  if (impl_->pauseTimer < 0) impl_->pauseTimer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  // A relative timer: the kernel takes the start from its own clock, which a
  // clock changed for the process (as tests do) does not move.
  itimerspec deadline{};
  deadline.it_value.tv_sec = static_cast<time_t>(std::max(delayMs, 0) / 1000);
  deadline.it_value.tv_nsec = static_cast<long>(std::max(delayMs, 0) % 1000) * 1000000L;
  if (delayMs <= 0) return;
  if (impl_->pauseTimer >= 0 && timerfd_settime(impl_->pauseTimer, 0, &deadline, nullptr) == 0) {
    for (;;) {
      // Keys typed meanwhile are read and queued, so that Ctrl+Z stops the game at once;
      // past a limit they are left to the terminal, so that a flood cannot fill memory.
      std::array<pollfd, 3> fds = {
          {{signalPipe[0], POLLIN, 0}, {impl_->pauseTimer, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}}};
      const nfds_t watched = impl_->decoder.QueuedKeys() < kMostQueuedKeys ? 3 : 2;
      if (poll(fds.data(), watched, -1) < 0 && errno != EINTR) break;
      if ((fds[0].revents & POLLIN) != 0) impl_->HandlePendingSignals();
      if ((fds[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0) impl_->ReadInput();
      if ((fds[1].revents & POLLIN) != 0) {
        std::uint64_t expirations = 0;
        [[maybe_unused]] auto n = read(impl_->pauseTimer, &expirations, sizeof expirations);
        return;
      }
    }
  }
  for (;;) {
    const std::int64_t remaining = end - MonotonicMs();
    if (remaining <= 0) return;
    const bool readKeys = impl_->decoder.QueuedKeys() < kMostQueuedKeys;
    if (impl_->WaitForEvent(readKeys, static_cast<int>(remaining))) impl_->ReadInput();
  }
}

void CursesTerminal::Bell() {
  impl_->BeginCapture();
  beep();
  impl_->EndCapture();
  impl_->SendPendingOutput();
}

void CursesTerminal::DiscardTypeahead() {
  impl_->decoder.Clear();
  tcflush(STDIN_FILENO, TCIFLUSH);
}

}  // namespace munvelak

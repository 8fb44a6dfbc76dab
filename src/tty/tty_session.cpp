#include "tty/tty_session.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace munvelak {

bool TtySession::Save() {
  saved_ = tcgetattr(STDIN_FILENO, &shellModes_) == 0;
  return saved_;
}

bool TtySession::EnterGameModes() {
  if (!saved_) return false;
  inGameModes_ = true;
  termios mode = shellModes_;
  // Keys as they come, one at a time, and nothing echoed: the pages echo
  // what they mean to.
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  mode.c_lflag |= ISIG;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  // Enter arrives as the carriage return it is, a line feed as a line feed.
  mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);
  // A line feed that the writer sends moves down only (terminfo's cud1 is
  // often "\n"); with ONLCR it would also go back to the first column.
  mode.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  // Ctrl+S and Ctrl+Q are keys like every Ctrl+letter. Left to the terminal's
  // flow control they would stop and start its output instead, and the page
  // would freeze until the player happened to press Ctrl+Q.
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON);
  // Ctrl+Z, too, comes as a key, and the game stops itself. The terminal's own
  // stop would reach every process of the job at once: a parent such as make or
  // a script stops at once, the shell takes the terminal back, and the game,
  // still restoring it, is stopped in the middle (and stops again after fg).
  mode.c_cc[VSUSP] = _POSIX_VDISABLE;
  return tcsetattr(STDIN_FILENO, TCSADRAIN, &mode) == 0;
}

void TtySession::RestoreShellModes() {
  if (!inGameModes_) return;
  inGameModes_ = false;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &shellModes_);
}

void TtySession::StopJob() {
  // Stop for real, with the default action; the SIGCONT that wakes us brings
  // the page back. The whole job stops, so that a parent that waits for the
  // game (make, a script) stops too and the shell sees the job stopped.
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &defaultAction, &ours);
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

bool TtySession::WindowSize(int& columns, int& rows) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return false;
  }
  columns = size.ws_col;
  rows = size.ws_row;
  return true;
}

bool TtySession::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      pollfd writable{STDOUT_FILENO, POLLOUT, 0};
      poll(&writable, 1, -1);
    } else if (n < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace munvelak

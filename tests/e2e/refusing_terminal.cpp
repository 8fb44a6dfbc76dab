// Preloaded into the game (LD_PRELOAD) to make its terminal refuse the call
// that MUNVELAK_TEST_REFUSE names, "tcgetattr" or "tcsetattr", with EIO, as a
// terminal does that hangs up at the wrong moment. Only the program's own
// calls are refused: the C library's isatty reads the settings through an
// internal name, so the checks before them still see a terminal.
#include <dlfcn.h>
#include <termios.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool Refused(const char* name) {
  const char* refused = std::getenv("MUNVELAK_TEST_REFUSE");
  return refused != nullptr && std::strcmp(refused, name) == 0;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int tcgetattr(int fd, termios* modes) {
  if (Refused("tcgetattr")) {
    errno = EIO;
    return -1;
  }
  return Next<int (*)(int, termios*)>("tcgetattr")(fd, modes);
}

extern "C" int tcsetattr(int fd, int when, const termios* modes) {
  if (Refused("tcsetattr")) {
    errno = EIO;
    return -1;
  }
  return Next<int (*)(int, int, const termios*)>("tcsetattr")(fd, when, modes);
}

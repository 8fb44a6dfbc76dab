// Plays a console program in a pseudo console of its own, under wine as on
// Windows, for the end-to-end tests: no terminal emulator, pty or display.
//
// Usage: console_driver COLUMNS ROWS PROGRAM.exe [ARGUMENTS...]
//
// It makes a COLUMNS x ROWS pseudo console, prints "ready", then reads one
// command a line from standard input and answers each with one line (or a
// block for "screen"):
//   write TEXT    TEXT written to the console as a shell would, before "run"
//   run           starts the program in the console
//   key VK SCAN CHAR MODIFIERS  a key pressed and released (numbers in hex)
//   screen        "screen COLUMNS ROWS CURSOR_X CURSOR_Y VISIBLE", then one
//                 line a row: 4 hex digits of character, 2 of attribute a cell
//   ctrlc         Ctrl+C, as the console sends it to the programs in it
//   pending       the input events the program has not read yet
//   cpu           the milliseconds of CPU the program has used so far
//   resize COLUMNS ROWS  the window resized as a player resizes it
//   buffer        "buffer COLUMNS ROWS": the size of the buffer shown
//   hangup        the pseudo console closed under the program
//   wait MS       "exit CODE" once the program ends, "running" after MS
#include <windows.h>

// After windows.h, which it needs.
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

HANDLE commands = INVALID_HANDLE_VALUE;
HANDLE answers = INVALID_HANDLE_VALUE;

void Answer(const std::string& text) {
  DWORD written = 0;
  const std::string line = text + "\n";
  WriteFile(answers, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

[[noreturn]] void Fail(const char* what) {
  Answer(std::string("error ") + what + " " + std::to_string(GetLastError()));
  ExitProcess(2);
}

bool ReadCommand(std::string& line) {
  line.clear();
  char c = 0;
  DWORD read = 0;
  while (ReadFile(commands, &c, 1, &read, nullptr) != 0 && read == 1) {
    if (c == '\n') return true;
    if (c != '\r') line += c;
  }
  return !line.empty();
}

// The pseudo console's output: the program's screen as escape sequences,
// which this driver reads back as cells instead. Drained so that it never
// fills and stalls the console.
DWORD WINAPI DrainOutput(LPVOID pipe) {
  char bytes[4096];
  DWORD read = 0;
  while (ReadFile(static_cast<HANDLE>(pipe), bytes, sizeof bytes, &read, nullptr) != 0) {
  }
  return 0;
}

HANDLE OpenConsoleFile(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

void PressKey(HANDLE input, const std::vector<unsigned long>& values) {
  INPUT_RECORD records[2]{};
  for (int i = 0; i < 2; ++i) {
    records[i].EventType = KEY_EVENT;
    KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
    key.bKeyDown = i == 0 ? TRUE : FALSE;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = static_cast<WORD>(values[0]);
    key.wVirtualScanCode = static_cast<WORD>(values[1]);
    key.uChar.UnicodeChar = static_cast<WCHAR>(values[2]);
    key.dwControlKeyState = values[3];
  }
  DWORD written = 0;
  if (WriteConsoleInputW(input, records, 2, &written) == 0) Fail("WriteConsoleInputW");
  Answer("ok");
}

void PrintScreen() {
  // The program may have made another buffer active since the last look.
  const HANDLE output = OpenConsoleFile(L"CONOUT$");
  CONSOLE_SCREEN_BUFFER_INFO info{};
  CONSOLE_CURSOR_INFO cursor{};
  if (output == INVALID_HANDLE_VALUE || GetConsoleScreenBufferInfo(output, &info) == 0) {
    Fail("CONOUT$");
  }
  GetConsoleCursorInfo(output, &cursor);
  const SMALL_RECT window = info.srWindow;
  const int columns = window.Right - window.Left + 1;
  const int rows = window.Bottom - window.Top + 1;
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(columns * rows));
  SMALL_RECT region = window;
  if (ReadConsoleOutputW(output, cells.data(),
                         {static_cast<SHORT>(columns), static_cast<SHORT>(rows)}, {0, 0},
                         &region) == 0) {
    Fail("ReadConsoleOutputW");
  }
  CloseHandle(output);
  std::string text = "screen " + std::to_string(columns) + " " + std::to_string(rows) + " " +
                     std::to_string(info.dwCursorPosition.X - window.Left + 1) + " " +
                     std::to_string(info.dwCursorPosition.Y - window.Top + 1) + " " +
                     (cursor.bVisible ? "1" : "0");
  char hex[8];
  for (int row = 0; row < rows; ++row) {
    text += "\n";
    for (int column = 0; column < columns; ++column) {
      const CHAR_INFO& cell = cells[static_cast<std::size_t>(row * columns + column)];
      std::snprintf(hex, sizeof hex, "%04X%02X", cell.Char.UnicodeChar & 0xFFFF,
                    cell.Attributes & 0xFF);
      text += hex;
    }
  }
  Answer(text);
}

// Every thread of a process stopped, or let go on again.
void PauseProcess(DWORD processId, bool pause) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) Fail("CreateToolhelp32Snapshot");
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more != 0;
       more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != processId) continue;
    const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
    if (thread == nullptr) continue;  // ended meanwhile
    const DWORD count = pause ? SuspendThread(thread) : ResumeThread(thread);
    CloseHandle(thread);
    if (count == static_cast<DWORD>(-1)) Fail(pause ? "SuspendThread" : "ResumeThread");
  }
  CloseHandle(snapshot);
}

std::vector<unsigned long> Numbers(const std::string& line, int base) {
  std::vector<unsigned long> values;
  const char* at = line.c_str();
  char* end = nullptr;
  for (;;) {
    const unsigned long value = std::strtoul(at, &end, base);
    if (end == at) return values;
    values.push_back(value);
    at = end;
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wstring(argv[1]) == L"--hold") {
    Sleep(INFINITE);
    return 0;
  }
  commands = GetStdHandle(STD_INPUT_HANDLE);
  answers = GetStdHandle(STD_OUTPUT_HANDLE);
  if (argc < 4) {
    Answer("usage: console_driver COLUMNS ROWS PROGRAM.exe [ARGUMENTS...]");
    return 2;
  }
  const COORD size = {static_cast<SHORT>(_wtoi(argv[1])), static_cast<SHORT>(_wtoi(argv[2]))};
  HANDLE inputRead = nullptr;
  HANDLE inputWrite = nullptr;
  HANDLE outputRead = nullptr;
  HANDLE outputWrite = nullptr;
  if (CreatePipe(&inputRead, &inputWrite, nullptr, 0) == 0 ||
      CreatePipe(&outputRead, &outputWrite, nullptr, 0) == 0) {
    Fail("CreatePipe");
  }
  HPCON console = nullptr;
  if (FAILED(CreatePseudoConsole(size, inputRead, outputWrite, 0, &console))) {
    Fail("CreatePseudoConsole");
  }
  CreateThread(nullptr, 0, DrainOutput, outputRead, 0, nullptr);

  // A placeholder process holds the console while the driver joins it; the
  // program then starts in the driver's console, after whatever the driver
  // wrote there, as from a shell.
  SIZE_T attributesSize = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &attributesSize);
  std::vector<char> attributes(attributesSize);
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  if (InitializeProcThreadAttributeList(startup.lpAttributeList, 1, 0, &attributesSize) == 0 ||
      UpdateProcThreadAttribute(startup.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE,
                                console, sizeof console, nullptr, nullptr) == 0) {
    Fail("UpdateProcThreadAttribute");
  }
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring holdCommand = std::wstring(L"\"") + self + L"\" --hold";
  PROCESS_INFORMATION holder{};
  if (CreateProcessW(nullptr, holdCommand.data(), nullptr, nullptr, FALSE,
                     EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr, &startup.StartupInfo,
                     &holder) == 0) {
    Fail("CreateProcessW placeholder");
  }
  FreeConsole();
  for (int attempt = 0; AttachConsole(holder.dwProcessId) == 0; ++attempt) {
    if (attempt == 500) Fail("AttachConsole");
    Sleep(10);
  }
  const HANDLE input = OpenConsoleFile(L"CONIN$");
  if (input == INVALID_HANDLE_VALUE) Fail("CONIN$");

  std::wstring commandLine;
  for (int i = 3; i < argc; ++i) {
    if (i > 3) commandLine += L' ';
    commandLine += L'"';
    commandLine += argv[i];
    commandLine += L'"';
  }
  PROCESS_INFORMATION process{};
  Answer("ready");

  std::string line;
  while (ReadCommand(line)) {
    const std::string verb = line.substr(0, line.find(' '));
    const std::string rest = line.size() > verb.size() ? line.substr(verb.size() + 1) : "";
    if (verb == "write") {
      const HANDLE output = OpenConsoleFile(L"CONOUT$");
      const std::string text = rest + "\r\n";
      DWORD written = 0;
      WriteConsoleA(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
      CloseHandle(output);
      Answer("ok");
    } else if (verb == "run") {
      STARTUPINFOW programStartup{};
      programStartup.cb = sizeof programStartup;
      if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &programStartup, &process) == 0) {
        Fail("CreateProcessW");
      }
      TerminateProcess(holder.hProcess, 0);
      // The Ctrl+C the driver sends is the program's alone. Set only now: a
      // program inherits the ignoring of Ctrl+C from the one that starts it.
      SetConsoleCtrlHandler(nullptr, TRUE);
      Answer("started " + std::to_string(process.dwProcessId));
    } else if (verb == "key") {
      const std::vector<unsigned long> values = Numbers(rest, 16);
      if (values.size() != 4) Fail("key needs VK SCAN CHAR MODIFIERS");
      PressKey(input, values);
    } else if (verb == "screen") {
      PrintScreen();
    } else if (verb == "ctrlc") {
      if (GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) == 0) Fail("GenerateConsoleCtrlEvent");
      Answer("ok");
    } else if (verb == "pending") {
      DWORD events = 0;
      GetNumberOfConsoleInputEvents(input, &events);
      Answer("pending " + std::to_string(events));
    } else if (verb == "cpu") {
      FILETIME created{}, ended{}, kernel{}, user{};
      GetProcessTimes(process.hProcess, &created, &ended, &kernel, &user);
      const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
      };
      Answer("cpu " + std::to_string((ticks(kernel) + ticks(user)) / 10000));
    } else if (verb == "resize") {
      const std::vector<unsigned long> values = Numbers(rest, 10);
      if (values.size() != 2) Fail("resize needs COLUMNS ROWS");
      const COORD newSize = {static_cast<SHORT>(values[0]), static_cast<SHORT>(values[1])};
      ResizePseudoConsole(console, newSize);
      // Wine resizes only the console's first buffer: the one the program
      // shows is resized here as a console window that wraps its text does
      // it when the player drags its edge. The window takes the new size,
      // the buffer its width and, where it had more rows, keeps them (a
      // scroll bar); the program hears of it as a buffer size event. A
      // console makes the change in one step: the program is stopped
      // meanwhile, so that it never reads the buffer and window half way
      // (one grown, the other not yet) and fits the one to the other.
      if (process.hProcess != nullptr) PauseProcess(process.dwProcessId, true);
      const HANDLE output = OpenConsoleFile(L"CONOUT$");
      CONSOLE_SCREEN_BUFFER_INFO info{};
      GetConsoleScreenBufferInfo(output, &info);
      const COORD larger = {std::max(info.dwSize.X, newSize.X), std::max(info.dwSize.Y, newSize.Y)};
      const SMALL_RECT window = {0, 0, static_cast<SHORT>(newSize.X - 1),
                                 static_cast<SHORT>(newSize.Y - 1)};
      SetConsoleScreenBufferSize(output, larger);
      SetConsoleWindowInfo(output, TRUE, &window);
      SetConsoleScreenBufferSize(output, {newSize.X, larger.Y});
      CloseHandle(output);
      if (process.hProcess != nullptr) PauseProcess(process.dwProcessId, false);
      Answer("ok");
    } else if (verb == "buffer") {
      const HANDLE output = OpenConsoleFile(L"CONOUT$");
      CONSOLE_SCREEN_BUFFER_INFO info{};
      if (GetConsoleScreenBufferInfo(output, &info) == 0) Fail("CONOUT$");
      CloseHandle(output);
      Answer("buffer " + std::to_string(info.dwSize.X) + " " + std::to_string(info.dwSize.Y));
    } else if (verb == "hangup") {
      // Left first, so that the driver lives on to see the end.
      FreeConsole();
      ClosePseudoConsole(console);
      Answer("ok");
    } else if (verb == "wait") {
      const DWORD waitMs = static_cast<DWORD>(std::strtoul(rest.c_str(), nullptr, 10));
      if (WaitForSingleObject(process.hProcess, waitMs) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        Answer("exit " + std::to_string(code));
      } else {
        Answer("running");
      }
    } else {
      Answer("error unknown command " + verb);
    }
  }
  if (process.hProcess != nullptr) TerminateProcess(process.hProcess, 1);
  TerminateProcess(holder.hProcess, 0);
  return 0;
}

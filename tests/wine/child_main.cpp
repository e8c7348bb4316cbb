// A console program for the command runner's Windows tests; what it does is
// named by its first argument:
//   args ...          prints "args[" + its command line after its own name + "]"
//   stdin             reads its standard input to the end and says what came
//   flood MIB         writes MIB mebibytes of "x", then "end"
//   sleep MS TEXT     waits MS milliseconds, then prints TEXT
//   hang              never ends
//   signal HANDLE     sets the event with that handle value, if it has one
//   console           says whether it has a console
//   folder            prints its current folder
//   errormode         prints its error mode (in decimal)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void Print(const std::string& text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// The command line after the program's own (quoted or bare) name.
std::string ArgumentsAsWritten() {
  const char* line = GetCommandLineA();
  if (*line == '"') {
    const char* close = std::strchr(line + 1, '"');
    line = close ? close + 1 : line + std::strlen(line);
  } else {
    while (*line && *line != ' ' && *line != '\t') ++line;
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "args") {
    Print("args[" + ArgumentsAsWritten() + "]");
  } else if (mode == "stdin") {
    char buffer[4096];
    DWORD got = 0, total = 0;
    BOOL ok;
    while ((ok = ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr)) && got > 0)
      total += got;
    Print(ok ? "stdin ended after " + std::to_string(total) + " bytes"
             : "stdin failed with " + std::to_string(GetLastError()));
  } else if (mode == "flood" && argc > 2) {
    std::vector<char> block(1 << 20, 'x');
    for (int i = std::atoi(argv[2]); i > 0; --i) Print(std::string(block.data(), block.size()));
    Print("end");
  } else if (mode == "sleep" && argc > 3) {
    Sleep(static_cast<DWORD>(std::atoi(argv[2])));
    Print(argv[3]);
  } else if (mode == "hang") {
    Print("hanging\r\n");
    for (;;) Sleep(INFINITE);
  } else if (mode == "console") {
    // Without a console there is no code page to ask for.
    Print(GetConsoleCP() != 0 ? "console" : "no console");
  } else if (mode == "folder") {
    char folder[MAX_PATH + 1] = {};
    DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
    Print(std::string(folder, length < MAX_PATH ? length : 0));
  } else if (mode == "errormode") {
    UINT errorMode = SetErrorMode(0);
    SetErrorMode(errorMode);
    Print(std::to_string(errorMode));
  } else if (mode == "signal" && argc > 2) {
    HANDLE event = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(std::strtoll(argv[2], nullptr, 10)));
    Print(SetEvent(event) ? "signalled" : "no such handle");
  }
  return 0;
}

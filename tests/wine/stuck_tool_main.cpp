// Stands in for the report tool in the Windows tests: never ends when asked
// for the disks, prints one line for every other option.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--disk", 6) == 0)
      for (;;) Sleep(INFINITE);
  std::puts("Tarnbiosinfo stand-in");
  return 0;
}

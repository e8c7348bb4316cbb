// Prints one line and ends: the floor of starting a console program.
#include <cstdio>

int main() {
  std::puts("hello");
  return 0;
}

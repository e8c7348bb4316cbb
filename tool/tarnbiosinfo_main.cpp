// Tarnbiosinfo: the hardware report tool Kestrix runs once per topic.
#include <cstdio>

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::printf("Tarnbiosinfo: hardware information for Kestrix\r\n");
  return 0;
}

#include "tests/test_paths.h"

std::string SourcePath(const std::string& relative) {
#ifdef _WIN32
  // Wine maps the Linux root to drive Z:.
  return std::string("Z:") + KX_SOURCE_DIR + "/" + relative;
#else
  return std::string(KX_SOURCE_DIR) + "/" + relative;
#endif
}

std::string BuildPath(const std::string& relative) {
#ifdef _WIN32
  return std::string("Z:") + KX_BINARY_DIR + "/" + relative;
#else
  return std::string(KX_BINARY_DIR) + "/" + relative;
#endif
}

std::string SharedPath(const std::string& relative) { return SourcePath("../shared/" + relative); }

// Golden files of the tests: bytes kept in the source tree that a test's
// output must equal. KX_UPDATE_GOLDEN=1 in the environment writes the output
// to the file first, so that the difference can be read in git.
#pragma once
#include <string>

// Fails the calling test when `path` is missing or differs from `bytes`.
void ExpectGoldenFile(const std::string& path, const std::string& bytes);

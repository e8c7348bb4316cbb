// The Windows cryptography provider and the built-in computation agree.
#include <gtest/gtest.h>

#include "base/md5.h"
#include "base/md5_vectors.h"

namespace {
// True only for exactly 32 hex digits whose letters are all of the asked case; an empty text fails
// on the length check.
bool IsHexOfCase(const Text& text, bool upper) {
  for (char c : text) {
    bool digit = c >= '0' && c <= '9';
    bool letter = upper ? (c >= 'A' && c <= 'F') : (c >= 'a' && c <= 'f');
    if (!digit && !letter) return false;
  }
  return text.size() == 32;
}
}  // namespace

TEST(Md5System, AgreesWithBuiltinOnEveryLengthUpTo200) {
  const Text input = Md5VectorInput();
  for (int n = 0; n <= kMd5VectorMaxLength; ++n) {
    Text piece = input.substr(0, n);
    Text system = Md5HexSystem(piece);
    Text builtin = Md5HexBuiltin(piece);
    // An assert ends the test at the first length where either path gives the wrong form, before
    // the digits are compared.
    ASSERT_TRUE(IsHexOfCase(system, false)) << "length " << n << ": " << system;
    ASSERT_TRUE(IsHexOfCase(builtin, true)) << "length " << n << ": " << builtin;
    EXPECT_EQ(system, kMd5VectorDigests[n]) << "length " << n;
    EXPECT_EQ(UpperAscii(system), builtin) << "length " << n;
  }
}

TEST(Md5System, Md5HexTakesTheProviderAndAnswersLowerCase) {
  // On Windows the provider answers, so Md5Hex gives its lower-case digits.
  EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

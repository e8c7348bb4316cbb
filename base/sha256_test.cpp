/*
 * Checks Sha256 against known digests in three ways: whole texts through Sha256Hex, lengths around
 * the 64-byte block where the padding spills into a second block, and one 1000-byte text fed
 * through Add in pieces of several sizes. Each piece size must give the same digest as hashing the
 * text whole.
 */
#include "base/sha256.h"

#include <gtest/gtest.h>

TEST(Sha256, Fips180Vectors) {
  struct Case {
    Text input;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopq"
       "rstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {Text(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sha256Hex(c.input), c.digest) << "length " << c.input.size();
}

// Lengths at the block edges, where the padding takes one or two blocks.
TEST(Sha256, LengthsAtTheBlockEdges) {
  struct Case {
    size_t length;
    const char* digest;
  } cases[] = {
      {55, "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
      {56, "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
      {63, "75220b47218278e656f2013bb8f0c455a25eaf01e86c64924e9d48d89776d6f2"},
      {64, "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
      {65, "9537c5fdf120482f7d58d25e9ed583f52c02b4e304ea814db1633ad565aed7e9"},
      {119, "000b48d4edf0fa7bee3c6236ecd2785baa5db4eeb8bb54341b029e0d9fa5fb0c"},
      {120, "13f05a0b594787f5ecd315edc96141bd3243203d1b7d4f0836f37308b276ba98"},
  };
  // Padding adds one byte plus an 8-byte length, so 55 bytes fill one block exactly (55+1+8=64),
  // while 56 needs a second block (65 bytes).
  for (const Case& c : cases) EXPECT_EQ(Sha256Hex(Text(c.length, 'x')), c.digest) << "length " << c.length;
}

TEST(Sha256, PiecesOfAnySizeGiveTheWholeTextsDigest) {
  Text input;
  // i*7 cut to a char runs through every byte value, zero and high bytes included.
  for (int i = 0; i < 1000; ++i) input += static_cast<char>(i * 7);
  const Text whole = Sha256Hex(input);
  for (size_t piece : {1u, 3u, 63u, 64u, 65u, 200u}) {
    Sha256 digest;
    // std::min shortens the last piece, e.g. pieces of 3 leave 1 byte at offset 999.
    for (size_t at = 0; at < input.size(); at += piece)
      digest.Add(input.data() + at, std::min(piece, input.size() - at));
    EXPECT_EQ(digest.FinishHex(), whole) << "pieces of " << piece;
  }
}

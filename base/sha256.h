// SHA-256 digests (FIPS 180-4), fed a piece at a time.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/text.h"

class Sha256 {
 public:
  Sha256();
  void Add(const void* bytes, std::size_t size);
  // 64 lower-case hex digits of everything added; the digest is then spent
  // (add nothing more).
  Text FinishHex();

 private:
  void Compress(const unsigned char* block);
  uint32_t state_[8];
  uint64_t length_ = 0;  // bytes added
  unsigned char pending_[64];
  std::size_t pendingSize_ = 0;
};

// The digest of a whole byte text.
Text Sha256Hex(const Text& bytes);

// MD5 as RFC 1321 describes it, on one byte sequence at a time.
#include <cstdint>
#include <cstring>

#include "base/md5.h"

namespace {

// State of one digest: four chaining words, the total byte count and the partly filled 64-byte
// block.
struct Md5Context {
  uint32_t state[4];
  uint32_t byteCount;  // wraps at 2^32
  uint32_t fill;       // bytes waiting in `block`, 0 to 63
  unsigned char block[64];
};

// One additive constant for each step of a block, taken in step order.
const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Rotation amounts by stage (step / 16) and by step % 4, so each stage cycles through four shifts.
const int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Called only with n from kShift (4 to 23), so no shift is by 0 or 32, which would be undefined.
uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void Transform(Md5Context& context) {
  uint32_t words[16];
  for (int i = 0; i < 16; ++i) {
    const unsigned char* p = context.block + 4 * i;
    // Words are read little-endian, byte 0 lowest, whatever the machine's own byte order.
    words[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
  uint32_t a = context.state[0], b = context.state[1], c = context.state[2], d = context.state[3];
  for (int step = 0; step < 64; ++step) {
    int stage = step / 16;
    uint32_t f;
    int index;
    switch (stage) {
      case 0: f = (b & c) | (~b & d); index = step; break;                 // F
      // Example: step 16 reads word (5 x 16 + 1) % 16 = 1, and step 17 reads word 6.
      case 1: f = (b & d) | (c & ~d); index = (5 * step + 1) % 16; break;  // G
      case 2: f = b ^ c ^ d; index = (3 * step + 5) % 16; break;           // H
      default: f = c ^ (b | ~d); index = (7 * step) % 16; break;           // I
    }
    uint32_t next = b + RotateLeft(a + f + kSine[step] + words[index], kShift[stage][step % 4]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  context.state[0] += a;
  context.state[1] += b;
  context.state[2] += c;
  context.state[3] += d;
}

void Start(Md5Context& context) {
  context.state[0] = 0x67452301;
  context.state[1] = 0xefcdab89;
  context.state[2] = 0x98badcfe;
  context.state[3] = 0x10325476;
  context.byteCount = 0;
  context.fill = 0;
  // Finish relies on every unused block byte being zero for the padding.
  std::memset(context.block, 0, sizeof context.block);
}

void TakeIn(Md5Context& context, const unsigned char* input, size_t length) {
  context.byteCount += static_cast<uint32_t>(length);
  while (length > 0) {
    size_t room = 64 - context.fill;
    // A tail shorter than the room left is only buffered; each block that fills up is transformed
    // at once.
    if (length < room) {
      std::memcpy(context.block + context.fill, input, length);
      context.fill += static_cast<uint32_t>(length);
      return;
    }
    std::memcpy(context.block + context.fill, input, room);
    Transform(context);
    context.fill = 0;
    std::memset(context.block, 0, sizeof context.block);
    input += room;
    length -= room;
  }
}

void Finish(Md5Context& context) {
  context.block[context.fill] = 0x80;
  // From fill 56 on, the 8-byte length no longer fits after the marker, so this block goes out and
  // the length goes into a fresh zeroed one: 55 bytes take one block, 56 take two.
  if (context.fill >= 56) {
    Transform(context);
    context.fill = 0;
    std::memset(context.block, 0, sizeof context.block);
  }
  // The bit length, little-endian over 64 bits: the low word is bytes x 8, the high word the top
  // three bits shifted out of it.
  uint32_t low = context.byteCount << 3;
  uint32_t high = context.byteCount >> 29;
  for (int i = 0; i < 4; ++i) {
    context.block[56 + i] = static_cast<unsigned char>(low >> (8 * i));
    context.block[60 + i] = static_cast<unsigned char>(high >> (8 * i));
  }
  Transform(context);
}

}  // namespace

// Start, TakeIn and Finish run in this order on one context; each state word is then printed low
// byte first.
Text Md5HexBuiltin(const Text& bytes) {
  Md5Context context;
  Start(context);
  TakeIn(context, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  Finish(context);
  static const char kDigits[] = "0123456789ABCDEF";
  Text hex;
  for (int word = 0; word < 4; ++word) {
    for (int i = 0; i < 4; ++i) {
      unsigned value = (context.state[word] >> (8 * i)) & 0xFF;
      hex += kDigits[value >> 4];
      hex += kDigits[value & 0x0F];
    }
  }
  return hex;
}

/*
 * Decodes the raw 512-byte sectors that drives return for health and folds them into the summary
 * the report shows. On the NVMe path, the log is decoded and summarized directly. On the ATA path,
 * the SMART attributes are decoded, ApplyAtaThresholds fills in their thresholds in the same
 * vector, and SummarizeAtaHealth prefers Device Statistics values from DeviceStatistic over
 * attribute raw values. Every reader checks for a full sector before reading, so a short input
 * gives false, an empty list or an unknown number. Values that do not fit in 64 bits are left
 * unknown.
 */
#include "tool/health_decoder.h"

#include <algorithm>

#include "base/bytes.h"

namespace {

// Reads two little-endian 64-bit halves, at `at` and at `at` + 8, with the low half first.
Counter128 CounterAt(const Text& bytes, size_t at) {
  Counter128 c;
  c.low = LittleEndianAt(bytes, at, 8);
  c.high = LittleEndianAt(bytes, at + 8, 8);
  return c;
}

// The counter when it fits in 64 bits.
MaybeNumber Small(const Counter128& c) {
  MaybeNumber n;
  if (c.high == 0) {
    n.known = 1;
    n.value = c.low;
  }
  return n;
}

MaybeNumber Known(uint64_t value) {
  MaybeNumber n;
  n.known = 1;
  n.value = value;
  return n;
}

// a * b when it fits in 64 bits.
MaybeNumber Product(uint64_t a, uint64_t b) {
  // Comparing against UINT64_MAX / b before multiplying leaves an overflowing product unknown
  // instead of letting it wrap; a b of 0 gives 0.
  if (b != 0 && a > UINT64_MAX / b) return MaybeNumber();
  return Known(a * b);
}

}  // namespace

Text Counter128Text(const Counter128& value) {
  // Four 32-bit limbs, most significant first, so each pass of long division by 10 runs from the
  // top limb down.
  uint32_t limbs[4] = {static_cast<uint32_t>(value.high >> 32), static_cast<uint32_t>(value.high),
                       static_cast<uint32_t>(value.low >> 32), static_cast<uint32_t>(value.low)};
  Text digits;
  for (;;) {
    uint64_t remainder = 0;
    bool zero = true;
    for (uint32_t& limb : limbs) {
      // The carried remainder is at most 9, so shifting it left 32 bits and adding a limb stays
      // within 64 bits.
      uint64_t current = (remainder << 32) | limb;
      limb = static_cast<uint32_t>(current / 10);
      remainder = current % 10;
      if (limb) zero = false;
    }
    // Each pass yields the lowest remaining digit, so the digits come out backwards and are
    // reversed below. For 12, the first pass gives '2' with quotient 1, and the second gives '1'
    // with quotient 0 and stops.
    digits += static_cast<char>('0' + remainder);
    // The stop test comes after the digit is added, so a value of 0 still produces "0".
    if (zero) break;
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

bool IsZero(const Counter128& value) { return value.low == 0 && value.high == 0; }

bool DecodeNvmeHealthLog(const Text& log, NvmeHealthLog& out) {
  // The size is checked before `out` is reset, so a short log leaves `out` as it was.
  if (log.size() < kHealthSectorSize) return false;
  out = NvmeHealthLog();
  // Fixed byte offsets: the one-byte fields and the two-byte Kelvin temperature come first, then
  // 16-byte counters every 16 bytes from byte 32.
  out.criticalWarning = static_cast<unsigned>(LittleEndianAt(log, 0, 1));
  out.compositeKelvin = static_cast<unsigned>(LittleEndianAt(log, 1, 2));
  out.availableSpare = static_cast<unsigned>(LittleEndianAt(log, 3, 1));
  out.spareThreshold = static_cast<unsigned>(LittleEndianAt(log, 4, 1));
  out.percentageUsed = static_cast<unsigned>(LittleEndianAt(log, 5, 1));
  out.dataUnitsRead = CounterAt(log, 32);
  out.dataUnitsWritten = CounterAt(log, 48);
  out.hostReadCommands = CounterAt(log, 64);
  out.hostWriteCommands = CounterAt(log, 80);
  out.controllerBusyMinutes = CounterAt(log, 96);
  out.powerCycles = CounterAt(log, 112);
  out.powerOnHours = CounterAt(log, 128);
  out.unsafeShutdowns = CounterAt(log, 144);
  out.mediaErrors = CounterAt(log, 160);
  out.errorLogEntries = CounterAt(log, 176);
  return true;
}

bool DecodeAtaSmartData(const Text& data, std::vector<AtaAttribute>& attributes) {
  attributes.clear();
  if (data.size() < kHealthSectorSize) return false;
  // Thirty 12-byte slots start at byte 2, and the last one ends at byte 362. Each slot holds the
  // ID, two flag bytes, value, worst and six raw bytes; its final byte is not read.
  for (size_t slot = 0; slot < 30; ++slot) {
    const size_t at = 2 + 12 * slot;
    AtaAttribute a;
    a.id = static_cast<int>(LittleEndianAt(data, at, 1));
    // Empty slots are dropped, so the vector keeps the drive's slot order without gaps.
    if (a.id == 0) continue;
    a.flags = static_cast<unsigned>(LittleEndianAt(data, at + 1, 2));
    a.value = static_cast<int>(LittleEndianAt(data, at + 3, 1));
    a.worst = static_cast<int>(LittleEndianAt(data, at + 4, 1));
    a.raw = LittleEndianAt(data, at + 5, 6);
    attributes.push_back(a);
  }
  return true;
}

void ApplyAtaThresholds(const Text& thresholds, std::vector<AtaAttribute>& attributes) {
  // A short threshold sector changes nothing, and every threshold stays -1.
  if (thresholds.size() < kHealthSectorSize) return;
  for (size_t slot = 0; slot < 30; ++slot) {
    const size_t at = 2 + 12 * slot;
    int id = static_cast<int>(LittleEndianAt(thresholds, at, 1));
    if (id == 0) continue;
    // Matching is by ID, not slot, so the two sectors need not list attributes in the same order.
    // If the threshold sector repeats an ID, its later slot wins.
    for (AtaAttribute& a : attributes)
      if (a.id == id) a.threshold = static_cast<int>(LittleEndianAt(thresholds, at + 1, 1));
  }
}

bool AtaSectorChecksumOk(const Text& sector) {
  if (sector.size() < kHealthSectorSize) return false;
  unsigned sum = 0;
  for (size_t i = 0; i < kHealthSectorSize; ++i) sum += static_cast<unsigned char>(sector[i]);
  // Only the low byte of the sum is tested, which is the byte total modulo 256.
  return (sum & 0xFF) == 0;
}

const AtaAttribute* FindAtaAttribute(const std::vector<AtaAttribute>& attributes, int id) {
  for (const AtaAttribute& a : attributes)
    if (a.id == id) return &a;
  return nullptr;
}

std::vector<int> FailingAtaAttributes(const std::vector<AtaAttribute>& attributes) {
  std::vector<int> failing;
  for (const AtaAttribute& a : attributes)
    if (a.threshold > 0 && a.value <= a.threshold) failing.push_back(a.id);
  return failing;
}

namespace {
unsigned IdentifyWord(const Text& identify, int word) {
  // Word n sits little-endian at byte 2n.
  return static_cast<unsigned>(LittleEndianAt(identify, 2 * static_cast<size_t>(word), 2));
}
// Words 82-87 hold features only when bit 14 is set and bit 15 clear.
bool FeatureWordValid(unsigned w) { return (w & 0xC000) == 0x4000; }
}  // namespace

uint64_t AtaLogicalSectorSize(const Text& identify) {
  if (identify.size() < kHealthSectorSize) return 512;
  unsigned w106 = IdentifyWord(identify, 106);
  // Bit 12 of word 106 says that words 117-118 state the logical sector size. Without that bit, or
  // if word 106 is invalid, the size is taken as 512.
  if (!FeatureWordValid(w106) || !(w106 & 0x1000)) return 512;
  uint64_t words = IdentifyWord(identify, 117) | (static_cast<uint64_t>(IdentifyWord(identify, 118)) << 16);
  // Words 117-118 count 16-bit words, so they are doubled to get bytes: 2048 gives 4096. A value
  // under 256 words is treated as unstated.
  return words >= 256 ? words * 2 : 512;
}

bool AtaSmartSupported(const Text& identify) {
  if (identify.size() < kHealthSectorSize) return false;
  // Validity is taken from word 83, while the support bit is read from word 82.
  return FeatureWordValid(IdentifyWord(identify, 83)) && (IdentifyWord(identify, 82) & 1);
}

bool AtaLogExtSupported(const Text& identify) {
  if (identify.size() < kHealthSectorSize) return false;
  unsigned w84 = IdentifyWord(identify, 84);
  return FeatureWordValid(w84) && (w84 & 0x20);
}

std::vector<int> DeviceStatisticsPageList(const Text& page0) {
  std::vector<int> pages;
  // Byte 2 of a page header holds the page number, which must be 0 here. Byte 8 holds the count,
  // and the list starts at byte 9.
  if (page0.size() < kHealthSectorSize || LittleEndianAt(page0, 2, 1) != 0) return pages;
  size_t count = static_cast<size_t>(LittleEndianAt(page0, 8, 1));
  for (size_t i = 0; i < count && 9 + i < kHealthSectorSize; ++i) {
    int page = static_cast<int>(LittleEndianAt(page0, 9 + i, 1));
    // Zero entries are skipped, so page 0 never appears in the result.
    if (page != 0) pages.push_back(page);
  }
  return pages;
}

int GpLogPageCount(const Text& directory, int log) {
  // Keeping log numbers to 1..255 keeps the two-byte word inside the sector. Any other number, or
  // a short directory, gives 0.
  if (directory.size() < kHealthSectorSize || log <= 0 || log > 255) return 0;
  return static_cast<int>(LittleEndianAt(directory, 2 * static_cast<size_t>(log), 2));
}

MaybeNumber DeviceStatistic(const Text& page, int pageNumber, int offset, int size) {
  MaybeNumber n;
  // Entries are 8 bytes long and follow the 8-byte header, so offset must be 8..504. Size is
  // capped at 7 because the mask below shifts by 8 * size, and a shift by 64 would be undefined.
  if (page.size() < kHealthSectorSize || offset < 8 || offset + 8 > static_cast<int>(kHealthSectorSize) ||
      size < 1 || size > 7)
    return n;
  // A page whose header names a different page gives unknown rather than a wrong value.
  if (static_cast<int>(LittleEndianAt(page, 2, 1)) != pageNumber) return n;
  uint64_t entry = LittleEndianAt(page, static_cast<size_t>(offset), 8);
  const uint64_t supported = 1ull << 63, valid = 1ull << 62;
  // Both bit 63 (supported) and bit 62 (valid) must be set. For example, (3 << 62) | 5000 with
  // size 4 gives 5000, while bit 63 alone gives unknown.
  if ((entry & supported) == 0 || (entry & valid) == 0) return n;
  n.known = 1;
  n.value = entry & ((1ull << (8 * size)) - 1);
  return n;
}

DiskHealthSummary SummarizeNvmeHealth(const NvmeHealthLog& log) {
  DiskHealthSummary s;
  s.powerOnHours = Small(log.powerOnHours);
  s.powerCycles = Small(log.powerCycles);
  // Data units count thousands of 512-byte units, hence the factor 512000. A non-zero high half or
  // an overflowing product leaves bytes written unknown.
  if (log.dataUnitsWritten.high == 0) s.bytesWritten = Product(log.dataUnitsWritten.low, 512000);
  // Life left is 100 minus percentage used, floored at 0, so 130 gives 0.
  s.lifeLeft = Known(log.percentageUsed >= 100 ? 0 : 100 - log.percentageUsed);
  // Zero Kelvin means no temperature was reported. Otherwise 273 is subtracted, so 344 K gives 71
  // C.
  if (log.compositeKelvin != 0) {
    s.hasTemperature = 1;
    s.temperature = static_cast<int>(log.compositeKelvin) - 273;
  }
  s.criticalWarning = log.criticalWarning;
  s.percentageUsed = Known(log.percentageUsed);
  // Stays empty when the count is zero; otherwise every bit of the count is kept as decimal text.
  if (!IsZero(log.mediaErrors)) s.mediaErrors = Counter128Text(log.mediaErrors);
  return s;
}

DiskHealthSummary SummarizeAtaHealth(const std::vector<AtaAttribute>& attributes,
                                     const std::map<int, Text>& statistics, uint64_t logicalSectorSize) {
  DiskHealthSummary s;
  // A missing page returns an empty text, which fails DeviceStatistic's size check and so comes
  // out unknown.
  auto page = [&](int number) {
    auto it = statistics.find(number);
    return it == statistics.end() ? Text() : it->second;
  };
  const Text general = page(kStatsGeneral);
  s.powerOnHours = DeviceStatistic(general, kStatsGeneral, 0x10, 4);
  s.powerCycles = DeviceStatistic(general, kStatsGeneral, 0x08, 4);
  MaybeNumber sectors = DeviceStatistic(general, kStatsGeneral, 0x18, 6);
  // Sectors written times the logical sector size: 1,000,000,000 sectors at 4096 bytes gives
  // 4,096,000,000,000 bytes.
  if (sectors.known) s.bytesWritten = Product(sectors.value, logicalSectorSize);
  MaybeNumber temperature = DeviceStatistic(page(kStatsTemperature), kStatsTemperature, 0x08, 1);
  if (temperature.known) {
    s.hasTemperature = 1;
    // The temperature byte is signed, so 0xF6 reads as -10.
    s.temperature = static_cast<int>(static_cast<signed char>(static_cast<unsigned char>(temperature.value)));
  }
  MaybeNumber used = DeviceStatistic(page(kStatsSolidState), kStatsSolidState, 0x08, 1);
  // Floored the same way as on the NVMe path, so a used value of 255 gives 0.
  if (used.known) s.lifeLeft = Known(used.value >= 100 ? 0 : 100 - used.value);

  // Without the statistics: the attributes (9 and 12 count in their low 32
  // bits; 194's current temperature is its low byte).
  const AtaAttribute* hours = FindAtaAttribute(attributes, 9);
  // Attributes fill in only what the statistics left unknown, so statistics win when both are
  // present.
  if (!s.powerOnHours.known && hours) s.powerOnHours = Known(hours->raw & 0xFFFFFFFFu);
  const AtaAttribute* cycles = FindAtaAttribute(attributes, 12);
  if (!s.powerCycles.known && cycles) s.powerCycles = Known(cycles->raw & 0xFFFFFFFFu);
  const AtaAttribute* celsius = FindAtaAttribute(attributes, 194);
  if (!s.hasTemperature && celsius) {
    s.hasTemperature = 1;
    s.temperature = static_cast<int>(celsius->raw & 0xFF);
  }
  // These three keep the full 48-bit raw value, with no mask.
  if (const AtaAttribute* a = FindAtaAttribute(attributes, 5)) s.reallocated = Known(a->raw);
  if (const AtaAttribute* a = FindAtaAttribute(attributes, 197)) s.pending = Known(a->raw);
  if (const AtaAttribute* a = FindAtaAttribute(attributes, 198)) s.offlineUncorrectable = Known(a->raw);
  // Thresholds must already be applied. Without them every threshold is -1 and nothing counts as
  // failing.
  s.failingAttributes = FailingAtaAttributes(attributes);
  return s;
}

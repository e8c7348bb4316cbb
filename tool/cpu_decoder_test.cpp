/*
 * Checks CPUID decoding against a recorded virtual-machine snapshot and a synthetic hybrid
 * snapshot, the grouping and naming of core kinds, and parsing of hand-built processor record
 * buffers. Chars and AddBrand build snapshots, Cores and Join build core lists, and PutLittle and
 * Record build binary records laid out as the parser reads them. Section, KindBlocks and Line
 * render a section and pull single values back out of the YAML text by its fixed indentation and
 * CRLF line ends.
 */
#include "tool/cpu_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Recorded on this project's build machine (an AMD EPYC virtual machine
// under bhyve; the same processor as the sample output's).
const CpuidSnapshot kAmdEpycVm = {
    {0x00000000, 0, {0x0000000D, 0x68747541, 0x444D4163, 0x69746E65}},
    {0x00000001, 0, {0x00B00F21, 0xF1FE0800, 0xFED83203, 0x178BFBFF}},
    {0x00000007, 0, {0x00000001, 0xF1BB03A9, 0x18005F42, 0x00000110}},
    {0x00000007, 1, {0x00000030, 0x00000000, 0x00000000, 0x00000000}},
    {0x80000000, 0, {0x80000021, 0x68747541, 0x444D4163, 0x69746E65}},
    {0x80000001, 0, {0x00B00F21, 0x40000000, 0x440001F1, 0x25D3FBFF}},
    {0x80000002, 0, {0x6469784F, 0x69562065, 0x61757472, 0x7554206C}},
    {0x80000003, 0, {0x2D6E6972, 0x656B696C, 0x6F725020, 0x73736563}},
    {0x80000004, 0, {0x2020726F, 0x20202020, 0x20202020, 0x00202020}},
    {0x40000000, 0, {0x40000000, 0x76796862, 0x68622065, 0x20657679}},
};

// Packs four characters with the first in the low byte, the inverse of the decoder's RegisterText.
uint32_t Chars(const char* four) {
  return static_cast<uint32_t>(static_cast<unsigned char>(four[0])) |
         (static_cast<uint32_t>(static_cast<unsigned char>(four[1])) << 8) |
         (static_cast<uint32_t>(static_cast<unsigned char>(four[2])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(four[3])) << 24);
}

// Pads the brand with zero bytes to 48 and spreads it over leaves 0x80000002 to 0x80000004, 16
// bytes each; the brand must be at most 48 characters.
void AddBrand(CpuidSnapshot& s, const Text& brand) {
  Text b = brand + Text(48 - brand.size(), '\0');
  for (uint32_t i = 0; i < 3; ++i) {
    const char* p = b.data() + 16 * i;
    s.push_back({0x80000002u + i, 0, {Chars(p), Chars(p + 4), Chars(p + 8), Chars(p + 12)}});
  }
}

// An Alder Lake-P i7-12700H (hybrid: 6 P-cores, 8 E-cores), leaf values as
// Intel documents them for this part; leaf 0x1A differs by core type.
CpuidSnapshot HybridSnapshot(uint32_t coreTypeLeaf) {
  // Only leaf 0x1A EAX comes from the argument, so two snapshots built here differ in core type
  // alone.
  CpuidSnapshot s = {
      {0x00000000, 0, {0x00000020, Chars("Genu"), Chars("ntel"), Chars("ineI")}},
      {0x00000001, 0, {0x000906A3, 0x00800800, 0x7FFAFBFF, 0xBFEBFBFF}},
      {0x00000007, 0, {0x00000002, 0x239CA7EB, 0x98C027AC, 0xFC1CC410}},
      {0x00000007, 1, {0x00400810, 0x00000000, 0x00000000, 0x00000000}},
      {0x00000016, 0, {0x000008FC, 0x0000125C, 0x00000064, 0x00000000}},
      {0x0000001A, 0, {coreTypeLeaf, 0x00000000, 0x00000000, 0x00000000}},
      {0x80000000, 0, {0x80000008, 0, 0, 0}},
      {0x80000001, 0, {0x00000000, 0x00000000, 0x00000121, 0x2C100800}},
  };
  AddBrand(s, "12th Gen Intel(R) Core(TM) i7-12700H");
  return s;
}

bool Has(const TextList& list, const char* flag) { return std::find(list.begin(), list.end(), flag) != list.end(); }

// What Kestrix reads from a kind: the text between "        CPU0-" and the
// next "            Multiplier:", with single quotes deleted.
Text Line(const Text& block, const Text& key) {
  // Returns the rest of the line after `key`, up to its CRLF, or "<missing>" so a failed lookup
  // shows plainly in the assertion message.
  size_t at = block.find(key);
  if (at == Text::npos) return "<missing>";
  at += key.size();
  return block.substr(at, block.find("\r\n", at) - at);
}

// Deletes single quotes so quoted values compare bare, then collects the text between each `start`
// marker and the next Multiplier key; a marker with no Multiplier after it ends the search.
TextList KindBlocks(Text out, const Text& start) {
  out.erase(std::remove(out.begin(), out.end(), '\''), out.end());
  TextList blocks;
  size_t at = 0;
  while ((at = out.find(start, at)) != Text::npos) {
    size_t end = out.find("            Multiplier:", at);
    if (end == Text::npos) break;
    blocks.push_back(out.substr(at + start.size(), end - at - start.size()));
    // Moves just past the marker, so the next search begins inside the block just taken.
    at += start.size();
  }
  return blocks;
}

// Groups the cores, writes the section and returns the formatted document text.
Text Section(const std::vector<ProcessorCore>& cores, const std::vector<CpuIdentity>& ids) {
  YamlWriter writer;
  AddCpuSection(GroupCoreKinds(cores), ids, writer);
  return FormatYamlDocument(writer);
}

// Cores made here keep mask 0, so only package, class, logical count and group matter to
// GroupCoreKinds.
std::vector<ProcessorCore> Cores(int package, int efficiencyClass, int count, int threadsEach, int group = 0) {
  std::vector<ProcessorCore> list;
  for (int i = 0; i < count; ++i) {
    ProcessorCore c;
    c.package = package;
    c.efficiencyClass = efficiencyClass;
    c.logical = threadsEach;
    c.group = group;
    list.push_back(c);
  }
  return list;
}

std::vector<ProcessorCore> Join(std::vector<ProcessorCore> a, const std::vector<ProcessorCore>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(CpuDecoder, RecordedAmdLeaves) {
  CpuIdentity id = DecodeCpuid(kAmdEpycVm);
  EXPECT_EQ(id.vendor, "AuthenticAMD");
  EXPECT_EQ(id.vendorName, "AMD");
  EXPECT_EQ(id.brand, "Oxide Virtual Turin-like Processor             ");
  EXPECT_EQ(id.baseFamily, 0xFu);
  EXPECT_EQ(id.family, 0x1Au);
  EXPECT_EQ(id.model, 0x02u);
  EXPECT_EQ(id.stepping, 1u);
  EXPECT_EQ(id.hybrid, 0);
  EXPECT_EQ(id.hypervisor, 1);
  EXPECT_EQ(id.hypervisorVendor, "bhyve bhyve ");
  for (const char* flag : {"fpu", "sse", "sse2", "pni", "ssse3", "sse4_1", "sse4_2", "popcnt", "aes", "avx",
                           "avx2", "fma", "sha_ni", "abm", "sse4a", "bmi1", "bmi2", "avx512f", "avx512_vnni",
                           "lm", "nx", "hypervisor", "avx512_bf16"})
    EXPECT_TRUE(Has(id.features, flag)) << flag;
  for (const char* flag : {"hybrid_cpu", "vmx", "3dnow"}) EXPECT_FALSE(Has(id.features, flag)) << flag;
  // sse4_2 is followed by other flags, so its list text has "sse4_2," in it.
  YamlWriter writer;
  // One kind, named general, paired with the single decoded identity.
  AddCpuSection(GroupCoreKinds(Cores(0, 0, 1, 2)), {id}, writer);
  Text out = FormatYamlDocument(writer);
  // Quote removal is not applied here, so the quoted form with a following separator is searched
  // directly.
  EXPECT_NE(out.find("'sse4_2', "), Text::npos);
  EXPECT_NE(out.find("'sse4a', "), Text::npos);
}

// The same snapshot decoded with two leaf 0x1A values, as read on each core type.
TEST(CpuDecoder, HybridProcessorLeaves) {
  CpuIdentity p = DecodeCpuid(HybridSnapshot(0x40000001));
  CpuIdentity e = DecodeCpuid(HybridSnapshot(0x20000001));
  EXPECT_EQ(p.vendor, "GenuineIntel");
  EXPECT_EQ(p.brand, "12th Gen Intel(R) Core(TM) i7-12700H");
  EXPECT_EQ(p.family, 6u);
  EXPECT_EQ(p.model, 0x9Au);
  EXPECT_EQ(p.stepping, 3u);
  EXPECT_EQ(p.hybrid, 1);
  EXPECT_EQ(p.coreType, 0x40);
  EXPECT_EQ(e.coreType, 0x20);
  EXPECT_EQ(p.baseMHz, 2300u);
  EXPECT_EQ(p.busMHz, 100u);
  for (const char* flag : {"sse4_2", "popcnt", "avx2", "sha_ni", "avx_vnni", "abm", "hybrid_cpu", "aes"})
    EXPECT_TRUE(Has(p.features, flag)) << flag;
  EXPECT_FALSE(Has(p.features, "sse4a"));
  EXPECT_FALSE(Has(p.features, "avx512f"));

  // 6 P-cores with two threads each (class 1), 8 E-cores (class 0).
  Text out = Section(Join(Cores(0, 0, 8, 1), Cores(0, 1, 6, 2)), {p, e});
  TextList kinds = KindBlocks(out, "        CPU0-");
  ASSERT_EQ(kinds.size(), 2u) << out;
  // The block begins right after "CPU0-", so its first characters are the letter and the colon.
  EXPECT_EQ(kinds[0].substr(0, 3), "P:\r");
  EXPECT_EQ(Line(kinds[0], "            Purpose: "), "performance");
  EXPECT_EQ(Line(kinds[0], "            Cores: "), "6");
  EXPECT_EQ(Line(kinds[0], "            Logical CPUs: "), "12");
  EXPECT_EQ(Line(kinds[0], "            Core Type: "), "Core");
  EXPECT_NE(kinds[0].find("sse4_2,"), Text::npos);
  EXPECT_EQ(Line(kinds[1], "            Purpose: "), "efficiency");
  EXPECT_EQ(Line(kinds[1], "            Cores: "), "8");
  EXPECT_EQ(Line(kinds[1], "            Logical CPUs: "), "8");
  EXPECT_EQ(Line(kinds[1], "            Core Type: "), "Atom");
  EXPECT_NE(out.find("            Multiplier: '23.0 (2300 MHz / 100 MHz)'\r\n"), Text::npos);
  // 8 single-thread cores plus 6 cores with two threads each make 20.
  EXPECT_NE(out.find("        Total CPUs: 20\r\n"), Text::npos);
}

TEST(CpuDecoder, CoreKindsByPackageAndClass) {
  struct Case {
    const char* name;
    std::vector<ProcessorCore> cores;
    const char* expected;  // name:cores/logical per kind, in output order
  } cases[] = {
      {"one kind", Cores(0, 0, 8, 2), "CPU0-G general 8/16"},
      {"two packages", Join(Cores(1, 0, 16, 2), Cores(0, 0, 16, 2)),
       "CPU0-G general 16/32;CPU1-G general 16/32"},
      {"three classes", Join(Join(Cores(0, 0, 2, 1), Cores(0, 2, 4, 2)), Cores(0, 1, 8, 1)),
       "CPU0-P performance 4/8;CPU0-E efficiency 8/8;CPU0-LPE low-power efficiency 2/2"},
      {"four classes", Join(Join(Cores(0, 3, 1, 2), Cores(0, 2, 2, 2)), Join(Cores(0, 1, 4, 1), Cores(0, 0, 2, 1))),
       "CPU0-UP ultimate performance 1/2;CPU0-P performance 2/4;CPU0-E efficiency 4/4;"
       "CPU0-LPE low-power efficiency 2/2"},
      // 96 cores with two threads each spread over two processor groups of
      // one package: one kind with all 192 logical processors.
      {"two groups", Join(Cores(0, 0, 32, 2, 0), Cores(0, 0, 64, 2, 1)), "CPU0-G general 96/192"},
  };
  // The "two packages" case lists package 1 first yet expects package 0 first, because of the
  // sort.
  for (const Case& c : cases) {
    Text got;
    for (const CoreKind& k : GroupCoreKinds(c.cores)) {
      if (!got.empty()) got += ";";
      got += "CPU" + std::to_string(k.package) + "-" + k.letter + " " + k.purpose + " " + std::to_string(k.cores) +
             "/" + std::to_string(k.logical);
    }
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

namespace {

// Appends the low `bytes` bytes of v, low byte first, as the parser's little-endian reads expect.
void PutLittle(Text& d, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) d += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One SYSTEM_LOGICAL_PROCESSOR_INFORMATION_EX record of a core (relation 0)
// or a package (relation 3) as Windows lays it out.
Text Record(int relation, int efficiencyClass, const std::vector<std::pair<int, uint64_t>>& masks, int pointerSize) {
  // Body: flags, efficiency class, 20 reserved bytes, 16-bit group count, then per group a
  // pointer-sized mask, a 16-bit group and 6 reserved bytes.
  Text body;
  body += static_cast<char>(relation == 0 ? 1 : 0);  // Flags (SMT)
  body += static_cast<char>(efficiencyClass);
  body += Text(20, '\0');
  PutLittle(body, masks.size(), 2);
  for (const auto& m : masks) {
    PutLittle(body, m.second, pointerSize);
    PutLittle(body, static_cast<uint64_t>(m.first), 2);
    body += Text(6, '\0');
  }
  // The header's size field counts its own 8 bytes, so the parser can step from record to record.
  Text r;
  PutLittle(r, static_cast<uint64_t>(relation), 4);
  PutLittle(r, 8 + body.size(), 4);
  return r + body;
}

}  // namespace

TEST(CpuDecoder, ProcessorRecordsAcrossGroupsAndPackages) {
  // Both widths are run, since the mask width changes every record's length. With 8-byte masks
  // each package or core record is 48 bytes and the buffer 1280, so half is 640 and holds 13 whole
  // records; with 4-byte masks records are 44 bytes, 1176 in all, and 588 again holds 13: two
  // packages and 11 cores.
  for (int pointerSize : {8, 4}) {
    Text buffer;
    // Two packages: package 0 holds group 0, package 1 holds group 1 (as on
    // machines with more than 64 logical processors).
    buffer += Record(3, 0, {{0, 0xFFFFFFFFull}}, pointerSize);
    buffer += Record(3, 0, {{1, 0x0000FFFFull}}, pointerSize);
    // Each core owns two adjacent bits, so it counts 2 logical processors and overlaps only the
    // package mask of its own group.
    for (int i = 0; i < 16; ++i) buffer += Record(0, 0, {{0, 3ull << (2 * i)}}, pointerSize);
    for (int i = 0; i < 8; ++i) buffer += Record(0, 0, {{1, 3ull << (2 * i)}}, pointerSize);
    // Relation 2 with an empty body is a 32-byte record the parser steps over.
    buffer += Record(2, 0, {}, pointerSize);  // a cache record is skipped
    std::vector<ProcessorCore> cores = ParseProcessorRecords(buffer, pointerSize);
    ASSERT_EQ(cores.size(), 24u);
    std::vector<CoreKind> kinds = GroupCoreKinds(cores);
    // Equal classes in different packages still form separate kinds: 16 cores with 32 logical in
    // package 0 and 8 with 16 in package 1.
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0].cores, 16);
    EXPECT_EQ(kinds[0].logical, 32);
    EXPECT_EQ(kinds[1].package, 1);
    EXPECT_EQ(kinds[1].logical, 16);
    // A kind's group comes from its first core, here in group 1.
    EXPECT_EQ(kinds[1].group, 1);
    // A buffer cut in the middle of a record keeps only whole records: half
    // of it holds the two packages and 11 whole cores.
    EXPECT_EQ(ParseProcessorRecords(buffer.substr(0, buffer.size() / 2), pointerSize).size(), 11u);
  }
}

/*
 * Turns raw CPUID register snapshots and the Windows logical-processor record buffer into the
 * "CPUID" YAML section. CpuidLeavesToRecord lists which leaves a caller should execute, and
 * DecodeCpuid reads the filled snapshot through FindCpuidLeaf into a CpuIdentity.
 * ParseProcessorRecords yields one ProcessorCore per core record, GroupCoreKinds merges these into
 * named kinds per package, and AddCpuSection writes the kinds, pairing the i-th kind with the i-th
 * identity. Absent leaves read as zero registers, so each decoding step accepts a sparse or empty
 * snapshot.
 */
#include "tool/cpu_decoder.h"

#include <algorithm>
#include <cstdio>

#include "base/bytes.h"
#include "base/tool_output_keys.h"

using namespace tool_keys;

namespace {

// One named bit of a register; static tables of these drive AddFlags.
struct Flag {
  int bit;
  const char* name;
};

// Appends the name of each entry whose bit is set in `bits`, in table order, so list order follows
// the tables rather than bit value; a zero register adds nothing.
void AddFlags(uint32_t bits, const Flag* flags, size_t count, TextList& out) {
  for (size_t i = 0; i < count; ++i)
    if ((bits >> flags[i].bit) & 1u) out.push_back(flags[i].name);
}

// Array overload so callers pass a static table without spelling out its length.
template <size_t N>
void AddFlags(uint32_t bits, const Flag (&flags)[N], TextList& out) {
  AddFlags(bits, flags, N, out);
}

// Unpacks a register low byte first, the order CPUID text is stored in: a register packed from
// "Genu" with the first character in the low byte gives back "Genu". Zero bytes are kept, so
// callers must cut or reject them.
Text RegisterText(uint32_t value) {
  Text t;
  for (int i = 0; i < 4; ++i) t += static_cast<char>((value >> (8 * i)) & 0xFF);
  return t;
}

// At least two uppercase hex digits plus an "h" suffix, e.g. 6 gives "06h" and 0x1A gives "1Ah".
Text Hex2(unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02Xh", value);
  return buffer;
}

// Maps the 12-character vendor string to a display name; any other string, including the empty one
// DecodeCpuid leaves for a missing leaf 0, gives "Unknown".
Text VendorName(const Text& vendor) {
  if (vendor == "GenuineIntel") return "Intel";
  if (vendor == "AuthenticAMD") return "AMD";
  if (vendor == "HygonGenuine") return "Hygon";
  if (vendor == "CentaurHauls" || vendor == "  Shanghai  ") return vendor == "CentaurHauls" ? "VIA" : "Zhaoxin";
  if (vendor == "GenuineTMx86") return "Transmeta";
  if (vendor == "CyrixInstead") return "Cyrix";
  return "Unknown";
}

}  // namespace

// Builds the (leaf, subleaf) pairs DecodeCpuid reads, keeping only leaves within the reported
// maxima so none is executed past the processor's range. Order is basic leaves, leaf 7 subleaf 1,
// extended leaves up to 0x80000008, then the hypervisor base leaf; registers stay zero for the
// caller to fill.
std::vector<CpuidEntry> CpuidLeavesToRecord(uint32_t maxBasic, uint32_t maxExtended, uint32_t hypervisorMax) {
  std::vector<CpuidEntry> list;
  auto add = [&](uint32_t leaf, uint32_t subleaf) {
    CpuidEntry e;
    e.leaf = leaf;
    e.subleaf = subleaf;
    list.push_back(e);
  };
  for (uint32_t leaf : {0u, 1u, 7u, 0x16u, 0x1Au})
    if (leaf <= maxBasic) add(leaf, 0);
  // Subleaf 1 is listed whenever leaf 7 exists; DecodeCpuid reads it only if leaf 7 subleaf 0 EAX
  // reports a further subleaf.
  if (maxBasic >= 7) add(7, 1);
  for (uint32_t leaf = 0x80000000u; leaf <= 0x80000008u; ++leaf)
    if (leaf <= maxExtended) add(leaf, 0);
  if (hypervisorMax >= 0x40000000u) add(0x40000000u, 0);
  return list;
}

// Linear search for an exact leaf and subleaf; with duplicates the first entry wins, and a miss
// returns zero registers, which decode to empty text and no flags.
CpuidRegisters FindCpuidLeaf(const CpuidSnapshot& snapshot, uint32_t leaf, uint32_t subleaf) {
  for (const CpuidEntry& e : snapshot)
    if (e.leaf == leaf && e.subleaf == subleaf) return e.registers;
  return CpuidRegisters();
}

CpuIdentity DecodeCpuid(const CpuidSnapshot& snapshot) {
  CpuIdentity id;
  CpuidRegisters l0 = FindCpuidLeaf(snapshot, 0);
  // Leaf 0 holds the vendor in EBX, EDX, ECX order, not register order.
  id.vendor = RegisterText(l0.ebx) + RegisterText(l0.edx) + RegisterText(l0.ecx);
  // A missing leaf 0 yields twelve zero bytes; clearing them keeps them out of the output and
  // makes VendorName answer "Unknown".
  if (id.vendor.find('\0') != Text::npos) id.vendor.clear();
  id.vendorName = VendorName(id.vendor);
  uint32_t maxBasic = l0.eax;
  uint32_t maxExtended = FindCpuidLeaf(snapshot, 0x80000000u).eax;

  // The brand needs all of leaves 0x80000002 to 0x80000004: 48 bytes, 16 per leaf in EAX, EBX,
  // ECX, EDX order.
  if (maxExtended >= 0x80000004u) {
    Text brand;
    for (uint32_t leaf = 0x80000002u; leaf <= 0x80000004u; ++leaf) {
      CpuidRegisters r = FindCpuidLeaf(snapshot, leaf);
      brand += RegisterText(r.eax) + RegisterText(r.ebx) + RegisterText(r.ecx) + RegisterText(r.edx);
    }
    // Cut at the first zero byte; if there is none, npos keeps all 48 bytes, trailing spaces
    // included.
    size_t zero = brand.find('\0');
    id.brand = brand.substr(0, zero);
  }

  // Leaf 1 EAX packs stepping in bits 0-3, model 4-7, family 8-11, extended model 16-19 and
  // extended family 20-27.
  CpuidRegisters l1 = maxBasic >= 1 ? FindCpuidLeaf(snapshot, 1) : CpuidRegisters();
  id.signature = l1.eax;
  id.stepping = l1.eax & 0xFu;
  id.baseModel = (l1.eax >> 4) & 0xFu;
  id.baseFamily = (l1.eax >> 8) & 0xFu;
  id.extModel = (l1.eax >> 16) & 0xFu;
  id.extFamily = (l1.eax >> 20) & 0xFFu;
  // Extended family is added only when base family is 0xF; extended model is prefixed when base
  // family is 6 or 0xF. Example: EAX 0x000906A3 gives stepping 3, base model 0xA, base family 6
  // and extended model 9, so family 6 and model 0x9A.
  id.family = id.baseFamily == 0xF ? id.baseFamily + id.extFamily : id.baseFamily;
  id.model = (id.baseFamily == 0x6 || id.baseFamily == 0xF) ? (id.extModel << 4) + id.baseModel : id.baseModel;
  // Leaf 1 ECX bit 31 marks running under a hypervisor and gates reading the hypervisor leaf
  // below.
  id.hypervisor = (l1.ecx >> 31) & 1u;

  CpuidRegisters l7 = maxBasic >= 7 ? FindCpuidLeaf(snapshot, 7, 0) : CpuidRegisters();
  // Leaf 7 subleaf 0 EAX is the highest subleaf, so subleaf 1 is read only when it is at least 1;
  // otherwise its flags stay zero.
  CpuidRegisters l71 = (maxBasic >= 7 && l7.eax >= 1) ? FindCpuidLeaf(snapshot, 7, 1) : CpuidRegisters();
  id.hybrid = (l7.edx >> 15) & 1u;
  // The core type is the top byte of leaf 0x1A EAX, e.g. 0x40000001 gives 0x40.
  if (maxBasic >= 0x1A) id.coreType = static_cast<int>(FindCpuidLeaf(snapshot, 0x1A).eax >> 24);
  if (maxBasic >= 0x16) {
    CpuidRegisters f = FindCpuidLeaf(snapshot, 0x16);
    // Base, maximum and bus clocks in MHz sit in the low 16 bits of EAX, EBX and ECX; zero means
    // not reported and is left out of the output.
    id.baseMHz = f.eax & 0xFFFFu;
    id.maxMHz = f.ebx & 0xFFFFu;
    id.busMHz = f.ecx & 0xFFFFu;
  }
  CpuidRegisters e1 = maxExtended >= 0x80000001u ? FindCpuidLeaf(snapshot, 0x80000001u) : CpuidRegisters();
  if (id.hypervisor) {
    CpuidRegisters h = FindCpuidLeaf(snapshot, 0x40000000u);
    // Twelve vendor bytes in EBX, ECX, EDX order, cut at the first zero byte.
    Text vendor = RegisterText(h.ebx) + RegisterText(h.ecx) + RegisterText(h.edx);
    id.hypervisorVendor = vendor.substr(0, vendor.find('\0'));
  }

  // Each table pairs a bit index with a flag name for one register; bits not listed are ignored.
  static const Flag edx1[] = {
      {0, "fpu"}, {1, "vme"}, {2, "de"}, {3, "pse"}, {4, "tsc"}, {5, "msr"}, {6, "pae"},
      {7, "mce"}, {8, "cx8"}, {9, "apic"}, {11, "sep"}, {12, "mtrr"}, {13, "pge"}, {14, "mca"},
      {15, "cmov"}, {16, "pat"}, {17, "pse36"}, {18, "pn"}, {19, "clflush"}, {21, "dts"},
      {22, "acpi"}, {23, "mmx"}, {24, "fxsr"}, {25, "sse"}, {26, "sse2"}, {27, "ss"}, {28, "ht"},
      {29, "tm"}, {30, "ia64"}, {31, "pbe"}};
  static const Flag ecx1[] = {
      {0, "pni"}, {1, "pclmulqdq"}, {2, "dtes64"}, {3, "monitor"}, {4, "ds_cpl"}, {5, "vmx"},
      {6, "smx"}, {7, "est"}, {8, "tm2"}, {9, "ssse3"}, {10, "cid"}, {11, "sdbg"}, {12, "fma"},
      {13, "cx16"}, {14, "xtpr"}, {15, "pdcm"}, {17, "pcid"}, {18, "dca"}, {19, "sse4_1"},
      {20, "sse4_2"}, {21, "x2apic"}, {22, "movbe"}, {23, "popcnt"}, {24, "tsc_deadline_timer"},
      {25, "aes"}, {26, "xsave"}, {27, "osxsave"}, {28, "avx"}, {29, "f16c"}, {30, "rdrand"},
      {31, "hypervisor"}};
  static const Flag edxE[] = {{11, "syscall"}, {19, "mp"}, {20, "nx"}, {22, "mmxext"},
                              {25, "fxsr_opt"}, {26, "pdpe1gb"}, {27, "rdtscp"}, {29, "lm"},
                              {30, "3dnowext"}, {31, "3dnow"}};
  static const Flag ecxE[] = {
      {0, "lahf_lm"}, {1, "cmp_legacy"}, {2, "svm"}, {3, "extapic"}, {4, "cr8_legacy"},
      {5, "abm"}, {6, "sse4a"}, {7, "misalignsse"}, {8, "3dnowprefetch"}, {9, "osvw"},
      {10, "ibs"}, {11, "xop"}, {12, "skinit"}, {13, "wdt"}, {15, "lwp"}, {16, "fma4"},
      {17, "tce"}, {21, "tbm"}, {22, "topoext"}, {23, "perfctr_core"}, {24, "perfctr_nb"},
      {26, "bpext"}, {28, "perfctr_llc"}, {29, "mwaitx"}};
  static const Flag ebx7[] = {
      {0, "fsgsbase"}, {1, "tsc_adjust"}, {2, "sgx"}, {3, "bmi1"}, {4, "hle"}, {5, "avx2"},
      {7, "smep"}, {8, "bmi2"}, {9, "erms"}, {10, "invpcid"}, {11, "rtm"}, {14, "mpx"},
      {16, "avx512f"}, {17, "avx512dq"}, {18, "rdseed"}, {19, "adx"}, {20, "smap"},
      {21, "avx512ifma"}, {23, "clflushopt"}, {24, "clwb"}, {26, "avx512pf"}, {27, "avx512er"},
      {28, "avx512cd"}, {29, "sha_ni"}, {30, "avx512bw"}, {31, "avx512vl"}};
  static const Flag ecx7[] = {
      {1, "avx512vbmi"}, {2, "umip"}, {3, "pku"}, {4, "ospke"}, {5, "waitpkg"},
      {6, "avx512_vbmi2"}, {7, "cet_ss"}, {8, "gfni"}, {9, "vaes"}, {10, "vpclmulqdq"},
      {11, "avx512_vnni"}, {12, "avx512_bitalg"}, {14, "avx512_vpopcntdq"}, {16, "la57"},
      {22, "rdpid"}, {25, "cldemote"}, {27, "movdiri"}, {28, "movdir64b"}};
  static const Flag edx7[] = {
      {2, "avx512_4vnniw"}, {3, "avx512_4fmaps"}, {4, "fsrm"}, {8, "avx512_vp2intersect"},
      {10, "md_clear"}, {14, "serialize"}, {15, "hybrid_cpu"}, {16, "tsxldtrk"},
      {18, "pconfig"}, {20, "ibt"}, {22, "amx_bf16"}, {23, "avx512_fp16"}, {24, "amx_tile"},
      {25, "amx_int8"}};
  static const Flag eax71[] = {{4, "avx_vnni"}, {5, "avx512_bf16"}, {23, "avx_ifma"}};
  // Registers are scanned in this order, which fixes the order of the "Features" list; registers
  // of leaves absent from the snapshot are zero and add nothing.
  AddFlags(l1.edx, edx1, id.features);
  AddFlags(l1.ecx, ecx1, id.features);
  AddFlags(e1.edx, edxE, id.features);
  AddFlags(e1.ecx, ecxE, id.features);
  AddFlags(l7.ebx, ebx7, id.features);
  AddFlags(l7.ecx, ecx7, id.features);
  AddFlags(l7.edx, edx7, id.features);
  AddFlags(l71.eax, eax71, id.features);
  return id;
}

namespace {

// One group affinity: the processor group and the bitmask of its logical processors within that
// group.
struct GroupMask {
  int group;
  uint64_t mask;
};

// The group masks of a processor record at `at` (size `size`).
std::vector<GroupMask> RecordMasks(const Text& d, size_t at, size_t size, int pointerSize) {
  std::vector<GroupMask> masks;
  // Flags, EfficiencyClass, 20 reserved bytes, GroupCount, then the masks.
  if (size < 24) return masks;
  // GroupCount is the 16-bit value at body offset 22; each entry is a pointer-sized mask, a 16-bit
  // group and 6 reserved bytes, hence pointerSize + 8 bytes.
  size_t count = static_cast<size_t>(LittleEndianAt(d, at + 22, 2));
  size_t entry = static_cast<size_t>(pointerSize) + 8;
  for (size_t i = 0; i < count; ++i) {
    size_t e = at + 24 + i * entry;
    // Entries running past the record are dropped, so a count larger than the record can hold
    // yields only the entries that fit.
    if (e + entry > at + size) break;
    GroupMask m;
    m.mask = LittleEndianAt(d, e, pointerSize);
    m.group = static_cast<int>(LittleEndianAt(d, e + static_cast<size_t>(pointerSize), 2));
    masks.push_back(m);
  }
  return masks;
}

// Clears the lowest set bit each pass, so 0b1100 takes two passes and gives 2.
int PopCount(uint64_t v) {
  int n = 0;
  for (; v; v &= v - 1) ++n;
  return n;
}

}  // namespace

// Each record starts with a 4-byte relation and a 4-byte total size, so adding the size steps to
// the next. Package records (relation 3) collect group masks, core records (relation 0) keep their
// efficiency class and first mask, and other relations are skipped. Matching cores to packages
// waits until the walk ends, so a core finds its package record wherever that record lies in the
// buffer.
std::vector<ProcessorCore> ParseProcessorRecords(const Text& buffer, int pointerSize) {
  // Any width other than 4 or 8 is read as 8.
  if (pointerSize != 4 && pointerSize != 8) pointerSize = 8;
  std::vector<std::vector<GroupMask>> packages;
  struct RawCore {
    int efficiencyClass;
    GroupMask mask;
  };
  std::vector<RawCore> raw;
  size_t at = 0;
  while (at + 8 <= buffer.size()) {
    uint32_t relation = static_cast<uint32_t>(LittleEndianAt(buffer, at, 4));
    size_t size = static_cast<size_t>(LittleEndianAt(buffer, at + 4, 4));
    // A size under 8 would not pass the header and one past the end would read outside the buffer;
    // either ends the walk, so a cut buffer keeps only its whole records.
    if (size < 8 || size > buffer.size() - at) break;
    if (relation == 3) {
      packages.push_back(RecordMasks(buffer, at + 8, size - 8, pointerSize));
    } else if (relation == 0 && size >= 8 + 24) {
      std::vector<GroupMask> masks = RecordMasks(buffer, at + 8, size - 8, pointerSize);
      if (!masks.empty()) {
        RawCore c;
        // Offset 9 is the body's second byte, the efficiency class; only a core's first group mask
        // is kept.
        c.efficiencyClass = static_cast<unsigned char>(buffer[at + 9]);
        c.mask = masks.front();
        raw.push_back(c);
      }
    }
    at += size;
  }
  std::vector<ProcessorCore> cores;
  for (const RawCore& c : raw) {
    ProcessorCore core;
    core.efficiencyClass = c.efficiencyClass;
    core.group = c.mask.group;
    core.mask = c.mask.mask;
    // One logical processor per set mask bit, at least 1 so a zero mask still counts once.
    core.logical = PopCount(c.mask.mask);
    if (core.logical == 0) core.logical = 1;
    core.package = 0;
    // A core belongs to a package whose mask in the same group shares a bit with its own; the last
    // match wins, and a core matching none stays in package 0.
    for (size_t p = 0; p < packages.size(); ++p)
      for (const GroupMask& m : packages[p])
        if (m.group == c.mask.group && (m.mask & c.mask.mask)) core.package = static_cast<int>(p);
    cores.push_back(core);
  }
  return cores;
}

// Cores sharing a package and efficiency class merge into one kind with summed core and logical
// counts; processor groups do not split a kind, and its group and mask come from its first core
// only.
std::vector<CoreKind> GroupCoreKinds(const std::vector<ProcessorCore>& cores) {
  std::vector<CoreKind> kinds;
  for (const ProcessorCore& core : cores) {
    CoreKind* kind = nullptr;
    for (CoreKind& k : kinds)
      if (k.package == core.package && k.efficiencyClass == core.efficiencyClass) kind = &k;
    if (!kind) {
      kinds.emplace_back();
      kind = &kinds.back();
      kind->package = core.package;
      kind->efficiencyClass = core.efficiencyClass;
      kind->group = core.group;
      kind->mask = core.mask;
    }
    kind->cores += 1;
    kind->logical += core.logical;
  }
  // Package ascending, then efficiency class descending so the fastest class leads; the sort is
  // stable, so equal keys keep first-seen order.
  std::stable_sort(kinds.begin(), kinds.end(), [](const CoreKind& a, const CoreKind& b) {
    if (a.package != b.package) return a.package < b.package;
    return a.efficiencyClass > b.efficiencyClass;
  });
  // Name the kinds of each package from the fastest down.
  size_t first = 0;
  // Each pass names one package's run of kinds, from first up to end.
  while (first < kinds.size()) {
    size_t end = first;
    while (end < kinds.size() && kinds[end].package == kinds[first].package) ++end;
    size_t count = end - first;
    static const char* const two[][2] = {{"performance", "P"}, {"efficiency", "E"}};
    static const char* const three[][2] = {{"performance", "P"}, {"efficiency", "E"}, {"low-power efficiency", "LPE"}};
    static const char* const four[][2] = {{"ultimate performance", "UP"}, {"performance", "P"},
                                          {"efficiency", "E"}, {"low-power efficiency", "LPE"}};
    for (size_t i = 0; i < count; ++i) {
      CoreKind& k = kinds[first + i];
      const char* const* names = nullptr;
      // Names depend on how many classes the package has, not their numbers: classes 2, 1, 0
      // become P, E, LPE, while classes 5 and 3 alone still become P and E.
      if (count == 2) names = two[i];
      else if (count == 3) names = three[i];
      else if (count == 4) names = four[i];
      if (names) {
        k.purpose = names[0];
        k.letter = names[1];
      } else if (count == 1) {
        k.purpose = "general";
        k.letter = "G";
      } else {
        // More classes than any processor has today: number them.
        k.purpose = "class " + std::to_string(k.efficiencyClass);
        k.letter = "C" + std::to_string(k.efficiencyClass);
      }
    }
    first = end;
  }
  return kinds;
}

// Writes totals, then one child per kind. Kind i reads identities[i], clamped to the last, so one
// identity serves every kind; with no identities a kind gets only purpose, counts and an empty
// multiplier.
void AddCpuSection(const std::vector<CoreKind>& kinds, const std::vector<CpuIdentity>& identities,
                   YamlWriter& writer) {
  YamlNode& section = AddYamlChild(writer.root, "CPUID");
  // Processor Count is the highest package index plus one, so an index with no cores below it
  // still counts.
  int totalLogical = 0;
  int packages = 0;
  for (const CoreKind& k : kinds) {
    totalLogical += k.logical;
    packages = std::max(packages, k.package + 1);
  }
  SetYamlNumber(section, "Total CPUs", totalLogical);
  SetYamlNumber(section, "Processor Count", packages);
  // Hybrid and hypervisor fields come from the first identity only.
  if (!identities.empty()) {
    const CpuIdentity& any = identities.front();
    SetYamlBool(section, "Hybrid", any.hybrid != 0);
    SetYamlText(section, "Hypervisor Signature", any.hypervisor ? any.hypervisorVendor : Text());
  }
  for (size_t i = 0; i < kinds.size(); ++i) {
    const CoreKind& k = kinds[i];
    YamlNode& node = AddYamlChild(section, CpuKindName(k.package, k.letter));
    SetYamlText(node, kCpuPurpose.name, k.purpose);
    if (identities.empty()) {
      SetYamlNumber(node, kCpuCores.name, k.cores);
      SetYamlNumber(node, kCpuLogicalCpus.name, k.logical);
      SetYamlText(node, kCpuMultiplier.name, "");
      continue;
    }
    const CpuIdentity& id = identities[std::min(i, identities.size() - 1)];
    SetYamlText(node, "Vendor", id.vendor);
    SetYamlText(node, "Vendor Name", id.vendorName);
    SetYamlText(node, "Brand", id.brand);
    // Base fields and the combined family and model from DecodeCpuid are both written, each as hex
    // with an "h" suffix.
    SetYamlText(node, "Family", Hex2(id.baseFamily));
    SetYamlText(node, "Model", Hex2(id.baseModel));
    SetYamlText(node, "Stepping", Hex2(id.stepping));
    SetYamlText(node, "Ext.Family", Hex2(id.family));
    SetYamlText(node, "Ext.Model", Hex2(id.model));
    char signature[16];
    // The whole leaf 1 EAX as eight uppercase hex digits.
    std::snprintf(signature, sizeof signature, "%08X", id.signature);
    SetYamlText(node, "CPUID", signature);
    // Only the two known core-type codes are written; any other value, zero included, omits the
    // key.
    if (id.coreType == 0x40) SetYamlText(node, "Core Type", "Core");
    else if (id.coreType == 0x20) SetYamlText(node, "Core Type", "Atom");
    SetYamlNumber(node, "Efficiency Class", k.efficiencyClass);
    SetYamlNumber(node, kCpuCores.name, k.cores);
    SetYamlNumber(node, kCpuLogicalCpus.name, k.logical);
    SetYamlList(node, "Features", id.features);
    // Readers take each kind from its name up to this key: it follows the
    // counts and the features.
    if (id.baseMHz && id.busMHz) {
      // Base clock over bus clock with one decimal, e.g. 2300 and 100 give "23.0 (2300 MHz / 100
      // MHz)"; a zero in either writes an empty value, so the key is always present.
      char text[64];
      std::snprintf(text, sizeof text, "%.1f (%u MHz / %u MHz)", static_cast<double>(id.baseMHz) / id.busMHz,
                    id.baseMHz, id.busMHz);
      SetYamlText(node, kCpuMultiplier.name, text);
    } else {
      SetYamlText(node, kCpuMultiplier.name, "");
    }
    // Each clock key is written only when its value is nonzero.
    if (id.baseMHz) SetYamlNumber(node, "Base Clock (MHz)", id.baseMHz);
    if (id.maxMHz) SetYamlNumber(node, "Max Clock (MHz)", id.maxMHz);
    if (id.busMHz) SetYamlNumber(node, "Bus Clock (MHz)", id.busMHz);
  }
}

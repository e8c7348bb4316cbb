// Processor identification: CPUID leaves as recorded on one logical
// processor, the kinds of cores Windows reports, and the "CPUID:" section.
#pragma once
#include <cstdint>

#include "base/text.h"
#include "tool/yaml_writer.h"

struct CpuidRegisters {
  uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

struct CpuidEntry {
  uint32_t leaf = 0;
  uint32_t subleaf = 0;
  CpuidRegisters registers;
};

// The leaves that DecodeCpuid reads, as executed on one logical processor.
using CpuidSnapshot = std::vector<CpuidEntry>;
// The leaves to record: basic, extended and hypervisor leaves that exist.
// `maxBasic`/`maxExtended` are EAX of leaves 0 and 0x80000000.
std::vector<CpuidEntry> CpuidLeavesToRecord(uint32_t maxBasic, uint32_t maxExtended, uint32_t hypervisorMax);
// Zeros when the snapshot lacks the leaf (as the processor answers above its
// highest leaf on most parts).
CpuidRegisters FindCpuidLeaf(const CpuidSnapshot& snapshot, uint32_t leaf, uint32_t subleaf = 0);

struct CpuIdentity {
  Text vendor;              // "GenuineIntel"
  Text vendorName;          // "Intel"
  Text brand;               // the 48-byte brand string up to its first zero
  unsigned family = 0, model = 0, stepping = 0;   // displayed values
  unsigned baseFamily = 0, baseModel = 0, extFamily = 0, extModel = 0;
  uint32_t signature = 0;   // leaf 1 EAX
  int hybrid = 0;           // leaf 7 EDX bit 15
  int coreType = 0;         // leaf 0x1A EAX[31:24] (0x40 Core, 0x20 Atom)
  int hypervisor = 0;
  Text hypervisorVendor;
  unsigned baseMHz = 0, maxMHz = 0, busMHz = 0;   // leaf 0x16
  TextList features;        // lower-case flag names in leaf order
};

CpuIdentity DecodeCpuid(const CpuidSnapshot& snapshot);

// One processor core as GetLogicalProcessorInformationEx reports it.
struct ProcessorCore {
  int package = 0;          // index of the package that holds it
  int efficiencyClass = 0;
  int logical = 1;          // logical processors (2 with SMT)
  int group = 0;            // processor group and affinity of its threads
  uint64_t mask = 0;
};

// The cores in the buffer GetLogicalProcessorInformationEx(RelationAll)
// fills: RelationProcessorCore records (efficiency class, group affinity),
// each given the index of the RelationProcessorPackage record whose group
// masks hold its threads. `pointerSize` is 8 for x64 and 4 for x86 (the
// width of an affinity mask). Records that run past the buffer are ignored.
std::vector<ProcessorCore> ParseProcessorRecords(const Text& buffer, int pointerSize);

// The cores of one package with one efficiency class.
struct CoreKind {
  int package = 0;
  int efficiencyClass = 0;
  int cores = 0;
  int logical = 0;
  Text purpose;             // "general", "performance", "efficiency", ...
  Text letter;              // "G", "P", "E", "LPE", "UP"
  int group = 0;            // where to run to read this kind's own leaves
  uint64_t mask = 0;        // affinity of the kind's first core
};

// Groups cores by package, then by efficiency class from the highest (the
// fastest cores) down. A package with one class is "general"; with two,
// "performance" and "efficiency"; with three, the lowest is "low-power
// efficiency"; a fourth class above them all is "ultimate performance".
std::vector<CoreKind> GroupCoreKinds(const std::vector<ProcessorCore>& cores);

// Adds the "CPUID" section. `identities` holds one decoded snapshot per kind
// (read on a core of that kind), or fewer: the last one stands in for the rest.
void AddCpuSection(const std::vector<CoreKind>& kinds, const std::vector<CpuIdentity>& identities,
                   YamlWriter& writer);

// --disk=FLAGS: every physical drive with its bus, size, partition style,
// whether it is solid-state, and the volumes that lie on it.
#include "tool/device_windows.h"  // windows.h first: the headers below need it
#include <winioctl.h>

#include <cstddef>
#include <map>
#include <vector>

#include "tool/collector_rules.h"
#include "tool/device_sections.h"
#include "tool/options.h"
#include "tool/volume_windows.h"

namespace {

// GUID_DEVINTERFACE_DISK {53f56307-b6bf-11d0-94f2-00a0c91efb8b}
const GUID kDiskInterface = {0x53f56307, 0xb6bf, 0x11d0, {0x94, 0xf2, 0x00, 0xa0, 0xc9, 0x1e, 0xfb, 0x8b}};

// Ceilings for the buffers that grow on request.
const size_t kDescriptorLimit = 64 * 1024;
const size_t kLayoutLimit = 4 * 1024 * 1024;
const size_t kExtentsLimit = 1024 * 1024;
const size_t kMountPointsLimit = 1024 * 1024;

// Opens for reading when allowed (the partition layout needs it), else
// without any access, which still answers the storage queries.
ScopedHandle OpenDevice(const std::wstring& path) {
  // Both share modes are asked so a drive that other processes already hold open for reading or
  // writing can still be opened here.
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  ScopedHandle handle(CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr));
  // The second try asks for no access at all, for when read access is refused; such a handle still
  // answers the storage and number queries.
  if (!handle) handle.Reset(CreateFileW(path.c_str(), 0, share, nullptr, OPEN_EXISTING, 0, nullptr));
  return handle;
}

// An offset of 0 means the descriptor has no such text, and an offset at or past `returned` points
// beyond the bytes received; both give "". Otherwise bytes are copied up to a NUL or the end of
// the returned bytes, and blanks are trimmed at both ends, so "  ABC12 " becomes "ABC12" and an
// all-blank field becomes "".
Text DescriptorText(const std::vector<BYTE>& buffer, DWORD returned, DWORD offset) {
  if (offset == 0 || offset >= returned) return "";
  Text text;
  for (DWORD i = offset; i < returned && buffer[i]; ++i) text += static_cast<char>(buffer[i]);
  size_t b = text.find_first_not_of(' ');
  size_t e = text.find_last_not_of(' ');
  return b == Text::npos ? "" : text.substr(b, e - b + 1);
}

// The device descriptor at the size the drive says it has (its header
// first); its texts are cut at the bytes returned.
void ReadDeviceDescriptor(HANDLE h, std::vector<BYTE>& buffer, DWORD& returned) {
  // The first call fetches only the header to learn the full size. That size is used only when it
  // is above 4096 and within kDescriptorLimit. For example, a header saying 1024 keeps the
  // 4096-byte buffer, and one saying 100000 also keeps 4096, with its texts cut at what comes
  // back.
  STORAGE_PROPERTY_QUERY query = {};
  query.PropertyId = StorageDeviceProperty;
  query.QueryType = PropertyStandardQuery;
  STORAGE_DESCRIPTOR_HEADER header = {};
  returned = 0;
  size_t size = 4096;
  if (DeviceIoControl(h, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &header, sizeof header,
                      &returned, nullptr) &&
      returned >= sizeof header && header.Size > size && header.Size <= kDescriptorLimit)
    size = header.Size;
  buffer.assign(size, 0);
  // `returned` is reset so a count left by the header call is never mistaken for the size of the
  // full descriptor.
  returned = 0;
  if (!DeviceIoControl(h, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, buffer.data(),
                       static_cast<DWORD>(buffer.size()), &returned, nullptr))
    returned = 0;
}

// The partition style; the layout grows as the storage stack asks (it only
// says "too small": the buffer doubles).
Text PartitionStyle(HANDLE h) {
  // The structure holds one partition entry, so 127 more give the first call room for 128
  // partitions.
  std::vector<unsigned char> layout(sizeof(DRIVE_LAYOUT_INFORMATION_EX) + 127 * sizeof(PARTITION_INFORMATION_EX));
  DWORD returned = 0;
  uint32_t error = CallWithGrowingBuffer(layout, kLayoutLimit, [&](std::vector<unsigned char>& b, size_t&) {
    if (DeviceIoControl(h, IOCTL_DISK_GET_DRIVE_LAYOUT_EX, nullptr, 0, b.data(), static_cast<DWORD>(b.size()),
                        &returned, nullptr))
      return 0u;
    return static_cast<uint32_t>(GetLastError());
  });
  // PartitionStyle is the structure's first field, a DWORD, so at least that many bytes must have
  // come back. Any style other than GPT or MBR is reported as "RAW".
  if (error != 0 || returned < sizeof(DWORD)) return "";
  DWORD style = reinterpret_cast<DRIVE_LAYOUT_INFORMATION_EX*>(layout.data())->PartitionStyle;
  return style == PARTITION_STYLE_GPT ? "GPT" : style == PARTITION_STYLE_MBR ? "MBR" : "RAW";
}

// The descriptor, seek penalty, geometry and layout are queried independently. A query that fails
// leaves its fields at the values DiskFacts already had. `query` is reused below with only its
// PropertyId changed.
void ReadStorageFacts(HANDLE h, DiskFacts& d) {
  STORAGE_PROPERTY_QUERY query = {};
  query.QueryType = PropertyStandardQuery;
  std::vector<BYTE> buffer;
  DWORD returned = 0;
  ReadDeviceDescriptor(h, buffer, returned);
  // The descriptor's fields are read only when the whole fixed structure came back; its texts are
  // then bounded by `returned` inside DescriptorText.
  if (returned >= sizeof(STORAGE_DEVICE_DESCRIPTOR)) {
    auto* desc = reinterpret_cast<STORAGE_DEVICE_DESCRIPTOR*>(buffer.data());
    d.vendorId = DescriptorText(buffer, returned, desc->VendorIdOffset);
    d.productId = DescriptorText(buffer, returned, desc->ProductIdOffset);
    d.productRev = DescriptorText(buffer, returned, desc->ProductRevisionOffset);
    d.serialNumber = DescriptorText(buffer, returned, desc->SerialNumberOffset);
    d.busType = StorageBusName(static_cast<int>(desc->BusType));
    d.removable = desc->RemovableMedia ? 1 : 0;
  }
  // -1 is what DiskIsSolidState receives when the seek-penalty query fails or returns too few
  // bytes to cover the flag.
  int seekPenalty = -1;
  query.PropertyId = StorageDeviceSeekPenaltyProperty;
  DEVICE_SEEK_PENALTY_DESCRIPTOR penalty = {};
  if (DeviceIoControl(h, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, &penalty, sizeof penalty,
                      &returned, nullptr) &&
      returned >= offsetof(DEVICE_SEEK_PENALTY_DESCRIPTOR, IncursSeekPenalty) + sizeof penalty.IncursSeekPenalty)
    seekPenalty = penalty.IncursSeekPenalty ? 1 : 0;
  d.ssd = DiskIsSolidState(d.busType, seekPenalty);

  // DiskSize is the drive's size in bytes; hasSize stays unset when the geometry query fails.
  DISK_GEOMETRY_EX geometry = {};
  if (DeviceIoControl(h, IOCTL_DISK_GET_DRIVE_GEOMETRY_EX, nullptr, 0, &geometry, sizeof geometry,
                      &returned, nullptr)) {
    d.hasSize = 1;
    d.size = static_cast<unsigned long long>(geometry.DiskSize.QuadPart);
  }
  d.partitionTable = PartitionStyle(h);
}

// The number is the N of \\.\PhysicalDriveN and matches the DiskNumber that volume extents report.
// It is -1 when the query fails or the device is not of disk type.
int DeviceNumber(HANDLE h) {
  STORAGE_DEVICE_NUMBER number = {};
  DWORD returned = 0;
  if (!DeviceIoControl(h, IOCTL_STORAGE_GET_DEVICE_NUMBER, nullptr, 0, &number, sizeof number,
                       &returned, nullptr))
    return -1;
  if (number.DeviceType != FILE_DEVICE_DISK) return -1;
  return static_cast<int>(number.DeviceNumber);
}

// Drives through the disk interface: the name Windows shows comes with them.
void CollectDiskInterfaces(std::vector<DiskFacts>& disks) {
  // `api` is declared before `devices`, so the set is destroyed first, keeping DeviceInfoSet from
  // outliving the SetupApi it was made with.
  SetupApi api;
  if (!LoadSetupApi(api)) return;
  DeviceInfoSet devices(api,
                        api.getClassDevs(&kDiskInterface, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
  if (!devices.Valid()) return;
  HDEVINFO set = devices.Get();
  // At most 256 interfaces are visited; enumeration stops at the first index the API does not
  // answer.
  for (DWORD index = 0; index < 256; ++index) {
    SP_DEVICE_INTERFACE_DATA iface = {};
    iface.cbSize = sizeof iface;
    if (!api.enumDeviceInterfaces(set, nullptr, &kDiskInterface, index, &iface)) break;
    SP_DEVINFO_DATA device = {};
    std::wstring path = InterfacePath(api, set, &iface, &device);
    if (path.empty()) continue;
    ScopedHandle handle = OpenDevice(path);
    if (!handle) continue;
    DiskFacts d;
    d.number = DeviceNumber(handle.Get());
    if (d.number < 0) continue;
    // Two interfaces that reach the same drive number keep only the first one found.
    bool seen = false;
    for (const DiskFacts& other : disks) seen = seen || other.number == d.number;
    if (seen) continue;
    TextList hardwareIds = DeviceTextList(api, set, &device, SPDRP_HARDWAREID);
    if (!hardwareIds.empty()) d.hwid = hardwareIds.front();
    d.name = DeviceText(api, set, &device, SPDRP_FRIENDLYNAME);
    // The device description is the fallback name when the device has no friendly name.
    if (d.name.empty()) d.name = DeviceText(api, set, &device, SPDRP_DEVICEDESC);
    ReadStorageFacts(handle.Get(), d);
    disks.push_back(d);
  }
}

}  // namespace

// This walks the same interface enumeration as CollectDiskInterfaces but keeps only number and
// path. PhysicalDrive numbers are tried only when that walk yields nothing.
std::vector<DiskDevicePath> DiskDevicePaths() {
  std::vector<DiskDevicePath> paths;
  SetupApi api;
  if (LoadSetupApi(api)) {
    DeviceInfoSet devices(api,
                          api.getClassDevs(&kDiskInterface, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    for (DWORD index = 0; devices.Valid() && index < 256; ++index) {
      SP_DEVICE_INTERFACE_DATA iface = {};
      iface.cbSize = sizeof iface;
      if (!api.enumDeviceInterfaces(devices.Get(), nullptr, &kDiskInterface, index, &iface)) break;
      SP_DEVINFO_DATA device = {};
      std::wstring path = InterfacePath(api, devices.Get(), &iface, &device);
      if (path.empty()) continue;
      ScopedHandle handle = OpenDevice(path);
      // A drive that fails to open gets -1, which the test below drops.
      int number = handle ? DeviceNumber(handle.Get()) : -1;
      bool seen = false;
      for (const DiskDevicePath& other : paths) seen = seen || other.number == number;
      if (number >= 0 && !seen) paths.push_back({number, path});
    }
  }
  if (!paths.empty()) return paths;
  // Each candidate handle is closed at once; a drive is listed only if it opens.
  for (int number = 0; number < 64; ++number) {
    std::wstring path = L"\\\\.\\PhysicalDrive" + std::to_wstring(number);
    if (OpenDevice(path)) paths.push_back({number, path});
  }
  return paths;
}

namespace {

// Without the device interface (some preinstallation environments), the
// drives are tried by number and named from what they say of themselves.
void CollectDrivesByNumber(std::vector<DiskFacts>& disks) {
  for (int number = 0; number < 64; ++number) {
    ScopedHandle handle = OpenDevice(L"\\\\.\\PhysicalDrive" + std::to_wstring(number));
    if (!handle) continue;
    DiskFacts d;
    d.number = number;
    ReadStorageFacts(handle.Get(), d);
    // With no vendor text the name is the product text alone; otherwise it is the two joined by a
    // blank.
    d.name = d.vendorId.empty() ? d.productId : d.vendorId + " " + d.productId;
    disks.push_back(d);
  }
}

// The extents of a volume: one at first, then as many as it says it has.
// Gives how many the buffer holds (0 when the query failed).
DWORD DiskExtents(HANDLE volume, std::vector<unsigned char>& buffer) {
  // `head` is the byte count before the extent array; the first buffer has room for exactly one
  // extent.
  const size_t head = offsetof(VOLUME_DISK_EXTENTS, Extents);
  buffer.assign(sizeof(VOLUME_DISK_EXTENTS), 0);
  DWORD returned = 0;
  uint32_t error = CallWithGrowingBuffer(buffer, kExtentsLimit, [&](std::vector<unsigned char>& b, size_t& needed) {
    if (DeviceIoControl(volume, IOCTL_VOLUME_GET_VOLUME_DISK_EXTENTS, nullptr, 0, b.data(),
                        static_cast<DWORD>(b.size()), &returned, nullptr))
      return 0u;
    uint32_t failure = static_cast<uint32_t>(GetLastError());
    // ERROR_MORE_DATA comes with the count filled in.
    if (failure == kErrorMoreData)
      needed = head + reinterpret_cast<VOLUME_DISK_EXTENTS*>(b.data())->NumberOfDiskExtents * sizeof(DISK_EXTENT);
    return failure;
  });
  if (error != 0 || returned < head) return 0;
  DWORD count = reinterpret_cast<VOLUME_DISK_EXTENTS*>(buffer.data())->NumberOfDiskExtents;
  // The count the volume reports is capped by the entries that actually came back, so callers
  // never index past the returned bytes.
  DWORD held = static_cast<DWORD>((returned - head) / sizeof(DISK_EXTENT));
  return count < held ? count : held;
}

void CollectVolumes(std::vector<DiskFacts>& disks) {
  // byNumber maps each disk number to its index in `disks`. It is built before any volume is
  // placed, and extents on drives missing from the list are ignored.
  std::map<int, size_t> byNumber;
  for (size_t i = 0; i < disks.size(); ++i) byNumber[disks[i].number] = i;
  wchar_t name[MAX_PATH + 1] = {};
  ScopedVolumeFind find(FindFirstVolumeW(name, MAX_PATH));
  if (!find) return;
  // Added to the process's mode (which keeps crash dialogs off), not in
  // place of it.
  UINT oldMode = SetErrorMode(0);
  // These flags keep empty removable drives from raising system error dialogs while volumes are
  // queried; the old mode comes back after the loop.
  SetErrorMode(oldMode | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  do {
    std::wstring volume(name);
    // In a do-while, `continue` jumps to the FindNextVolumeW test, so a skipped volume still
    // advances the search. The volume is opened without its trailing backslash, because the name
    // with the backslash refers to the volume's root folder.
    if (volume.size() < 2 || volume.back() != L'\\') continue;
    ScopedHandle handle(CreateFileW(volume.substr(0, volume.size() - 1).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!handle) continue;
    std::vector<unsigned char> buffer;
    DWORD count = DiskExtents(handle.Get(), buffer);
    if (count == 0) continue;
    auto* extents = reinterpret_cast<VOLUME_DISK_EXTENTS*>(buffer.data());
    VolumeFacts v;
    v.path = TextFromWide(volume);
    wchar_t label[MAX_PATH + 1] = {};
    wchar_t fileSystem[MAX_PATH + 1] = {};
    // Label and file system stay empty when the volume information cannot be read, such as on a
    // drive with no media.
    if (GetVolumeInformationW(volume.c_str(), label, MAX_PATH, nullptr, nullptr, nullptr, fileSystem,
                              MAX_PATH)) {
      v.label = TextFromWide(std::wstring(label));
      v.fileSystem = TextFromWide(std::wstring(fileSystem));
    }
    for (const std::wstring& mountPoint : VolumeMountPoints(volume))
      v.mountPoints.push_back(TextFromWide(mountPoint));
    ULARGE_INTEGER freeToCaller = {}, total = {}, freeTotal = {};
    // `freeSpace` is the volume's total free bytes, not the possibly smaller amount free to this
    // caller.
    if (GetDiskFreeSpaceExW(volume.c_str(), &freeToCaller, &total, &freeTotal)) {
      v.hasSize = 1;
      v.size = total.QuadPart;
      v.freeSpace = freeTotal.QuadPart;
    }
    // `placed` adds a volume once per disk even when several of its extents lie on that disk. For
    // example, extents on disks 0, 0 and 1 put the volume under disk 0 once and disk 1 once.
    std::map<int, int> placed;
    for (DWORD i = 0; i < count; ++i) {
      int disk = static_cast<int>(extents->Extents[i].DiskNumber);
      auto it = byNumber.find(disk);
      if (it == byNumber.end() || placed[disk]++) continue;
      disks[it->second].volumes.push_back(v);
    }
  } while (FindNextVolumeW(find.Get(), name, MAX_PATH));
  SetErrorMode(oldMode);
}

}  // namespace

// The first buffer holds `firstChars` wide characters, or one when `firstChars` is 0. On
// ERROR_MORE_DATA the API's length, counted in characters, is turned into bytes for the next try.
std::vector<std::wstring> VolumeMountPoints(const std::wstring& volume, size_t firstChars) {
  std::vector<std::wstring> list;
  std::vector<unsigned char> buffer((firstChars ? firstChars : 1) * sizeof(wchar_t), 0);
  uint32_t error = CallWithGrowingBuffer(buffer, kMountPointsLimit, [&](std::vector<unsigned char>& b, size_t& needed) {
    DWORD length = 0;
    if (GetVolumePathNamesForVolumeNameW(volume.c_str(), reinterpret_cast<wchar_t*>(b.data()),
                                         static_cast<DWORD>(b.size() / sizeof(wchar_t)), &length))
      return 0u;
    uint32_t failure = static_cast<uint32_t>(GetLastError());
    if (failure == kErrorMoreData) needed = static_cast<size_t>(length) * sizeof(wchar_t);
    return failure;
  });
  // Any failure, including a buffer that would pass kMountPointsLimit, gives an empty list.
  if (error != 0) return list;
  // The list ends in an empty name; the buffer's end stops a list that does not.
  const wchar_t* p = reinterpret_cast<const wchar_t*>(buffer.data());
  const wchar_t* end = p + buffer.size() / sizeof(wchar_t);
  // Names are split at each NUL. For example, "C:\", NUL, "D:\m\", NUL, NUL gives two names, and
  // the loop stops at the empty name or at the buffer's end.
  while (p < end && *p) {
    const wchar_t* stop = p;
    while (stop < end && *stop) ++stop;
    list.push_back(std::wstring(p, stop));
    p = stop + 1;
  }
  return list;
}

// Drives come from the disk interface first, and numbered drives are tried only when that finds
// none. Volumes are placed last, so they see the final drive list. The result is always 0.
int RunDiskOption(const Text& argument, YamlWriter& writer) {
  // Only hard drives are listed with or without "HD"; no S.M.A.R.T. data
  // is read with or without "NO-SMART".
  (void)ParseDiskFlags(argument);
  std::vector<DiskFacts> disks;
  CollectDiskInterfaces(disks);
  if (disks.empty()) CollectDrivesByNumber(disks);
  CollectVolumes(disks);
  AddDiskSection(writer.root, disks);
  return 0;
}

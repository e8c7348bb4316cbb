// --health: each drive's own account of its wear and failures, read with
// the read commands of tool/health_commands.h only, each drive within its
// own time bound.
#include "tool/device_windows.h"  // windows.h first: the headers below need it
#include <winioctl.h>

#include <cstddef>
#include <vector>

#include "base/health_output_keys.h"
#include "base/scoped_win.h"
#include "tool/device_sections.h"
#include "tool/health_commands.h"
#include "tool/health_decoder.h"
#include "tool/health_sections.h"
#include "tool/options.h"
#include "tool/tool_files.h"
#include "tool/win_helpers.h"

// The request layouts of health_commands.cpp are the SDK's.
static_assert(sizeof(SENDCMDINPARAMS) == kSendCmdInSize + 1, "SENDCMDINPARAMS");
static_assert(offsetof(SENDCMDINPARAMS, irDriveRegs) == 4, "SENDCMDINPARAMS.irDriveRegs");
static_assert(offsetof(SENDCMDINPARAMS, bDriveNumber) == 12, "SENDCMDINPARAMS.bDriveNumber");
static_assert(offsetof(SENDCMDOUTPARAMS, bBuffer) == kSendCmdOutDataOffset, "SENDCMDOUTPARAMS.bBuffer");
static_assert(offsetof(STORAGE_PROPERTY_QUERY, AdditionalParameters) == kPropertyQueryHead, "STORAGE_PROPERTY_QUERY");

namespace {

// Each drive's budget; the drives are asked at the same time, so the whole
// option takes at most about this long.
const DWORD kDriveBudgetMs = 3000;
const int kMaxDrives = 64;  // one wait covers them all (MAXIMUM_WAIT_OBJECTS)

unsigned WindowsMajor() {
  unsigned major = 0, minor = 0, build = 0;
  return ToolWindowsVersion(major, minor, build) ? major : 0;
}

// Sends one request of the list; the 512 bytes of data, or "" with the
// Windows error in `error`.
Text Ask(HANDLE drive, int command, int page, int number, uint32_t& error) {
  HealthRequest request;
  error = 0;
  if (!BuildHealthRequest(command, page, number, request)) {
    error = ERROR_INVALID_PARAMETER;
    return "";
  }
  Text output(request.outputSize, '\0');
  DWORD returned = 0;
  const DWORD ioctl = request.ioctl == kSmartReceiveDriveData ? SMART_RCV_DRIVE_DATA : IOCTL_STORAGE_QUERY_PROPERTY;
  if (!DeviceIoControl(drive, ioctl, &request.input[0], static_cast<DWORD>(request.input.size()), &output[0],
                       static_cast<DWORD>(output.size()), &returned, nullptr)) {
    error = static_cast<uint32_t>(GetLastError());
    return "";
  }
  Text data;
  if (!HealthResponseData(request, output, returned, data)) error = ERROR_INVALID_DATA;
  return data;
}

void ReadNvme(HANDLE drive, DiskHealthRead& d, unsigned windowsMajor) {
  uint32_t error = 0;
  d.readBy = "NVMe log 02h (storage protocol query)";
  d.nvmeLog = Ask(drive, kNvmeGetHealthLog, 0, d.number, error);
  d.state = d.nvmeLog.empty() ? Text(FailedQueryState(error, kRouteNvme, windowsMajor)) : Text(tool_keys::kHealthRead);
}

void ReadAta(HANDLE drive, DiskHealthRead& d, unsigned windowsMajor) {
  uint32_t error = 0;
  d.readBy = "SMART_RCV_DRIVE_DATA";
  d.identify = Ask(drive, kAtaIdentifyDevice, 0, d.number, error);
  if (d.identify.empty()) {
    d.state = FailedQueryState(error, kRouteAta, windowsMajor);
    return;
  }
  if (!AtaSmartSupported(d.identify)) {
    d.state = tool_keys::kHealthNoSmart;
    return;
  }
  d.smartData = Ask(drive, kAtaSmartReadData, 0, d.number, error);
  if (d.smartData.empty()) {
    d.state = FailedQueryState(error, kRouteAta, windowsMajor);
    return;
  }
  d.smartThresholds = Ask(drive, kAtaSmartReadThresholds, 0, d.number, error);
  d.state = tool_keys::kHealthRead;
  // Device Statistics (Windows 10 and later answer the ATA protocol query).
  if (windowsMajor < 10 || !AtaLogExtSupported(d.identify)) return;
  d.logDirectory = Ask(drive, kAtaReadLogDirectory, 0, d.number, error);
  if (GpLogPageCount(d.logDirectory, 0x04) == 0) return;
  Text list = Ask(drive, kAtaReadDeviceStatistics, 0, d.number, error);
  if (list.empty()) return;
  d.readBy += ", Device Statistics (storage protocol query)";
  d.statistics[0] = list;
  for (int page : DeviceStatisticsPageList(list)) {
    if (page != kStatsGeneral && page != kStatsTemperature && page != kStatsSolidState) continue;
    Text bytes = Ask(drive, kAtaReadDeviceStatistics, page, d.number, error);
    if (!bytes.empty()) d.statistics[page] = bytes;
  }
}

// One drive's work. The thread owns nothing: the handle and the job belong
// to the option, which lets go of them only once the thread has ended.
struct DriveJob {
  HANDLE drive = INVALID_HANDLE_VALUE;
  unsigned windowsMajor = 0;
  DiskHealthRead result;
};

DWORD WINAPI AskDrive(void* parameter) {
  DriveJob* job = static_cast<DriveJob*>(parameter);
  if (HealthRouteForBus(job->result.bus) == kRouteNvme) ReadNvme(job->drive, job->result, job->windowsMajor);
  else ReadAta(job->drive, job->result, job->windowsMajor);
  return 0;
}

Text BusOf(HANDLE drive) {
  STORAGE_PROPERTY_QUERY query = {};
  query.PropertyId = StorageDeviceProperty;
  query.QueryType = PropertyStandardQuery;
  std::vector<BYTE> buffer(1024, 0);
  DWORD returned = 0;
  if (!DeviceIoControl(drive, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, buffer.data(),
                       static_cast<DWORD>(buffer.size()), &returned, nullptr) ||
      returned < sizeof(STORAGE_DEVICE_DESCRIPTOR))
    return "";
  return StorageBusName(static_cast<int>(reinterpret_cast<STORAGE_DEVICE_DESCRIPTOR*>(buffer.data())->BusType));
}

}  // namespace

int RunHealthOption(const Text&, YamlWriter& writer) {
  const unsigned windowsMajor = WindowsMajor();
  std::vector<DiskHealthRead> done;
  std::vector<DriveJob*> jobs;
  std::vector<DiskHealthRead> asked;  // what each job started with
  std::vector<HANDLE> threads;
  for (const DiskDevicePath& disk : DiskDevicePaths()) {
    if (static_cast<int>(threads.size()) >= kMaxDrives) break;
    const int number = disk.number;
    // Read and write access is what SMART_RCV_DRIVE_DATA asks of the
    // handle; nothing is written.
    HANDLE drive = CreateFileW(disk.path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
    if (drive == INVALID_HANDLE_VALUE) continue;
    DiskHealthRead d;
    d.number = number;
    d.bus = BusOf(drive);
    const HealthRoute route = HealthRouteForBus(d.bus);
    if (route != kRouteNvme && route != kRouteAta) {
      d.state = route == kRouteUsb ? tool_keys::kHealthUsb
                : route == kRouteRaid ? tool_keys::kHealthRaid : tool_keys::kHealthNoSmart;
      CloseHandle(drive);
      done.push_back(d);
      continue;
    }
    DriveJob* job = new DriveJob;
    job->drive = drive;
    job->windowsMajor = windowsMajor;
    job->result = d;
    HANDLE thread = CreateThread(nullptr, 0, AskDrive, job, 0, nullptr);
    if (!thread) {
      d.state = tool_keys::kHealthFailed;
      CloseHandle(drive);
      delete job;
      done.push_back(d);
      continue;
    }
    jobs.push_back(job);
    asked.push_back(d);
    threads.push_back(thread);
  }

  // Every drive's budget runs from the same start.
  const ULONGLONG deadline = GetTickCount64() + kDriveBudgetMs;
  for (;;) {
    std::vector<HANDLE> waiting;
    for (HANDLE t : threads)
      if (WaitForSingleObject(t, 0) == WAIT_TIMEOUT) waiting.push_back(t);
    const ULONGLONG now = GetTickCount64();
    if (waiting.empty() || now >= deadline) break;
    WaitForMultipleObjects(static_cast<DWORD>(waiting.size()), waiting.data(), FALSE,
                           static_cast<DWORD>(deadline - now));
  }
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (WaitForSingleObject(threads[i], 0) == WAIT_OBJECT_0) {
      done.push_back(jobs[i]->result);
      CloseHandle(jobs[i]->drive);
      delete jobs[i];
    } else {
      // No answer in time: the request is cancelled, and the thread, its
      // job and the drive's handle are left to the end of the process
      // (the thread may still be inside the driver).
      CancelIoEx(jobs[i]->drive, nullptr);
      DiskHealthRead d = asked[i];
      d.state = tool_keys::kHealthNoAnswer;
      done.push_back(d);
    }
    CloseHandle(threads[i]);
  }
  AddHealthSection(writer.root, done);
  return 0;
}

// The keys of the report tool's --health output (the rest of its keys are in
// tool_output_keys.h, whose rules these follow).
//
//       Health:
//           - Disk:                            a row at 8 blanks
//               Path: '\\.\PhysicalDrive0'     its values at 12 blanks
//               Bus: NVMe
//               State: Read
//               Power On Hours: 5762
//               ...
//               NVMe Log: '0000...'            the bytes read, in hex
#pragma once
#include "base/tool_output_keys.h"

namespace tool_keys {

inline constexpr ToolKey kHealthRow{"Disk", 8};
inline constexpr ToolKey kHealthPath{"Path", 12};  // "\\.\PhysicalDriveN", as --disk prints it
inline constexpr ToolKey kHealthBus{"Bus", 12};
inline constexpr ToolKey kHealthReadBy{"Read By", 12};
inline constexpr ToolKey kHealthState{"State", 12};
inline constexpr ToolKey kHealthPowerOnHours{"Power On Hours", 12};
inline constexpr ToolKey kHealthPowerCycles{"Power Cycles", 12};
inline constexpr ToolKey kHealthBytesWritten{"Bytes Written", 12};
inline constexpr ToolKey kHealthTemperature{"Temperature", 12};
inline constexpr ToolKey kHealthLifeLeft{"Life Left", 12};
inline constexpr ToolKey kHealthCriticalWarning{"Critical Warning", 12};
inline constexpr ToolKey kHealthPercentageUsed{"Percentage Used", 12};
inline constexpr ToolKey kHealthMediaErrors{"Media Errors", 12};
inline constexpr ToolKey kHealthReallocated{"Reallocated Sectors", 12};
inline constexpr ToolKey kHealthPending{"Pending Sectors", 12};
inline constexpr ToolKey kHealthOfflineUncorrectable{"Offline Uncorrectable", 12};
inline constexpr ToolKey kHealthFailingAttributes{"Failing Attributes", 12};

// The values of State: why a drive's health was or was not read.
inline constexpr char kHealthRead[] = "Read";
inline constexpr char kHealthUsb[] = "USB";                    // not asked: bridges hang or misreport
inline constexpr char kHealthRaid[] = "RAID";                  // behind a RAID / RST / VMD controller
inline constexpr char kHealthNoProtocolQuery[] = "No Protocol Query";  // NVMe before Windows 10
inline constexpr char kHealthNoAnswer[] = "No Answer";         // nothing within the time bound
inline constexpr char kHealthNoSmart[] = "No SMART";           // the drive has none
inline constexpr char kHealthFailed[] = "Failed";              // the query failed otherwise

}  // namespace tool_keys

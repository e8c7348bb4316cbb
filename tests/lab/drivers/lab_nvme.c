/* Test-only kernel driver of the lab machine: a 512 GB NVMe SSD (Samsung
 * PM981) behind the disk device interface that the lab's registry plants for
 * its SCSI\Disk&Ven_NVMe instance. It answers the storage and disk queries a
 * Windows program makes (device descriptor, seek penalty, TRIM, device
 * number, geometry, length, GPT layout) and holds no data. Built only for the
 * lab (Wine hosts it in winedevice.exe); never part of Kestrix.
 *
 * Three more disks behind the same driver show the report tool's health
 * reads: a SATA hard disk with pending sectors (real SMART data, through
 * SMART_RCV_DRIVE_DATA and the ATA protocol query), a SATA disk that never
 * completes a health query (the request stays pending until cancelled), and
 * an NVMe disk behind a RAID driver whose protocol query fails with
 * STATUS_INVALID_DEVICE_REQUEST. The SSD answers the NVMe protocol query with
 * a real drive's health log (lab_smart_data.h). */
#include <ntddk.h>
#include <ntdddisk.h>
#include <ntddstor.h>

#include "lab_smart_data.h"

#define SECTOR 512ull
#define DISK_SECTORS 1000215216ull /* 512,110,190,592 bytes */
#define MIB (1024ull * 1024ull)

/* How a disk answers the health queries. */
enum { kHealthNvmeLog, kHealthAtaSmart, kHealthNeverAnswers, kHealthRaidDriver };

static const struct LabDisk {
  const WCHAR* device;
  const WCHAR* link;
  const char* vendor; /* NULL: none */
  const char* product;
  const char* revision;
  const char* serial;
  int bus;            /* STORAGE_BUS_TYPE */
  ULONGLONG sectors;  /* of 512 bytes */
  BOOLEAN seekPenalty;
  int health;
} kDisks[] = {
    {L"\\Device\\LabNvme0",
     L"\\??\\SCSI#Disk&Ven_NVMe&Prod_SAMSUNG_MZVLB512#5&2a9f3c1&0&000000#{53f56307-b6bf-11d0-94f2-00a0c91efb8b}",
     NULL, "SAMSUNG MZVLB512HBJQ-000L7", "EXF7201Q", "0025_3885_91B2_4C71.", 17, DISK_SECTORS, FALSE,
     kHealthNvmeLog},
    {L"\\Device\\LabSata1",
     L"\\??\\SCSI#Disk&Ven_TOSHIBA&Prod_MQ01ABB200#4&2c1d5e7a&0&010000#{53f56307-b6bf-11d0-94f2-00a0c91efb8b}",
     "TOSHIBA", "MQ01ABB200", "AY000U", "Y5KNT4ZGT", 11, 3907029168ull, TRUE, kHealthAtaSmart},
    {L"\\Device\\LabSata2",
     L"\\??\\SCSI#Disk&Ven_WDC&Prod_WD10EZEX-08WN4A0#4&2c1d5e7a&0&020000#{53f56307-b6bf-11d0-94f2-00a0c91efb8b}",
     "WDC", "WD10EZEX-08WN4A0", "01.01A01", "WD-WCC6Y3KX1L2F", 11, 1953525168ull, TRUE, kHealthNeverAnswers},
    {L"\\Device\\LabRaid3",
     L"\\??\\SCSI#Disk&Ven_NVMe&Prod_INTEL_SSDPEKNW51#4&2c1d5e7a&0&030000#{53f56307-b6bf-11d0-94f2-00a0c91efb8b}",
     NULL, "INTEL SSDPEKNW512G8", "004C", "BTNH9451066X512A", 17, 1000215216ull, FALSE, kHealthRaidDriver},
};
#define DISK_COUNT (sizeof kDisks / sizeof kDisks[0])

static ULONG DiskIndex(PDEVICE_OBJECT device) { return *(ULONG*)device->DeviceExtension; }

/* The GPT layout Windows setup makes: EFI system, reserved, Windows,
 * recovery. */
static const struct {
  GUID type;
  ULONGLONG start, length;
  const WCHAR* name;
} kPartitions[] = {
    {{0xc12a7328, 0xf81f, 0x11d2, {0xba, 0x4b, 0x00, 0xa0, 0xc9, 0x3e, 0xc9, 0x3b}}, 1 * MIB, 260 * MIB,
     L"EFI system partition"},
    {{0xe3c9e316, 0x0b5c, 0x4db8, {0x81, 0x7d, 0xf9, 0x2d, 0xf0, 0x02, 0x15, 0xae}}, 261 * MIB, 16 * MIB,
     L"Microsoft reserved partition"},
    {{0xebd0a0a2, 0xb9e5, 0x4433, {0x87, 0xc0, 0x68, 0xb6, 0xb7, 0x26, 0x99, 0xc7}}, 277 * MIB,
     DISK_SECTORS * SECTOR - 277 * MIB - 990 * MIB - 2 * MIB, L"Basic data partition"},
    {{0xde94bba4, 0x06d1, 0x4d40, {0xa1, 0x6a, 0xbf, 0xd5, 0x01, 0x79, 0xd6, 0xac}},
     DISK_SECTORS * SECTOR - 990 * MIB - 2 * MIB, 990 * MIB, L"Basic data partition"},
};
#define PARTITION_COUNT (sizeof kPartitions / sizeof kPartitions[0])

static NTSTATUS Finish(PIRP irp, NTSTATUS status, ULONG_PTR information) {
  irp->IoStatus.Status = status;
  irp->IoStatus.Information = information;
  IoCompleteRequest(irp, IO_NO_INCREMENT);
  return status;
}

static NTSTATUS DispatchOpenClose(PDEVICE_OBJECT device, PIRP irp) {
  (void)device;
  return Finish(irp, STATUS_SUCCESS, 0);
}

static ULONG TextLength(const char* text) {
  ULONG n = 0;
  while (text[n]) ++n;
  return n;
}

/* The device descriptor with its texts after it; as much as fits is
 * returned, and the header's Size tells the whole length. */
static NTSTATUS DeviceDescriptor(const struct LabDisk* disk, UCHAR* out, ULONG outSize, ULONG_PTR* written) {
  UCHAR whole[sizeof(STORAGE_DEVICE_DESCRIPTOR) + 128];
  STORAGE_DEVICE_DESCRIPTOR* d = (STORAGE_DEVICE_DESCRIPTOR*)whole;
  ULONG at = sizeof(STORAGE_DEVICE_DESCRIPTOR);
  RtlZeroMemory(whole, sizeof whole);
  d->Version = sizeof(STORAGE_DEVICE_DESCRIPTOR);
  d->DeviceType = 0; /* direct-access block device */
  d->RemovableMedia = FALSE;
  d->CommandQueueing = TRUE;
  d->BusType = (STORAGE_BUS_TYPE)disk->bus; /* BusTypeNvme (17) is newer than these headers */
  d->VendorIdOffset = 0; /* NVMe drives name no SCSI vendor */
  if (disk->vendor) {
    d->VendorIdOffset = at;
    RtlCopyMemory(whole + at, disk->vendor, TextLength(disk->vendor) + 1);
    at += TextLength(disk->vendor) + 1;
  }
  d->ProductIdOffset = at;
  RtlCopyMemory(whole + at, disk->product, TextLength(disk->product) + 1);
  at += TextLength(disk->product) + 1;
  d->ProductRevisionOffset = at;
  RtlCopyMemory(whole + at, disk->revision, TextLength(disk->revision) + 1);
  at += TextLength(disk->revision) + 1;
  d->SerialNumberOffset = at;
  RtlCopyMemory(whole + at, disk->serial, TextLength(disk->serial) + 1);
  at += TextLength(disk->serial) + 1;
  d->Size = at;
  if (outSize < sizeof(STORAGE_DESCRIPTOR_HEADER)) return STATUS_BUFFER_TOO_SMALL;
  ULONG n = outSize < at ? outSize : at;
  RtlCopyMemory(out, whole, n);
  *written = n;
  return STATUS_SUCCESS;
}

static NTSTATUS QueryProperty(const struct LabDisk* disk, const STORAGE_PROPERTY_QUERY* query, UCHAR* out,
                              ULONG outSize, ULONG_PTR* written) {
  int known = query->PropertyId == StorageDeviceProperty ||
              query->PropertyId == StorageDeviceSeekPenaltyProperty ||
              query->PropertyId == StorageDeviceTrimProperty;
  if (!known) return STATUS_NOT_SUPPORTED;
  if (query->QueryType == PropertyExistsQuery) return STATUS_SUCCESS;
  if (query->QueryType != PropertyStandardQuery) return STATUS_INVALID_PARAMETER;
  if (query->PropertyId == StorageDeviceProperty) return DeviceDescriptor(disk, out, outSize, written);
  if (query->PropertyId == StorageDeviceSeekPenaltyProperty) {
    DEVICE_SEEK_PENALTY_DESCRIPTOR penalty;
    if (outSize < sizeof penalty) return STATUS_BUFFER_TOO_SMALL;
    penalty.Version = sizeof penalty;
    penalty.Size = sizeof penalty;
    penalty.IncursSeekPenalty = disk->seekPenalty;
    RtlCopyMemory(out, &penalty, sizeof penalty);
    *written = sizeof penalty;
    return STATUS_SUCCESS;
  }
  DEVICE_TRIM_DESCRIPTOR trim;
  if (outSize < sizeof trim) return STATUS_BUFFER_TOO_SMALL;
  trim.Version = sizeof trim;
  trim.Size = sizeof trim;
  trim.TrimEnabled = TRUE;
  RtlCopyMemory(out, &trim, sizeof trim);
  *written = sizeof trim;
  return STATUS_SUCCESS;
}

static void Geometry(const struct LabDisk* disk, DISK_GEOMETRY* g) {
  g->Cylinders.QuadPart = (LONGLONG)(disk->sectors / (255 * 63));
  g->MediaType = FixedMedia;
  g->TracksPerCylinder = 255;
  g->SectorsPerTrack = 63;
  g->BytesPerSector = (ULONG)SECTOR;
}

/* The other disks hold no partition table. */
static NTSTATUS RawLayout(UCHAR* out, ULONG outSize, ULONG_PTR* written) {
  ULONG size = (ULONG)FIELD_OFFSET(DRIVE_LAYOUT_INFORMATION_EX, PartitionEntry);
  if (outSize < size) return STATUS_BUFFER_TOO_SMALL;
  RtlZeroMemory(out, size);
  ((DRIVE_LAYOUT_INFORMATION_EX*)out)->PartitionStyle = PARTITION_STYLE_RAW;
  *written = size;
  return STATUS_SUCCESS;
}

static NTSTATUS DriveLayout(UCHAR* out, ULONG outSize, ULONG_PTR* written) {
  ULONG size = (ULONG)(FIELD_OFFSET(DRIVE_LAYOUT_INFORMATION_EX, PartitionEntry) +
                       PARTITION_COUNT * sizeof(PARTITION_INFORMATION_EX));
  if (outSize < size) return STATUS_BUFFER_TOO_SMALL;
  DRIVE_LAYOUT_INFORMATION_EX* layout = (DRIVE_LAYOUT_INFORMATION_EX*)out;
  RtlZeroMemory(out, size);
  layout->PartitionStyle = PARTITION_STYLE_GPT;
  layout->PartitionCount = PARTITION_COUNT;
  const GUID diskId = {0x5b3c1a2e, 0x7f41, 0x4c9d, {0x9a, 0x1e, 0x2d, 0x6b, 0x84, 0x0c, 0x3f, 0x71}};
  layout->Gpt.DiskId = diskId;
  layout->Gpt.StartingUsableOffset.QuadPart = 34 * SECTOR;
  layout->Gpt.UsableLength.QuadPart = (LONGLONG)((DISK_SECTORS - 34 - 33) * SECTOR);
  layout->Gpt.MaxPartitionCount = 128;
  for (ULONG i = 0; i < PARTITION_COUNT; ++i) {
    PARTITION_INFORMATION_EX* p = &layout->PartitionEntry[i];
    p->PartitionStyle = PARTITION_STYLE_GPT;
    p->StartingOffset.QuadPart = (LONGLONG)kPartitions[i].start;
    p->PartitionLength.QuadPart = (LONGLONG)kPartitions[i].length;
    p->PartitionNumber = i + 1;
    p->RewritePartition = FALSE;
    p->Gpt.PartitionType = kPartitions[i].type;
    p->Gpt.PartitionId = diskId;
    p->Gpt.PartitionId.Data4[7] = (UCHAR)(0x10 + i);
    ULONG n = 0;
    for (; kPartitions[i].name[n] && n < 35; ++n) p->Gpt.Name[n] = kPartitions[i].name[n];
  }
  *written = size;
  return STATUS_SUCCESS;
}

/* ---- Health queries ---- */

static VOID CancelPending(PDEVICE_OBJECT device, PIRP irp) {
  (void)device;
  IoReleaseCancelSpinLock(irp->CancelIrql);
  irp->IoStatus.Status = STATUS_CANCELLED;
  irp->IoStatus.Information = 0;
  IoCompleteRequest(irp, IO_NO_INCREMENT);
}

/* The disk that never answers: the request stays pending until the caller
 * cancels it (or ends). */
static NTSTATUS NeverAnswer(PIRP irp) {
  IoMarkIrpPending(irp);
  IoSetCancelRoutine(irp, CancelPending);
  if (irp->Cancel && IoSetCancelRoutine(irp, NULL)) {
    irp->IoStatus.Status = STATUS_CANCELLED;
    irp->IoStatus.Information = 0;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
  }
  return STATUS_PENDING;
}

/* SMART_RCV_DRIVE_DATA: SENDCMDINPARAMS in (IDEREGS from byte 4, the
 * command in byte 10, the SMART feature in byte 4), SENDCMDOUTPARAMS out
 * (the 512 bytes from byte 16). Only IDENTIFY and the two SMART reads. */
static NTSTATUS SmartReceive(UCHAR* buffer, ULONG inSize, ULONG outSize, ULONG_PTR* written) {
  if (inSize < 32 || outSize < 16 + 512) return STATUS_INVALID_PARAMETER;
  UCHAR feature = buffer[4], command = buffer[10];
  const unsigned char* data = NULL;
  if (command == 0xEC) data = kLabAtaIdentify;
  else if (command == 0xB0 && feature == 0xD0) data = kLabAtaSmartData;
  else if (command == 0xB0 && feature == 0xD1) data = kLabAtaSmartThresholds;
  if (!data) return STATUS_INVALID_DEVICE_REQUEST;
  RtlZeroMemory(buffer, 16);
  *(ULONG*)buffer = 512;
  RtlCopyMemory(buffer + 16, data, 512);
  *written = 16 + 512;
  return STATUS_SUCCESS;
}

/* StorageDeviceProtocolSpecificProperty: STORAGE_PROPERTY_QUERY with
 * STORAGE_PROTOCOL_SPECIFIC_DATA from byte 8 (protocol, data type, request
 * value, sub value, data offset, data length); the answer is a
 * STORAGE_PROTOCOL_DATA_DESCRIPTOR (version, size, the same 40 bytes) with
 * the data after it. */
static NTSTATUS ProtocolQuery(const struct LabDisk* disk, UCHAR* buffer, ULONG inSize, ULONG outSize,
                              ULONG_PTR* written) {
  if (inSize < 48 || outSize < 48 + 512) return STATUS_INVALID_PARAMETER;
  ULONG protocol = *(ULONG*)(buffer + 8), dataType = *(ULONG*)(buffer + 12);
  ULONG value = *(ULONG*)(buffer + 16), subValue = *(ULONG*)(buffer + 20);
  const unsigned char* data = NULL;
  if (disk->health == kHealthNvmeLog && protocol == 3 && dataType == 2 && value == 2) data = kLabNvmeHealthLog;
  if (disk->health == kHealthAtaSmart && protocol == 2 && dataType == 2) {
    if (value == 0 && subValue == 0) data = kLabAtaLogDirectory;
    if (value == 4 && subValue < LAB_ATA_STATISTICS_PAGES) data = kLabAtaStatistics[subValue];
  }
  if (!data) return STATUS_NOT_SUPPORTED;
  UCHAR specific[40];
  RtlCopyMemory(specific, buffer + 8, 40);
  *(ULONG*)(specific + 16) = 40;  /* ProtocolDataOffset */
  *(ULONG*)(specific + 20) = 512; /* ProtocolDataLength */
  RtlZeroMemory(buffer, 48 + 512);
  *(ULONG*)buffer = 8 + 40;
  *(ULONG*)(buffer + 4) = 8 + 40;
  RtlCopyMemory(buffer + 8, specific, 40);
  RtlCopyMemory(buffer + 48, data, 512);
  *written = 48 + 512;
  return STATUS_SUCCESS;
}

static NTSTATUS DispatchControl(PDEVICE_OBJECT device, PIRP irp) {
  const struct LabDisk* disk = &kDisks[DiskIndex(device)];
  PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
  ULONG inSize = stack->Parameters.DeviceIoControl.InputBufferLength;
  ULONG outSize = stack->Parameters.DeviceIoControl.OutputBufferLength;
  UCHAR* buffer = (UCHAR*)irp->AssociatedIrp.SystemBuffer;
  ULONG_PTR written = 0;
  NTSTATUS status = STATUS_SUCCESS;
  switch (stack->Parameters.DeviceIoControl.IoControlCode) {
    case IOCTL_STORAGE_QUERY_PROPERTY: {
      STORAGE_PROPERTY_QUERY query;
      if (inSize < FIELD_OFFSET(STORAGE_PROPERTY_QUERY, AdditionalParameters)) {
        status = STATUS_INVALID_PARAMETER;
        break;
      }
      RtlCopyMemory(&query, buffer, FIELD_OFFSET(STORAGE_PROPERTY_QUERY, AdditionalParameters));
      if (query.PropertyId == 50 /* StorageDeviceProtocolSpecificProperty */) {
        if (disk->health == kHealthNeverAnswers) return NeverAnswer(irp);
        if (disk->health == kHealthRaidDriver) {
          status = STATUS_INVALID_DEVICE_REQUEST;
          break;
        }
        status = ProtocolQuery(disk, buffer, inSize, outSize, &written);
        break;
      }
      status = QueryProperty(disk, &query, buffer, outSize, &written);
      break;
    }
    case IOCTL_STORAGE_GET_DEVICE_NUMBER: {
      STORAGE_DEVICE_NUMBER number;
      if (outSize < sizeof number) {
        status = STATUS_BUFFER_TOO_SMALL;
        break;
      }
      number.DeviceType = FILE_DEVICE_DISK;
      number.DeviceNumber = DiskIndex(device);
      number.PartitionNumber = 0;
      RtlCopyMemory(buffer, &number, sizeof number);
      written = sizeof number;
      break;
    }
    case IOCTL_DISK_GET_DRIVE_GEOMETRY: {
      if (outSize < sizeof(DISK_GEOMETRY)) {
        status = STATUS_BUFFER_TOO_SMALL;
        break;
      }
      Geometry(disk, (DISK_GEOMETRY*)buffer);
      written = sizeof(DISK_GEOMETRY);
      break;
    }
    case IOCTL_DISK_GET_DRIVE_GEOMETRY_EX: {
      ULONG size = (ULONG)FIELD_OFFSET(DISK_GEOMETRY_EX, Data);
      if (outSize < size) {
        status = STATUS_BUFFER_TOO_SMALL;
        break;
      }
      DISK_GEOMETRY_EX* g = (DISK_GEOMETRY_EX*)buffer;
      RtlZeroMemory(buffer, size);
      Geometry(disk, &g->Geometry);
      g->DiskSize.QuadPart = (LONGLONG)(disk->sectors * SECTOR);
      written = size;
      break;
    }
    case IOCTL_DISK_GET_LENGTH_INFO: {
      if (outSize < sizeof(GET_LENGTH_INFORMATION)) {
        status = STATUS_BUFFER_TOO_SMALL;
        break;
      }
      ((GET_LENGTH_INFORMATION*)buffer)->Length.QuadPart = (LONGLONG)(disk->sectors * SECTOR);
      written = sizeof(GET_LENGTH_INFORMATION);
      break;
    }
    case IOCTL_DISK_GET_DRIVE_LAYOUT_EX:
      status = DiskIndex(device) == 0 ? DriveLayout(buffer, outSize, &written) : RawLayout(buffer, outSize, &written);
      break;
    case SMART_RCV_DRIVE_DATA:
      if (disk->health == kHealthNeverAnswers) return NeverAnswer(irp);
      if (disk->health != kHealthAtaSmart) {
        status = STATUS_INVALID_DEVICE_REQUEST;
        break;
      }
      status = SmartReceive(buffer, inSize, outSize, &written);
      break;
    default:
      status = STATUS_INVALID_DEVICE_REQUEST;
      break;
  }
  return Finish(irp, status, written);
}

static void Unload(PDRIVER_OBJECT driver) {
  for (ULONG i = 0; i < DISK_COUNT; ++i) {
    UNICODE_STRING link;
    RtlInitUnicodeString(&link, kDisks[i].link);
    IoDeleteSymbolicLink(&link);
  }
  while (driver->DeviceObject) IoDeleteDevice(driver->DeviceObject);
}

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registryPath) {
  (void)registryPath;
  for (ULONG i = 0; i < DISK_COUNT; ++i) {
    UNICODE_STRING name, link;
    PDEVICE_OBJECT device = NULL;
    RtlInitUnicodeString(&name, kDisks[i].device);
    RtlInitUnicodeString(&link, kDisks[i].link);
    NTSTATUS status = IoCreateDevice(driver, sizeof(ULONG), &name, FILE_DEVICE_DISK, 0, FALSE, &device);
    if (!NT_SUCCESS(status)) {
      Unload(driver);
      return status;
    }
    *(ULONG*)device->DeviceExtension = i;
    status = IoCreateSymbolicLink(&link, &name);
    if (!NT_SUCCESS(status)) {
      Unload(driver);
      return status;
    }
    device->Flags |= DO_BUFFERED_IO;
  }
  driver->MajorFunction[IRP_MJ_CREATE] = DispatchOpenClose;
  driver->MajorFunction[IRP_MJ_CLOSE] = DispatchOpenClose;
  driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = DispatchControl;
  driver->DriverUnload = Unload;
  return STATUS_SUCCESS;
}

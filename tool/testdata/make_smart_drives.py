#!/usr/bin/env python3
"""Writes smart_drives.txt: the reference drives' SMART facts
(../shared/reference/smart/*.json) encoded as the bytes a drive returns, with
the values the health reader must take from them.

    python3 tool/testdata/make_smart_drives.py ../shared/reference/smart > tool/testdata/smart_drives.txt

Layouts: the NVMe SMART / Health Information log (log page 02h, 512 bytes);
the ATA SMART READ DATA and READ THRESHOLDS sectors (30 entries of 12 bytes
from byte 2, checksum in byte 511); the ATA Device Statistics log (GP log 04h,
one 512-byte page each, 8-byte entries with the supported / valid /
normalized flags in bits 63 / 62 / 61).

Each drive is a block of lines ending in "end":
    drive NAME
    kind nvme|ata
    nvme-log HEX | smart-data HEX / smart-thresholds HEX / stats-page N HEX
    field NAME VALUE          the NVMe log fields (decimal)
    attr ID VALUE WORST THRESH|- RAW_LOW32   ATA attribute rows
    stat PAGE OFFSET VALUE|-  Device Statistics rows
    expect KEY VALUE          what the health summary takes (hours, cycles,
                              written bytes, temperature, life left, warnings)
"""
import glob
import json
import os
import re
import sys

NVME_FIELDS = {  # field -> (offset, size)
    "Critical Warning": (0, 1),
    "Available Spare": (3, 1),
    "Available Spare Threshold": (4, 1),
    "Percentage Used": (5, 1),
    "Data Units Read": (32, 16),
    "Data Units Written": (48, 16),
    "Host Read Commands": (64, 16),
    "Host Write Commands": (80, 16),
    "Controller Busy Time": (96, 16),
    "Power Cycles": (112, 16),
    "Power On Hours": (128, 16),
    "Unsafe Shutdowns": (144, 16),
    "Media and Data Integrity Errors": (160, 16),
    "Error Information Log Entries": (176, 16),
    "Warning  Comp. Temperature Time": (192, 4),
    "Critical Comp. Temperature Time": (196, 4),
    "Thermal Temp. 1 Transition Count": (216, 4),
    "Thermal Temp. 1 Total Time": (224, 4),
}


def put(buf, offset, size, value):
    buf[offset:offset + size] = int(value).to_bytes(size, "little")


def nvme_log(drive):
    log = bytearray(512)
    for row in drive["health_log"]:
        name, value = row["field"], int(row["value"])
        if name == "Temperature":
            put(log, 1, 2, value + 273)
        elif name.startswith("Temperature Sensor "):
            put(log, 200 + 2 * (int(name.split()[-1]) - 1), 2, value + 273)
        else:
            offset, size = NVME_FIELDS[name]
            put(log, offset, size, value)
    return log


FLAG_BITS = {"P": 0x01, "O": 0x02, "S": 0x04, "R": 0x08, "C": 0x10, "K": 0x20}


def raw_bytes(attr):
    """The 7 bytes (6 raw + the reserved one some formats use) behind the
    value smartctl printed."""
    text = attr["raw"]
    if attr["raw_int"] is not None:
        return int(attr["raw_int"]).to_bytes(7, "little")
    m = re.fullmatch(r"(\d+)h\+(\d+)m", text)  # minutes
    if m:
        return (int(m[1]) * 60 + int(m[2])).to_bytes(7, "little")
    m = re.fullmatch(r"(\d+)h\+(\d+)m\+(\d+)\.(\d+)s", text)  # hours (32 bits), milliseconds (24 bits)
    if m:
        ms = (int(m[2]) * 60 + int(m[3])) * 1000 + int(m[4])
        return (int(m[1]) | ms << 32).to_bytes(7, "little")
    m = re.fullmatch(r"(\d+) \(Min/Max (\d+)/(\d+)\)", text)  # temperature, min in byte 2, max in byte 4
    if m:
        return bytes([int(m[1]), 0, int(m[2]), 0, int(m[3]), 0, 0])
    m = re.fullmatch(r"(\d+) \((\d+) (\d+) (\d+) (\d+) (\d+)\)", text)  # byte 0, then bytes 5..1
    if m:
        v = [int(x) for x in m.groups()]
        return bytes([v[0], v[5], v[4], v[3], v[2], v[1], 0])
    m = re.fullmatch(r"(\d+) \((\d+) (\d+) (\d+)\)", text)  # 24-bit value, then bytes 5..3
    if m:
        v = [int(x) for x in m.groups()]
        return (v[0] | v[3] << 24 | v[2] << 32 | v[1] << 40).to_bytes(7, "little")
    m = re.fullmatch(r"(\d+) (\d+) (\d+)", text)  # three 16-bit words, highest first
    if m:
        v = [int(x) for x in m.groups()]
        return (v[2] | v[1] << 16 | v[0] << 32).to_bytes(7, "little")
    m = re.fullmatch(r"(\d+)/(\d+)", text)
    if m:
        return (int(m[1]) | int(m[2]) << 16).to_bytes(7, "little")
    m = re.fullmatch(r"(\d+) \(Average (\d+)\)", text)
    if m:
        return (int(m[1]) | int(m[2]) << 16).to_bytes(7, "little")
    m = re.fullmatch(r"0x([0-9a-fA-F]+)", text)
    if m:
        return int(m[1], 16).to_bytes(7, "little")
    raise SystemExit("raw value not understood: %r" % text)


def checksum(sector):
    sector[511] = (-sum(sector[:511])) & 0xFF


def smart_sectors(drive):
    data = bytearray(512)
    thresholds = bytearray(512)
    put(data, 0, 2, 0x10)
    put(thresholds, 0, 2, 0x10)
    slot = 0
    for attr in drive["attributes"][:30]:
        base = 2 + 12 * slot
        flags = sum(FLAG_BITS[c] for c in attr["flags"] if c in FLAG_BITS)
        data[base] = attr["id"]
        put(data, base + 1, 2, flags)
        data[base + 3] = attr["value"]
        data[base + 4] = attr["worst"]
        data[base + 5:base + 12] = raw_bytes(attr)
        if attr["thresh"] is not None:
            thresholds[base] = attr["id"]
            thresholds[base + 1] = attr["thresh"]
        slot += 1
    checksum(data)
    checksum(thresholds)
    return data, thresholds


def stats_pages(drive):
    rows = drive["device_statistics"]
    if not isinstance(rows, list):
        return {}
    pages = {}
    for row in rows:
        number = int(row["page"], 16)
        page = pages.setdefault(number, bytearray(512))
        put(page, 0, 2, 1)
        page[2] = number
        offset = int(row["offset"], 16)
        flags = 1 << 63
        value = row["value"]
        if value is not None:
            flags |= 1 << 62
            if "N" in row["flags"]:
                flags |= 1 << 61
            value = int(value) & ((1 << (8 * row["size"])) - 1)
        put(page, offset, 8, flags | (value or 0))
    directory = bytearray(512)
    put(directory, 0, 2, 1)
    numbers = [0] + sorted(pages)
    directory[8] = len(numbers)
    for i, n in enumerate(numbers):
        directory[9 + i] = n
    pages[0] = directory
    return pages


def stat(drive, page, offset):
    rows = drive["device_statistics"]
    if not isinstance(rows, list):
        return None
    for row in rows:
        if int(row["page"], 16) == page and int(row["offset"], 16) == offset:
            return row["value"]
    return None


def low32(attr):
    return int.from_bytes(raw_bytes(attr)[:4], "little")


def expectations(drive):
    out = []
    if drive["kind"] == "nvme":
        v = {r["field"]: int(r["value"]) for r in drive["health_log"]}
        out.append(("hours", v["Power On Hours"]))
        out.append(("cycles", v["Power Cycles"]))
        out.append(("written", v["Data Units Written"] * 512000))
        out.append(("temperature", v["Temperature"]))
        out.append(("life", max(0, 100 - v["Percentage Used"])))
        out.append(("critical-warning", v["Critical Warning"]))
        out.append(("percentage-used", v["Percentage Used"]))
        out.append(("media-errors", v["Media and Data Integrity Errors"]))
        return out
    attrs = {a["id"]: a for a in drive["attributes"]}
    hours, cycles = stat(drive, 1, 0x10), stat(drive, 1, 0x08)
    out.append(("hours", hours if hours is not None else (low32(attrs[9]) if 9 in attrs else "-")))
    out.append(("cycles", cycles if cycles is not None else (low32(attrs[12]) if 12 in attrs else "-")))
    sectors = stat(drive, 1, 0x18)
    out.append(("written", sectors * 512 if sectors is not None else "-"))
    temperature = stat(drive, 5, 0x08)
    if temperature is None and 194 in attrs:
        temperature = raw_bytes(attrs[194])[0]
    out.append(("temperature", temperature if temperature is not None else "-"))
    used = stat(drive, 7, 0x08)
    out.append(("life", max(0, 100 - used) if used is not None else "-"))
    for key, ident in (("reallocated", 5), ("pending", 197), ("offline-uncorrectable", 198)):
        out.append((key, int.from_bytes(raw_bytes(attrs[ident])[:6], "little") if ident in attrs else "-"))
    failing = [a["id"] for a in drive["attributes"] if a["thresh"] and a["value"] <= a["thresh"]]
    out.append(("failing", ",".join(map(str, failing)) or "-"))
    return out


def main():
    folder = sys.argv[1]
    for path in sorted(glob.glob(os.path.join(folder, "*.json"))):
        drive = json.load(open(path, encoding="utf-8"))
        print("drive", os.path.basename(path)[:-5])
        print("kind", drive["kind"])
        if drive["kind"] == "nvme":
            print("nvme-log", nvme_log(drive).hex())
            for row in drive["health_log"]:
                print("field", row["field"].replace(" ", "_"), int(row["value"]))
        else:
            data, thresholds = smart_sectors(drive)
            print("smart-data", data.hex())
            print("smart-thresholds", thresholds.hex())
            for number, page in sorted(stats_pages(drive).items()):
                print("stats-page", number, page.hex())
            for a in drive["attributes"]:
                print("attr", a["id"], a["value"], a["worst"], "-" if a["thresh"] is None else a["thresh"], low32(a))
            rows = drive["device_statistics"]
            for row in rows if isinstance(rows, list) else []:
                print("stat", int(row["page"], 16), int(row["offset"], 16), "-" if row["value"] is None else row["value"])
        for key, value in expectations(drive):
            print("expect", key, value)
        print("end")


main()

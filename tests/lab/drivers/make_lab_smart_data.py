#!/usr/bin/env python3
"""Writes lab_smart_data.h, the health data the lab's disks answer with: two
real drives of tool/testdata/smart_drives.txt (a Samsung 980 PRO's NVMe
health log; a Toshiba MQ01ABB200 with 696 pending sectors: its SMART data,
thresholds and Device Statistics pages), plus the IDENTIFY words and the GP
log directory entry the tool looks at.

    python3 tests/lab/drivers/make_lab_smart_data.py > tests/lab/drivers/lab_smart_data.h
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
drives, current = {}, None
for line in open(os.path.join(HERE, "../../../tool/testdata/smart_drives.txt")):
    w = line.split()
    if not w:
        continue
    if w[0] == "drive":
        current = drives.setdefault(w[1], {"pages": {}})
    elif w[0] in ("nvme-log", "smart-data", "smart-thresholds"):
        current[w[0]] = bytes.fromhex(w[1])
    elif w[0] == "stats-page":
        current["pages"][int(w[1])] = bytes.fromhex(w[2])


def array(name, data):
    out = ["static const unsigned char %s[512] = {" % name]
    for i in range(0, 512, 16):
        out.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 16]) + ",")
    out.append("};")
    return "\n".join(out)


def find(prefix):
    return next(v for k, v in drives.items() if k.startswith(prefix))


nvme = find("nvme-samsung-ssd-980-pro")
ata = find("ata-toshiba-mq01abb200")
identify = bytearray(512)
model = b"TOSHIBA MQ01ABB200".ljust(40)
for i in range(0, 40, 2):  # ATA strings: two characters per word, high byte first
    identify[54 + i], identify[54 + i + 1] = model[i + 1], model[i]
identify[82 * 2] = 0x01                          # SMART feature set
identify[83 * 2 + 1] = 0x40                      # words 82-83 valid
identify[84 * 2], identify[84 * 2 + 1] = 0x20, 0x40  # General Purpose Logging
directory = bytearray(512)
directory[0] = 1
directory[4 * 2] = max(ata["pages"]) + 1         # log 04h: its page count

print("/* Written by make_lab_smart_data.py from tool/testdata/smart_drives.txt. */")
print(array("kLabNvmeHealthLog", nvme["nvme-log"]))
print(array("kLabAtaIdentify", identify))
print(array("kLabAtaSmartData", ata["smart-data"]))
print(array("kLabAtaSmartThresholds", ata["smart-thresholds"]))
print(array("kLabAtaLogDirectory", directory))
pages = sorted(ata["pages"])
for p in pages:
    print(array("kLabAtaStatistics%d" % p, ata["pages"][p]))
print("static const unsigned char* const kLabAtaStatistics[%d] = {%s};" % (
    max(pages) + 1, ", ".join("kLabAtaStatistics%d" % p if p in ata["pages"] else "0" for p in range(max(pages) + 1))))
print("#define LAB_ATA_STATISTICS_PAGES %d" % (max(pages) + 1))

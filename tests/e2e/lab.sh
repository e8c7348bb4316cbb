#!/usr/bin/env bash
# The lab machine (tests/lab, scripts/lab): the report tool's output for each
# option on the lab, and the report in Kestrix64.exe's window, against their
# expected texts under tests/lab/expected (UTF-8, CR LF as printed; what the
# lab cannot hold still is masked by tests/lab/mask-volatile). Needs root.
#   KX_LAB_UPDATE=1 bash tests/e2e/lab.sh   writes the expected texts instead
# (read every line against the devices of tests/lab before committing them).
# The report tool's --cpu is left out: its every value is the host's
# processor. Last, Kestrix.exe shows the same report in the 32-bit lane.
set -euo pipefail
KX_LAB_SELF=$(readlink -f "$0")
cd "$(dirname "$0")/../.."
export WINEPREFIX_OVERRIDE=$PWD/build/lab-test/wineprefix
export KX_LAB_WORK=$PWD/build/lab-test
source scripts/wine-env
source tests/lab/lab-env
kx_lab_enter "$@"
source scripts/x-display

expected=$KX_ROOT/tests/lab/expected
out=$KX_LAB_WORK/out
rm -rf "$out"; mkdir -p "$out" "$expected"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# check NAME FILE: FILE (masked UTF-8) against tests/lab/expected/NAME.
check() {
  if [ "${KX_LAB_UPDATE:-0}" = 1 ]; then
    cp "$2" "$expected/$1"; echo "   wrote tests/lab/expected/$1"
  elif ! cmp -s "$2" "$expected/$1"; then
    fail "$1 differs from tests/lab/expected/$1"
    diff <(tr -d '\r' <"$expected/$1") <(tr -d '\r' <"$2") | head -n 40 >&2 || true
  fi
}

kx_lab_fake_sys
KX_OWN_DISPLAY=1 KX_SECOND_SCREEN=1024x768x24 kx_start_display  # the laptop and its external monitor
cleanup() { /usr/lib/wine/wineserver -k 2>/dev/null || true; kx_stop_display; }
trap cleanup EXIT
echo "-- set up the lab machine"
kx_lab_setup listed

echo "-- the report tool's options"
for option in --smbios --sys --uefi --pci=03 --pci=02 --gpu --disk=NO-SMART,HD --Battery --audio --device --health --monitor; do
  name=tool${option//[^A-Za-z0-9]/-}.txt
  name=${name/tool--/tool-}
  kx_lab_tool "$option" >"$out/$name.gbk" || fail "the tool failed with $option"
  iconv -f GBK -t UTF-8 "$out/$name.gbk" | tests/lab/mask-volatile >"$out/$name" ||
    fail "the tool's $option output is not GBK text"
  check "$name" "$out/$name"
done

echo "-- Kestrix64.exe's report on the lab, recorded with /record"
KX_SETTLE_SECONDS=1 scripts/run-under-wine --report "$out/report.gbk" --record "$out/lab-record" \
  --shot "$KX_ROOT/build/screenshots/lab-window.png" --shot-at 屏幕信息 >/dev/null || fail "the recording run failed"
[ -s "$out/report.gbk" ] || fail "no report from the window"
"${KX_REPLAY:-$KX_ROOT/build/host/bin/kestrix-replay}" "$out/lab-record" >"$out/report-replayed.gbk" ||
  fail "kestrix-replay failed on the recorded lab machine"
cmp -s "$out/report.gbk" "$out/report-replayed.gbk" || fail "the recorded lab machine replays to another report"
iconv -f GBK -t UTF-8 "$out/report.gbk" | tests/lab/mask-volatile >"$out/report.txt" ||
  fail "the window's report is not GBK text"
check report.txt "$out/report.txt"

echo "-- the variant with unlisted hardware (--unlisted)"
kx_lab_setup unlisted
kx_lab_tool --device >"$out/tool-device-unlisted.txt.gbk" || fail "the tool failed with --device (unlisted)"
iconv -f GBK -t UTF-8 "$out/tool-device-unlisted.txt.gbk" | tests/lab/mask-volatile >"$out/tool-device-unlisted.txt" ||
  fail "the tool's --device output (unlisted) is not GBK text"
check tool-device-unlisted.txt "$out/tool-device-unlisted.txt"
KX_SETTLE_SECONDS=1 scripts/run-under-wine --report "$out/report-unlisted.gbk" \
  --shot "$KX_ROOT/build/screenshots/lab-window-unlisted.png" >/dev/null
[ -s "$out/report-unlisted.gbk" ] || fail "no report from the window (unlisted)"
iconv -f GBK -t UTF-8 "$out/report-unlisted.gbk" | tests/lab/mask-volatile >"$out/report-unlisted.txt" ||
  fail "the window's report (unlisted) is not GBK text"
check report-unlisted.txt "$out/report-unlisted.txt"
# Whatever the expected text says: the face camera and the NPU are named by
# their interface and class alone.
grep -q '  面部识别硬件: 支持' "$out/report-unlisted.txt" || fail "unlisted: no face note"
grep -qF ' [支持AI人工智能]' "$out/report-unlisted.txt" || fail "unlisted: no AI note"
! grep -q '指纹识别硬件' "$out/report-unlisted.txt" || fail "unlisted: a fingerprint note"

echo "-- Kestrix.exe, the 32-bit program, on the lab in the 32-bit lane (docs/wine32.md)"
# A 32-bit parent on 64-bit Windows: it starts the x64 report tool and reads
# the 64-bit registry view, so it shows the same devices as Kestrix64.exe
# (the processor, which it reads through qemu's CPUID, is masked anyway).
/usr/lib/wine/wineserver -k 2>/dev/null || true
export WINEPREFIX_OVERRIDE=$KX_LAB_WORK/wineprefix32 WINEPREFIX=$KX_LAB_WORK/wineprefix32 KX_LAB_LANE=1
cleanup() { kx_lane /usr/lib/wine/wineserver -k 2>/dev/null || true; kx_stop_display; }
kx_lab_setup listed
KX_SETTLE_SECONDS=1 KX_REPORT_WAIT_STEPS=1200 scripts/run-under-wine --x86 --report "$out/report-x86.gbk" \
  --shot "$KX_ROOT/build/screenshots/lab-window-32.png" >/dev/null || fail "the run of Kestrix.exe failed"
[ -s "$out/report-x86.gbk" ] || fail "no report from Kestrix.exe's window"
iconv -f GBK -t UTF-8 "$out/report-x86.gbk" | tests/lab/mask-volatile >"$out/report-x86.txt" ||
  fail "Kestrix.exe's report is not GBK text"
if ! cmp -s "$out/report-x86.txt" "$expected/report.txt"; then
  fail "Kestrix.exe's report on the lab differs from tests/lab/expected/report.txt"
  diff <(tr -d '\r' <"$expected/report.txt") <(tr -d '\r' <"$out/report-x86.txt") | head -n 40 >&2 || true
fi

[ $failures = 0 ] || { echo "lab machine: $failures failed" >&2; exit 1; }
echo "lab machine: passed"

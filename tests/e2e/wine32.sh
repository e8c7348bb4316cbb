#!/usr/bin/env bash
# End to end with Kestrix.exe, the i686 build, as a 32-bit process on 64-bit
# Windows: the 32-bit lane (scripts/wine32-lane, docs/wine32.md), where the
# 32-bit Wine loader runs under qemu-i386 and every 64-bit process (the x64
# report tool Kestrix.exe starts, wineserver) runs natively. Needs root.
#   1. Kestrix.exe /record FOLDER: the window and its screenshot
#      (build/screenshots/main-window-32.png), the finished report, the
#      recording, "保存到桌面" writing the text box's bytes;
#      kestrix-replay of the folder prints the same bytes.
#   2. Kestrix64.exe on the same prefix: its report equals Kestrix.exe's but
#      for the lines in-process CPUID decides under emulation (masked below,
#      by name; the memory size stays compared), and its saved file likewise.
#   3. Kestrix.exe under zh_TW.UTF-8 and en_US.UTF-8: the same bytes as under
#      zh_CN.UTF-8 (text box, desktop file, prompt).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
bin32=${KX_WIN32_BIN:-$root/build/win32/bin}
bin=${KX_WIN64_BIN:-$root/build/win64/bin}
replay=${KX_REPLAY:-$root/build/host/bin/kestrix-replay}
shots=${KX_SHOTS:-$root/build/screenshots}
work=${KX_E2E_WORK:-$root/build/e2e-wine32}
tmp=$work/tmp
mkdir -p "$shots" "$tmp"
rm -rf "${tmp:?}"/*
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }
# The save's prompt (GBK) is the expected one, or, where no shell (Explorer)
# runs, as under Wine, names the file it wrote on the account's desktop.
saved_prompt_ok() {
  cmp -s "$1" "$2" && return 0
  iconv -f GBK -t UTF-8 "$1" 2>/dev/null | tr -d '\r' | grep -qE '^报告已保存到：.*\\Kestrix\.txt$'
}
[ -x "$replay" ] || fail "no $replay (build the host tree)"
[ -f "$bin32/Kestrix.exe" ] || fail "no $bin32/Kestrix.exe (scripts/build)"

export WINEPREFIX_OVERRIDE=$work/wineprefix
source scripts/wine-env
source scripts/x-display
kx_lane true || fail "the 32-bit lane is not ready: run scripts/wine32-lane (or scripts/deps) as root"
KX_OWN_DISPLAY=1 kx_start_display
locale=zh_CN.UTF-8
cleanup() {
  kx_lane /usr/lib/wine/wineserver -k 2>/dev/null || true
  kx_stop_display
}
trap cleanup EXIT
kx_wine32_ready

# in_lane COMMAND...: a Windows program (either bitness) in the lane, in the
# current locale.
in_lane() { kx_lane env LC_ALL=$locale "$WINE64" "$@"; }
reader() { in_lane "$bin/kx_window_reader.exe" "$@" | tr -d '\r'; }
winpath() { local p=$1; echo "Z:${p//\//\\}"; }
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }
wait_for() {
  local limit=$(( $1 * 2 )); shift
  for _ in $(seq "$limit"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.5; done
  return 1
}
click() { xdotool mousemove "$1" "$2" click 1; }
click_control() {
  local rect; rect=$(reader child "$1" "$2") || fail "no control $2 in $1"
  read -r l t w h <<<"$rect"
  click $((l + w / 2)) $((t + h / 2))
}
prompt_gone() { ! reader rect class:KestrixPrompt; }

desktop=$(in_lane winepath.exe -u "$(reader desktop)" 2>/dev/null | tr -d '\r')
[ -n "$desktop" ] || fail "no desktop folder"
if [ -L "$desktop" ]; then rm "$desktop"; fi
mkdir -p "$desktop"
report_file=$desktop/Kestrix.txt
gbk "系统名称: " >"$tmp/report-start"
gbk "保存到桌面成功！" >"$tmp/expected-saved"
gbk "本机信息已记录到：" >"$tmp/expected-recorded"

# show NAME DIR EXE ARGUMENTS...: starts the program, waits for its window
# and the finished report (kept in $tmp/NAME-box.txt); with /record, also
# for the recording's prompt, which it checks and closes.
show() {
  local name=$1 dir=$2 exe=$3; shift 3
  rm -f "$tmp/$name-exit"
  (cd "$dir" && in_lane "./$exe" "$@" >"$tmp/$name-app.log" 2>&1; echo $? >"$tmp/$name-exit") &
  app_pid=$!
  wait_for 120 reader rect Kestrix || fail "$exe opened no window ($name)"
  report_ready() {
    reader text Kestrix "$(winpath "$tmp/$name-box.txt")" || return 1
    cmp -s -n "$(stat -c %s "$tmp/report-start")" "$tmp/$name-box.txt" "$tmp/report-start"
  }
  wait_for 600 report_ready || fail "no finished report in $exe's text box ($name)"
  if [ "${1:-}" = /record ]; then
    wait_for 120 reader rect class:KestrixPrompt || fail "no prompt after recording ($name)"
    reader text class:KestrixPrompt "$(winpath "$tmp/$name-record-prompt.txt")" || fail "cannot read the prompt ($name)"
    cmp -s -n "$(stat -c %s "$tmp/expected-recorded")" "$tmp/$name-record-prompt.txt" "$tmp/expected-recorded" ||
      fail "the recording prompt says $(iconv -f GBK -t UTF-8 "$tmp/$name-record-prompt.txt")"
    click_control class:KestrixPrompt 2001
    wait_for 20 prompt_gone || fail "OK did not close the recording prompt ($name)"
  fi
}
# save NAME: "保存到桌面"; the prompt's text in $tmp/NAME-prompt.txt, the
# desktop file in $tmp/NAME-saved.txt, equal to the text box.
save() {
  local name=$1 left top
  rm -f "$report_file"
  read -r left top _ _ <<<"$(reader rect Kestrix)"
  click $((left + 392 + 32)) $((top + 1 + 16))
  wait_for 60 reader rect class:KestrixPrompt || fail "no prompt after saving ($name)"
  reader text class:KestrixPrompt "$(winpath "$tmp/$name-prompt.txt")" || fail "cannot read the prompt ($name)"
  saved_prompt_ok "$tmp/$name-prompt.txt" "$tmp/expected-saved" ||
    fail "the save prompt says $(iconv -f GBK -t UTF-8 "$tmp/$name-prompt.txt") ($name)"
  [ -f "$report_file" ] || fail "no Kestrix.txt on the desktop ($name)"
  cp "$report_file" "$tmp/$name-saved.txt"
  cmp "$tmp/$name-saved.txt" "$tmp/$name-box.txt" || fail "the desktop file differs from the text box ($name)"
  click_control class:KestrixPrompt 2001
  wait_for 20 prompt_gone || fail "OK did not close the prompt ($name)"
}
# close NAME: the close button; the program ends with 0.
close() {
  click_control Kestrix 1003
  wait_for 60 test -s "$tmp/$1-exit" || fail "the program did not end ($1)"
  [ "$(cat "$tmp/$1-exit")" = 0 ] || fail "exit code $(cat "$tmp/$1-exit") ($1)"
  app_pid=
}

step "Kestrix.exe as a 32-bit process: window, report, /record, save"
rm -rf "$tmp/record"
started=$(date +%s)
show x86 "$bin32" Kestrix.exe /record "$(winpath "$tmp/record")"
echo "   report after $(( $(date +%s) - started )) s"
sleep 0.5
main_x=$(kx_x_window Kestrix)
[ -n "$main_x" ] || fail "no X window for Kestrix.exe's main window"
kx_shot_window "$main_x" "$shots/main-window-32.png"
save x86
close x86

step "kestrix-replay of Kestrix.exe's recording prints its report byte for byte"
[ -f "$tmp/record/machine.ini" ] || fail "nothing was recorded"
"$replay" "$tmp/record" >"$tmp/replayed.txt" || fail "kestrix-replay failed on the recording"
cmp "$tmp/replayed.txt" "$tmp/x86-box.txt" || fail "the replayed report differs from Kestrix.exe's"

step "Kestrix64.exe on the same prefix"
show x64 "$bin" Kestrix64.exe
save x64
close x64

# The lines in-process CPUID decides: under qemu-i386 the 32-bit program's
# CPUID is the emulator's ("QEMU TCG CPU version 2.5+", no hypervisor bit),
# the 64-bit program's the machine's. That is the processor name, and what
# the virtual-machine test derives from it (it looks for "Virtual" in the
# name): the form of the memory line (the amount stays compared), the device
# type, the processor socket and the memory modules. A masked value reads
# "(CPUID)"; the socket, which a virtual machine's report leaves out, and the
# module lines are dropped.
mask() {
  iconv -f GBK -t UTF-8 "$1" | perl -ne '
    my $end = s/(\r?\n)\z// ? $1 : "";
    s/^( CPU型号: ).*/$1(CPUID)/;
    s/(设备类型: )\S+/$1(CPUID)/;
    s/^主板插槽: .*?  (BIOS版本: )/$1/;
    if (s/^内存大小: (.*)$/内存: $1/ || s/^内存信息: 总大小 (.*?)(?: 插槽数: .*)?$/内存: $1/) { $modules = 1; }
    elsif ($modules && /^ {10}/) { next; }
    else { $modules = 0; }
    print $_, $end;'
}
for name in x86 x64; do
  echo "   $name: $(iconv -f GBK -t UTF-8 "$tmp/$name-box.txt" | grep -a "^ CPU型号: " | tr -d '\r')"
done
step "the two reports are the same but for the lines CPUID decides"
for file in box saved; do
  mask "$tmp/x86-$file.txt" >"$tmp/x86-$file-masked.txt" || fail "Kestrix.exe's $file is not GBK text"
  mask "$tmp/x64-$file.txt" >"$tmp/x64-$file-masked.txt" || fail "Kestrix64.exe's $file is not GBK text"
  if ! cmp -s "$tmp/x86-$file-masked.txt" "$tmp/x64-$file-masked.txt"; then
    diff "$tmp/x64-$file-masked.txt" "$tmp/x86-$file-masked.txt" | head -n 20 >&2 || true
    fail "Kestrix.exe's $file differs from Kestrix64.exe's (diff: < 64-bit, > 32-bit)"
  fi
done
grep -q '^内存: ' "$tmp/x86-box-masked.txt" || fail "no memory line in Kestrix.exe's report"

for locale in zh_TW.UTF-8 en_US.UTF-8; do
  step "Kestrix.exe under $locale gives the same bytes"
  # Every process of the Wine session starts anew in this locale.
  kx_lane /usr/lib/wine/wineserver -k 2>/dev/null || true
  kx_lane /usr/lib/wine/wineserver -w 2>/dev/null || true
  show "$locale" "$bin32" Kestrix.exe
  save "$locale"
  for file in box saved prompt; do
    cmp "$tmp/x86-$file.txt" "$tmp/$locale-$file.txt" || fail "$file under $locale differs from the one under zh_CN.UTF-8"
  done
  close "$locale"
done

echo "screenshot: $shots/main-window-32.png"
echo "32-bit Kestrix.exe end to end: passed"

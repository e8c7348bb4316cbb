#!/usr/bin/env bash
# End to end: Kestrix64.exe /record FOLDER under Wine records the machine,
# shows the report as usual and says where the folder went; kestrix-replay
# of that folder prints exactly the text box's bytes. A folder that exists
# and is not empty is refused and left as it was; a path that cannot be
# written gives the failure prompt; the report shows either way. /record
# without a folder prints the usage and ends with status 2.
#   KX_RECORD_KEEP=DIR   also copies the recorded folder to DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
bin=${KX_WIN64_BIN:-$root/build/win64/bin}
replay=${KX_REPLAY:-$root/build/host/bin/kestrix-replay}
work=${KX_E2E_WORK:-$root/build/e2e-record}
mkdir -p "$work/tmp"
tmp=$work/tmp
rm -rf "${tmp:?}"/*
[ -x "$replay" ] || { echo "FAIL: no $replay (build the host tree)" >&2; exit 1; }

source tests/e2e/session.bash

work_folders() { find "$WINEPREFIX/drive_c/windows" -maxdepth 2 -iname 'SysTemInfo*' -type d; }
gbk "系统名称: " >"$tmp/report-start"
prompt_gone() { ! reader rect class:KestrixPrompt; }

# record NAME ARGUMENTS...: starts the program with the arguments, waits for
# the finished report (kept in $tmp/NAME-box.txt) and the prompt (its text in
# $tmp/NAME-prompt.txt), closes both.
record() {
  local name=$1; shift
  work_folders | while read -r f; do rm -rf "$f"; done
  rm -f "$tmp/exit-code"
  (cd "$bin" && kx_wine ./Kestrix64.exe "$@" >"$tmp/$name-app.log" 2>&1; echo $? >"$tmp/exit-code") &
  app_pid=$!
  wait_for 60 reader rect Kestrix || fail "the main window did not open ($name)"
  report_ready() {
    reader text Kestrix "$(winpath "$tmp/$name-box.txt")" || return 1
    cmp -s -n "$(stat -c %s "$tmp/report-start")" "$tmp/$name-box.txt" "$tmp/report-start"
  }
  wait_for 300 report_ready || fail "no finished report in the text box ($name)"
  wait_for 60 reader rect class:KestrixPrompt || fail "no prompt after recording ($name)"
  reader text class:KestrixPrompt "$(winpath "$tmp/$name-prompt.txt")" || fail "cannot read the prompt ($name)"
  echo "   prompt: $(iconv -f GBK -t UTF-8 "$tmp/$name-prompt.txt" | tr '\r\n' '  ')"
  # The report stays as it was under the prompt.
  reader text Kestrix "$(winpath "$tmp/$name-box-after.txt")"
  cmp -s "$tmp/$name-box.txt" "$tmp/$name-box-after.txt" || fail "the report changed under the prompt ($name)"
  click_control class:KestrixPrompt 2001
  wait_for 10 prompt_gone || fail "OK did not close the prompt ($name)"
  click_control Kestrix 1003
  wait_for 30 test -s "$tmp/exit-code" || fail "the program did not end ($name)"
  app_pid=
}

# starts_with NAME TEXT: the prompt of NAME begins with TEXT.
starts_with() {
  gbk "$2" >"$tmp/$1-expected-start"
  cmp -s -n "$(stat -c %s "$tmp/$1-expected-start")" "$tmp/$1-prompt.txt" "$tmp/$1-expected-start" ||
    fail "the $1 prompt says $(iconv -f GBK -t UTF-8 "$tmp/$1-prompt.txt")"
}

step "record into a folder that does not exist yet"
folder=$tmp/records/plain-wine
rm -rf "$tmp/records"
record recorded /record "$(winpath "$folder")"
starts_with recorded "本机信息已记录到："
[ -f "$folder/machine.ini" ] || fail "no machine.ini in $folder"
[ -f "$folder/README.txt" ] || fail "no README.txt in $folder"
grep -q $'^format=1\r$' "$folder/machine.ini" || fail "machine.ini has no format line"
iconv -f GBK -t UTF-8 "$folder/README.txt" | grep -q '序列号' || fail "README.txt does not say that serial numbers are inside"
ls "$folder/tool" | grep -q '^smbios.txt$' || fail "no tool output was recorded"

step "kestrix-replay of the folder prints the window's report byte for byte"
"$replay" "$folder" >"$tmp/replayed.txt" || fail "kestrix-replay failed on the recorded folder"
cmp "$tmp/replayed.txt" "$tmp/recorded-box.txt" || fail "the replayed report differs from the window's"
if [ -n "${KX_RECORD_KEEP:-}" ]; then
  rm -rf "$KX_RECORD_KEEP"; mkdir -p "$(dirname "$KX_RECORD_KEEP")"; cp -r "$folder" "$KX_RECORD_KEEP"
fi

step "a folder that exists and is not empty is refused and left alone"
taken=$tmp/records/taken
mkdir -p "$taken"
echo "mine" >"$taken/keep.txt"
record refused /record "$(winpath "$taken")"
starts_with refused "记录本机信息失败：文件夹已存在且不是空的"
[ "$(ls -A "$taken")" = "keep.txt" ] || fail "the refused folder was written to: $(ls -A "$taken")"
[ "$(cat "$taken/keep.txt")" = "mine" ] || fail "keep.txt was changed"

step "a path that cannot be written gives the failure prompt"
echo "a file" >"$tmp/records/a-file"
record unwritable /record "$(winpath "$tmp/records/a-file/machine")"
starts_with unwritable "记录本机信息失败："
[ -f "$tmp/records/a-file" ] || fail "the file in the way was touched"

step "/record without a folder gives the usage and status 2, no window"
usage_status=0
(cd "$bin" && kx_wine ./Kestrix64.exe /record >"$tmp/usage.out" 2>"$tmp/usage.err") || usage_status=$?
[ "$usage_status" = 2 ] || fail "/record without a folder ended with status $usage_status, not 2"
# No console anywhere: the OEM code page, 936 (GBK) under zh_CN.
iconv -f GBK -t UTF-8 "$tmp/usage.out" | grep -qF '/record 后面缺少文件夹' ||
  fail "no usage on standard output: $(cat "$tmp/usage.out")"
echo "record: ok"

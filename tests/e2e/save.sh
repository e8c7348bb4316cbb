#!/usr/bin/env bash
# End to end: the report without the window. Kestrix64.exe /save PATH under
# Wine shows no window (checked on the X display while it runs), exits 0 and
# writes exactly the bytes the window's text box holds on the same machine;
# a folder target names the file after the computer and never overwrites; an
# unwritable target and a bad argument give their exit statuses and their
# line on the console; /save with /record writes both, and the recording
# replays to the same report; /record FOLDER /quiet records without the
# window. As root the lab machine is checked too, through scripts/lab: its
# /save file against its window's report (KX_SAVE_LAB=0 leaves it out).
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
bin=${KX_WIN64_BIN:-$root/build/win64/bin}
replay=${KX_REPLAY:-$root/build/host/bin/kestrix-replay}
work=${KX_E2E_WORK:-$root/build/e2e-save}
mkdir -p "$work/tmp"
tmp=$work/tmp
rm -rf "${tmp:?}"/*
[ -x "$replay" ] || { echo "FAIL: no $replay (build the host tree)" >&2; exit 1; }

source tests/e2e/session.bash

work_folders() { find "$WINEPREFIX/drive_c/windows" -maxdepth 2 -iname 'SysTemInfo*' -type d; }
clear_work_folders() { work_folders | while read -r f; do rm -rf "$f"; done; }
drive_c=$WINEPREFIX/drive_c

step "the window's report on this machine"
clear_work_folders
gbk "系统名称: " >"$tmp/report-start"
(cd "$bin" && kx_wine ./Kestrix64.exe >"$tmp/window-app.log" 2>&1; echo $? >"$tmp/window-exit") &
app_pid=$!
wait_for 60 reader rect Kestrix || fail "the main window did not open"
report_ready() {
  reader text Kestrix "$(winpath "$tmp/box.txt")" || return 1
  cmp -s -n "$(stat -c %s "$tmp/report-start")" "$tmp/box.txt" "$tmp/report-start"
}
wait_for 300 report_ready || fail "no finished report in the text box"
click_control Kestrix 1003
wait_for 30 test -s "$tmp/window-exit" || fail "the program did not end"
app_pid=

runner=(./Kestrix64.exe)
# quiet NAME ARGUMENTS...: runs Kestrix64.exe (or ${runner[@]}) with the arguments, its
# standard output (where a console line goes) in $tmp/NAME.out, and fails
# when any window of the program shows on the X display meanwhile. The exit
# status is left in $tmp/NAME.status.
quiet() {
  local name=$1; shift
  clear_work_folders
  rm -f "$tmp/$name.status"
  (
    code=0
    cd "$bin" && kx_wine "${runner[@]}" "$@" >"$tmp/$name.out" 2>"$tmp/$name.err" || code=$?
    echo "$code" >"$tmp/$name.status"
  ) &
  app_pid=$!
  local steps=0
  while [ ! -s "$tmp/$name.status" ]; do
    if xwininfo -root -tree 2>/dev/null | grep -q -e '"Kestrix"' -e '"提示"'; then
      fail "a window showed during $name: $(xwininfo -root -tree | grep -e '"Kestrix"' -e '"提示"' | head -3)"
    fi
    steps=$((steps + 1))
    [ $steps -lt 1200 ] || fail "$name did not end on its own within 5 minutes"
    sleep 0.25
  done
  app_pid=
  status=$(cat "$tmp/$name.status")
  echo "   $name: status $status, console: $(tr -d '\r' <"$tmp/$name.out" | iconv -f GBK -t UTF-8 2>&1)"
}
expect_status() { [ "$status" = "$1" ] || fail "exit status $status, not $1 ($2)"; }
# says NAME TEXT: the console line of NAME holds TEXT. Started here, with no
# console anywhere, the line is in the OEM code page: 936 (GBK) under zh_CN.
says() {
  iconv -f GBK -t UTF-8 "$tmp/$1.out" | grep -qF -- "$2" ||
    fail "the console line of $1 does not say '$2': $(iconv -f GBK -t UTF-8 "$tmp/$1.out" 2>&1)"
}

step "/save C:\\out\\r.txt: no window, status 0, the window's bytes"
rm -rf "$drive_c/out"; mkdir -p "$drive_c/out"
quiet file /save 'C:\out\r.txt'
expect_status 0 "/save to a file"
cmp "$drive_c/out/r.txt" "$tmp/box.txt" || fail "the saved report differs from the window's"
says file '报告已保存到 C:\out\r.txt'

step "/save into a folder: named after the computer, never overwritten"
rm -rf "$drive_c/reports"; mkdir -p "$drive_c/reports"
quiet folder /save 'C:\reports'
expect_status 0 "/save to a folder"
named=$(ls "$drive_c/reports")
[ "$(echo "$named" | wc -l)" = 1 ] || fail "the folder holds: $named"
computer=${named%.txt}
[ "${computer,,}" = "$(hostname | cut -c1-63 | tr '[:upper:]' '[:lower:]')" ] ||
  fail "the file is named $named, not after the computer ($(hostname))"
cmp "$drive_c/reports/$named" "$tmp/box.txt" || fail "the report in the folder differs from the window's"
quiet folder-again /save 'C:\reports\'
expect_status 0 "/save to the folder again"
[ -f "$drive_c/reports/$computer (2).txt" ] || fail "the second report is not '$computer (2).txt': $(ls "$drive_c/reports")"
cmp "$drive_c/reports/$named" "$tmp/box.txt" || fail "the first report was changed"

step "/save into a folder that does not exist yet: made, the report named after the computer"
rm -rf "$drive_c/out/reports"
quiet new-folder /save 'C:\out\reports'
expect_status 0 "/save to a missing folder"
[ -d "$drive_c/out/reports" ] || fail "C:\out\reports was not made as a folder"
[ -f "$drive_c/out/reports/$computer.txt" ] || fail "C:\out\reports holds: $(ls "$drive_c/out/reports")"
cmp "$drive_c/out/reports/$computer.txt" "$tmp/box.txt" || fail "the report in the new folder differs from the window's"

step "an unwritable target: status 3 and the reason"
echo "a file" >"$drive_c/out/a-file"
quiet unwritable /save 'C:\out\a-file\r.txt'
expect_status 3 "/save under a file"
says unwritable '保存报告失败'
[ "$(cat "$drive_c/out/a-file")" = "a file" ] || fail "the file in the way was changed"

step "bad arguments: status 2 and the usage"
quiet bad /save
expect_status 2 "/save without a path"
says bad '/save 后面缺少保存路径'
says bad '用法：'
quiet unknown /bogus
expect_status 2 "an unknown switch"
says unknown '无法识别的参数：/bogus'
quiet help /?
expect_status 0 "/?"
says help 'Kestrix64.exe /save '

# no_console NAME ARGUMENTS...: starts Kestrix64.exe in the background with
# no console and no standard handles at all (through the window reader), so
# that nothing can take its usage but a prompt; its exit status goes to
# $tmp/NAME.status.
no_console() {
  local name=$1; shift
  rm -f "$tmp/$name.status"
  (
    cd "$bin" && reader run "$(winpath "$bin/Kestrix64.exe")" "$@" >"$tmp/$name.run"
    tr -d '\r\n' <"$tmp/$name.run" >"$tmp/$name.status"
  ) &
  app_pid=$!
}

step "a bad argument without a console: the usage in a prompt, which closes itself; status 2"
no_console no-console /bogus
wait_for 60 reader rect class:KestrixPrompt || fail "no prompt with the usage"
started=$(date +%s)
reader rect class:KestrixMain >/dev/null 2>&1 && fail "the main window opened for a bad argument"
reader text class:KestrixPrompt "$(winpath "$tmp/no-console-prompt.txt")" || fail "cannot read the usage prompt"
iconv -f GBK -t UTF-8 "$tmp/no-console-prompt.txt" | grep -qF '无法识别的参数：/bogus' ||
  fail "the prompt says $(iconv -f GBK -t UTF-8 "$tmp/no-console-prompt.txt")"
# Nobody clicks: the prompt closes on its own after a minute.
wait_for 90 test -s "$tmp/no-console.status" || fail "the usage prompt was still waiting after 90 seconds"
app_pid=
took=$(( $(date +%s) - started ))
echo "   the usage prompt closed itself ${took}s after it showed"
[ "$took" -ge 45 ] || fail "the usage prompt closed ${took}s after it showed, well before its minute"
[ "$(cat "$tmp/no-console.status")" = 2 ] || fail "status $(cat "$tmp/no-console.status") after the usage prompt, not 2"

step "a broken /save or /quiet without a console: no prompt at all, status 2 at once"
for case in "save-alone:/save" "save-quiet:/save /quiet" "save-glued:/save:C:\\r"; do
  name=${case%%:*}
  # shellcheck disable=SC2086
  no_console "$name" ${case#*:}
  wait_for 30 test -s "$tmp/$name.status" || fail "${case#*:} without a console did not end at once"
  app_pid=
  [ "$(cat "$tmp/$name.status")" = 2 ] || fail "status $(cat "$tmp/$name.status") for ${case#*:}, not 2"
done
reader rect class:KestrixPrompt >/dev/null 2>&1 && fail "a prompt is left open"

step "/save with /record: both, and the recording replays to the same report"
rm -rf "$tmp/rec"
quiet both /save 'C:\out\both.txt' /record "$(winpath "$tmp/rec")"
expect_status 0 "/save with /record"
says both '本机信息已记录到'
cmp "$drive_c/out/both.txt" "$tmp/box.txt" || fail "the report saved with /record differs from the window's"
"$replay" "$tmp/rec" >"$tmp/replayed.txt" || fail "kestrix-replay failed on the recording"
cmp "$tmp/replayed.txt" "$drive_c/out/both.txt" || fail "the recording replays to another report"

step "/record FOLDER /quiet: recorded without the window"
rm -rf "$tmp/rec-quiet"
quiet record-quiet /record "$(winpath "$tmp/rec-quiet")" /quiet
expect_status 0 "/record /quiet"
[ -f "$tmp/rec-quiet/machine.ini" ] || fail "nothing was recorded with /quiet"
# The account that ran the recording is not in it.
[ -s "$tmp/rec-quiet/tool/sys.txt" ] || fail "the recording has no tool/sys.txt"
grep -q 'Firmware:' "$tmp/rec-quiet/tool/sys.txt" || fail "tool/sys.txt lost more than the user name"
! grep -qi 'Username' "$tmp/rec-quiet/tool/sys.txt" || fail "the recording holds the user name"
mkdir -p "$tmp/taken"; echo mine >"$tmp/taken/keep.txt"
quiet record-taken /record "$(winpath "$tmp/taken")" /quiet
expect_status 4 "/record into a folder that is not empty"
says record-taken '记录本机信息失败'

step "started from cmd: the console line through the parent's console"
rm -f "$drive_c/out/cmd.txt"
runner=(cmd /c)
quiet cmd-console "Kestrix64.exe /save C:\\out\\cmd.txt > C:\\out\\cmd-line.txt"
runner=(./Kestrix64.exe)
wait_for 120 test -s "$drive_c/out/cmd-line.txt" || fail "no console line when started from cmd"
[ -f "$drive_c/out/cmd.txt" ] || fail "nothing saved when started from cmd"
# Redirected by cmd: in the output code page of cmd's console, 936 (GBK).
iconv -f GBK -t UTF-8 "$drive_c/out/cmd-line.txt" | grep -qF '报告已保存到 C:\out\cmd.txt' ||
  fail "no GBK line in the redirected console output: $(cat "$drive_c/out/cmd-line.txt" 2>/dev/null)"
# ">nul": the line goes nowhere, not to cmd's own output.
rm -f "$drive_c/out/cmd-nul.txt"
runner=(cmd /c)
quiet cmd-nul "Kestrix64.exe /save C:\\out\\cmd-nul.txt >nul"
runner=(./Kestrix64.exe)
wait_for 120 test -s "$drive_c/out/cmd-nul.txt" || fail "nothing saved when started from cmd with >nul"
sleep 2
[ ! -s "$tmp/cmd-nul.out" ] || fail "the line went past >nul: $(cat "$tmp/cmd-nul.out")"

step "started from cmd on a terminal: the line goes to cmd's console"
# Under a pseudo-terminal Wine gives cmd a console; the program writes its
# usage there (wide output; this terminal's locale may show it as "?") and
# cmd sees status 2.
(cd "$bin" && timeout 120 script -qc \
  "LC_ALL=zh_CN.UTF-8 $WINE64 cmd /c 'Kestrix64.exe /bogus & echo status %errorlevel%'" "$tmp/console.typescript" \
  >/dev/null 2>&1) || true
grep -qa '/bogus' "$tmp/console.typescript" || fail "nothing reached cmd's console: $(cat -v "$tmp/console.typescript" | tail -5)"
grep -qa 'status 2' "$tmp/console.typescript" || fail "cmd did not see status 2"
reader rect class:KestrixPrompt >/dev/null 2>&1 && fail "a prompt showed although there was a console"

if [ "$(id -u)" = 0 ] && [ "${KX_SAVE_LAB:-1}" = 1 ]; then
  step "the lab machine: /save against its window's report (scripts/lab)"
  cleanup  # the lab starts its own display and Wine
  trap - EXIT
  export KX_LAB_PREFIX=$work/lab-wineprefix
  scripts/lab --report "$tmp/lab-box.txt" --shot "$tmp/lab-window.png" >/dev/null ||
    fail "scripts/lab could not show the lab's report"
  lab_status=0
  scripts/lab --save "$tmp/lab-save.txt" || lab_status=$?
  [ "$lab_status" = 0 ] || fail "scripts/lab --save ended with status $lab_status"
  mask() { iconv -f GBK -t UTF-8 "$1" | perl tests/lab/mask-volatile; }
  cmp <(mask "$tmp/lab-save.txt") <(mask "$tmp/lab-box.txt") ||
    fail "the lab's /save report differs from its window's: $(diff <(mask "$tmp/lab-save.txt") <(mask "$tmp/lab-box.txt") | head -5)"
fi
echo "save: ok"

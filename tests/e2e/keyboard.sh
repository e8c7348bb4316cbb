#!/usr/bin/env bash
# End to end: the main window and its prompt by keyboard alone, under Wine
# on its own X display. Tab moves from the report to "保存到桌面", Enter and
# Space press it, Alt+S is its mnemonic; the prompt closes on Enter and on
# Esc; Esc closes the main window and the program ends with status 0. Keys
# go in through the X server (xdotool), as a user's keyboard would.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
bin=${KX_WIN64_BIN:-$root/build/win64/bin}
work=${KX_E2E_WORK:-$root/build/e2e-keyboard}
mkdir -p "$work/tmp"
tmp=$work/tmp
rm -f "$tmp"/*

source tests/e2e/session.bash

plain_desktop
work_folders() { find "$WINEPREFIX/drive_c/windows" -maxdepth 2 -iname 'SysTemInfo*' -type d; }
work_folders | while read -r f; do rm -rf "$f"; done

step "start Kestrix64.exe and wait for the report"
(cd "$bin" && kx_wine ./Kestrix64.exe >"$tmp/app.log" 2>&1; echo $? >"$tmp/exit-code") &
app_pid=$!
wait_for 60 reader rect Kestrix || fail "the main window did not open"
read -r left top _ _ <<<"$(reader rect Kestrix)"
gbk "系统名称: " >"$tmp/report-start"
report_ready() {
  reader text Kestrix "$(winpath "$tmp/box.txt")" || return 1
  cmp -s -n "$(stat -c %s "$tmp/report-start")" "$tmp/box.txt" "$tmp/report-start"
}
wait_for 300 report_ready || fail "no finished report in the text box"
[ "$(reader child Kestrix 1004)" = "$((left + 392)) $((top + 1)) 64 32" ] ||
  fail "the save button is at $(reader child Kestrix 1004), not where the design puts the save action"

prompt_open() { reader rect class:KestrixPrompt; }
prompt_gone() { ! reader rect class:KestrixPrompt; }
main_enabled() { reader list | grep -aq "^KestrixMain 1 "; }
# press KEYS...: keys to the window that has the keyboard focus.
press() { xdotool key --delay 150 "$@"; sleep 0.5; }
# saved_by WHAT: the prompt opened and the desktop file holds the report.
saved_by() {
  wait_for 20 prompt_open || fail "no prompt after $1"
  [ -f "$report_file" ] || fail "nothing saved on the desktop after $1"
  cmp "$report_file" "$tmp/box.txt" || fail "the desktop file differs from the report after $1"
  rm -f "$report_file"
}

step "the keyboard starts in the report; Tab, Enter: saved"
# A click in the report gives the window (and its text box) the keyboard.
xdotool mousemove $((left + 200)) $((top + 200)) click 1
sleep 0.5
press Tab Return
saved_by "Tab and Enter"
step "Esc closes the prompt; the main window takes the keyboard back"
press Escape
wait_for 10 prompt_gone || fail "Esc did not close the prompt"
wait_for 10 main_enabled || fail "the main window stayed disabled"
reader rect Kestrix >/dev/null || fail "Esc on the prompt closed the main window too"

step "Alt+S saves; Enter closes the prompt"
press alt+s
saved_by "Alt+S"
press Return
wait_for 10 prompt_gone || fail "Enter did not close the prompt"
wait_for 10 main_enabled || fail "the main window stayed disabled"

step "Tab, Space saves"
press Tab space
saved_by "Tab and Space"
press Escape
wait_for 10 prompt_gone || fail "Esc did not close the prompt"
wait_for 10 main_enabled || fail "the main window stayed disabled"

step "Esc closes the main window; the program ends with status 0"
press Escape
wait_for 30 test -s "$tmp/exit-code" || fail "Esc did not end the program"
app_pid=
[ "$(cat "$tmp/exit-code")" = 0 ] || fail "the program ended with status $(cat "$tmp/exit-code")"
echo "keyboard: ok"

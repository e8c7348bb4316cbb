#!/usr/bin/env bash
# End to end: starts Kestrix64.exe under Wine on its own X display as a user
# would, waits for the finished report in the text box, saves it to the
# desktop with "保存到桌面" and checks the file byte for byte against the text
# box, checks the prompts (success, and failure when the desktop file cannot
# be written), closes the program with its close button and keeps PNG
# screenshots under build/screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
bin=${KX_WIN64_BIN:-$root/build/win64/bin}
shots=${KX_SHOTS:-$root/build/screenshots}
work=${KX_E2E_WORK:-$root/build/e2e}
mkdir -p "$shots" "$work/tmp"
tmp=$work/tmp
rm -f "$tmp"/*

source tests/e2e/session.bash

plain_desktop

step "the window tests on this display"
# The Windows test program skips its window tests where there is no display;
# here they run.
(cd "$bin" && kx_wine kx_wintests.exe --gtest_filter='PromptWindow*:ReportBoxWindows*' >"$tmp/window-tests.log" 2>&1) ||
  { tail -n 30 "$tmp/window-tests.log"; fail "the window tests failed"; }
grep -q 'SKIPPED' "$tmp/window-tests.log" && { tail -n 30 "$tmp/window-tests.log"; fail "window tests were skipped"; }

# Work folders of earlier runs: Wine keeps no owners, so the program can
# neither trust nor prune them (see PayloadsWine.PrunesOnlyLockedDownLeftovers).
work_folders() { find "$WINEPREFIX/drive_c/windows" -maxdepth 2 -iname 'SysTemInfo*' -type d; }
work_folders | while read -r f; do rm -rf "$f"; done

step "start Kestrix64.exe"
(cd "$bin" && kx_wine ./Kestrix64.exe >"$tmp/app.log" 2>&1; echo $? >"$tmp/exit-code") &
app_pid=$!
wait_for 60 reader rect Kestrix || fail "the main window did not open"
read -r left top width height <<<"$(reader rect Kestrix)"
[ "$width $height" = "540 500" ] || fail "main window is ${width}x$height, not 540x500"
# The text box and the two picture buttons where the window's design puts them.
for control in "1001 $((left + 1)) $((top + 33)) 538 465" "1002 $((left + 464)) $((top + 1)) 32 32" \
               "1003 $((left + 503)) $((top + 1)) 32 32"; do
  id=${control%% *}
  [ "$(reader child Kestrix "$id")" = "${control#* }" ] ||
    fail "control $id is at $(reader child Kestrix "$id"), not ${control#* }"
done

step "wait for the finished report"
gbk "系统名称: " >"$tmp/report-start"
gbk "正在获取硬件信息,请稍候..." >"$tmp/waiting"
report_ready() {
  reader text Kestrix "$(winpath "$tmp/box.txt")" || return 1
  cmp -s -n "$(stat -c %s "$tmp/report-start")" "$tmp/box.txt" "$tmp/report-start"
}
wait_for 300 report_ready || { iconv -f GBK -t UTF-8 "$tmp/box.txt" 2>/dev/null | head -5; fail "no finished report in the text box"; }
cmp -s "$tmp/box.txt" "$tmp/waiting" && fail "the text box still shows the waiting text"
grep -q $'\r$' "$tmp/box.txt" || fail "the report has no CR LF line ends"
iconv -f GBK -t UTF-8 "$tmp/box.txt" >/dev/null || fail "the text box is not GBK text"
main_x=$(kx_x_window Kestrix)
[ -n "$main_x" ] || fail "no X window for the main window"
kx_shot_window "$main_x" "$shots/main-window.png"

# save_and_read_prompt NAME: presses "保存到桌面", waits for the prompt and
# keeps its text in $tmp/NAME.txt and its picture in $shots/prompt-NAME.png.
save_and_read_prompt() {
  click $((left + 392 + 32)) $((top + 1 + 16))
  wait_for 30 reader rect class:KestrixPrompt || fail "no prompt after saving ($1)"
  reader text class:KestrixPrompt "$(winpath "$tmp/$1.txt")" || fail "cannot read the prompt ($1)"
  reader list >"$tmp/windows-$1.txt"
  grep -a "^KestrixPrompt " "$tmp/windows-$1.txt" | iconv -f GBK -t UTF-8 | grep -q ' 提示$' ||
    fail "the prompt's title is not 提示 ($1)"
  grep -a "^KestrixMain 0 " "$tmp/windows-$1.txt" >/dev/null || fail "the main window is not disabled under the prompt ($1)"
  sleep 0.5
  local prompt_x; prompt_x=$(kx_x_window "提示")
  [ -n "$prompt_x" ] && kx_shot_window "$prompt_x" "$shots/prompt-$1.png"
  # The screen as the user sees it: the prompt over the main window. (Each
  # window is taken on its own: Xvfb's root picture can lag behind Wine's.)
  if [ -n "$prompt_x" ]; then
    read -r pl pt _ _ <<<"$(reader rect class:KestrixPrompt)"
    kx_shot_window "$main_x" "$tmp/main-now.png"
    convert -size 1024x768 xc:'#303030' "$tmp/main-now.png" -geometry "+$left+$top" -composite \
      "$shots/prompt-$1.png" -geometry "+$pl+$pt" -composite "$shots/screen-$1.png"
  fi
}
prompt_gone() { ! reader rect class:KestrixPrompt; }

step "save to the desktop"
save_and_read_prompt saved
[ -f "$report_file" ] || fail "no Kestrix.txt on the desktop"
cmp "$report_file" "$tmp/box.txt" || fail "the desktop file differs from the text box"
head -c 3 "$report_file" | od -An -tx1 | grep -q 'ef bb bf' && fail "the desktop file starts with a byte-order mark"
gbk "保存到桌面成功！" >"$tmp/expected-saved.txt"
saved_prompt_ok "$tmp/saved.txt" "$tmp/expected-saved.txt" || fail "the prompt says $(iconv -f GBK -t UTF-8 "$tmp/saved.txt")"
reader child class:KestrixPrompt 2002 >/dev/null && fail "the success prompt has a Cancel button"
click_control class:KestrixPrompt 2001
wait_for 10 prompt_gone || fail "OK did not close the prompt"

step "save again over a longer file"
head -c 20000 /dev/zero | tr '\0' 'x' >"$report_file"
save_and_read_prompt saved-again
cmp "$report_file" "$tmp/box.txt" || fail "the second save did not replace the whole file"
cmp "$tmp/saved-again.txt" "$tmp/saved.txt" || fail "the second prompt differs"
click_control class:KestrixPrompt 2001
wait_for 10 prompt_gone || fail "OK did not close the second prompt"

step "save where the file cannot be written"
rm -f "$report_file"
mkdir "$report_file"
save_and_read_prompt failed
gbk "保存到桌面失败：" >"$tmp/expected-failed-start"
cmp -s -n "$(stat -c %s "$tmp/expected-failed-start")" "$tmp/failed.txt" "$tmp/expected-failed-start" ||
  fail "the failure prompt says $(iconv -f GBK -t UTF-8 "$tmp/failed.txt")"
[ "$(stat -c %s "$tmp/failed.txt")" -gt "$(stat -c %s "$tmp/expected-failed-start")" ] || fail "the failure prompt gives no reason"
echo "   failure prompt: $(iconv -f GBK -t UTF-8 "$tmp/failed.txt")"
[ -d "$report_file" ] || fail "the folder in the way was touched"
click_control class:KestrixPrompt 2003
wait_for 10 prompt_gone || fail "the title close button did not close the prompt"
rmdir "$report_file"

# expect_refused NAME: the prompt NAME is the failure prompt, with a reason.
expect_refused() {
  cmp -s -n "$(stat -c %s "$tmp/expected-failed-start")" "$tmp/$1.txt" "$tmp/expected-failed-start" ||
    fail "the prompt after a refused save says $(iconv -f GBK -t UTF-8 "$tmp/$1.txt")"
  echo "   refused: $(iconv -f GBK -t UTF-8 "$tmp/$1.txt")"
  reader child class:KestrixPrompt 2002 >/dev/null && fail "the failure prompt has a Cancel button"
  click_control class:KestrixPrompt 2001
  wait_for 10 prompt_gone || fail "OK did not close the failure prompt ($1)"
}

step "refuse a second name (hard link) of another file under the report's name"
printf 'keep me\r\n' >"$work/precious.txt"
ln -f "$work/precious.txt" "$report_file"
save_and_read_prompt hard-link
expect_refused hard-link
[ "$(cat "$work/precious.txt")" = $'keep me\r' ] || fail "the save wrote through the hard link"
rm -f "$report_file"

step "save when the desktop folder is missing (as on WinPE): it is made"
rm -rf "$desktop"
save_and_read_prompt no-desktop
saved_prompt_ok "$tmp/no-desktop.txt" "$tmp/expected-saved.txt" || fail "the prompt says $(iconv -f GBK -t UTF-8 "$tmp/no-desktop.txt")"
cmp "$report_file" "$tmp/box.txt" || fail "no report in the desktop folder that was made"
click_control class:KestrixPrompt 2001
wait_for 10 prompt_gone || fail "OK did not close the prompt"

step "minimise and restore"
click $((left + 464 + 16)) $((top + 1 + 16))
iconic() { [ "$(reader state Kestrix)" = "iconic 1 enabled 1 visible 1" ]; }
wait_for 10 iconic || fail "the minimise button did not minimise the window ($(reader state Kestrix))"
reader restore Kestrix >/dev/null
restored() { [ "$(reader state Kestrix)" = "iconic 0 enabled 1 visible 1" ]; }
wait_for 10 restored || fail "the window did not come back ($(reader state Kestrix))"
sleep 0.5

step "close with the close button: the work folder goes with the program"
[ -n "$(work_folders)" ] || fail "no work folder while the program runs"
click_control Kestrix 1003
wait_for 30 test -s "$tmp/exit-code" || fail "the program did not end"
[ "$(cat "$tmp/exit-code")" = 0 ] || fail "exit code $(cat "$tmp/exit-code")"
app_pid=
[ -z "$(work_folders)" ] || fail "the work folder stayed after the program closed: $(work_folders)"

step "ask the window to close right after it opens (the report is usually still being built)"
rm -f "$tmp/exit-code"
(cd "$bin" && kx_wine ./Kestrix64.exe >"$tmp/app2.log" 2>&1; echo $? >"$tmp/exit-code") &
app_pid=$!
wait_for 60 reader rect Kestrix || fail "the main window did not open the second time"
reader close Kestrix >/dev/null || fail "cannot ask the window to close"
wait_for 30 test -s "$tmp/exit-code" || fail "the program did not end on the close request"
[ "$(cat "$tmp/exit-code")" = 0 ] || fail "exit code $(cat "$tmp/exit-code") after the close request"
app_pid=
# Its tool runs were ended and its report worker waited for: the folder went too.
[ -z "$(work_folders)" ] || fail "the work folder stayed after an early close: $(work_folders)"

echo "screenshots: $shots/main-window.png $shots/prompt-saved.png $shots/prompt-failed.png"
echo "main window end to end: passed"

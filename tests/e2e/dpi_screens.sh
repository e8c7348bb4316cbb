#!/usr/bin/env bash
# The program at 96, 144 and 192 DPI under Wine and Xvfb (the prefix's
# LogPixels): the main window and the prompt scale with the DPI, and PNG
# screenshots of both are kept under build/screenshots. Then the running
# program is told that its monitor changed scale (WM_DPICHANGED, as when the
# window is moved to a monitor of another scale): the window takes the
# suggested size, and its controls, fonts and pictures follow.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
bin=${KX_WIN64_BIN:-$root/build/win64/bin}
shots=${KX_SHOTS:-$root/build/screenshots}
work=${KX_E2E_DPI_WORK:-$root/build/e2e-dpi}
mkdir -p "$shots" "$work/tmp"
tmp=$work/tmp
rm -f "$tmp"/*

# A prefix of its own (session.bash): the DPI set here must not reach the
# other tests. Room for the window at 192 DPI (1080 x 1000).
KX_SCREEN=1600x1200x24
source tests/e2e/session.bash
# px DPI DESIGN: design pixels (96 DPI) at DPI, as the program scales them.
px() { echo $(( ($2 * $1 + 48) / 96 )); }

plain_desktop

set_dpi() {
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  /usr/lib/wine/wineserver -w 2>/dev/null || true
  kx_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
    fail "cannot set LogPixels to $1"
  /usr/lib/wine/wineserver -w 2>/dev/null || true
}

# check_main_window DPI: the window and its controls where the design puts
# them at DPI.
check_main_window() {
  local dpi=$1 l t w h
  read -r l t w h <<<"$(reader rect Kestrix)"
  [ "$w $h" = "$(px "$dpi" 540) $(px "$dpi" 500)" ] || fail "at $dpi DPI the main window is ${w}x$h"
  local control id
  for control in "1001 1 33 538 465" "1002 464 1 32 32" "1003 503 1 32 32"; do
    read -r id cl ct cw ch <<<"$control"
    local expected
    expected="$((l + $(px "$dpi" "$cl"))) $((t + $(px "$dpi" "$ct"))) $(px "$dpi" "$cw") $(px "$dpi" "$ch")"
    [ "$(reader child Kestrix "$id")" = "$expected" ] ||
      fail "at $dpi DPI control $id is at $(reader child Kestrix "$id"), not $expected"
  done
}

gbk "系统名称: " >"$tmp/report-start"
report_ready() {
  reader text Kestrix "$(winpath "$tmp/box.txt")" || return 1
  cmp -s -n "$(stat -c %s "$tmp/report-start")" "$tmp/box.txt" "$tmp/report-start"
}
prompt_gone() { ! reader rect class:KestrixPrompt; }

for dpi in 192 144 96; do
  step "$dpi DPI"
  set_dpi "$dpi"
  rm -f "$tmp/exit-code"
  (cd "$bin" && kx_wine ./Kestrix64.exe >"$tmp/app-$dpi.log" 2>&1; echo $? >"$tmp/exit-code") &
  app_pid=$!
  wait_for 60 reader rect Kestrix || fail "the main window did not open at $dpi DPI"
  check_main_window "$dpi"
  read -r left top _ _ <<<"$(reader rect Kestrix)"
  wait_for 300 report_ready || fail "no finished report at $dpi DPI"
  main_x=$(kx_x_window Kestrix)
  [ -n "$main_x" ] || fail "no X window for the main window"
  sleep 0.5
  kx_shot_window "$main_x" "$shots/main-window-${dpi}dpi.png"

  # The prompt after saving, at the same scale.
  click $((left + $(px "$dpi" 424))) $((top + $(px "$dpi" 17)))
  wait_for 30 reader rect class:KestrixPrompt || fail "no prompt after saving at $dpi DPI"
  read -r pl pt pw ph <<<"$(reader rect class:KestrixPrompt)"
  # At least the prompt's scaled width; under Wine the prompt names the saved
  # file's full path (no shell: the restricted token's save, docs/testing.md),
  # and a text that measures wider widens the prompt.
  [ "$pw" -ge "$(px "$dpi" 438)" ] || fail "at $dpi DPI the prompt is $pw wide, less than $(px "$dpi" 438)"
  [ "$(reader child class:KestrixPrompt 2001 | cut -d' ' -f3-)" = "$(px "$dpi" 84) $(px "$dpi" 32)" ] ||
    fail "at $dpi DPI the OK button is $(reader child class:KestrixPrompt 2001)"
  sleep 0.5
  prompt_x=$(kx_x_window "提示")
  if [ -n "$prompt_x" ]; then
    kx_shot_window "$prompt_x" "$shots/prompt-${dpi}dpi.png"
    kx_shot_window "$main_x" "$tmp/main-now.png"
    convert -size 1600x1200 xc:'#303030' "$tmp/main-now.png" -geometry "+$left+$top" -composite \
      "$shots/prompt-${dpi}dpi.png" -geometry "+$pl+$pt" -composite "$shots/screen-${dpi}dpi.png"
  fi
  if [ "$dpi" = 96 ] && [ -n "$prompt_x" ]; then
    step "the prompt moved to a monitor of 192 DPI"
    reader dpi class:KestrixPrompt 96 192 >/dev/null || fail "cannot send the change of scale to the prompt"
    read -r _ _ mw mh <<<"$(reader rect class:KestrixPrompt)"
    [ "$mw" -ge 876 ] && [ "$mh" = 344 ] || fail "the prompt at 192 DPI is $(reader rect class:KestrixPrompt)"
    [ "$(reader child class:KestrixPrompt 2001 | cut -d' ' -f3-)" = "168 64" ] ||
      fail "after the change the OK button is $(reader child class:KestrixPrompt 2001)"
    sleep 0.5
    kx_shot_window "$prompt_x" "$shots/prompt-96-to-192dpi.png"
  fi
  click_control class:KestrixPrompt 2001
  wait_for 10 prompt_gone || fail "OK did not close the prompt at $dpi DPI"

  if [ "$dpi" = 96 ]; then
    step "moved to a monitor of 192 DPI, then back"
    reader dpi Kestrix 96 192 >/dev/null || fail "cannot send the change of scale"
    check_main_window 192
    sleep 0.5
    kx_shot_window "$main_x" "$shots/main-window-96-to-192dpi.png"
    reader dpi Kestrix 192 96 >/dev/null || fail "cannot send the change of scale back"
    check_main_window 96
  fi

  click_control Kestrix 1003
  wait_for 30 test -s "$tmp/exit-code" || fail "the program did not end at $dpi DPI"
  [ "$(cat "$tmp/exit-code")" = 0 ] || fail "exit code $(cat "$tmp/exit-code") at $dpi DPI"
  app_pid=
done

echo "screenshots: $shots/main-window-{96,144,192}dpi.png $shots/prompt-{96,144,192}dpi.png $shots/main-window-96-to-192dpi.png $shots/prompt-96-to-192dpi.png"
echo "DPI end to end: passed"

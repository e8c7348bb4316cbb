#!/usr/bin/env bash
# End to end: the program gives the same bytes whatever code page the system
# runs with. Kestrix64.exe runs under Wine with LC_ALL=zh_CN.UTF-8 (code
# page 936), zh_TW.UTF-8 (950) and en_US.UTF-8 (1252); each time the report
# in the text box, the desktop file "保存到桌面" writes and the prompt's text
# are kept, and all of them must be the same GBK bytes in every locale (the
# saved file equal to the text box). The report tool's output is compared
# the same way (less the two header lines that name the locale), and the
# code page tests of the Windows test program run in each locale.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
bin=${KX_WIN64_BIN:-$root/build/win64/bin}
work=${KX_E2E_WORK:-$root/build/e2e}
tmp=$work/code-pages
mkdir -p "$tmp"
rm -rf "${tmp:?}"/*

source tests/e2e/session.bash

locales="zh_CN.UTF-8 zh_TW.UTF-8 en_US.UTF-8"
locale=zh_CN.UTF-8
fail() { echo "FAIL ($locale): $*" >&2; exit 1; }
step() { echo "-- $locale: $*"; }
in_locale() { LC_ALL=$locale "$WINE64" "$@"; }
reader() { in_locale "$bin/kx_window_reader.exe" "$@" | tr -d '\r'; }
prompt_gone() { ! reader rect class:KestrixPrompt; }

gbk "系统名称: " >"$tmp/report-start"
gbk "保存到桌面成功！" >"$tmp/expected-saved"
# The options whose output does not move between runs (--sys prints the
# uptime and memory load, --disk the free space).
tool_options="--cpu --uefi --gpu --pci=03 --battery --audio --device"

for locale in $locales; do
  # Every process of the Wine session starts anew in this locale.
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  /usr/lib/wine/wineserver -w 2>/dev/null || true
  out=$tmp/$locale
  mkdir -p "$out"

  step "the code page tests of the Windows test program"
  (cd "$bin" && in_locale kx_wintests.exe --gtest_filter='TextCodePage*' >"$out/wintests.log" 2>&1) ||
    { tail -n 30 "$out/wintests.log"; fail "the code page tests failed"; }
  grep -q '^\[  PASSED  \] [1-9]' "$out/wintests.log" || { tail -n 30 "$out/wintests.log"; fail "no code page test ran"; }

  plain_desktop

  step "start Kestrix64.exe and wait for the report"
  (cd "$bin" && in_locale ./Kestrix64.exe >"$out/app.log" 2>&1; echo $? >"$out/exit-code") &
  app_pid=$!
  wait_for 60 reader rect Kestrix || fail "the main window did not open"
  read -r left top _ _ <<<"$(reader rect Kestrix)"
  report_ready() {
    reader text Kestrix "$(winpath "$out/box.txt")" || return 1
    cmp -s -n "$(stat -c %s "$tmp/report-start")" "$out/box.txt" "$tmp/report-start"
  }
  wait_for 300 report_ready || { iconv -f GBK -t UTF-8 "$out/box.txt" 2>/dev/null | head -5; fail "no finished report"; }
  iconv -f GBK -t UTF-8 "$out/box.txt" >/dev/null || fail "the text box is not GBK text"

  step "save to the desktop"
  click $((left + 392 + 32)) $((top + 1 + 16))
  wait_for 30 reader rect class:KestrixPrompt || fail "no prompt after saving"
  reader text class:KestrixPrompt "$(winpath "$out/prompt.txt")" || fail "cannot read the prompt"
  reader list >"$out/windows.txt"
  grep -a "^KestrixPrompt " "$out/windows.txt" | iconv -f GBK -t UTF-8 | grep -q ' 提示$' ||
    fail "the prompt's title is not 提示"
  saved_prompt_ok "$out/prompt.txt" "$tmp/expected-saved" || fail "the prompt says $(iconv -f GBK -t UTF-8 "$out/prompt.txt" 2>&1)"
  [ -f "$report_file" ] || fail "no Kestrix.txt on the desktop"
  cp "$report_file" "$out/saved.txt"
  cmp "$out/saved.txt" "$out/box.txt" || fail "the desktop file differs from the text box"
  click_control class:KestrixPrompt 2001
  wait_for 10 prompt_gone || fail "OK did not close the prompt"

  # The work folder and its tool exist while the program runs.
  step "the report tool's output"
  tool_dir=$(winepath -u 'C:\windows\temp\SysTemInfo' 2>/dev/null)
  [ -f "$tool_dir/Tarnbiosinfo.exe" ] || fail "no report tool in the work folder"
  for option in $tool_options; do
    (cd "$tool_dir" && in_locale ./Tarnbiosinfo.exe "$option" 2>/dev/null) |
      grep -av -e '^ *ANSI Code Page: ' -e '^ *Language ID: ' >"$out/tool$option.txt" || true
    [ -s "$out/tool$option.txt" ] || fail "the tool printed nothing for $option"
  done

  step "close the program"
  reader close Kestrix >/dev/null || fail "cannot ask the window to close"
  wait_for 30 test -s "$out/exit-code" || fail "the program did not end"
  [ "$(cat "$out/exit-code")" = 0 ] || fail "exit code $(cat "$out/exit-code")"
  app_pid=
done

first=${locales%% *}
for locale in ${locales#* }; do
  for file in box.txt saved.txt prompt.txt; do
    cmp "$tmp/$first/$file" "$tmp/$locale/$file" || fail "$file differs from the one under $first"
  done
  for option in $tool_options; do
    cmp "$tmp/$first/tool$option.txt" "$tmp/$locale/tool$option.txt" ||
      fail "the tool's $option output differs from the one under $first"
  done
done
echo "report: $(wc -c <"$tmp/$first/box.txt") bytes, the same in $locales"
echo "code pages end to end: passed"

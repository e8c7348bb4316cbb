# Sourced by the end-to-end scripts once they have set `bin` (the win64
# programs) and `work` (their own folder): a Wine prefix of the script's own
# under $work, whose desktop is a plain folder inside it (a fresh Wine prefix
# links the desktop to the user's home), and an X display of its own
# (KX_SCREEN sets its size); both end when the script ends. Then the helpers
# that drive the program's windows; a script may define its own `fail`,
# `step` or `reader` after this.
export WINEPREFIX_OVERRIDE=$work/wineprefix
source scripts/wine-env
source scripts/x-display
KX_OWN_DISPLAY=1 kx_start_display
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  kx_stop_display
}
trap cleanup EXIT
kx_wine_ready

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }
winpath() { local p=$1; echo "Z:${p//\//\\}"; }
reader() { kx_wine "$bin/kx_window_reader.exe" "$@" | tr -d '\r'; }
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }
# wait_for SECONDS COMMAND...: retries COMMAND every half second.
wait_for() {
  local limit=$(( $1 * 2 )); shift
  for _ in $(seq "$limit"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.5; done
  return 1
}
click() { xdotool mousemove "$1" "$2" click 1; }
# click_control WINDOW ID: the middle of a control of a window.
click_control() {
  local rect; rect=$(reader child "$1" "$2") || fail "no control $2 in $1"
  read -r l t w h <<<"$rect"
  click $((l + w / 2)) $((t + h / 2))
}
# plain_desktop: sets `desktop` to the prefix's desktop folder as a plain
# folder (never a link to the user's home) and `report_file` to the report's
# place on it, removed.
plain_desktop() {
  local desktop_win; desktop_win=$(reader desktop)
  desktop=$(winepath -u "$desktop_win" 2>/dev/null)
  [ -n "$desktop" ] || fail "no desktop folder"
  if [ -L "$desktop" ]; then rm "$desktop"; fi
  mkdir -p "$desktop"
  report_file=$desktop/Kestrix.txt
  rm -rf "$report_file"
}

# saved_prompt_ok PROMPT EXPECTED: the save's prompt (GBK) is EXPECTED
# ("保存到桌面成功！"), or, where no shell (Explorer) runs, as under Wine,
# names the file it wrote on the account's own desktop.
saved_prompt_ok() {
  cmp -s "$1" "$2" && return 0
  iconv -f GBK -t UTF-8 "$1" 2>/dev/null | tr -d '\r' | grep -qE '^报告已保存到：.*\\Kestrix\.txt$'
}

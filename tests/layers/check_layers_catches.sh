#!/usr/bin/env bash
# scripts/check-layers on small trees: an include against the order fails,
# one that follows it passes.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

tree() {  # tree NAME FILE INCLUDE
  local dir="$work/$1"
  mkdir -p "$dir/$(dirname "$2")"
  printf '#pragma once\n#include <string>\n#include "%s"\n' "$3" >"$dir/$2"
  echo "$dir"
}

expect() {  # expect EXIT NAME FILE INCLUDE
  local dir
  dir=$(tree "$2" "$3" "$4")
  bash "$root/scripts/check-layers" "$dir" >/dev/null 2>&1
  local got=$?
  if [ "$got" -ne "$1" ]; then
    echo "check-layers gave $got (wanted $1) for $3 including $4"
    status=1
  fi
}

expect 1 base-up base/text.h report/report_layout.h
expect 1 system-up system/folders.h osinfo/windows_info.h
expect 1 probes-side probes/devices/disks.h osinfo/windows_info.h
expect 1 lower-replay system/folders_windows.cpp replay/machine.h
expect 1 replay-report replay/replay_facts.cpp report/report_builder.h
expect 1 replay-system replay/replay_facts.cpp system/command_runner.h
expect 1 tool-report tool/yaml_writer.h probes/records.h
expect 0 report-down report/report_builder.cpp probes/devices/disks.h
expect 0 replay-interface replay/replay_facts.h system/machine_facts.h
expect 0 test-replay probes/devices/disks_replaytest.cpp replay/replay_facts.h
expect 0 tool-base tool/yaml_writer.h base/text.h
exit $status

#!/bin/bash
# flood-real.sh TOOLS PROGRAM [SCENARIOS] [LINES] [RUNS] - the real program under a flood, end to end.
#
# Measures Lanthorn the way other clients are measured: a flood server sends LINES lines of a
# MUSH corpus after the client's automatic login, and stops its clock when the client's
# trigger answers the closing sentinel line. The program runs on a display of its own (Xvfb
# with openbox), on fresh settings holding the scenario's filter lists and one site on the
# server's port, and is connected from its Connect window by keystrokes (xdotool).
#
#   TOOLS      the folder of the flood tools: makecorpus.py, floodserver.py, benchpatterns.py
#   PROGRAM    the Lanthorn to measure, e.g. build-release/bin/lanthorn
#   SCENARIOS  benchpatterns scenarios, space-separated (default "a b d"; c needs a log,
#              which is started from a file dialog, and is left out)
#   LINES      lines per run (default 1000000); RUNS: runs of each scenario (default 3)
#
# Prints one row per run: scenario, run, ok, lines/s, seconds. Needs Xvfb, openbox, xdotool
# and python3 (Debian: xvfb openbox xdotool python3).
set -euo pipefail

if [ $# -lt 2 ] || [ "$1" = -h ] || [ "$1" = --help ]; then
  sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
tools=$(cd "$1" && pwd)
program=$(realpath "$2")
scenarios=${3:-a b d}
lines=${4:-1000000}
runs=${5:-3}

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
server_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1400x900x24 >/dev/null 2>&1 &
x_pid=$!
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm_pid=$!
python3 "$tools/makecorpus.py" --lines "$lines" --seed 1 --out "$work/corpus.txt"

# Settings of a returning player, the scenario's lists, and the site of the flood server.
write_settings() { # SCENARIO PORT FILE
  python3 - "$tools/benchpatterns.py" "$1" "$2" "$3" <<'PY'
import collections, subprocess, sys
patterns, scenario, port, out = sys.argv[1:5]
text = subprocess.run(['python3', patterns, 'lanthorn', '--scenario', scenario, '--port', port],
                      capture_output=True, text=True, check=True).stdout
sections = collections.OrderedDict()
sections['Settings'] = {'LoadOmits': '1', 'SplitLogs': '0', 'LoadTrigs': '0', 'LoadGags': '0',
                        'Scrollbars': '0', 'Version': 'Lanthorn Version 2.2.6'}
sections['Setup'] = {'SendColor': '0', 'SendText': '12632256', 'TFColor': '7', 'TBColor': '0',
                     'Font': 'Courier', 'FontBold': 'False', 'FontSize': '9.75',
                     'FontItalic': 'False', 'ToolBackColor': '0'}
section = None
for line in text.splitlines():
    line = line.strip()
    if not line or line.startswith(';'):
        continue
    if line.startswith('['):
        section = line[1:-1]
        sections.setdefault(section, {})
        continue
    key, value = line.split('=', 1)
    sections[section][key] = value
sections['Sites'] = {'Total': '1', 'Site0': 'bench'}
sections['bench'] = {'Host': '127.0.0.1', 'Port': port, 'UserId': 'bench', 'Password': 'bench',
                     'Type': '0', 'WordWrap': 'True', 'WrapAt': '80', 'Indent': '2'}
with open(out, 'w', newline='') as f:
    for name, keys in sections.items():
        f.write('[%s]\r\n' % name)
        for key, value in keys.items():
            f.write('%s=%s\r\n' % (key, value))
PY
}

for run in $(seq "$runs"); do
  for scenario in $scenarios; do
    rm -f "$work/ready" "$work/result.json"
    python3 "$tools/floodserver.py" --port 0 --ready-file "$work/ready" --lines "$lines" \
      --corpus "$work/corpus.txt" --json-out "$work/result.json" >/dev/null 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do [ -s "$work/ready" ] && break; sleep 0.1; done
    config=$(mktemp -d -p "$work")
    mkdir -m 700 "$config/Lanthorn"
    write_settings "$scenario" "$(cat "$work/ready")" "$config/Lanthorn/Lanthorn.ini"
    chmod 600 "$config/Lanthorn/Lanthorn.ini"
    DISPLAY=$display XDG_CONFIG_HOME=$config "$program" >/dev/null 2>&1 &
    program_pid=$!
    sleep 3
    DISPLAY=$display xdotool key ctrl+d
    sleep 1.5
    DISPLAY=$display xdotool key alt+c
    wait "$server_pid" || true
    server_pid=""
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
    python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
print(sys.argv[2], "run" + sys.argv[3], "ok" if d["ok"] else "FAILED", "%d lines/s" % d["lines_per_s"], "%.2f s" % d["seconds"])' \
      "$work/result.json" "$scenario" "$run" 2>/dev/null || echo "$scenario run$run FAILED (no result)"
  done
done

#!/bin/bash
# check-demo.sh SOURCE_DIR - the practice world: scripts/demo.sh starts the server, gives
# Lanthorn (here a stand-in that checks what it finds) settings with Alice and Bob, and when
# the program ends stops the server it started, by its PID, and removes the world; the
# program's exit status is the script's. Skipped (77) where tinymux is not installed.
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A stand-in for Lanthorn: logs both characters of its site book in, then ends with the
# status it is given in FAKE_STATUS.
cat > "$work/fake-lanthorn" << 'EOF_FAKE'
#!/bin/bash
set -euo pipefail
if [ "${1:-}" = --version ]; then echo "Lanthorn Version 2.2.6"; exit 0; fi
ini=$XDG_CONFIG_HOME/Lanthorn/Lanthorn.ini
echo "$XDG_CONFIG_HOME" > "$FAKE_SEEN/config"
grep -q '^Version=Lanthorn Version 2.2.6$' "$ini"
grep -q '^Total=2$' "$ini"
[ "$(grep -c "^Host=127.0.0.1$" "$ini")" = 2 ] && [ "$(grep -c "^Port=$DEMO_PORT$" "$ini")" = 2 ]
for name in Alice Bob; do
  password=$(sed -n "/^\[$name\]/,/^\[/s/^Password=//p" "$ini")
  exec 3<> "/dev/tcp/127.0.0.1/$DEMO_PORT"
  printf 'connect %s %s\r\nthink in-as-%%n\r\ncomlist\r\nQUIT\r\n' "$name" "$password" >&3
  timeout 10 cat <&3 > "$FAKE_SEEN/$name" || true
  exec 3<&- 3>&-
done
exit "$FAKE_STATUS"
EOF_FAKE
chmod +x "$work/fake-lanthorn"

# A free port of the loopback, away from the ones worlds usually take.
port_open() { (exec 3<> "/dev/tcp/127.0.0.1/$1") 2> /dev/null; }
port=$((20000 + RANDOM % 10000))
while port_open "$port"; do port=$((20000 + RANDOM % 10000)); done

run_demo() {
  local status=0
  mkdir -p "$work/seen"
  rm -f "$work/seen/"*
  FAKE_SEEN=$work/seen FAKE_STATUS=$1 DEMO_PORT=$port \
    "$src/scripts/demo.sh" --no-install "$work/fake-lanthorn" 2> "$work/demo.log" || status=$?
  [ "$status" != 77 ] || { cat "$work/demo.log"; exit 77; }
  if [ "$status" != "$1" ]; then
    echo "demo.sh ended with $status, the program with $1:"; cat "$work/demo.log"; exit 1
  fi
}

check_stopped() {
  local pid
  pid=$(sed -n 's/.*(pid \([0-9]*\)).*/\1/p' "$work/demo.log" | head -n 1)
  [ -n "$pid" ] || { echo "demo.sh named no server PID:"; cat "$work/demo.log"; exit 1; }
  if kill -0 "$pid" 2> /dev/null; then echo "the server (pid $pid) still runs"; exit 1; fi
  if port_open "$port"; then echo "something still listens on 127.0.0.1:$port"; exit 1; fi
  local config
  config=$(cat "$work/seen/config")
  if [ -e "$config" ]; then echo "the practice world was left behind in $(dirname "$config")"; exit 1; fi
  grep -q "practice world stopped (pid $pid)" "$work/demo.log" || { cat "$work/demo.log"; exit 1; }
  echo "server $pid started and stopped"
}

run_demo 0
for name in Alice Bob; do
  grep -q "in-as-$name" "$work/seen/$name" || { echo "$name could not log in:"; cat "$work/seen/$name"; exit 1; }
  grep -Eq '^pub +Public' "$work/seen/$name" || { echo "$name is not on the Public channel:"; cat -v "$work/seen/$name"; exit 1; }
done
check_stopped

# A program that fails still stops the world, and its status is the script's.
run_demo 3
check_stopped

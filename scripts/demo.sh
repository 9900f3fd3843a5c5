#!/bin/bash
# demo.sh [--no-install] [PROGRAM] - a practice world on this computer.
#
# Starts a MUSH server (Debian's tinymux, installed first when it is missing) on 127.0.0.1
# with a world of its own: two characters, Alice (password alicepw) and Bob (bobpw), and a
# public channel (pub hello). Then starts Lanthorn on settings of its own, with both
# characters in its site book. When Lanthorn ends, the server it started is stopped (by its
# PID) and the practice world is removed.
#
#   PROGRAM       the Lanthorn to start (default: lanthorn on the PATH); the settings folder
#                 is in XDG_CONFIG_HOME, the port in DEMO_PORT
#   --no-install  end with status 77 when tinymux is missing instead of installing it
#   DEMO_PORT     the port on 127.0.0.1 (default: the first free one from 4201)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
mux_bin=/usr/lib/tinymux/game/bin
mux_share=/usr/share/tinymux/game

install=1
program=lanthorn
for arg in "$@"; do
  case "$arg" in
    --no-install) install=0 ;;
    -h | --help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "demo.sh: unknown option $arg" >&2; exit 2 ;;
    *) program=$arg ;;
  esac
done

say() { echo "demo: $*" >&2; }

if [ ! -x "$mux_bin/netmux" ]; then
  if [ "$install" = 0 ]; then
    say "tinymux is not installed"
    exit 77
  fi
  "$here/install-deps.sh" --demo
fi
command -v "$program" > /dev/null || { say "cannot run $program"; exit 1; }

# Whether something accepts connections on a port of 127.0.0.1.
port_open() { (exec 3<> "/dev/tcp/127.0.0.1/$1") 2> /dev/null; }

if [ -n "${DEMO_PORT:-}" ]; then
  port=$DEMO_PORT
  case "$port" in '' | *[!0-9]*) say "DEMO_PORT must be a number"; exit 2 ;; esac
  if port_open "$port"; then
    say "something already listens on 127.0.0.1:$port; choose another DEMO_PORT"
    exit 1
  fi
else
  port=4201
  while port_open "$port"; do
    port=$((port + 1))
    [ "$port" -le 4299 ] || { say "no free port from 4201 to 4299; set DEMO_PORT"; exit 1; }
  done
fi

dir=$(mktemp -d -t lanthorn-demo.XXXXXX)
game=$dir/game
pid=
app=

# Whether a PID is still the server this script started (not a recycled number).
ours() { [ "$(readlink "/proc/$1/cwd" 2> /dev/null || true)" = "$game" ]; }

# Ends Lanthorn if it still runs, then stops the server this script started: SIGTERM to its
# PID (it saves and ends, taking its helper processes with it), SIGKILL after ten seconds.
# Then the practice world goes.
stop_world() {
  if [ -n "$app" ]; then
    kill -TERM "$app" 2> /dev/null || true
  fi
  if [ -n "$pid" ] && ours "$pid"; then
    local helpers
    helpers=$(ps -o pid= --ppid "$pid" 2> /dev/null || true)
    kill -TERM "$pid"
    for _ in $(seq 100); do
      ours "$pid" || break
      sleep 0.1
    done
    if ours "$pid"; then
      kill -KILL "$pid" 2> /dev/null || true
    fi
    for helper in $helpers; do
      if ours "$helper"; then
        kill -KILL "$helper" 2> /dev/null || true
      fi
    done
    say "practice world stopped (pid $pid)"
  fi
  rm -rf "$dir"
}
trap stop_world EXIT
trap 'exit 130' INT TERM HUP

# The game folder, as the package's tinymux-install lays it out: configuration and the
# starting database copied, programs linked. The server listens on 127.0.0.1 only.
mkdir -p "$game/bin" "$game/data" "$game/text"
cp "$mux_share"/*.conf "$mux_share/mux.config" "$game/"
ln -s "$mux_bin"/* "$game/bin/"
cp "$mux_share/data/netmux.db" "$game/data/"
cp "$mux_share/text/"* "$game/text/"
chmod -R u+w "$game"
sed -i -e "s/^port .*/port $port\nip_address 127.0.0.1/" -e "s/^mud_name .*/mud_name Practice/" \
  "$game/netmux.conf"
cat > "$game/text/connect.txt" << 'EOF'
Welcome to the Lanthorn practice world
------------------------------------------------------------------------------
  "connect Alice alicepw" and "connect Bob bobpw" bring in the two characters.
  "WHO" tells you who is logged in; "QUIT" leaves.
------------------------------------------------------------------------------
EOF

(
  cd "$game"
  # A session of its own, no terminal and no inherited descriptors: the server outlives
  # nothing but this script, which stops it.
  LD_LIBRARY_PATH=$game/bin exec setsid ./bin/netmux -c netmux.conf -p netmux.pid -e . \
    < /dev/null > /dev/null 2>&1 3>&- 4>&-
) &

for _ in $(seq 200); do
  if [ -s "$game/netmux.pid" ] && port_open "$port"; then
    pid=$(cat "$game/netmux.pid")
    break
  fi
  sleep 0.05
done
[ -n "$pid" ] || { say "the server did not come up; see $game/*.log"; exit 1; }

# One conversation with the server on descriptor 3: each command is followed by a marker,
# and its answer is read up to the marker.
link_open() { exec 3<> "/dev/tcp/127.0.0.1/$port"; }
link_close() { printf 'QUIT\r\n' >&3; exec 3<&- 3>&-; }
send() { printf '%s\r\n' "$1" >&3; }
wait_for() {
  local line deadline=$((SECONDS + 10))
  while [ "$SECONDS" -lt "$deadline" ]; do
    IFS= read -r -t 1 line <&3 || continue
    case "$line" in *"$1"*) return 0 ;; esac
  done
  say "no answer from the server (waiting for: $1)"
  return 1
}
command_done() {
  send "think done-$1"
  wait_for "done-$1"
}

# As the world's god (the starting database's Wizard): the public channel, a room that says
# what to try, and a password nobody else knows.
link_open
wait_for 'connect Alice'
send 'connect Wizard potrzebie'
command_done login
send '@ccreate Public'
send '@cset/public Public'
send '@cdesc Public=Everyone in the practice world'
send '@name #0=Practice Hall'
send '@desc #0=A quiet hall to try Lanthorn in. Try: say Hello! - :waves. - page Bob=Hi - WHO - pub Hello, channel! - @mail Bob=Greetings/A first letter. - @mail to read it.'
send "@password potrzebie=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
command_done setup
link_close

# The two characters, with colour on, on the public channel (new characters join it).
for who in Alice:alicepw Bob:bobpw; do
  link_open
  wait_for 'connect Alice'
  send "create ${who%%:*} ${who#*:}"
  command_done "create-${who%%:*}"
  send '@set me=ANSI'
  command_done "ansi-${who%%:*}"
  link_close
done

# Lanthorn's settings: this version's (no first-run questions) and the two characters.
config=$dir/config
mkdir -p "$config/Lanthorn"
version=$("$program" --version | head -n 1)
{
  printf '[Settings]\nVersion=%s\n' "$version"
  printf '[Sites]\nTotal=2\nSite0=Alice\nSite1=Bob\n'
  for who in Alice:alicepw Bob:bobpw; do
    printf '[%s]\nHost=127.0.0.1\nPort=%s\nUserId=%s\nPassword=%s\nType=0\n' \
      "${who%%:*}" "$port" "${who%%:*}" "${who#*:}"
    printf 'WordWrap=True\nWrapAt=80\nIndent=2\nFont=DejaVu Sans Mono\nFontSize=10\n'
    printf 'FontBold=False\nFontItalic=False\nTFColor=7\nTBColor=0\nBoldANSI=1\n'
  done
} > "$config/Lanthorn/Lanthorn.ini"
chmod 600 "$config/Lanthorn/Lanthorn.ini"

cat >&2 << EOF
demo: the practice world runs on 127.0.0.1:$port (pid $pid), with Alice and Bob.
demo: In Lanthorn, File > Connect (Ctrl+D) and double-click Alice; then again for Bob.
demo: Try: say Hello! - page Bob=Hi - WHO - pub Hello, channel! - @mail Bob=Hi/A letter.
demo: Closing Lanthorn stops the practice world.
EOF
# In the background, so that a signal to this script stops the world at once.
XDG_CONFIG_HOME=$config DEMO_PORT=$port "$program" &
app=$!
status=0
wait "$app" || status=$?
app=
exit "$status"

#!/usr/bin/env bash
# The Windows tests' session: an Xvfb of their own and a fresh prefix whose programs all open
# their windows on it, whatever screen the caller has (or none). One screen for the whole
# session: Wine's desktop belongs to the first program that starts it, so programs started
# on different screens in one prefix would not all get a window.
#
#   tests/windows/wine-session.sh start <prefix-dir> [<width>x<height>]
#   tests/windows/wine-session.sh stop <prefix-dir>
#
# The screen's name is kept in <prefix-dir>.display, which wine-env.sh reads.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
action=${1:?usage: wine-session.sh start|stop <prefix-dir> [<width>x<height>]}
prefix=$(realpath -m "${2:?usage: wine-session.sh start|stop <prefix-dir> [<width>x<height>]}")

stop_screen() {
  if [ -s "$prefix.xvfb-pid" ]; then kill "$(cat "$prefix.xvfb-pid")" 2>/dev/null || true; fi
  rm -f "$prefix.xvfb-pid" "$prefix.display"
}

case $action in
  start)
    "$here/wine-stop.sh" "$prefix"
    stop_screen
    mkdir -p "$(dirname "$prefix")"
    # Xvfb writes its display number to descriptor 3 once it accepts clients; nothing of the
    # caller's output is held open, which a test runner would wait on.
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 \
      3>"$prefix.display-pending" &
    echo $! >"$prefix.xvfb-pid"
    for _ in $(seq 100); do
      [ -s "$prefix.display-pending" ] && break
      kill -0 "$(cat "$prefix.xvfb-pid")" 2>/dev/null || { echo "wine-session.sh: Xvfb did not start" >&2; exit 1; }
      sleep 0.1
    done
    [ -s "$prefix.display-pending" ] || { echo "wine-session.sh: Xvfb gave no display in 10 s" >&2; stop_screen; exit 1; }
    mv "$prefix.display-pending" "$prefix.display"
    exec "$here/wine-prefix.sh" "$prefix" ${3:+"$3"}
    ;;
  stop)
    "$here/wine-stop.sh" "$prefix"
    stop_screen
    ;;
  *)
    echo "wine-session.sh: unknown action '$action'" >&2
    exit 2
    ;;
esac

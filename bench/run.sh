#!/usr/bin/env bash
# Builds the program, its peer, the floor and the benchmark driver, starts a
# private X server with a window manager, and prints the figures of the three
# side by side as a Markdown table.
#   bench/run.sh [RUNS [SCANS]]   RUNS: start-ups of each, at least 10 (21);
#                                 SCANS: whole scans of each (9)
# Run as root on Debian 12, like project.sh; it installs what it is missing.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

RUNS="${1:-21}"
SCANS="${2:-9}"
BUILD=build-bench

# The benchmark's X11 helper needs the DAMAGE and XTEST headers, which the
# project's own package list carries.
./project.sh deps

# Only the benchmark's own targets: a test that does not build yet must not
# keep the figures from being taken.
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" \
  --target quillomatic quill_bench_peer quill_bench_floor quill_bench_compose quill_bench_driver

work="$(mktemp -d)"
server=""
wm=""
cleanup() {
  [[ -n "$wm" ]] && kill "$wm" 2>/dev/null || true
  [[ -n "$server" ]] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The server, the window manager and the driver (with the programs it starts)
# run at a raised priority, so that a build running beside them disturbs the
# figures less; the three programs get the same treatment either way.
PRIO=(nice -n -10)

# The server picks a display number that no other server holds.
"${PRIO[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do
  [[ -s "$work/display" ]] && break
  sleep 0.05
done
[[ -s "$work/display" ]] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

"${PRIO[@]}" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
  { echo "openbox did not start:"; cat "$work/openbox.log"; exit 1; }

echo "Xvfb $DISPLAY 1280x1024x24, openbox; $(nproc) CPUs, $(uname -r)"
"${PRIO[@]}" "$BUILD/bench/quill_bench_driver" \
  --program "$BUILD/src/app/quillomatic" \
  --peer "$BUILD/bench/quill_bench_peer" \
  --floor "$BUILD/bench/quill_bench_floor" \
  --compose "$BUILD/bench/quill_bench_compose" \
  --runs "$RUNS" --scans "$SCANS" \
  --log "$work/programs.log" ||
  { echo "--- what the programs printed:"; tail -n 40 "$work/programs.log" 2>/dev/null; exit 1; }

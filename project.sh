#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine, run as root:
#   ./project.sh run    install what is missing, build, start the program
#   ./project.sh deps   only install what is missing
#   ./project.sh test   install what is missing, check the format of every C++
#                       file, build, run every test: once on the hardened
#                       build (build/), once more under AddressSanitizer,
#                       LeakSanitizer and UBSan (build-asan/)
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

PACKAGES=(
  build-essential cmake pkg-config clang-format
  qt6-base-dev libxcb1-dev libfontconfig-dev libwayland-dev qt6-wayland googletest libgtest-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb openbox xdotool x11-utils imagemagick weston
  desktop-file-utils appstream
  libx11-dev libxdamage-dev libxtst-dev
  locales
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The number conversions are tested under a locale with a decimal comma, the
# one this program's users have.
generate_locale() {
  local name=sv_SE.UTF-8
  locale -a 2>/dev/null | grep -qx 'sv_SE.utf8' && return
  sed -i "s/^# *\(${name} UTF-8\)\$/\1/" /etc/locale.gen
  grep -qx "${name} UTF-8" /etc/locale.gen || echo "${name} UTF-8" >>/etc/locale.gen
  locale-gen >/dev/null
}

build() {  # build directory, then extra cmake options
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${@:2}" &&
    cmake --build "$1" -j"$(nproc)"
}

# Run-time settings of the sanitizer build. Every report ends its process with
# a failure. A program that a test starts may end without the test looking at
# how, so reports are also looked for afterwards: AddressSanitizer and
# LeakSanitizer write theirs to files, UBSan (which ignores log_path when it
# runs beside AddressSanitizer) to stderr, which ctest keeps for every test.
sanitizer_env() {
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:log_path=$PWD/build-asan/sanitizer-reports/asan"
  export LSAN_OPTIONS="suppressions=$PWD/cmake/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
}

# Every C++ file of the project in the one format of .clang-format.
check_format() {
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}

sanitized_tests() {
  local reports=build-asan/sanitizer-reports log=build-asan/Testing/Temporary/LastTest.log status=0
  sanitizer_env
  rm -rf "$reports" "$log"
  mkdir -p "$reports"
  # The build runs a tool of the project's own (the icon's PNGs), sanitized too.
  if build build-asan -DQUILL_SANITIZE=ON; then
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)" || status=1
  else
    status=1
  fi
  if compgen -G "$reports/*" >/dev/null; then
    echo "AddressSanitizer/LeakSanitizer reports:"
    cat "$reports"/*
    status=1
  fi
  if [[ -f $log ]] && grep -q ': runtime error: ' "$log"; then
    echo "UBSan reports:"
    grep -A12 ': runtime error: ' "$log"
    status=1
  fi
  return "$status"
}

case "${1:-}" in
  deps)
    install_missing
    generate_locale
    ;;
  run)
    install_missing
    build build
    # A login session gives its programs a private runtime folder; without
    # one (root on a console or over ssh) Qt warns at every start.
    if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
      export XDG_RUNTIME_DIR=/run/user/$(id -u)
      mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
    fi
    exec ./build/src/app/quillomatic
    ;;
  test)
    install_missing
    generate_locale
    status=0
    check_format || { echo "Off the format: run clang-format -i on the files above."; status=1; }
    build build
    ctest --test-dir build --output-on-failure -j"$(nproc)" || status=1
    start=$SECONDS
    (sanitized_tests) || status=1
    echo "Sanitizer build and suite: $((SECONDS - start)) s"
    exit "$status"
    ;;
  *)
    echo "usage: $0 run|test|deps" >&2
    exit 2
    ;;
esac

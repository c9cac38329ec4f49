#!/usr/bin/env bash
# Set-up, build, run and test KestroNova on Debian 12.
#   ./kestronova.sh run    install what is missing, build, start on the demonstration company
#   ./kestronova.sh test   install what is missing, build, run every test
#   ./kestronova.sh build  install what is missing and build
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake ninja-build ccache pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev libsqlcipher-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fonts-liberation2
          fonts-crosextra-carlito fonts-crosextra-caladea libgl-dev qt6-translations-l10n)
# The test of a program ending with its database open runs under valgrind.
PACKAGES+=(valgrind)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Wall time of each step, printed at the end of the run.
TIMES=()
timed() {
  local label=$1; shift
  local start=$SECONDS status=0
  "$@" || status=$?
  local s=$((SECONDS - start))
  TIMES+=("$(printf '%-6s %2d min %02d s' "$label" $((s / 60)) $((s % 60)))")
  return $status
}
print_times() {
  [ ${#TIMES[@]} -eq 0 ] && return 0
  echo "Wall time:"
  printf '  %s\n' "${TIMES[@]}"
}

# build [ON|OFF]: the benchmark programs too (the default), or only the
# program and the tests.
build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DKN_BUILD_BENCH="${1:-ON}"
  timed build cmake --build build -j "$(nproc)"
}

run_tests() {
  cd build && QT_QPA_PLATFORM=offscreen ctest -j "$(nproc)" --output-on-failure --timeout 600
}

case "${1:-run}" in
  run)
    install_missing; build; print_times
    exec build/KestroNova/KestroNova ;;
  test)
    install_missing; build OFF
    status=0
    timed tests run_tests || status=$?
    print_times
    exit $status ;;
  build)
    install_missing; build; print_times ;;
  *) echo "usage: $0 run|test|build" >&2; exit 2 ;;
esac

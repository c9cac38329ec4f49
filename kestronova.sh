#!/usr/bin/env bash
# Set-up, build, run and test KestroNova on Debian 12.
#   ./kestronova.sh run    install what is missing, build, start on the demonstration company
#   ./kestronova.sh test   install what is missing, build, run every test
#   ./kestronova.sh build  install what is missing and build
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(g++ cmake ninja-build ccache pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev libsqlcipher-dev libssl-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation fonts-liberation2
          fonts-crosextra-carlito fonts-crosextra-caladea libgl-dev qt6-translations-l10n)
# The test of a program ending with its database open runs under valgrind.
PACKAGES+=(valgrind)
# The test of the layout designer's font dialog opens families the machine
# lists under two foundries and families without a regular style.
PACKAGES+=(fonts-urw-base35)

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

# The tests' temporary folders (each test's program folder and company files,
# whose every commit the engine syncs to the disk) on the memory disk when it
# has room: the run then waits for no disk. Elsewhere they stay in the system's
# temporary folder.
memory_tmp() {
  local shm=/dev/shm free
  [ -d "$shm" ] && [ -w "$shm" ] || return 1
  free=$(df -Pk "$shm" 2>/dev/null | awk 'NR == 2 { print $4 }')
  [ "${free:-0}" -ge 1048576 ] || return 1
  mktemp -d "$shm/kestronova-tests.XXXXXX"
}

# The tests the test programs ran, passed and failed, from CTest's log.
count_tests() {
  [ -f "$1" ] || return 0
  awk '/^\[  PASSED  \] [0-9]+ tests?\.$/ { p += $4 }
       /^\[  FAILED  \] [0-9]+ tests?, listed below:$/ { f += $4 }
       END { if (p + f) printf "Tests in the test programs: %d passed, %d failed\n", p, f }' "$1"
}

run_tests() {
  local tmp status=0
  tmp=$(memory_tmp) || tmp=""
  (
    cd build
    [ -n "$tmp" ] && export TMPDIR="$tmp"
    # One test more than the processors: a test that waits (for another
    # station's process, a lock, a timer) leaves its processor to the next.
    # CTest runs each suite of a test program in one process; the programs'
    # own counts of their tests follow its summary.
    QT_QPA_PLATFORM=offscreen ctest -j "$(($(nproc) + 1))" --output-on-failure --timeout 600 || status=$?
    count_tests Testing/Temporary/LastTest.log
    exit $status
  ) || status=$?
  [ -z "$tmp" ] || rm -rf "$tmp"
  return $status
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

# Shared set-up of tools/run and tools/test: installs what is missing, then configures and builds.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libglm-dev libcurl4-openssl-dev
  libcpp-httplib-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev ca-certificates
  clang-format clang-tidy libcli11-dev)

# The window program: SDL2 (window, input, clipboard, links, sound), OpenGL through libepoxy on
# Mesa (its software rasteriser draws where there is no graphics processor), stb for PNG, fonts
# for the English and Japanese tables, and Xvfb for the window tests.
PACKAGES+=(libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libgl1-mesa-dri libstb-dev
  fonts-dejavu-core fonts-noto-cjk xvfb xauth)

# The content tools' sprites are drawn with Pillow (tools/make-sprites, tools/check-content).
PACKAGES+=(python3-pil)

# The fuzz targets (tools/fuzz) are built with clang and its libFuzzer runtime.
PACKAGES+=(clang libclang-rt-14-dev)

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "installing from the archive: ${missing[*]}"
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  # apt's own lines name each package (the ones asked for and what they pull in) as it goes.
  set +e
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}" 2>&1 |
    grep --line-buffered -E '^(Setting up|E:) ' | sed -u -E 's/^Setting up ([^ ]+).*/  set up \1/'
  local status="${PIPESTATUS[0]}"
  set -e
  ((status == 0)) || { echo "the packages could not be installed (apt-get: status $status)" >&2; exit 1; }
}

if [[ -n "${JOBS:-}" && ! "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS=$JOBS: the number of build jobs is a whole number above 0" >&2
  exit 2
fi

# How many jobs to run at once: JOBS when set; otherwise one per core, but no more than one per
# 1.5 GB of available memory (a build with one job per core was killed for lack of memory on a
# busy machine), at least one.
parallel_jobs() {
  [[ -z "${JOBS:-}" ]] || { echo "$JOBS"; return; }
  local cores kb jobs
  cores="$(nproc)"
  kb="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null)"
  [[ -n "$kb" ]] || { echo "$cores"; return; }
  jobs=$((kb / (1536 * 1024)))
  ((jobs > cores)) && jobs=$cores
  ((jobs < 1)) && jobs=1
  echo "$jobs"
}

# with_progress LOG COMMAND...: runs a build command with all of its output in LOG and ninja's
# [n/N] lines shown as they come: on one updating line on a terminal, as plain lines otherwise.
# On failure the end of the log is shown. The command's status; after Ctrl-C the tool ends at once
# with status 130 (its EXIT trap runs).
with_progress() {
  local log="$1"; shift
  local tty=0 line width status interrupted=0 before
  [[ -t 1 ]] && tty=1
  width="$( ((tty)) && tput cols 2>/dev/null || echo 100)"
  before="$(trap -p INT)"
  trap 'interrupted=1' INT
  set +e
  "$@" 2>&1 | tee -a "$log" | while IFS= read -r line; do
    [[ "$line" =~ ^\[[0-9]+/[0-9]+\]\  ]] || continue
    if ((tty)); then printf '\r\033[K%s' "${line:0:width-1}"; else echo "$line"; fi
  done
  status="${PIPESTATUS[0]}"
  set -e
  ((tty)) && printf '\r\033[K'
  if ((interrupted || status == 130)); then
    echo "the build was interrupted; what it printed is in ${log#"$ROOT/"}" >&2
    exit 130
  fi
  if [[ -n "$before" ]]; then eval "$before"; else trap - INT; fi
  if ((status != 0)); then
    tail -n 40 "$log" >&2
    echo "the build FAILED; above are the last 40 lines, all of it is in ${log#"$ROOT/"}" >&2
  fi
  return "$status"
}

# build_tree DIR [cmake args...]: configure (once) and build DIR; only the targets in
# BUILD_TARGETS when it is set. The output goes to DIR/build.log, named before the build starts.
build_tree() {
  local dir="$1"; shift
  local log="$dir/build.log" jobs
  jobs="$(parallel_jobs)"
  mkdir -p "$dir"
  : >"$log"
  echo "building ${dir#"$ROOT/"}${BUILD_TARGETS:+ ($BUILD_TARGETS)} with $jobs jobs;" \
    "the whole output goes to ${log#"$ROOT/"}"
  if [[ ! -f "$dir/build.ninja" ]]; then
    with_progress "$log" cmake -S "$ROOT" -B "$dir" -G Ninja "$@" || return 1
  fi
  # Editors and clang tools look for the compile commands at the root.
  if [[ "$dir" == "$ROOT/build/release" ]]; then
    ln -sfn build/release/compile_commands.json "$ROOT/compile_commands.json"
  fi
  local targets=()
  [[ -z "${BUILD_TARGETS:-}" ]] || read -ra targets <<<"--target $BUILD_TARGETS"
  with_progress "$log" cmake --build "$dir" --parallel "$jobs" "${targets[@]}"
}

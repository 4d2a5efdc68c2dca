# Shared set-up of tools/run and tools/test: installs what is missing, then configures and builds.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libglm-dev libcurl4-openssl-dev
  libcpp-httplib-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev ca-certificates
  clang-format libcli11-dev)

# The fuzz targets (tools/fuzz) are built with clang and its libFuzzer runtime.
PACKAGES+=(clang libclang-rt-14-dev)

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# How many jobs to run at once: one per core, but no more than one per 1.5 GB of available memory
# (a build with one job per core was killed for lack of memory on a busy machine), at least one.
parallel_jobs() {
  local cores kb jobs
  cores="$(nproc)"
  kb="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null)"
  [[ -n "$kb" ]] || { echo "$cores"; return; }
  jobs=$((kb / (1536 * 1024)))
  ((jobs > cores)) && jobs=$cores
  ((jobs < 1)) && jobs=1
  echo "$jobs"
}

# build_tree DIR [cmake args...]: configure (once) and build DIR; only the targets in
# BUILD_TARGETS when it is set.
build_tree() {
  local dir="$1"; shift
  if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  fi
  # Editors and clang tools look for the compile commands at the root.
  if [[ "$dir" == "$ROOT/build/release" ]]; then
    ln -sfn build/release/compile_commands.json "$ROOT/compile_commands.json"
  fi
  local targets=()
  [[ -z "${BUILD_TARGETS:-}" ]] || read -ra targets <<<"--target $BUILD_TARGETS"
  cmake --build "$dir" --parallel "$(parallel_jobs)" "${targets[@]}"
}

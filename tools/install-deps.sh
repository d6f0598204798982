#!/usr/bin/env bash
# Installs the Debian packages that building, testing or running Salvage Isles needs.
#
#   tools/install-deps.sh [GROUP...]     (no group: core)
#   tools/install-deps.sh --list [GROUP...]   print the packages of the groups and exit
#
# Only missing packages are installed. As root this runs `apt-get update` once, then
# `apt-get install`; otherwise it prints the sudo command to run and exits with status 1.
# Works without a terminal (CI=true, no stdin).
set -euo pipefail

# Packages by purpose. To add a dependency, add it to a group here (or add a group and name it in
# usage() and in the script that needs it).
group_packages() {
  case "$1" in
    core)    # compiler, build system, header-only libraries, test and benchmark frameworks
      echo build-essential g++ cmake ninja-build pkg-config \
           nlohmann-json3-dev libglm-dev libstb-dev libcli11-dev \
           libgtest-dev libgmock-dev googletest libbenchmark-dev \
           libglfw3-dev libgl-dev libgl1-mesa-dri libglx-mesa0 libopenal-dev fonts-dejavu-core \
           xvfb xauth xdotool ;;
    lint)    # formatting and static analysis (.clang-format, .clang-tidy)
      echo clang-format clang-tidy ;;
    web)     # the `web` preset: emscripten and node to run its tests
      echo emscripten nodejs ;;
    assets)  # regenerating committed assets (tools/make-sounds.sh)
      echo sox libsox-fmt-base ;;
    peers)   # optional: the libraries bench/peers compares the engine against (never linked by the game)
      echo librecast-dev libbox2d-dev libbullet-dev ;;
    all)
      local g
      for g in core lint web assets; do group_packages "$g"; done ;;
    *)
      return 1 ;;
  esac
}

usage() {
  echo "usage: tools/install-deps.sh [--list] [core|lint|web|assets|peers|all]..." >&2
}

list_only=0
groups=()
for arg in "$@"; do
  case "$arg" in
    --list) list_only=1 ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "install-deps: unknown option '$arg'" >&2; usage; exit 2 ;;
    *) groups+=("$arg") ;;
  esac
done
[ ${#groups[@]} -eq 0 ] && groups=(core)

wanted=()
for g in "${groups[@]}"; do
  if ! pkgs=$(group_packages "$g"); then
    echo "install-deps: unknown package group '$g'" >&2
    usage
    exit 2
  fi
  # shellcheck disable=SC2206  # word splitting of the package list is intended
  wanted+=($pkgs)
done

if [ "$list_only" -eq 1 ]; then
  printf '%s\n' "${wanted[@]}" | awk '!seen[$0]++'
  exit 0
fi

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-deps: dpkg-query not found; this script expects Debian 12 (or a derivative)." >&2
  echo "install-deps: install these by hand: ${wanted[*]}" >&2
  exit 1
fi

missing=()
for p in $(printf '%s\n' "${wanted[@]}" | awk '!seen[$0]++'); do
  status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
  case "$status" in
    ii*) ;;
    *) missing+=("$p") ;;
  esac
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing Debian packages: ${missing[*]}" >&2
  echo "install-deps: install them with:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! apt-get update -q </dev/null; then
  echo "install-deps: 'apt-get update' failed; cannot install: ${missing[*]}" >&2
  exit 1
fi
if ! apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null; then
  echo "install-deps: 'apt-get install' failed for: ${missing[*]}" >&2
  exit 1
fi

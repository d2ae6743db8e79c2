# Shared by scripts/run and scripts/test: install what is missing, configure, build.
set -euo pipefail

ZW_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# zw_install_deps [list...]: installs the packages of scripts/deps (and of
# the further lists named, such as deps-test) that are not installed yet.
zw_install_deps() {
  local packages=()
  local package list
  for list in deps "$@"; do
    while read -r package; do
      [[ -z "$package" || "$package" == \#* ]] && continue
      packages+=("$package")
    done < "$ZW_ROOT/scripts/$list"
  done
  zw_install "${packages[@]}"
}

# zw_install <package...>: installs those of the Debian packages that are missing.
zw_install() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# zw_build <build dir> <cmake args...>: configure (quick when nothing changed,
# and it keeps an old build dir's options in step), then build incrementally.
zw_build() {
  local dir=$1
  shift
  cmake -S "$ZW_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

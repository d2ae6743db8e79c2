# Shared by scripts/run and scripts/test: install what is missing, configure, build.
set -euo pipefail

ZW_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs the packages of scripts/deps that are not installed yet.
zw_install_deps() {
  local pakete=()
  local paket
  while read -r paket; do
    [[ -z "$paket" || "$paket" == \#* ]] && continue
    pakete+=("$paket")
  done < "$ZW_ROOT/scripts/deps"
  zw_install "${pakete[@]}"
}

# zw_install <package...>: installs those of the Debian packages that are missing.
zw_install() {
  local fehlend=()
  local paket
  for paket in "$@"; do
    dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$paket")
  done
  ((${#fehlend[@]} == 0)) && return 0
  echo "Installing: ${fehlend[*]}"
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${fehlend[@]}"
}

# zw_build <build dir> <cmake args...>: configure (quick when nothing changed,
# and it keeps an old build dir's options in step), then build incrementally.
zw_build() {
  local dir=$1
  shift
  cmake -S "$ZW_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}

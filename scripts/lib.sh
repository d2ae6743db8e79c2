# Shared by scripts/run and scripts/test: install what is missing, configure, build.
set -euo pipefail

ZW_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs the packages of scripts/deps that are not installed yet.
zw_install_deps() {
  local fehlend=()
  local paket
  while read -r paket; do
    [[ -z "$paket" || "$paket" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$paket")
  done < "$ZW_ROOT/scripts/deps"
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

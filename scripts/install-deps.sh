#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the interoperability
# tests need. Quick when everything is there already.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config
  clang-14 libclang-rt-14-dev
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libjpeg-dev
  fonts-ipafont-gothic
  calculix-ccx calculix-ccx-test calculix-cgx gmsh python3-meshio python3-ezdxf
  openfoam openfoam-examples
  qt6-translations-l10n
  xvfb xauth xdotool x11-utils imagemagick openbox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs every Debian package the shell builds, tests, benchmarks and fuzzes with.
# Idempotent and quiet on a warm machine: when everything is present it installs nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libssl-dev nlohmann-json3-dev libre2-dev libfmt-dev libzip-dev libsqlite3-dev
  libfreetype-dev libunibreak-dev fonts-dejavu-core fonts-noto-cjk fonts-noto-color-emoji
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libpng-dev
  openjdk-17-jdk-headless libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libabsl-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  g++-aarch64-linux-gnu qemu-user
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "install-deps: done"

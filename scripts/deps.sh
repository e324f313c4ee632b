#!/usr/bin/env bash
# Installs what building, running and testing QUARVO needs on Debian 12 (as root).
# Idempotent and quiet: packages already present are not fetched again.
set -euo pipefail

APT_PACKAGES=(
  build-essential cmake pkg-config git ca-certificates
  libgtk-3-dev libwebkit2gtk-4.1-dev webkit2gtk-driver xvfb xauth x11-utils dbus-x11
  libcurl4-openssl-dev libbrotli-dev nlohmann-json3-dev libgtest-dev
  libcpp-httplib-dev libsqlite3-dev libsodium-dev libssl-dev
  libpq-dev postgresql
  libcairo2-dev libpango1.0-dev poppler-utils
  librsvg2-bin python3 python3-pil fonts-dejavu-core
  imagemagick xdotool
  libegl-dev libgles-dev zopfli
)

missing=()
# The machine image may bring its own Node.js (the page build wants 20 or later);
# fall back to Debian's only when there is none.
command -v node >/dev/null 2>&1 || APT_PACKAGES+=(nodejs npm)
for p in "${APT_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages (run as root to install): ${missing[*]}" >&2
    exit 1
  fi
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

#!/usr/bin/env bash
# Installs the Debian packages the station needs to build, run and test.
# Only what is missing is installed; apt-get runs through sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config make
  ninja-build            # runs the build: schedules it in a fraction of Make's time
  libsdl2-dev            # window front-end: video, keyboard, mouse, audio
  libpng-dev zlib1g-dev  # screen shots as PNG; reading gzipped console fonts
  libgif-dev             # --record: the simulated sign as an animated GIF
  libtomlplusplus-dev    # host settings file (glowmarquee.toml)
  libcli11-dev           # host command-line options
  libsodium-dev          # password hashing for the security code
  libv4l-dev             # a V4L2 camera behind the frame-grabber card
  libtelnet-dev          # the telnet layer of rfc2217:HOST:PORT serial links
  console-data           # CP437 console fonts read at build time (8x16, 8x8)
  libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
  xvfb xauth tmux socat  # tests: a display, a terminal, serial loopback
  xdotool                # benchmarks: keys for the program's window under Xvfb
  ser2net                # tests: a device server (RFC 2217) serving a pty
  ccache                 # compiler cache: rebuilds of unchanged files are fetched, not compiled
  lld                    # the linker: links the test programs in a third of the time
  clang-format           # the source format check (GM_FORMAT_CHECK) and `make format`
  clang libclang-rt-14-dev  # `make fuzz`: libFuzzer and the sanitizers for clang
  libmosquitto-dev       # fleets: the MQTT client of line agents and the publisher
  nlohmann-json3-dev     # fleets: reading jobs, results and reports as JSON
  mosquitto              # tests: the MQTT broker that fleet tests start on a free port
  openssl                # tests: a CA and a certificate for the broker's TLS in the fleet tests
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# sudo drops the environment: the frontend setting goes on the command line (console-data would
# otherwise ask about keymaps).
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"

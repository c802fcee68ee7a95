#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs everything the game, its tests and its benchmarks need, from Debian packages.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
  build-essential cmake ninja-build pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-wayland libgl-dev \
  qt6-charts-dev libqt6charts6 libqt6opengl6-dev libqt6sql6-sqlite \
  libsdl2-dev libsdl2-mixer-dev libfluidsynth-dev timgm6mb-soundfont \
  fonts-liberation fonts-comic-neue fontconfig libfontconfig-dev \
  xvfb xauth x11-utils xdotool imagemagick sox \
  dbus at-spi2-core python3-pyatspi \
  libbenchmark-dev python3 libinih-dev libxcb1-dev \
  desktop-file-utils appstream dpkg-dev groff-base \
  debhelper lintian devscripts fakeroot

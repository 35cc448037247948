#!/bin/sh
# Installs the Debian 12 packages that building and testing need, where any is missing.
set -eu

packages="cmake g++ clang clang-format libclang-rt-dev googletest libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-wayland libxcb1-dev libxcb-damage0-dev xvfb openbox
  x11-utils xdotool wmctrl desktop-file-utils appstream dpkg-dev file"
# Checking the Debian package as a distribution would, and drawing the icon's sizes from its
# vector form.
packages="$packages lintian qt6-svg-dev"
# The windows' texts are checked with it installed as well as with Debian's default fonts alone.
packages="$packages fonts-dejavu-core fonts-liberation"
# Qt's own texts in the user's language, tested in German.
packages="$packages qt6-translations-l10n"
# The inspector window's own texts: lupdate and lrelease, and CMake's qt_add_translations.
packages="$packages qt6-l10n-tools qt6-tools-dev"
# The partition inspector's tests make their images with these and read their JSON with jq.
packages="$packages fdisk gdisk jq"
# Its write tests hold the program still at a system call while the image changes under it.
packages="$packages strace"
# The boot record tests format their volumes and check them with the file systems' own tools.
packages="$packages dosfstools ntfs-3g exfatprogs mtools"
# The container tests make VHD, VMDK, VDI, qcow2 and VHDX images with qemu-img, and check them.
packages="$packages qemu-utils"
# The number text benchmark's anchors, and the timer of the inspector benchmark's processes.
packages="$packages libmpfr-dev hyperfine"
# A fuzzer finding's stack names its functions and lines only through llvm-symbolizer.
packages="$packages llvm"
# The inspector's keys are tested under GTK's platform theme too, whose reload key is Ctrl+R.
packages="$packages qt6-gtk-platformtheme"
# The inspector's header is read over AT-SPI as a screen reader reads it: a private session bus
# (dbus-run-session, dbus-send), the accessibility bus and its registry, and a Python client.
packages="$packages dbus-daemon dbus-bin at-spi2-core python3-pyatspi"
# Brings the system font cache up to date after the installation, below.
packages="$packages fontconfig"

missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing="$missing $package"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
# A font package's own set-up changes its font folder after the font cache was built, and the
# first program to draw text then rebuilds the cache, slowly, as the first window test starts.
$sudo fc-cache

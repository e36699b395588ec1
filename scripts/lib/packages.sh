# Debian packages the project needs, and a way to install the missing ones.

build_packages=(cmake make g++ libglut-dev libgl-dev libx11-dev libxrandr-dev libxi-dev libxinerama-dev)
headless_packages=(xvfb x11-utils imagemagick)
test_packages=(libgtest-dev libgmock-dev xvfb libxtst-dev libgl1-mesa-dri valgrind groff-base
    lintian clang libclang-rt-14-dev clang-format clang-tidy x11-xkb-utils)
# The desktops the program is tried on: real window managers, a second
# monitor, Xorg, Xephyr, and the Wayland compositors with their Xwayland;
# the managers' and compositors' packages come from the suite's tables.
harness="$(dirname "${BASH_SOURCE[0]}")/../../tests/harness"
desktop_packages=(dbus-daemon x11-xserver-utils xwayland
    xserver-xorg-core xserver-xorg-video-dummy xserver-xephyr
    $(awk '!/^#/ && NF { print $2 }' "$harness/window_managers.txt")
    $(awk '!/^#/ && NF { print $3 }' "$harness/compositors.txt"))

# The Windows program's cross compilers, and Wine to test it under.
windows_build_packages=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev git)
windows_test_packages=(wine64 wine unzip googletest)

# Installs whichever of the named packages are missing, saying in one line
# which and why (the first argument): the package lists are updated once,
# sudo is used when not root, and apt's own output goes to build/apt.log,
# shown only when apt fails.
ensure_packages() {
    local why=$1 missing=() package
    shift
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    mkdir -p build
    echo "Installing ${missing[*]}, $why (apt's output: build/apt.log)" >&2
    if ! { "${sudo[@]}" apt-get update -qq &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >>build/apt.log 2>&1; then
        tail -n 20 build/apt.log >&2
        echo "apt-get failed; its whole output is in build/apt.log" >&2
        return 1
    fi
}

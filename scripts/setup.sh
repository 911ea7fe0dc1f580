# Installs what the build and the tests need. Sourced with ROOT set; several checkouts may run it at once.

CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/vendrel
DEPENDENCIES=$CACHE/dependencies

PACKAGES=(
    # Building
    g++-mingw-w64-x86-64-posix cmake ninja-build ccache clang-format nlohmann-json3-dev libfmt-dev doctest-dev
    dpkg-dev git zip unzip python3 python3-pil
    # The test desktop
    wine wine64 xvfb xauth openbox xcompmgr xdotool x11-utils imagemagick libgl1 libgl1-mesa-dri gcc libx11-dev libxext-dev
    fonts-noto-cjk fonts-liberation gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
    # Peers and judges of the end-to-end tests
    chromium ffmpeg lighttpd qrencode zbar-tools
)

QRCODEGEN_VERSION=1.8.0
QRCODEGEN_SHA256=2ec0a4d33d6f521c942eeaf473d42d5fe139abcfa57d2beffe10c5cf7d34ae60

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=() package installed
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${PACKAGES[@]}" 2>/dev/null || true)
    for package in "${PACKAGES[@]}"; do
        grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
    done
    # Node.js often comes from elsewhere, and Debian's packages would conflict with it.
    command -v node >/dev/null || missing+=(nodejs)
    command -v npm >/dev/null || missing+=(npm)
    [ ${#missing[@]} = 0 ] && return
    as_root apt-get update -qq || true # One unreachable source must not hide the others.
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The cross compiler sees these headers only, never the host's include folder.
link_headers() {
    local library
    mkdir -p "$DEPENDENCIES/include"
    for library in nlohmann fmt doctest; do
        [ -e "$DEPENDENCIES/include/$library" ] || ln -sfn "/usr/include/$library" "$DEPENDENCIES/include/$library"
    done
}

# Debian has no Windows build of qrcodegen, so its source package is fetched, with an apt state of our own.
fetch_qrcodegen() {
    local target=$DEPENDENCIES/qrcodegen work=$CACHE/apt
    [ -d "$target" ] && return
    rm -rf "$work"
    mkdir -p "$work/lists/partial" "$work/cache" "$work/parts" "$work/source"
    apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' |
        awk '$2 == "bookworm" && $3 == "main" { print "deb-src", $0 }' | sort -u >"$work/sources.list"
    local options=(-qq -o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/parts"
        -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o "APT::Sandbox::User=$(id -un)")
    apt-get "${options[@]}" update
    (cd "$work" && apt-get "${options[@]}" source --tar-only qr-code-generator)
    local archive=("$work/qr-code-generator_$QRCODEGEN_VERSION".orig.tar.*)
    sha256sum --check --quiet <<<"$QRCODEGEN_SHA256  ${archive[0]}"
    tar -xf "${archive[0]}" -C "$work/source" --strip-components=1
    mv "$work/source" "$target"
    rm -rf "$work"
}

install_node_modules() {
    cmp -s "$ROOT/package-lock.json" "$ROOT/node_modules/.installed-lock" && return
    (cd "$ROOT" && npm ci --ignore-scripts --silent && cp package-lock.json node_modules/.installed-lock)
}

install_dependencies() {
    mkdir -p "$CACHE"
    (
        flock 9
        install_packages
        link_headers
        fetch_qrcodegen
        install_node_modules
    ) 9>"$CACHE/setup.lock" >&2
}

# Shared by ./test and ./run: packages, build, Wine prefix, display.
# Sourced, not run.

KV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KV_BUILD=${KV_BUILD:-$KV_ROOT/build}

KV_PACKAGES=(cmake make locales wine wine32:i386 g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix
             mingw-w64-i686-dev binutils-mingw-w64-i686 xvfb xauth x11-utils fonts-wqy-zenhei fonts-wqy-microhei
             fonts-wine
             googletest imagemagick python3 python3-ezdxf
             clang libclang-rt-14-dev)

kv_log() { printf '== %s\n' "$*" >&2; }

kv_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs whatever of the packages is missing (Debian).
kv_install_packages() {
    local missing=()
    for p in "${KV_PACKAGES[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        kv_log "installing: ${missing[*]}"
        if ! dpkg --print-foreign-architectures | grep -qx i386; then
            kv_as_root dpkg --add-architecture i386
        fi
        kv_as_root apt-get update -q
        kv_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
    # Wine takes its code page from the locale: zh_CN.UTF-8 gives 936 (GBK).
    if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$'; then
        kv_log "generating the zh_CN.UTF-8 locale"
        kv_as_root sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | kv_as_root tee -a /etc/locale.gen >/dev/null
        kv_as_root locale-gen >/dev/null
    fi
}

kv_build() {
    if [ ! -f "$KV_BUILD/CMakeCache.txt" ]; then
        cmake -S "$KV_ROOT" -B "$KV_BUILD" -DCMAKE_TOOLCHAIN_FILE="$KV_ROOT/cmake/mingw-i686.cmake" >&2
    fi
    cmake --build "$KV_BUILD" -j "$(nproc)" >&2
}

kv_wine_env() {
    export WINEPREFIX="$KV_BUILD/wineprefix"
    export WINEARCH=win32
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export LC_ALL=zh_CN.UTF-8
    unset DISPLAY_SET_BY_KV
}

# The prefix is made once per build tree.
kv_wine_prefix() {
    kv_wine_env
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        kv_log "making the Wine prefix"
        xvfb-run -a wineboot -i >/dev/null 2>&1 || true
        wineserver -w || true
    fi
    # Under Xvfb there is no window manager: unmanaged windows keep Wine
    # from waiting two seconds for one each time a window is hidden.
    # A crashing test ends at once instead of waiting in the debugger.
    if [ ! -f "$WINEPREFIX/.kv-settings" ]; then
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d "" /f >/dev/null 2>&1 || true
        wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /d 0 /f >/dev/null 2>&1 || true
        wineserver -w || true
        touch "$WINEPREFIX/.kv-settings"
    fi
    # Chinese text: the dialog faces fall back to Zen Hei, whose outlines lose
    # strokes at 11 and 12 pixels; Micro Hei stays readable at those sizes.
    if [ ! -f "$WINEPREFIX/.kv-fonts" ]; then
        local face
        for face in 'MS Sans Serif' 'MS Shell Dlg' 'System' 'SimSun' 'NSimSun' '宋体' '新宋体'; do
            wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1 || true
        done
        wineserver -w || true
        touch "$WINEPREFIX/.kv-fonts"
    fi
    # Caption buttons are Marlett glyphs; without the face Wine draws
    # the letters "0", "1" and "r" instead.
    if [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ] && [ -f /usr/share/wine/fonts/marlett.ttf ]; then
        cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
}

KV_XVFB_ARGS=(-a -s "-screen 0 1280x1024x24")

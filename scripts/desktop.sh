#!/usr/bin/env bash
# desktop.sh CMD…: runs a command on a fresh test desktop and leaves nothing running.
#   VENDREL_DPI      the desktop's DPI (96)
#   VENDREL_TASKBAR  the height in pixels of a taskbar along the bottom of the screen (none)
#   VENDREL_DISPLAY  an X display to use in place of a headless one
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/setup.sh"
STANDINS=$ROOT/build/standins

export LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

mkdir -p "$CACHE/desktops"
WORK=$(mktemp -d "$CACHE/desktops/XXXXXX")
export WINEPREFIX=$WORK/prefix
started=()

finish() {
    trap '' TERM INT HUP
    if [ -d "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null || true # Not -k9: the server must live to end its clients.
        wineserver -w 2>/dev/null || true
    fi
    [ -z "${command_group:-}" ] || kill -KILL -- "-$command_group" 2>/dev/null || true
    [ ${#started[@]} = 0 ] || kill "${started[@]}" 2>/dev/null || true
    wait 2>/dev/null
    # What Wine says of the heap in the desktop's own programs goes to the command's output.
    grep -aE '^([0-9a-f]+:)+[a-z]+:(heap|edit):' "$WORK/log" >&2 2>/dev/null || true
    rm -rf "$WORK"
}
trap finish EXIT
trap 'exit 143' TERM INT HUP

wait_for() {
    local deadline=$((SECONDS + 90))
    until "$@"; do
        ((SECONDS < deadline)) || { echo "The test desktop did not start: $*" >&2; cat "$WORK/log" >&2; exit 1; }
        sleep 0.05
    done
}

in_background() {
    "$@" </dev/null >>"$WORK/log" 2>&1 &
    started+=($!)
}

start_display() {
    in_background Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$WORK/display"
    wait_for test -s "$WORK/display"
    export DISPLAY=:$(<"$WORK/display")
    in_background openbox --config-file "$ROOT/tests/desktop/openbox.xml" --startup "touch $WORK/managed"
    wait_for test -e "$WORK/managed"
    in_background xcompmgr
    # Before Wine starts, which reads the work area then.
    if [ -n "${VENDREL_TASKBAR:-}" ]; then
        in_background python3 "$ROOT/tests/desktop/taskbar.py" "$VENDREL_TASKBAR"
        wait_for work_area_left_for_taskbar
    fi
}

work_area_left_for_taskbar() {
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q ", $((1080 - VENDREL_TASKBAR))\$"
}

# A Wine prefix takes a quarter of a minute to make, so one is kept and each desktop gets hard links to its files.
copy_prefix() {
    local template=$CACHE/prefix-$({ wine --version; cat "$ROOT/tests/desktop/prefix.reg"; } 2>/dev/null | sha256sum | cut -c1-12)
    (
        flock 9
        [ -d "$template" ] && exit
        export WINEPREFIX=$template.new WINEDEBUG=-all # Nothing of ours runs while it is made.
        rm -rf "$WINEPREFIX"
        {
            wineboot -i
            winecfg -v win10
            wine regedit /S "$ROOT/tests/desktop/prefix.reg"
            wineserver -w
        } >>"$WORK/log" 2>&1 9>&-
        # Wine links the user's folders to the real home folder.
        find "$WINEPREFIX/drive_c/users" -type l -exec sh -c 'rm "$1" && mkdir "$1"' sh {} \;
        mv "$WINEPREFIX" "$template"
    ) 9>"$CACHE/prefix.lock"
    cp -al "$template" "$WINEPREFIX"
    cp --remove-destination "$template"/*.reg "$WINEPREFIX"
}

install_standins() {
    local library
    {
        cat "$ROOT"/tests/desktop/registry/*.reg 2>/dev/null || true
        printf '\n[HKEY_CURRENT_USER\\Software\\Wine\\DllOverrides]\n'
        for library in "$STANDINS"/system32/*.dll; do
            [ -e "$library" ] || continue
            cp --remove-destination "$library" "$WINEPREFIX/drive_c/windows/system32/"
            printf '"%s"="native"\n' "$(basename "$library" .dll)"
        done
    } | sed -e '1i REGEDIT4' -e '/^REGEDIT4/d' >"$WORK/standins.reg"
    # The DPI is read when Wine starts, so it goes straight into the registry's file.
    printf '\n[Control Panel\\\\Desktop]\n"LogPixels"=dword:%08x\n' "${VENDREL_DPI:-96}" >>"$WINEPREFIX/user.reg"
    wineserver -p </dev/null >>"$WORK/log" 2>&1
    wine regedit /S "$WORK/standins.reg" </dev/null >>"$WORK/log" 2>&1
}

start_shell() {
    [ -e "$STANDINS/shell.exe" ] || return 0
    in_background wine "$STANDINS/shell.exe"
    wait_for grep -q '^shell ready' "$WORK/log"
}

if [ -n "${VENDREL_DISPLAY:-}" ]; then export DISPLAY=$VENDREL_DISPLAY; else start_display; fi
copy_prefix
install_standins
start_shell

# In a process group of its own, so that whatever the command leaves behind can be ended.
setsid "$@" <&0 &
command_group=$!
wait "$command_group"

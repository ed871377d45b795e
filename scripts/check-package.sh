#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package on a fresh Debian 12 that has no recommended packages:
# installing it pulls in everything the program needs, the program starts under
# Xvfb with German standard dialogs, and removing the package leaves nothing behind.
#
#   bash scripts/check-package.sh PACKAGE.deb [ROOT] [DISPLAY]
#
# ROOT (default /var/tmp/trelvano-root) is made with debootstrap unless it is
# there already; it must lie outside the repository. The Debian mirror and the
# security mirror are the ones this machine's apt uses (/etc/apt/sources.list.d/
# *.sources and /etc/apt/sources.list).
# DISPLAY (default :97) is the Xvfb display on this machine that the program in
# the root draws on. Screenshots go to ROOT.shots/. Needs root, debootstrap,
# Xvfb, xdotool and ImageMagick's import on this machine.
set -euo pipefail
deb="$(realpath "$1")"
root="${2:-/var/tmp/trelvano-root}"
display="${3:-:97}"
shots="$root.shots"

# "SUITE URI" for every enabled deb entry of this machine's apt sources, in both
# the deb822 format and the one-line format.
apt_entries() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk 'function flush() {
                 if (types ~ /(^| )deb( |$)/ && enabled != "no")
                     for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print s[j], u[i]
                 types = ""; enabled = ""; nu = 0; ns = 0
             }
             /^[ \t]*#/ { next }
             /^[ \t]*$/ { flush(); next }
             { key = tolower($1); sub(/:$/, "", key); $1 = "" }
             key == "types" { types = $0 }
             key == "enabled" { enabled = tolower($2) }
             key == "uris" { nu = split($0, u, " ") }
             key == "suites" { ns = split($0, s, " ") }
             END { flush() }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" && NF >= 3 { print $3, $2 }'
    done
}
mirror_for() { apt_entries | awk -v suite="$1" '$1 == suite { sub(/\/$/, "", $2); print $2; exit }'; }
mirror="$(mirror_for bookworm)"
security="$(mirror_for bookworm-security)"
if [ -z "$mirror" ]; then
    echo "this machine's apt sources name no mirror for bookworm" >&2
    exit 2
fi
echo "--- mirror: $mirror${security:+, security: $security}"
mkdir -p "$shots"

if [ ! -x "$root/usr/bin/apt-get" ]; then
    debootstrap --variant=minbase bookworm "$root" "$mirror"
fi
{
    echo "deb $mirror bookworm main"
    echo "deb $mirror bookworm-updates main"
    [ -n "$security" ] && echo "deb $security bookworm-security main"
} > "$root/etc/apt/sources.list"
# A system installed without recommended packages: the package's own dependencies must do.
echo 'APT::Install-Recommends "false";' > "$root/etc/apt/apt.conf.d/99no-recommends"
cp /etc/resolv.conf "$root/etc/resolv.conf"

mounted=()
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}" || true; done
}
trap cleanup EXIT
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
# The program in the root draws on an X server of this machine.
mkdir -p /tmp/.X11-unix "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounted+=("$root/tmp/.X11-unix")
in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

in_root apt-get update -qq
# Everything on the root's disk except apt's and dpkg's own books, logs and temporary files.
snapshot() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./root -o -path ./var/log \
        -o -path ./var/cache/apt -o -path ./var/cache/debconf -o -path ./var/lib/apt -o -path ./var/lib/dpkg \) -prune \
        -o -print | sort) > "$1"
}
snapshot "$shots/before.txt"

cp "$deb" "$root/tmp/"
in_root apt-get install -y "/tmp/$(basename "$deb")"
echo "--- installed: $(in_root dpkg-query -W -f='${Package} ${Version}' trelvano)"
test -f "$root/usr/share/qt6/translations/qtbase_de.qm"
ls "$root/usr/share/trelvano/examples"

Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
sleep 2
# A window manager of this machine maximizes the window and gives it the keyboard.
if command -v openbox >/dev/null; then
    DISPLAY="$display" openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
fi
in_root env DISPLAY="$display" trelvano "/usr/share/trelvano/examples/2 n-dotiert.hl" >"$shots/program.log" 2>&1 &
app=$!
sleep 5
kill -0 "$app"  # still running: it started
DISPLAY="$display" import -window root "$shots/window.png"
# "Datei" > "Öffnen...": Qt's file dialog, in German when the translation was found.
# (clicks: "Datei" in the menu bar under openbox's title bar, then its second item)
DISPLAY="$display" xdotool mousemove 40 28 click 1
sleep 1
DISPLAY="$display" xdotool mousemove 75 73 click 1
sleep 2
DISPLAY="$display" import -window root "$shots/open-dialog.png"
kill -0 "$app"  # and still running
kill "$app"
wait "$app" 2>/dev/null || true
app=
echo "--- screenshots in $shots: window.png, open-dialog.png"

in_root apt-get purge -y --autoremove trelvano
snapshot "$shots/after.txt"
if ! diff -u "$shots/before.txt" "$shots/after.txt" > "$shots/left-behind.diff"; then
    echo "--- removing the package left files behind:"
    cat "$shots/left-behind.diff"
    exit 1
fi
echo "--- removed without a trace"

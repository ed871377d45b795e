#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# lintian.sh BUILD: makes the Debian package from the build folder with cpack
# (what the build installs: the program and its files, no tests) into a
# temporary folder, and fails on any lintian error or warning. Overrides that
# the package ships (usr/share/lintian/overrides/trelvano) say why a tag is kept.
set -euo pipefail
build="$(realpath "$1")"
command -v lintian >/dev/null || { echo "lintian is missing: install it with scripts/setup.sh" >&2; exit 1; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=("$out"/*.deb)
echo "checking ${deb[0]##*/}"
lintian --fail-on error,warning --display-info "${deb[0]}"

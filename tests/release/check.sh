#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# check.sh MODE COMMAND...: runs a checker and judges it.
#   status  passes when the command succeeds
#   quiet   passes when it succeeds and prints nothing (desktop-file-validate
#           prints hints but still succeeds)
#   exit2   passes when it ends with status 2 and says why on standard error
set -uo pipefail
mode="$1"
shift
if ! command -v "$1" >/dev/null; then
    echo "$1 is missing: install it with scripts/setup.sh" >&2
    exit 1
fi
out="$("$@" 2>&1)"
status=$?
printf '%s\n' "$out"
case "$mode" in
    status) exit $status ;;
    quiet) [ $status -eq 0 ] && [ -z "$out" ] ;;
    exit2) [ $status -eq 2 ] && [ -n "$out" ] ;;
    *) echo "unknown mode $mode" >&2; exit 2 ;;
esac

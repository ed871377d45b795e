#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Puts the copyright and license header on every tracked source, script and
# build file that has none yet; files that have one are left alone, so it is
# safe to run again at any time (after a merge, say). Files that cannot carry a
# comment (pictures, crystal files, test inputs, the package's changelog) are
# covered by .reuse/dep5 instead. Check the result with `reuse lint`.
#
#   bash scripts/spdx-headers.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

holder="2003-2026 Trelvano developers <developers@trelvano.org>"
# The SPDX tags are split so that reuse does not read this script's own text as a header.
tag_text="SPDX-FileCopyright""Text: $holder"
tag_license="SPDX-License-""Identifier"

# header FILE LICENSE PREFIX [SUFFIX]: the two header lines in the file's own comments.
header() {
    local file="$1" license="$2" pre="$3" post="${4:-}" tmp first
    grep -q "SPDX-License-Identifier" "$file" && return 0
    tmp="$(mktemp)"
    first="$(head -n 1 "$file")"
    # A first line that must stay first: a shebang or an XML declaration.
    if [[ "$first" == '#!'* || "$first" == '<?xml'* ]]; then
        printf '%s\n' "$first" > "$tmp"
        printf '%s%s%s\n%s%s: %s%s\n' "$pre" "$tag_text" "$post" "$pre" "$tag_license" "$license" "$post" >> "$tmp"
        tail -n +2 "$file" >> "$tmp"
    else
        printf '%s%s%s\n%s%s: %s%s\n' "$pre" "$tag_text" "$post" "$pre" "$tag_license" "$license" "$post" > "$tmp"
        cat "$file" >> "$tmp"
    fi
    cat "$tmp" > "$file"  # keeps the file's mode (scripts stay executable)
    rm -f "$tmp"
    echo "header added: $file"
}

git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
    [ -f "$f" ] || continue
    case "$f" in
        # The AppStream metadata is CC0, as the metainfo itself says.
        *.metainfo.xml) header "$f" CC0-1.0 '<!-- ' ' -->' ;;
        *.cpp | *.h | *.h.in | *.cc | *.hpp) header "$f" GPL-3.0-or-later '// ' ;;
        *.sh | *.cmake | */CMakeLists.txt | CMakeLists.txt | .ci/* | .gitignore | .clang-format | *.desktop | *.py)
            header "$f" GPL-3.0-or-later '# ' ;;
        *.xml) header "$f" GPL-3.0-or-later '<!-- ' ' -->' ;;
        *.md) header "$f" GPL-3.0-or-later '<!-- ' ' -->' ;;
        *.1 | *.1.in) header "$f" GPL-3.0-or-later '.\" ' ;;
        *) ;;  # pictures, data, the changelog template: .reuse/dep5
    esac
done

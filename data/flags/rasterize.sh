#!/usr/bin/env bash
# Rasterizes every flag of flags.tsv into <out>/<id>.png, as large as fits the flag field
# of the main window (185 x 97 pixels) in the flag's own proportions.
#   rasterize.sh <flags folder> <output folder>
set -euo pipefail

src=$1
out=$2
package=$src/node_modules/svg-country-flags

fail() {
    printf 'error: %s\n' "$@" >&2
    exit 1
}

[ -d "$package/svg" ] || fail "the flag pictures are not installed ($package is missing)." \
    "run ./run.sh once: it installs them with 'npm ci' in data/flags."
version=$(sed -n 's/^ *"version": *"\([^"]*\)".*/\1/p' "$package/package.json")
[ "$version" = "1.2.10" ] || fail "svg-country-flags $version is installed, 1.2.10 is expected:" \
    "remove $src/node_modules and run ./run.sh again."
command -v rsvg-convert >/dev/null || fail "rsvg-convert is missing: run ./run.sh (package librsvg2-bin)."

mkdir -p "$out"

# One line per flag: id, width, height, picture. Our own drawings (historical flags) lie
# beside flags.tsv, the others come from the package. The proportions are those of the
# viewBox of the outer <svg> element; a half pixel rounds to even, so 2:1 gives 185 x 92
# and 3:2 gives 146 x 97.
plan=$(awk -F'\t' -v src="$src" -v package="$package" -v fw=185 -v fh=97 '
    function fail(message) { print "error: " message > "/dev/stderr"; failed = 1; exit 1 }
    /^#/ || NF == 0 { next }
    {
        id = $1; code = $2; name = $3
        svg = src "/" code ".svg"
        if ((getline line < svg) < 0) svg = package "/svg/" code ".svg"
        else close(svg)
        head = ""
        while ((getline line < svg) > 0) {
            head = head " " line
            if (match(head, /<svg[^>]*>/)) break
        }
        close(svg)
        if (head == "") fail("no picture for flag " id " (" name "): " code ".svg")
        tag = substr(head, RSTART, RLENGTH)
        if (!match(tag, /viewBox="[^"]*"/)) fail(svg " has no viewBox")
        split(substr(tag, RSTART + 9, RLENGTH - 10), box, /[ ,]+/)
        w = box[3] + 0; h = box[4] + 0
        if (w <= 0 || h <= 0) fail(svg " has an empty viewBox")
        if (w * fh >= h * fw) printf "%s %d %.0f %s\n", id, fw, fw * h / w, svg
        else printf "%s %.0f %d %s\n", id, fh * w / h, fh, svg
        ++count
    }
    END { if (!failed && count != 159) fail("flags.tsv lists " count " flags, 159 are expected") }
' "$src/flags.tsv")

# Two at a time: rsvg-convert spends most of its time starting up.
while read -r id width height svg; do
    printf '%s\0' -w "$width" -h "$height" -o "$out/$id.png" "$svg"
done <<<"$plan" | xargs -0 -n 7 -P 2 rsvg-convert

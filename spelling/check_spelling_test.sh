#!/usr/bin/env bash
# check_spelling_test.sh <check_spelling.sh>: the spelling check judged on small texts and
# lists of allowed words, with the real hu_HU dictionary: what it reports and whether it
# fails.
set -uo pipefail
check=$(readlink -f "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each case: name | the texts (one line) | the allowed words ("," between entries) |
# what the check says but its count of texts ("," between lines) | its status.
cases=(
    "known words only|Ez egy mondat a játékról.|||0"
    "a word of the list and its endings|A kelmora és a kelmorát.|kelmora/akasztófa||0"
    "an unknown word|Pippi és a ló||misspelt or unknown word \"Pippi\" in:|1"
    "an unknown word beside an unneeded entry|Pippi és a ló|alma|misspelt or unknown word \"Pippi\" in:,allowed word \"alma\" is not needed: no text uses it, or the dictionary knows it|1"
    "a word the dictionary knows, a word no text uses|Pippi és a ló|alma,Pippi,Howard|allowed word \"alma\" is not needed: no text uses it, or the dictionary knows it,allowed word \"Howard\" is not needed: no text uses it, or the dictionary knows it|1"
    "two entries that accept the same words|Pippi.|Pippi,Pippi/Péter|allowed word \"Pippi\" is not needed: no text uses it, or the dictionary knows it,allowed word \"Pippi\" is not needed: no text uses it, or the dictionary knows it|1"
    "the last entry of a longer list unneeded|F1 F2 F3 F5 Pippi Howard Queen MIDI|F1,F2,F3,F5,Pippi,Howard,Queen,MIDI,Sargasso|allowed word \"Sargasso\" is not needed: no text uses it, or the dictionary knows it|1"
    "a compound of two entries needs both, beside an unneeded one|A kelmorakupacs.|kelmora/akasztófa,alma,kupacs/kalács|allowed word \"alma\" is not needed: no text uses it, or the dictionary knows it|1"
)

failed=0
for case in "${cases[@]}"; do
    IFS='|' read -r name texts list expected status <<<"$case"
    folder="$scratch/case"
    rm -rf "$folder"
    mkdir "$folder"
    cp "$check" "$folder/check_spelling.sh"
    : >"$folder/allowed_words.txt"
    if [ -n "$list" ]; then
        printf '# a comment\n\n' >>"$folder/allowed_words.txt"
        tr ',' '\n' <<<"$list" | sed 's/$/   why it is here/' >>"$folder/allowed_words.txt"
    fi
    printf '#!/bin/sh\nprintf "text 1\\t%%s\\n" "%s"\n' "$texts" >"$folder/texts"
    chmod +x "$folder/texts"
    said=$(cd "$folder" && bash ./check_spelling.sh ./texts "$folder" 2>&1)
    got=$?
    said=$(grep -v '^    \|^1 texts checked$' <<<"$said" | paste -sd,)
    if [ "$said" != "$expected" ] || [ "$got" != "$status" ]; then
        echo "FAIL: $name: status $got, said:"
        printf '%s\n' "$said" | tr ',' '\n' | sed 's/^/    /'
        echo "  expected status $status, saying:"
        printf '%s\n' "$expected" | tr ',' '\n' | sed 's/^/    /'
        failed=1
    else
        echo "PASS: $name"
    fi
done
exit "$failed"

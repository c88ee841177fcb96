#!/usr/bin/env bash
# check_spelling.sh <kelmora_all_texts> <source folder>: every Hungarian text that the game
# and its package show goes through hunspell's Hungarian dictionary. A word that is neither
# in the dictionary nor in allowed_words.txt beside this script fails the check, and so
# does a word of that list that no text needs.
set -euo pipefail
all_texts=$1
source=$2
allowed=$(dirname "$0")/allowed_words.txt
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

spell() {  # spell [hunspell options]: the unknown words of standard input, one a line
    # The texts quote with '' and ', which the dictionary would read as part of a word.
    tr "'" ' ' | hunspell -d hu_HU -i utf-8 -l "$@"
}

# Each hunspell run spends most of its time loading the dictionary: the runs that do not
# need each other's answers go in parallel.
# The dictionary must be there and must work: a known misspelling is caught.
echo 'betűböl betűből' | spell >"$scratch/known_misspelling" &
works=$!

"$all_texts" "$source" >"$scratch/texts"
cut -f2- "$scratch/texts" >"$scratch/prose"

# The allowed words: the first field of each line that is not a comment; a word may name a
# model after "/" whose endings it takes ("kupacs/kalács" accepts "kupacsban").
{ grep -v '^[[:space:]]*\(#\|$\)' "$allowed" || true; } | awk '{print $1}' >"$scratch/allowed.dic"

spell -p "$scratch/allowed.dic" <"$scratch/prose" >"$scratch/unknown_with_list" &
with_list=$!
spell <"$scratch/prose" >"$scratch/unknown_to_dictionary_all" &
alone=$!
for run in "$works" "$with_list" "$alone"; do
    wait "$run" || { echo "hunspell failed" >&2; exit 1; }
done
if [ "$(cat "$scratch/known_misspelling")" != "betűböl" ]; then
    echo "hunspell with the hu_HU dictionary does not work here" >&2
    exit 1
fi

failed=0
sort -u "$scratch/unknown_with_list" >"$scratch/unknown"
while IFS= read -r word; do
    echo "misspelt or unknown word \"$word\" in:"
    awk -F '\t' -v word="$word" 'index($2, word) { print "    " $0 }' "$scratch/texts" | head -n 3
    failed=1
done <"$scratch/unknown"

# The list stays short and true: each of its words is one that the texts use and the
# dictionary alone does not know. An entry is needed when the texts' words that the
# dictionary alone does not know are not all accepted without it (a part of another word,
# as "pl" of "kompl", does not count).
sort -u "$scratch/unknown_to_dictionary_all" >"$scratch/unknown_to_dictionary"
# Loading the dictionary takes most of a run, so the entries are not left out one run each.
# They are numbered from 1, and for each bit of the numbers one run takes the entries whose
# number has the bit set and another those whose number has it clear (the runs go in
# parallel). A word that one entry alone accepts is accepted by exactly one run of each pair,
# and these spell the entry's number: without that entry the word is not accepted. A word
# that two entries accept is accepted by both runs of a pair where their numbers differ:
# neither entry is needed for it. A word that only entries together accept (a compound of
# two) is accepted by neither run of such a pair; for such words each entry is left out in
# turn, one run each. The words that the whole list does not accept either are left aside:
# they have failed the check above.
entries=$(wc -l <"$scratch/allowed.dic")
bits=0
runs=()
while (((1 << bits) <= entries)); do bits=$((bits + 1)); done
for ((bit = 0; bit < bits; bit++)); do
    for side in 0 1; do
        awk -v bit="$bit" -v side="$side" 'int(NR / 2 ^ bit) % 2 == side' "$scratch/allowed.dic" \
            >"$scratch/bit$bit.$side.dic"
        spell -p "$scratch/bit$bit.$side.dic" <"$scratch/unknown_to_dictionary" \
            >"$scratch/bit$bit.$side.unknown" &
        runs+=($!)
    done
done
for run in "${runs[@]}"; do
    wait "$run" || { echo "hunspell failed" >&2; exit 1; }
done
# For each word: the number of the one entry that accepts it, 0 when several do, or "together".
for ((bit = 0; bit < bits; bit++)); do
    for side in 0 1; do
        awk -v bit="$bit" -v side="$side" '{ print $0 "\t" bit "\t" side }' "$scratch/bit$bit.$side.unknown"
    done
done | awk -F '\t' -v words="$scratch/unknown_to_dictionary" -v unknown="$scratch/unknown" -v bits="$bits" '
    { rejected[$1, $2, $3] = 1 }
    END {
        while ((getline word <unknown) > 0) misspelt[word] = 1
        while ((getline word <words) > 0) {
            if (word in misspelt) continue  # no entry accepts it, and it fails the check above
            number = 0; several = 0; together = 0
            for (bit = 0; bit < bits; bit++) {
                with_clear = !((word, bit, 0) in rejected)
                with_set = !((word, bit, 1) in rejected)
                if (with_clear && with_set) several = 1
                else if (!with_clear && !with_set) together = 1
                else if (with_set) number += 2 ^ bit
            }
            print together ? "together" : several ? 0 : number
        }
    }' | sort -u >"$scratch/accepting"
needed() {  # needed NUMBER ENTRY: the entry of that number is needed by the texts' words
    grep -qx -- "$1" "$scratch/accepting" && return 0
    grep -qx together "$scratch/accepting" || return 1
    grep -vxF -- "$2" "$scratch/allowed.dic" >"$scratch/others.dic" || true
    [ -n "$(spell -p "$scratch/others.dic" <"$scratch/unknown_to_dictionary")" ]
}
number=0
while IFS= read -r entry; do
    number=$((number + 1))
    if ! needed "$number" "$entry"; then
        echo "allowed word \"${entry%%/*}\" is not needed: no text uses it, or the dictionary knows it"
        failed=1
    fi
done <"$scratch/allowed.dic"

echo "$(wc -l <"$scratch/texts") texts checked"
exit "$failed"

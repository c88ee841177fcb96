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

# The dictionary must be there and must work: a known misspelling is caught.
if [ "$(echo 'betűböl betűből' | spell)" != "betűböl" ]; then
    echo "hunspell with the hu_HU dictionary does not work here" >&2
    exit 1
fi

"$all_texts" "$source" >"$scratch/texts"
cut -f2- "$scratch/texts" >"$scratch/prose"

# The allowed words: the first field of each line that is not a comment; a word may name a
# model after "/" whose endings it takes ("kupacs/kalács" accepts "kupacsban").
grep -v '^[[:space:]]*\(#\|$\)' "$allowed" | awk '{print $1}' >"$scratch/allowed.dic"

failed=0
spell -p "$scratch/allowed.dic" <"$scratch/prose" | sort -u >"$scratch/unknown"
while IFS= read -r word; do
    echo "misspelt or unknown word \"$word\" in:"
    awk -F '\t' -v word="$word" 'index($2, word) { print "    " $0 }' "$scratch/texts" | head -n 3
    failed=1
done <"$scratch/unknown"

# The list stays short and true: each of its words is one that the texts use and the
# dictionary alone does not know.
# An entry is needed when the texts' words that the dictionary alone does not know are not
# all accepted without it (a part of another word, as "pl" of "kompl", does not count).
spell <"$scratch/prose" | sort -u >"$scratch/unknown_to_dictionary"
while IFS= read -r entry; do
    grep -vxF -- "$entry" "$scratch/allowed.dic" >"$scratch/others.dic" || true
    if [ -z "$(spell -p "$scratch/others.dic" <"$scratch/unknown_to_dictionary")" ]; then
        echo "allowed word \"${entry%%/*}\" is not needed: no text uses it, or the dictionary knows it"
        failed=1
    fi
done <"$scratch/allowed.dic"

echo "$(wc -l <"$scratch/texts") texts checked"
exit "$failed"

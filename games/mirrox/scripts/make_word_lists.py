#!/usr/bin/env python3
"""Writes the anagram game's word lists, data/words1.txt to data/words10.txt.

Source: wordsource.txt beside this script (our own choice of common words, with clues for
the phrases). Each word must be in the system dictionary (Debian's wamerican,
/usr/share/dict/american-english), and no other common word (wamerican-small's list, or the
full one when that is missing) may be spelled with the same letters: an anagram with two
answers would mark a right answer wrong. Levels go by length, from four letters to two rows.

Nine levels at most: the game looks for "words" + level + language code + ".txt" first, and
with the language code 0 level 1 would find a tenth level's "words10.txt".

Run: python3 games/mirrox/scripts/make_word_lists.py
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")
FULL = "/usr/share/dict/american-english"
SMALL = "/usr/share/dict/american-english-small"

LEVELS = [
    ("Four letters", lambda p: " " not in p and len(p) == 4),
    ("Five letters", lambda p: " " not in p and len(p) == 5),
    ("Six letters", lambda p: " " not in p and len(p) == 6),
    ("Seven letters", lambda p: " " not in p and len(p) == 7),
    ("Eight letters", lambda p: " " not in p and len(p) == 8),
    ("Nine letters", lambda p: " " not in p and len(p) == 9),
    ("Ten and eleven letters", lambda p: " " not in p and len(p) in (10, 11)),
    ("Two words", lambda p: " " in p and len(p) <= 11),
    ("Two rows of letters", lambda p: len(p) >= 12 and len(p) <= 14),
]


def words_of(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return {w.strip().lower() for w in f if w.strip().isalpha() and w.strip().islower()}


def main():
    if not os.path.exists(FULL):
        sys.exit("needs %s (Debian package wamerican; scripts/deps.sh installs it)" % FULL)
    full = words_of(FULL)
    common = words_of(SMALL) if os.path.exists(SMALL) else full
    by_letters = {}
    for w in common:
        by_letters.setdefault("".join(sorted(w)), set()).add(w)

    entries = []
    with open(os.path.join(HERE, "wordsource.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            phrase, _, clue = line.partition(",")
            phrase = " ".join(phrase.split()).upper()
            entries.append((phrase, clue.strip()))

    levels = [[] for _ in LEVELS]
    dropped = []
    for phrase, clue in entries:
        parts = [p.lower() for p in phrase.split()]
        if not all(p in full for p in parts):
            dropped.append((phrase, "not in the dictionary"))
            continue
        letters = "".join(sorted("".join(parts)))
        others = by_letters.get(letters, set()) - {"".join(parts)}
        if others:
            dropped.append((phrase, "also spells " + ", ".join(sorted(others))))
            continue
        for i, (_, fits) in enumerate(LEVELS):
            if fits(phrase):
                levels[i].append((phrase, clue))
                break
        else:
            dropped.append((phrase, "no level for its length"))

    os.makedirs(DATA, exist_ok=True)
    for i, ((title, _), items) in enumerate(zip(LEVELS, levels), 1):
        random.Random(i).shuffle(items)  # a fixed order, but not the alphabet's
        if len(items) < 10:
            sys.exit("level %d has only %d words" % (i, len(items)))
        with open(os.path.join(DATA, "words%d.txt" % i), "w", encoding="utf-8", newline="\r\n") as f:
            f.write(title + "\n")
            for phrase, clue in items:
                f.write(phrase + ("," + clue if clue else "") + "\n")
        print("words%d.txt: %d" % (i, len(items)))
    for phrase, why in dropped:
        print("dropped %s: %s" % (phrase, why))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the spelling game's word lists, data/words1.txt to data/words5.txt.

Each line holds a common English word spelt right, then two plausible wrong spellings made
by the slips people really make (ie/ei, single and double letters, -able/-ible, -ant/-ent,
silent letters, c/s ...). Words come from Debian's wamerican-small list; a wrong spelling is
never a word of the full wamerican list. Install both with scripts/deps.sh, then run
    python3 games/caddon/scripts/make_lists.py
The output is committed; the game does not need these packages.
"""
import random
import re
from pathlib import Path

SMALL = Path("/usr/share/dict/american-english-small")
FULL = Path("/usr/share/dict/american-english")
OUT = Path(__file__).resolve().parent.parent / "data"
PER_LEVEL = 150
# Word lengths per level: short everyday words first, long ones last (13 letters fit a
# button clear of its marks).
LEVELS = {1: (4, 5), 2: (6, 6), 3: (7, 8), 4: (9, 10), 5: (11, 13)}
# Words a family game should not offer.
BLOCKED = re.compile(r"(sex|nigg|fag|dyke|whore|slut|cunt|fuck|shit|piss|rape|nazi|kill|"
                     r"bitch|bastard|penis|vagin|porn|drug|suicid|murder|hell|damn|crap|"
                     r"negro|retard|spastic|cripple|gay|lesbian|homo|jew|satan|breast|nipple|"
                     r"prostitut|sperm|condom|orgasm|erotic|lust|abort|bondage|lewd|obscen|pervert)")

# Slips, as (pattern, replacement); each may apply at any match.
SLIPS = [
    ("ie", "ei"), ("ei", "ie"), ("able$", "ible"), ("ible$", "able"), ("ant$", "ent"),
    ("ent$", "ant"), ("ance$", "ence"), ("ence$", "ance"), ("ary$", "ery"), ("ery$", "ary"),
    ("or$", "er"), ("er$", "or"), ("tion$", "sion"), ("sion$", "tion"), ("ous$", "us"),
    ("ph", "f"), ("ce", "se"), ("se", "ce"), ("c(?=[aou])", "k"), ("ck$", "k"), ("ee", "ea"),
    ("ea", "ee"), ("al$", "el"), ("el$", "al"), ("le$", "el"), ("y$", "ey"), ("ey$", "y"),
    ("ght", "t"), ("wr", "r"), ("kn", "n"), ("mb$", "m"), ("gue$", "ge"), ("ful$", "full"),
    ("ment$", "emant"), ("ise$", "ize"), ("ate$", "ait"), ("x", "cks"), ("qu", "kw"),
    ("ou", "ow"), ("au", "aw"), ("ai", "ay"),
]
# Vowels confused inside a word (never its first or last letter): likely, but less telling.
VOWEL_SLIPS = {"a": "e", "e": "a", "i": "e", "o": "a", "u": "o"}
CONSONANTS = set("bcdfgklmnprstz")


def slips(word):
    """The wrong spellings of a word, each with a rank: 0 for the classic slips."""
    out = {}

    def add(wrong, rank):
        if wrong != word and (wrong not in out or out[wrong] > rank):
            out[wrong] = rank

    for pattern, repl in SLIPS:
        for m in re.finditer(pattern, word):
            if m.start() > 0 or pattern in ("ph", "wr", "kn"):
                add(word[:m.start()] + repl + word[m.end():], 0)
    for i in range(1, len(word)):
        c = word[i]
        if c in CONSONANTS:
            if word[i - 1] == c:  # a double letter written single
                add(word[:i] + word[i + 1:], 0)
            elif 0 < i < len(word) - 1 and word[i - 1] in "aeiou" and word[i + 1] in "aeiouy":
                add(word[:i] + c + word[i:], 0)  # a single letter written double
    if word.endswith("e") and len(word) > 4:
        add(word[:-1], 1)  # a silent e left off
    for i in range(1, len(word) - 1):
        c = word[i]
        if c in VOWEL_SLIPS and word[i - 1] not in "aeiou" and word[i + 1] not in "aeiou":
            add(word[:i] + VOWEL_SLIPS[c] + word[i + 1:], 2)
    return out


def main():
    rng = random.Random(20261214)
    full = {w.strip() for w in FULL.read_text(encoding="utf-8", errors="ignore").split()}
    small = [w.strip() for w in SMALL.read_text(encoding="utf-8", errors="ignore").split()]
    common = sorted({w for w in small if re.fullmatch(r"[a-z]+", w) and not BLOCKED.search(w)})
    # Leave out plain plurals and third persons: their stems are already in the list.
    common_set = set(common)
    common = [w for w in common if not (w.endswith("s") and w[:-1] in common_set)]
    OUT.mkdir(parents=True, exist_ok=True)
    for level, (lo, hi) in LEVELS.items():
        pool = [w for w in common if lo <= len(w) <= hi]
        rng.shuffle(pool)
        lines = []
        for word in pool:
            ranked = slips(word)
            wrong = sorted(w for w in ranked if w not in full and len(w) >= 3)
            if len(wrong) < 2:
                continue
            # The two best-ranked slips, ties broken at random.
            rng.shuffle(wrong)
            wrong.sort(key=lambda w: ranked[w])
            first, second = wrong[0], wrong[1]
            lines.append(f"{word},{first},{second}")
            if len(lines) == PER_LEVEL:
                break
        (OUT / f"words{level}.txt").write_text("\r\n".join(lines) + "\r\n", encoding="ascii")
        print(f"words{level}.txt: {len(lines)} lines")


if __name__ == "__main__":
    main()

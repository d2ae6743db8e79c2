#!/usr/bin/env python3
"""Generates the readability model's table from prose that Debian packages ship.

Reads the sources named in SOURCES below (quotations, jokes, poems and sayings;
a Bible translation; dictionaries' example sentences; no manual, handbook or
file of computer talk), cleans every record as the program cleans a message
(capitals, only A..Z: umlauts and sharp s fall away), counts its letter n-grams
up to 6 letters and writes, per language, a pruned variable-order model smoothed
by interpolated modified Kneser-Ney, as costs quantised to eighths of a bit.

The model's states are contexts: every context of up to SHORT_CONTEXT letters,
and the longer ones (up to LONGEST_CONTEXT letters) that some language saw at
least KEEP_COUNT times. Such a set holds, with each context, the context less
its first letter and the context less its last, so the state after a letter
is the longest kept suffix of the state's context and the letter, and the last
LONGEST_CONTEXT letters alone decide the state.

One whole file per language is held out: a share of its records is written as
the project's held-out text, and none of it is counted; nor is any record of
another file whose letters equal a held-out one.

Writes (byte-identical for the same package files):
  <tables>/ngram_model.bin    the table, laid out as FORMAT below says
  <tables>/ngram_sources.txt  the packages, files and counts it came from
  <held-out>/held_out.de, held_out.en  the held-out records

Usage: make_ngram_tables.py --root / --tables analysis/tables --held-out tests/analysis/data
scripts/ngram-tables installs the packages and runs this with those paths.
"""

# Sections: the table's format; the sources; reading them; counting;
# smoothing; pruning and the table; main.

import argparse
import collections
import hashlib
import math
import os
import re
import struct
import subprocess
import sys
import zlib

# --- The table's format, as analysis/language_model.cpp reads it -------------
# A header of four little-endian uint32: MAGIC, the row count, LONGEST_CONTEXT
# and ROW_BYTES. Then one row per state, row 0 the start of a text (no letter
# before), the others most read first. A row: for each letter A..Z its cost in German, then in English
# (uint8, -8 * log2 P, at most WORST_COST); then for each letter A..Z the row
# of the state after it (uint32).
MAGIC = 0x4D4C575A  # "ZWLM" as bytes
LETTERS = 26
ROW_BYTES = 2 * LETTERS + 4 * LETTERS
UNITS_PER_BIT = 8
WORST_COST = 255
LANGUAGES = ["de", "en"]  # the order of a row's pair: Language::german, Language::english

LONGEST_CONTEXT = 5  # letters before the one read: a 6-gram model
SHORT_CONTEXT = 3  # every context up to this long is a state, seen or not
KEEP_COUNT = 50  # a longer context is a state when a language saw it this often

# --- The sources -------------------------------------------------------------
FORTUNES = "usr/share/games/fortunes"
GERMAN_FORTUNES = FORTUNES + "/de"
DING = "usr/share/trans/de-en"
WEB_BIBLE = "usr/share/sword/modules/texts/ztext/engWEB2015eb"
WORDNET = "usr/share/wordnet"
DHAMMAPADA = "usr/share/display-dhammapada/dhammapada-english-transl.txt"

# (package, reader, paths relative to the root). Readers are defined below.
# Left out on purpose: German fortunes asciiart, computer, debian,
# channel-debian.fortunes, infodrom, linuxtag, ms (computer talk and chat
# logs), names, vornamen, quiz, translations (lists, puns on names, English
# phrases) and the recipe files; English fortunes ascii-art, computers, debian,
# linux, linuxcookie, perl, knghtbrd (computer talk and chat logs), drugs
# (cocktail recipes), disclaimer and translate-me; WordNet's definitions (only
# its example sentences are prose); the dictionary's headwords (a list).
SOURCES = {
    "de": [
        ("fortunes-de", "fortune", [
            f"{GERMAN_FORTUNES}/{name}" for name in [
                "anekdoten", "bahnhof", "doppelsinnig", "elefanten", "fussball", "gedichte", "holenlassen", "huhn",
                "kinderzitate", "letzteworte", "lieberals", "loewe", "mathematiker", "murphy", "regeln",
                "sicherheitshinweise", "sprichworte", "sprichwortev", "sprueche", "stilblueten", "tips", "unfug",
                "warmduscher", "woerterbuch", "wusstensie", "zitate"
            ]
        ]),
        ("trans-de-en", "ding-de", [DING]),
    ],
    "en": [
        ("fortunes-min", "fortune", [f"{FORTUNES}/{name}" for name in ["fortunes", "literature", "riddles"]]),
        ("fortunes", "fortune", [
            f"{FORTUNES}/{name}" for name in [
                "art", "cookie", "definitions", "education", "ethnic", "food", "goedel", "humorists", "kids", "law",
                "love", "magic", "medicine", "men-women", "miscellaneous", "news", "paradoxum", "people", "pets",
                "platitudes", "politics", "pratchett", "science", "songs-poems", "sports", "startrek", "tao",
                "wisdom", "work", "zippy"
            ]
        ]),
        ("sword-text-web", "sword", [WEB_BIBLE]),
        ("wordnet-base", "wordnet", [f"{WORDNET}/data.{part}" for part in ["noun", "verb", "adj", "adv"]]),
        ("trans-de-en", "ding-en", [DING]),
        ("display-dhammapada", "paragraphs", [DHAMMAPADA]),
    ],
}

# Per language: the file held out (package, reader, path), none of it counted,
# and which of its records are written: record i (0-based, in file order) when
# i % modulus == remainder.
HELD_OUT = {
    "de": ("fortunes-de", "fortune", f"{GERMAN_FORTUNES}/witze", 5, 2),
    "en": ("fortune-anarchism", "fortune", f"{FORTUNES}/anarchism", 6, 1),
}


# --- Reading -----------------------------------------------------------------
def clean(text):
    """The letters a message keeps: a..z upper-cased, dotless i and long s as
    their capitals, A..Z, and nothing else."""
    out = []
    for ch in text:
        if "A" <= ch <= "Z":
            out.append(ch)
        elif "a" <= ch <= "z":
            out.append(ch.upper())
        elif ch == "\u0131":
            out.append("I")
        elif ch == "\u017f":
            out.append("S")
    return "".join(out)


def read_text(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8", errors="replace")


def fortune_records(path):
    """The records of a fortune file, attribution lines ('-- Name') dropped."""
    result, lines = [], []
    for line in read_text(path).replace("\r\n", "\n").split("\n"):
        if line.rstrip() == "%":
            result.append("\n".join(lines).strip("\n"))
            lines = []
        elif not line.strip().startswith("--"):
            lines.append(line.rstrip())
    if any(l.strip() for l in lines):
        result.append("\n".join(lines).strip("\n"))
    return result


def paragraph_records(path):
    return [p.strip() for p in re.split(r"\n\s*\n", read_text(path).replace("\r\n", "\n"))]


def sword_records(directory):
    """A compressed SWORD text module: for each testament, an index of blocks
    (.bzs: offset, size, size unpacked; uint32 each) into zlib blocks (.bzz) of
    marked-up verses. A block is a record; notes and markup are dropped."""
    result = []
    for testament in ("ot", "nt"):
        with open(os.path.join(directory, f"{testament}.bzs"), "rb") as f:
            index = f.read()
        with open(os.path.join(directory, f"{testament}.bzz"), "rb") as f:
            blocks = f.read()
        for at in range(0, len(index) - 11, 12):
            offset, size, _ = struct.unpack_from("<III", index, at)
            text = zlib.decompress(blocks[offset:offset + size]).decode("utf-8", errors="replace")
            text = re.sub(r"<note\b.*?</note>", " ", text, flags=re.S)
            result.append(re.sub(r"<[^>]*>", " ", text))
    return result


def sword_files(directory):
    return [os.path.join(directory, f"{t}.{kind}") for t in ("ot", "nt") for kind in ("bzs", "bzz")]


# The dictionary's shorthand for "something", "somebody" and the like, which no
# sentence holds.
DING_SHORTHAND = re.compile(r"\b(etw|jdm|jdn|jds|jd|sth|sb)\b")
DING_NOTES = re.compile(r"\{[^}]*\}|\[[^]]*\]|<[^>]*>|\([^)]*\)")


def ding_records(path, side):
    """The phrases and example sentences of one side of the German-English
    dictionary ('German :: English', entries split by '|' and ';'): those of
    three words or more, its notes in brackets dropped."""
    result = []
    for line in read_text(path).split("\n"):
        if line.startswith("#") or "::" not in line:
            continue
        text = line.split("::", 1)[side]
        for item in re.split(r"[|;]", text):
            item = DING_NOTES.sub("", item).strip()
            if len(item.split()) >= 3 and not DING_SHORTHAND.search(item):
                result.append(item)
    return result


def wordnet_records(path):
    """The example sentences of WordNet's glosses, quoted after the definition."""
    result = []
    for line in read_text(path).split("\n"):
        if line.startswith("  ") or " | " not in line:
            continue
        result += re.findall(r'"([^"]+)"', line.split(" | ", 1)[1])
    return result


READERS = {
    "fortune": (fortune_records, lambda path: [path]),
    "paragraphs": (paragraph_records, lambda path: [path]),
    "sword": (sword_records, sword_files),
    "ding-de": (lambda path: ding_records(path, 0), lambda path: [path]),
    "ding-en": (lambda path: ding_records(path, 1), lambda path: [path]),
    "wordnet": (wordnet_records, lambda path: [path]),
}


def package_version(package):
    try:
        return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True,
                              check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return "not installed (files read from --root)"


def digest(paths):
    h = hashlib.sha256()
    for path in paths:
        with open(path, "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def collect(root, language):
    """Training letters (one string per record) and held-out records of a language."""
    _, held_reader, held_path, modulus, remainder = HELD_OUT[language]
    held = [r for i, r in enumerate(READERS[held_reader][0](os.path.join(root, held_path)))
            if clean(r)][remainder::modulus]
    held_letters = {clean(r) for r in held}
    training, manifest = [], []
    for package, reader, paths in SOURCES[language]:
        version = package_version(package)
        read, files = READERS[reader]
        for path in paths:
            kept = left_out = 0
            for record in read(os.path.join(root, path)):
                letters = clean(record)
                if letters in held_letters:
                    left_out += 1
                elif letters:
                    training.append(letters)
                    kept += len(letters)
            manifest.append(f"{language}\t{package} {version}\t/{path} ({reader})\t"
                            f"sha256 {digest(files(os.path.join(root, path)))}\t"
                            f"{kept} letters counted\t{left_out} records left out as held out")
    return training, held, manifest


# --- Counting ----------------------------------------------------------------
def count(training):
    """Raw counts of the n-grams of 1..LONGEST_CONTEXT+1 letters (keyed by the
    n-gram), within records."""
    counts = [None] + [collections.Counter() for _ in range(LONGEST_CONTEXT + 1)]
    # In pieces of whole records, '.' between them, so no n-gram spans two.
    piece, size = [], 0
    for i, letters in enumerate(training + [None]):
        if letters is not None:
            piece.append(letters)
            size += len(letters)
        if size >= 1 << 20 or (letters is None and piece):
            text = ".".join(piece)
            for n in range(1, LONGEST_CONTEXT + 2):
                counts[n].update(re.findall(f"(?=([A-Z]{{{n}}}))", text))
            piece, size = [], 0
    return counts


def continuations(counts):
    """For n-grams of 1..LONGEST_CONTEXT letters: after how many different
    letters each one occurs (Kneser and Ney's continuation count)."""
    result = [None]
    for n in range(1, LONGEST_CONTEXT + 1):
        result.append(collections.Counter(gram[1:] for gram in counts[n + 1]))
    return result


# --- Smoothing ---------------------------------------------------------------
def discounts(counter):
    """Modified Kneser-Ney's three discounts (for a count of 1, 2, 3 or more)
    from how many n-grams were seen once, twice, three and four times."""
    n = collections.Counter(v for v in counter.values() if v <= 4)
    if not all(n[k] for k in (1, 2, 3, 4)):
        return (0.5, 1.0, 1.5)
    y = n[1] / (n[1] + 2 * n[2])
    return tuple(min(max(k - (k + 1) * y * n[k + 1] / n[k], 0.0), float(k)) for k in (1, 2, 3))


class Smoother:
    """P(letter | context) for one language: interpolated modified Kneser-Ney,
    with raw counts for the context's own letters and continuation counts below."""

    def __init__(self, counts):
        self.raw = counts
        self.cont = continuations(counts)
        self.raw_d = [None] + [discounts(c) for c in counts[1:]]
        self.cont_d = [None] + [discounts(c) for c in self.cont[1:]]
        self.lower = {}

    def seen(self, context):
        """How often the context was followed by a letter."""
        return sum(self.raw[len(context) + 1].get(context + chr(65 + x), 0) for x in range(LETTERS))

    @staticmethod
    def interpolate(values, d, below):
        total = sum(values)
        if total == 0:
            return below
        gamma = sum(d[min(v, 3) - 1] for v in values if v) / total
        return [max(v - d[min(v, 3) - 1], 0.0) / total + gamma * b if v else gamma * b for v, b in zip(values, below)]

    def continued(self, context):
        """The distribution used below a longer context: continuation counts."""
        if context in self.lower:
            return self.lower[context]
        below = [1.0 / LETTERS] * LETTERS if not context else self.continued(context[1:])
        n = len(context) + 1
        values = [self.cont[n].get(context + chr(65 + x), 0) for x in range(LETTERS)]
        result = self.interpolate(values, self.cont_d[n], below)
        self.lower[context] = result
        return result

    def distribution(self, context):
        """P(x | context) for the 26 letters; a context this language never saw
        is read as its longest suffix that it did."""
        while context and self.seen(context) == 0:
            context = context[1:]
        below = [1.0 / LETTERS] * LETTERS if not context else self.continued(context[1:])
        n = len(context) + 1
        values = [self.raw[n].get(context + chr(65 + x), 0) for x in range(LETTERS)]
        return self.interpolate(values, self.raw_d[n], below)


def cost(p):
    return min(WORST_COST, int(math.floor(-math.log2(p) * UNITS_PER_BIT + 0.5)))


# --- Pruning and the table ---------------------------------------------------
def short_contexts():
    result = [""]
    for _ in range(SHORT_CONTEXT):
        result += [c + chr(65 + x) for c in result if len(c) == len(result[-1]) for x in range(LETTERS)]
    return result


def states(smoothers):
    """The kept contexts: every short one, and the longer ones some language
    saw KEEP_COUNT times. A count never grows as a context grows at either
    end, so the set keeps each context's prefix and suffix, as the transitions
    need. The most read first (by their share of each language's letters,
    added), so that prose keeps to the table's first rows and their pages;
    the empty context, the start of a text, is read before every letter and
    comes first."""
    kept = set(short_contexts())
    for n in range(SHORT_CONTEXT + 1, LONGEST_CONTEXT + 1):
        for smoother in smoothers:
            seen = collections.Counter()
            for gram, value in smoother.raw[n + 1].items():
                seen[gram[:-1]] += value
            kept.update(c for c, v in seen.items() if v >= KEEP_COUNT and c[1:] in kept and c[:-1] in kept)
    totals = [smoother.seen("") for smoother in smoothers]
    share = {c: sum(smoother.seen(c) / total for smoother, total in zip(smoothers, totals)) for c in kept}
    return sorted(kept, key=lambda c: (-share[c], c))


def table(smoothers):
    contexts = states(smoothers)
    row_of = {c: i for i, c in enumerate(contexts)}
    out = bytearray(struct.pack("<4I", MAGIC, len(contexts), LONGEST_CONTEXT, ROW_BYTES))
    for context in contexts:
        per_language = [smoother.distribution(context) for smoother in smoothers]
        for x in range(LETTERS):
            out += bytes(cost(p[x]) for p in per_language)
        for x in range(LETTERS):
            after = (context + chr(65 + x))[-LONGEST_CONTEXT:]
            while after not in row_of:
                after = after[1:]
            out += struct.pack("<I", row_of[after])
    return out, len(contexts)


# --- Main --------------------------------------------------------------------
def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default="/", help="where the packages' files are (default /)")
    parser.add_argument("--tables", required=True, help="folder for ngram_model.bin and ngram_sources.txt")
    parser.add_argument("--held-out", required=True, help="folder for held_out.de and held_out.en")
    args = parser.parse_args()

    smoothers, manifest = [], []
    for language in LANGUAGES:
        training, held, lines = collect(args.root, language)
        counts = count(training)
        smoothers.append(Smoother(counts))
        held_text = "\n\n".join(held) + "\n"
        held_letters = len(clean(held_text))
        manifest += lines
        manifest.append(f"{language}\ttotal\t{sum(counts[1].values())} letters counted; held out: {len(held)} "
                        f"records, {held_letters} letters ({held_letters // 25} lines of 25)")
        os.makedirs(args.held_out, exist_ok=True)
        with open(os.path.join(args.held_out, f"held_out.{language}"), "w", encoding="utf-8",
                  newline="\n") as f:
            f.write(held_text)

    model, rows = table(smoothers)
    os.makedirs(args.tables, exist_ok=True)
    with open(os.path.join(args.tables, "ngram_model.bin"), "wb") as f:
        f.write(model)
    with open(os.path.join(args.tables, "ngram_sources.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Written by tools/make_ngram_tables.py; remade by scripts/ngram-tables.\n")
        held = "; ".join(f"{l}: /{p} (none of it counted), records i with i % {m} == {r}"
                         for l, (_, _, p, m, r) in HELD_OUT.items())
        f.write(f"# Held out: {held}.\n")
        f.write(f"# States: {rows} contexts of up to {LONGEST_CONTEXT} letters, {len(model)} bytes.\n")
        f.write("\n".join(manifest) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

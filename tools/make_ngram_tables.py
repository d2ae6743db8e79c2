#!/usr/bin/env python3
"""Generates the readability model's tables from prose that Debian packages ship.

Reads the fortune collections named in SOURCES below (quotations, jokes, poems,
sayings and essays; no file of computer talk), cleans every record as the
program cleans a message (capitals, only A..Z: umlauts and sharp s fall away),
counts its letter n-grams and writes, per language, an interpolated Kneser-Ney
4-gram model as log2-probabilities quantised to eighths of a bit.

A fixed share of the records of one file per language is held out: those
records are written as the project's held-out text and kept out of the counts,
and so is every other record whose letters equal a held-out one.

Writes (byte-identical for the same package files):
  <tables>/ngram_scores.bin   History::kTableSize pairs (German, English) of
                              uint8 costs, -8 * log2 P, in History's layout
  <tables>/ngram_sources.txt  the packages, files and counts the tables came from
  <held-out>/held_out.de, held_out.en  the held-out records

Usage: make_ngram_tables.py --root / --tables analysis/tables --held-out tests/analysis/data
scripts/ngram-tables installs the packages and runs this with those paths.
"""

import argparse
import hashlib
import math
import os
import subprocess
import sys

LETTERS = 26
CONTEXTS = LETTERS**3
TRIGRAM_BASE = CONTEXTS * LETTERS
BIGRAM_BASE = TRIGRAM_BASE + CONTEXTS
UNIGRAM_BASE = BIGRAM_BASE + LETTERS * LETTERS
TABLE_SIZE = UNIGRAM_BASE + LETTERS
UNITS_PER_BIT = 8
WORST_COST = 255

GERMAN_DIR = "usr/share/games/fortunes/de"
ENGLISH_DIR = "usr/share/games/fortunes"

# (package, directory, files). Left out on purpose: German asciiart, computer,
# debian, channel-debian.fortunes, infodrom, linuxtag, ms (computer talk and
# chat logs), names, vornamen, quiz, translations (lists, puns on names,
# English phrases) and the recipe files; English ascii-art, computers, debian,
# linux, linuxcookie, perl, knghtbrd (computer talk and chat logs), drugs
# (cocktail recipes), disclaimer and translate-me.
SOURCES = {
    "de": [
        ("fortunes-de", GERMAN_DIR, [
            "anekdoten", "bahnhof", "doppelsinnig", "elefanten", "fussball", "gedichte", "holenlassen", "huhn",
            "kinderzitate", "letzteworte", "lieberals", "loewe", "mathematiker", "murphy", "regeln",
            "sicherheitshinweise", "sprichworte", "sprichwortev", "sprueche", "stilblueten", "tips", "unfug",
            "warmduscher", "witze", "woerterbuch", "wusstensie", "zitate"
        ]),
    ],
    "en": [
        ("fortunes-min", ENGLISH_DIR, ["fortunes", "literature", "riddles"]),
        ("fortunes", ENGLISH_DIR, [
            "art", "cookie", "definitions", "education", "ethnic", "food", "goedel", "humorists", "kids", "law",
            "love", "magic", "medicine", "men-women", "miscellaneous", "news", "paradoxum", "people", "pets",
            "platitudes", "politics", "pratchett", "science", "songs-poems", "sports", "startrek", "tao", "wisdom",
            "work", "zippy"
        ]),
        ("fortune-anarchism", ENGLISH_DIR, ["anarchism"]),
    ],
}

# Per language: the file whose records are held out, and which: record i (0-based,
# in file order) is held out when i % modulus == remainder.
HELD_OUT = {
    "de": ("fortunes-de", GERMAN_DIR, "zitate", 40, 7),
    "en": ("fortune-anarchism", ENGLISH_DIR, "anarchism", 6, 1),
}

LANGUAGES = ["de", "en"]  # the order of the pair in the table: Language::german, Language::english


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


def records(path):
    """The records of a fortune file, attribution lines ('-- Name') dropped."""
    with open(path, "rb") as f:
        text = f.read().decode("utf-8", errors="replace")
    result, lines = [], []
    for line in text.replace("\r\n", "\n").split("\n"):
        if line.rstrip() == "%":
            result.append("\n".join(lines).strip("\n"))
            lines = []
        elif not line.strip().startswith("--"):
            lines.append(line.rstrip())
    if any(l.strip() for l in lines):
        result.append("\n".join(lines).strip("\n"))
    return [r for r in result if clean(r)]


def package_version(package):
    try:
        return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True,
                              check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return "not installed (files read from --root)"


def collect(root, language):
    """Training letters (one string per record) and held-out records of a language."""
    held_package, held_dir, held_file, modulus, remainder = HELD_OUT[language]
    held_path = os.path.join(root, held_dir, held_file)
    held = [r for i, r in enumerate(records(held_path)) if i % modulus == remainder]
    held_letters = {clean(r) for r in held}
    training, manifest = [], []
    for package, directory, files in SOURCES[language]:
        version = package_version(package)
        for name in files:
            path = os.path.join(root, directory, name)
            with open(path, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            kept = left_out = 0
            for i, record in enumerate(records(path)):
                letters = clean(record)
                if letters in held_letters:
                    left_out += 1
                    continue
                training.append(letters)
                kept += len(letters)
            manifest.append(f"{language}\t{package} {version}\t/{directory}/{name}\tsha256 {digest}\t"
                            f"{kept} letters trained\t{left_out} records held out")
    return training, held, manifest


def count(texts):
    """Raw n-gram counts of orders 1..4, keyed by the n-gram's base-26 number."""
    counts = [None, [0] * LETTERS, [0] * LETTERS**2, [0] * LETTERS**3, {}]
    quad = counts[4]
    for text in texts:
        idx = [ord(c) - 65 for c in text]
        for i, x in enumerate(idx):
            counts[1][x] += 1
            if i >= 1:
                counts[2][idx[i - 1] * LETTERS + x] += 1
            if i >= 2:
                counts[3][(idx[i - 2] * LETTERS + idx[i - 1]) * LETTERS + x] += 1
            if i >= 3:
                key = ((idx[i - 3] * LETTERS + idx[i - 2]) * LETTERS + idx[i - 1]) * LETTERS + x
                quad[key] = quad.get(key, 0) + 1
    return counts


def discount(values):
    """Kneser and Ney's discount from the counts of ones and twos."""
    n1 = sum(1 for v in values if v == 1)
    n2 = sum(1 for v in values if v == 2)
    return n1 / (n1 + 2 * n2) if n1 + n2 else 0.5


def interpolate(counts_of, order, lower, d):
    """P(x | context) for every context of `order`-1 letters: absolute
    discounting of `counts_of` (a dense list over order-grams), interpolated
    with `lower(context without its first letter, x)`."""
    contexts = LETTERS**(order - 1)
    table = [0.0] * (contexts * LETTERS)
    for ctx in range(contexts):
        row = counts_of[ctx * LETTERS:(ctx + 1) * LETTERS]
        total = sum(row)
        shorter = ctx % (contexts // LETTERS) if order > 1 else 0
        for x in range(LETTERS):
            below = lower(shorter, x)
            if total == 0:
                p = below
            else:
                types = sum(1 for v in row if v > 0)
                p = max(row[x] - d, 0) / total + d * types / total * below
            table[ctx * LETTERS + x] = p
    return table


def kneser_ney(counts):
    """P(x | three letters before) for all 26^4, interpolated Kneser-Ney."""
    quad = counts[4]
    dense4 = [0] * LETTERS**4
    for key, value in quad.items():
        dense4[key] = value
    # Continuation counts: in how many contexts one letter longer an n-gram occurs.
    cont3 = [0] * LETTERS**3
    for key in quad:
        cont3[key % LETTERS**3] += 1
    cont2 = [0] * LETTERS**2
    for key, value in enumerate(counts[3]):
        if value:
            cont2[key % LETTERS**2] += 1
    cont1 = [0] * LETTERS
    for key, value in enumerate(counts[2]):
        if value:
            cont1[key % LETTERS] += 1
    p1 = interpolate(cont1, 1, lambda _ctx, _x: 1.0 / LETTERS, discount(cont1))
    p2 = interpolate(cont2, 2, lambda ctx, x: p1[x], discount(cont2))
    p3 = interpolate(cont3, 3, lambda ctx, x: p2[ctx * LETTERS + x], discount(cont3))
    return interpolate(dense4, 4, lambda ctx, x: p3[ctx * LETTERS + x], discount(quad.values()))


def start_tables(counts):
    """P of the first, second and third letter of a text, from plain counts:
    a line starts anywhere in running text."""
    p1 = [(c + 0.5) / (sum(counts[1]) + 0.5 * LETTERS) for c in counts[1]]
    p2 = interpolate(counts[2], 2, lambda ctx, x: p1[x], discount(counts[2]))
    p3 = interpolate(counts[3], 3, lambda ctx, x: p2[ctx * LETTERS + x], discount(counts[3]))
    return p1, p2, p3


def cost(p):
    return min(WORST_COST, int(math.floor(-math.log2(p) * UNITS_PER_BIT + 0.5)))


def table(training):
    counts = count(training)
    p4 = kneser_ney(counts)
    p1, p2, p3 = start_tables(counts)
    costs = bytearray(TABLE_SIZE)
    for base, probabilities in ((0, p4), (TRIGRAM_BASE, p3), (BIGRAM_BASE, p2), (UNIGRAM_BASE, p1)):
        for i, p in enumerate(probabilities):
            costs[base + i] = cost(p)
    return costs, counts


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default="/", help="where the packages' files are (default /)")
    parser.add_argument("--tables", required=True, help="folder for ngram_scores.bin and ngram_sources.txt")
    parser.add_argument("--held-out", required=True, help="folder for held_out.de and held_out.en")
    args = parser.parse_args()

    per_language, manifest = [], []
    for language in LANGUAGES:
        training, held, lines = collect(args.root, language)
        costs, counts = table(training)
        per_language.append(costs)
        held_text = "\n\n".join(held) + "\n"
        held_letters = len(clean(held_text))
        manifest += lines
        manifest.append(f"{language}\ttotal\t{sum(counts[1])} letters trained; held out: {len(held)} records, "
                        f"{held_letters} letters ({held_letters // 25} lines of 25)")
        os.makedirs(args.held_out, exist_ok=True)
        with open(os.path.join(args.held_out, f"held_out.{language}"), "w", encoding="utf-8",
                  newline="\n") as f:
            f.write(held_text)

    pairs = bytearray(2 * TABLE_SIZE)
    pairs[0::2] = per_language[0]
    pairs[1::2] = per_language[1]
    os.makedirs(args.tables, exist_ok=True)
    with open(os.path.join(args.tables, "ngram_scores.bin"), "wb") as f:
        f.write(pairs)
    with open(os.path.join(args.tables, "ngram_sources.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("# Written by tools/make_ngram_tables.py; remade by scripts/ngram-tables.\n")
        held = "; ".join(f"{l}: /{d}/{n}, records i with i % {m} == {r}" for l, (_, d, n, m, r) in HELD_OUT.items())
        f.write(f"# Held out: {held}.\n")
        f.write("\n".join(manifest) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

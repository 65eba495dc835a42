#!/usr/bin/env python3
"""Write the pinyin input-method table: "pinyin.tab" with its phrase file
"pinyin.tab.phr" and association file "pinyin.tab.lx".

Readings and frequencies come from the Unihan readings file of Debian's
unicode-data package: every GB2312 hanzi gets each of its toneless readings
(kHanyuPinlu, kMandarin, kXHC1983); within one reading the characters are
ordered by their kHanyuPinlu counts, most frequent first, then by GB2312 code
(level 1, the common characters, before level 2). The phrases come from a
short list of our own (--phrases). Only the standard library is used.

Table format: a 416-byte header (magic "CCEGB", block size, item count, key
map, key names, first item of each key, phrase count), then 12-byte items
sorted by their packed keys (five 6-bit keys per word). Phrase file: 4 bytes,
then the start offset of each phrase and the end of the last, relative to the
text area at 4 + 4 * count, then the texts.
"""
import argparse
import bz2
import os
import re
import struct
import sys
import unicodedata

BLOCK_SIZE = 10
MAX_KEYS = 10
FIRST_CHAR_VALUE = 0xA1A0
HEADER_SIZE = 416


def key_index(letter):
    return ord(letter) - ord("a") + 1


def toneless(reading):
    out = []
    for ch in unicodedata.normalize("NFD", reading.lower()):
        if ch == "\u0308" and out and out[-1] == "u":
            out[-1] = "v"
        elif "a" <= ch <= "z":
            out.append(ch)
    return "".join(out)


def gb2312(ch):
    try:
        b = ch.encode("gb2312")
    except UnicodeEncodeError:
        return None
    return b if len(b) == 2 and b[0] >= 0xB0 else None


def read_unihan(path):
    """{char: {syllable: count}} for the GB2312 hanzi."""
    readings = {}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if not line.startswith("U+"):
                continue
            code, field, value = line.rstrip("\n").split("\t", 2)
            if field not in ("kHanyuPinlu", "kMandarin", "kXHC1983"):
                continue
            ch = chr(int(code[2:], 16))
            if gb2312(ch) is None:
                continue
            entry = readings.setdefault(ch, {})
            for word in value.split():
                count = 0
                if field == "kHanyuPinlu":
                    m = re.match(r"(.+)\((\d+)\)$", word)
                    if not m:
                        continue
                    word, count = m.group(1), int(m.group(2))
                elif ":" in word:
                    word = word.split(":", 1)[1]
                for reading in word.split(","):
                    syllable = toneless(reading)
                    if syllable:
                        entry[syllable] = entry.get(syllable, 0) + count
    return readings


def pack(letters):
    keys = [key_index(c) for c in letters[:MAX_KEYS]] + [0] * MAX_KEYS
    w1 = keys[0] << 24 | keys[1] << 18 | keys[2] << 12 | keys[3] << 6 | keys[4]
    w2 = keys[5] << 24 | keys[6] << 18 | keys[7] << 12 | keys[8] << 6 | keys[9]
    return w1, w2


def read_phrases(path):
    phrases = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            letters, text = line.split()
            data = text.encode("gb2312")
            if not re.fullmatch(r"[a-z]{1,10}", letters) or not 1 <= len(data) <= 19:
                sys.exit("gen_ime_tables: bad phrase line: " + line)
            phrases.append((letters, data))
    return phrases


def build(readings, phrases):
    items = []  # (w1, w2, rank, value)
    for ch, syllables in readings.items():
        code = gb2312(ch)
        value = code[0] | code[1] << 8
        for syllable, count in syllables.items():
            if not re.fullmatch(r"[a-z]{1,10}", syllable):
                continue
            w1, w2 = pack(syllable)
            items.append((w1, w2, (-count, code), value))
    for number, (letters, _) in enumerate(phrases):
        w1, w2 = pack(letters)
        items.append((w1, w2, (0, b""), number))
    items.sort(key=lambda it: (it[0], it[1], it[2]))
    if len(items) > 0xFFFF or len(phrases) > FIRST_CHAR_VALUE:
        sys.exit("gen_ime_tables: too many items")
    return [(w1, w2, value) for w1, w2, _, value in items]


def header(items, phrase_count):
    h = bytearray(HEADER_SIZE)
    h[0:6] = b"CCEGB\0"
    h[6:12] = b"PinYin"
    name = "【拼音】".encode("gb2312")
    h[30:30 + len(name)] = name
    h[46:56] = b"1234567890"
    h[63] = 1
    struct.pack_into("<iiii", h, 64, 0, 0, BLOCK_SIZE, len(items))
    for c in "abcdefghijklmnopqrstuvwxyz":
        h[80 + ord(c)] = key_index(c)
        h[208 + key_index(c)] = ord(c.upper())
    for k in range(64):
        first = sum(1 for w1, _, _ in items if (w1 >> 24) < k)
        struct.pack_into("<H", h, 272 + 2 * k, first)
    struct.pack_into("<i", h, 400, phrase_count)
    return bytes(h)


def phrase_file(phrases):
    # The first offset word after the index is the end of the last phrase, so
    # the texts start 4 bytes into the text area.
    offsets, text, at = [], b"", 4
    for _, data in phrases:
        offsets.append(at)
        text += data
        at += len(data)
    offsets.append(at)
    return struct.pack("<i", len(phrases)) + b"".join(struct.pack("<I", o) for o in offsets) + text


def write(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--unihan", required=True)
    ap.add_argument("--phrases", required=True)
    ap.add_argument("--out", required=True, help="folder of the tables")
    args = ap.parse_args()
    readings = read_unihan(args.unihan)
    phrases = read_phrases(args.phrases)
    items = build(readings, phrases)
    os.makedirs(args.out, exist_ok=True)
    body = b"".join(struct.pack("<IIHH", w1, w2, value, 0) for w1, w2, value in items)
    base = os.path.join(args.out, "pinyin.tab")
    write(base, header(items, len(phrases)) + body)
    write(base + ".phr", phrase_file(phrases))
    write(base + ".lx", b"\0\0\0\0")


if __name__ == "__main__":
    main()

"""What the toolkit reads out of a layout window section, computed the same way.

The build uses this to check the layout sources (res/layout/<window>.cfg) and
to generate the built-in caption tables, so that record i of the toolkit's
control table always gets caption i. The rules mirror the toolkit's layout
reader: caption keys "caption_lang%d", "controlnumber", control blocks (a name
line, caption lines "<name>_cap%d" in language order, then "_x", "_y", "_w",
"_h"; text-only records whose value is a hint name end after their captions),
"bmpnumber" and the bitmap lines.

Sources are UTF-8. Captions of language 1 (Chinese) are stored in GB2312 in
the assembled file and in the caption table, as the toolkit's Chinese fonts
expect.
"""
import re

MAX_LANGUAGES = 2
NAME_MAX = 127
VALUE_MAX = 63
HINTS = ("hint", "hint_e", "hint_w", "hint_i", "hint_q")
# Encoding of the caption texts of each built-in language.
LANGUAGE_CODECS = ("utf-8", "gb2312")

_CAPTION_KEY = re.compile(r"^(?:caption_lang(\d+)|.*_cap(\d+))$")


class LayoutError(Exception):
    pass


def parse_line(text):
    """(kind, name_or_key, value) of one line, kind in blank/comment/section/key."""
    text = text.split("\0", 1)[0]
    stripped = text.lstrip(" \t")
    if not stripped:
        return ("blank", None, None)
    if stripped[0] in ";#":
        return ("comment", None, None)
    if stripped[0] == "[":
        rest = stripped[1:].lstrip(" \t")
        end = len(rest)
        for i, c in enumerate(rest):
            if c in "];#":
                end = i
                break
        return ("section", rest[:end].rstrip(" \t"), None)
    eq = stripped.find("=")
    scan_end = len(stripped) if eq < 0 else eq
    key_end = scan_end
    for i in range(scan_end):
        if stripped[i] in ";#":
            key_end = i
            break
    value = stripped[eq + 1:] if key_end == eq else ""
    return ("key", stripped[:key_end].rstrip(" \t"), value)


def caption_language(key):
    """The language index of a window or control caption key, else None."""
    m = _CAPTION_KEY.match(key)
    if not m:
        return None
    return int(m.group(1) if m.group(1) is not None else m.group(2))


def encode_value(key, value):
    """Bytes of a key line's value as the assembled file stores it."""
    lang = caption_language(key)
    codec = LANGUAGE_CODECS[lang] if lang is not None and lang < len(LANGUAGE_CODECS) else "utf-8"
    try:
        return value.encode(codec)
    except UnicodeEncodeError as e:
        raise LayoutError("%s: %r cannot be written in %s (%s)" % (key, value, codec, e))


def read_window_file(path):
    """(section name, [(key, value)]) of a file holding one window section."""
    with open(path, "rb") as f:
        text = f.read().decode("utf-8")
    name = None
    keys = []
    for line in text.splitlines():
        kind, a, b = parse_line(line)
        if kind == "section":
            if name is not None:
                raise LayoutError("%s: more than one section" % path)
            name = a
        elif kind == "key":
            if name is None:
                raise LayoutError("%s: key %r before the section header" % (path, a))
            keys.append((a, b))
    if name is None:
        raise LayoutError("%s: no section" % path)
    return name, keys


def _ends_cap(key, k):
    return key.endswith("_cap%d" % k)


def _coordinate(key):
    for i, tail in enumerate(("_x", "_y", "_w", "_h")):
        if key.endswith(tail):
            return i
    return -1


def read_controls(keys, count, languages, current):
    """Records the toolkit reads for one window: a list of dicts with name,
    value, x, y, w, h and captions {language: text} (the "<name>_cap%d" lines
    of the block); plus the names of records that a later name line overwrote
    before they were complete."""
    if current < 0 or current >= languages:
        current = 0
    records = []
    overwritten = []

    def blank():
        return {"name": "", "value": "", "x": 0, "y": 0, "w": 0, "h": 0, "captions": {}}

    def complete(rec, first, last):
        for key, value in keys[first:last + 1]:
            for lang in range(languages):
                if key == "%s_cap%d" % (rec["name"], lang):
                    rec["captions"].setdefault(lang, value)
        records.append(rec)

    rec = blank()
    first = None
    k = 0
    i = 0
    while i < len(keys) and len(records) < count:
        key, value = keys[i]
        if key == "controlnumber" or (key.startswith("caption_lang") and
                                      key[12:].isdigit() and int(key[12:]) < languages):
            i += 1
            continue
        if key == "bmpnumber":
            break
        if _ends_cap(key, k):
            if k != current:
                k = k + 1 if k < languages - 1 else 0
                i += 1
                continue
            n = k + 1
            while n < languages and i + 1 < len(keys) and _ends_cap(keys[i + 1][0], n):
                i += 1
                n += 1
            if rec["value"] in HINTS:
                complete(rec, first if first is not None else i, i)
                rec = blank()
                first = None
            i += 1
            continue
        c = _coordinate(key)
        if c >= 0:
            rec["xywh"[c]] = _to_int(value)
            if c == 3:
                complete(rec, first if first is not None else i, i)
                rec = blank()
                first = None
            i += 1
            continue
        if first is not None:
            overwritten.append(rec["name"])
        rec = blank()
        rec["name"] = key[:NAME_MAX]
        rec["value"] = value[:VALUE_MAX]
        first = i
        k = 0
        i += 1
    return records, overwritten


def _to_int(text):
    """strtol(text, NULL, 0) cut to 32 bits."""
    t = text.lstrip(" \t\n\r\f\v")
    sign = 1
    if t[:1] in "+-":
        sign = -1 if t[0] == "-" else 1
        t = t[1:]
    if t[:2].lower() == "0x" and len(t) > 2 and t[2] in "0123456789abcdefABCDEF":
        digits = re.match(r"[0-9a-fA-F]+", t[2:]).group(0)
        v = int(digits, 16)
    elif t[:1] == "0":
        v = int(re.match(r"[0-7]*", t).group(0) or "0", 8)
    else:
        m = re.match(r"[0-9]+", t)
        v = int(m.group(0)) if m else 0
    return max(-2 ** 31, min(2 ** 31 - 1, sign * v))


def check_window(name, keys, languages):
    """The window's records as the toolkit reads them; LayoutError when the
    toolkit would read something else than the author wrote."""
    counts = [v for k, v in keys if k == "controlnumber"]
    if len(counts) != 1:
        raise LayoutError("[%s]: needs exactly one controlnumber line" % name)
    count = _to_int(counts[0])
    for lang in range(languages):
        if not any(k == "caption_lang%d" % lang for k, _ in keys):
            raise LayoutError("[%s]: caption_lang%d is missing" % (name, lang))
    readings = []
    for current in range(languages):
        records, overwritten = read_controls(keys, count, languages, current)
        if overwritten:
            raise LayoutError("[%s]: control %r is never completed (no _h line and not a hint)"
                              % (name, overwritten[0]))
        if len(records) != count:
            raise LayoutError("[%s]: controlnumber is %d but %d controls are complete"
                              % (name, count, len(records)))
        readings.append([r["name"] for r in records])
    # Records past the count are never read: a count left behind by an edit
    # silently drops the section's last controls.
    every, _ = read_controls(keys, 2 ** 31 - 1, languages, 0)
    if len(every) != count:
        raise LayoutError("[%s]: controlnumber is %d but the section holds %d controls"
                          % (name, count, len(every)))
    if any(r != readings[0] for r in readings):
        raise LayoutError("[%s]: caption lines out of language order" % name)
    records, _ = read_controls(keys, count, languages, 0)
    for r in records:
        if _CAPTION_KEY.match(r["name"]):
            raise LayoutError("[%s]: caption line %r out of order" % (name, r["name"]))
        for lang in range(languages):
            if lang not in r["captions"]:
                raise LayoutError("[%s]: control %r has no %s_cap%d line"
                                  % (name, r["name"], r["name"], lang))
    # Bitmap lines: exactly bmpnumber key lines after the bmpnumber line.
    bmp = [i for i, (k, _) in enumerate(keys) if k == "bmpnumber"]
    if len(bmp) > 1:
        raise LayoutError("[%s]: more than one bmpnumber line" % name)
    if bmp:
        wanted = _to_int(keys[bmp[0]][1])
        if len(keys) - bmp[0] - 1 != wanted:
            raise LayoutError("[%s]: bmpnumber is %d but %d bitmap lines follow"
                              % (name, wanted, len(keys) - bmp[0] - 1))
    return records


def language_count(menuinfo_keys):
    for k, v in menuinfo_keys:
        if k == "language_num":
            n = _to_int(v)
            if n < 1:
                raise LayoutError("menuinfo: language_num must be at least 1")
            return min(n, MAX_LANGUAGES)
    raise LayoutError("menuinfo: language_num is missing")

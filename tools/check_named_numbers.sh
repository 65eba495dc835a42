#!/usr/bin/env bash
# Checks that numbers with a public name are not typed again outside include/:
#   - a local key-code constant (a constant named like a key, kEnter, kKeyUp,
#     kOutputSwitchKey, kLiveKeysFirst, given a number from 1 to 255): the key
#     names are SCANCODE_* in include/ov/keyboard.h;
#   - a raw 8-digit style word (0x48000105 and the like): a style is composed
#     of the named bits of include/ov/window.h and include/ov/ctrl/*.h;
#   - a message parameter split by hand (wParam & 0xFFFF, lParam >> 16): its
#     words are LOWORD and HIWORD of include/ov/types.h.
# Usage: tools/check_named_numbers.sh [folder or file ...]
# (default: app sim main gui host base). Prints each offender as
# path:line: text and exits 1 when there is one.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
[ $# -eq 0 ] && set -- app sim main gui host base
exec python3 - "$@" <<'EOF'
import os
import re
import sys

# A constant definition: constexpr/const/static/inline, or #define.
DEFINITION = re.compile(r"^\s*(?:(?:static|inline|constexpr|const)\b[^=;(]*\b|#\s*define\s+)")
NAMED_VALUE = re.compile(r"\b([A-Za-z_]\w*)\s*(?:=\s*|\s+)(0[xX][0-9A-Fa-f]+|\d+)[uUlL]*\b")
KEY_NAMES = ("Esc|Escape|Enter|Tab|Backspace|Space|Up|Down|Left|Right|LeftAlt|RightAlt|"
             "Home|End|PageUp|PageDown|Insert|Remove|Menu|Ok|Power")
KEY_LIKE = re.compile(r"^k(?:Key|Keys|Scan|Scancode)(?:[A-Z0-9]|$)|^k\w*[a-z](?:Key|Keys?\d*(?:First|Last))$|"
                      r"^k\w*Scancode$|^k(?:" + KEY_NAMES + r")$|^(?:SCANCODE|KEY)_\w+$")
# Key-named sizes and counts, and kinds of key, are not key codes.
NOT_A_KEY = re.compile(r"(?:Count|Size|Limit|Width|Height|Room|Gap|States|Slots|Growth|"
                       r"Names|Top|Bytes|Max|Min|Length|PerMap|Map)$|^k(?:Event|Char|Func)Key$")
HEX8 = re.compile(r"\b0[xX]([0-9A-Fa-f]{8})(?![0-9A-Fa-f])")
# A word of a message parameter taken by hand; a byte taken from the high
# word ((wParam >> 16) & 0xFF, a character's third byte) is no word split.
WORD_SPLIT = re.compile(r"\b([wl]Param)\s*(?:&\s*0[xX][fF]{4}\b|>>\s*16\b(?!\s*\)\s*&\s*0[xX][fF]{2}\b))")
SOURCE = (".c", ".cc", ".cpp", ".h", ".hpp")


def strip_comments(text):
    """The text with comments blanked out and string literals emptied, lines kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def is_style_word(digits):
    """A word shaped like a window style: style bits in the top byte (child,
    caption, visible, disabled, ...; never 0x02, which no style uses), and not
    a mask that repeats one half word (0x80808080, 0x81308130)."""
    v = int(digits, 16)
    top = v >> 24
    return bool(top & 0xFC) and not top & 0x02 and (v >> 16) != (v & 0xFFFF) and v != 0x80000000


def offenders(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = strip_comments(f.read()).split("\n")
    for number, line in enumerate(lines, 1):
        if DEFINITION.match(line):
            for name, value in NAMED_VALUE.findall(line):
                if KEY_LIKE.match(name) and not NOT_A_KEY.search(name) and 1 <= int(value, 0) <= 255:
                    yield number, "local key-code constant %s = %s" % (name, value)
        for digits in HEX8.findall(line):
            if is_style_word(digits):
                yield number, "raw style word 0x%s" % digits
        for name in WORD_SPLIT.findall(line):
            yield number, "%s split by hand: use LOWORD or HIWORD" % name


def sources(paths):
    for p in paths:
        if os.path.isfile(p):
            yield p
        for folder, _, files in sorted(os.walk(p)):
            for name in sorted(files):
                if name.endswith(SOURCE):
                    yield os.path.join(folder, name)


found = 0
for path in sources(sys.argv[1:]):
    if path.replace(os.sep, "/").startswith("include/"):
        continue
    for number, what in offenders(path):
        print("%s:%d: %s" % (path, number, what))
        found += 1
if found:
    print("%d named number(s) typed as literals: use the names of include/ov" % found)
sys.exit(1 if found else 0)
EOF

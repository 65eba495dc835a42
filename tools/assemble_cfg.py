#!/usr/bin/env python3
"""Assemble the main layout and configuration file "1024x768.cfg".

Order of the output: the toolkit sections of res/conf/ (files in the order of
res/conf/order.list), then "menuinfo" with "win_number" computed, then
"global_defines", then one section per window in the order of
res/layout/windows.list, each taken from res/layout/<window>.cfg.

Every window section is checked the way the toolkit reads it (see
layout_model.py), and its Chinese captions ("caption_lang1", "<name>_cap1")
are written in GB2312; everything else stays UTF-8.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout_model  # noqa: E402

MAX_LINE = 1023


def fail(msg):
    sys.stderr.write("assemble_cfg: %s\n" % msg)
    sys.exit(1)


def read_lines(path):
    with open(path, "rb") as f:
        data = f.read()
    text = data.decode("utf-8")
    lines = text.splitlines()
    for no, line in enumerate(lines, 1):
        if len(line.encode("utf-8")) > MAX_LINE:
            fail("%s:%d: line longer than %d bytes" % (path, no, MAX_LINE))
    return lines


def sections_of(lines):
    return [name for kind, name, _ in map(layout_model.parse_line, lines) if kind == "section"]


def read_list(path):
    out = []
    for line in read_lines(path):
        line = line.strip()
        if line and not line.startswith("#"):
            out.append(line)
    return out


def encode_line(path, no, line):
    """The line's bytes, a caption value in its language's encoding."""
    kind, key, value = layout_model.parse_line(line)
    if kind != "key" or layout_model.caption_language(key) is None or "=" not in line:
        data = line.encode("utf-8")
    else:
        head = line[:line.index("=") + 1]
        try:
            data = head.encode("utf-8") + layout_model.encode_value(key, value)
        except layout_model.LayoutError as e:
            fail("%s:%d: %s" % (path, no, e))
    if len(data) > MAX_LINE:
        fail("%s:%d: line longer than %d bytes" % (path, no, MAX_LINE))
    return data


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--res", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    conf_dir = os.path.join(args.res, "conf")
    layout_dir = os.path.join(args.res, "layout")
    out = []
    seen = set()

    def add_block(path, expect=None, window=False):
        lines = read_lines(path)
        names = sections_of(lines)
        if expect is not None and names != [expect]:
            fail("%s must hold exactly the section [%s], holds %s" % (path, expect, names))
        for n in names:
            if n in seen:
                fail("section [%s] appears twice (again in %s)" % (n, path))
            seen.add(n)
        while lines and not lines[-1].strip():
            lines.pop()
        for no, line in enumerate(lines, 1):
            out.append(encode_line(path, no, line) if window else line.encode("utf-8"))
        out.append(b"")

    for name in read_list(os.path.join(conf_dir, "order.list")):
        add_block(os.path.join(conf_dir, name))

    windows = read_list(os.path.join(layout_dir, "windows.list"))
    if len(windows) > 256:
        fail("at most 256 windows, the list names %d" % len(windows))

    menuinfo_path = os.path.join(layout_dir, "menuinfo.cfg")
    menuinfo = read_lines(menuinfo_path)
    if sections_of(menuinfo) != ["menuinfo"]:
        fail("menuinfo.cfg must hold exactly the section [menuinfo]")
    parsed = [layout_model.parse_line(l) for l in menuinfo]
    if any(kind == "key" and key == "win_number" for kind, key, _ in parsed):
        fail("menuinfo.cfg must not set win_number; it is computed")
    try:
        languages = layout_model.language_count(
            [(k, v) for kind, k, v in parsed if kind == "key"])
    except layout_model.LayoutError as e:
        fail(str(e))
    seen.add("menuinfo")
    while menuinfo and not menuinfo[-1].strip():
        menuinfo.pop()
    out.extend(l.encode("utf-8") for l in menuinfo)
    out.append(b"win_number=%d" % len(windows))
    out.append(b"")

    add_block(os.path.join(layout_dir, "global_defines.cfg"), "global_defines")
    for w in windows:
        path = os.path.join(layout_dir, w + ".cfg")
        try:
            name, keys = layout_model.read_window_file(path)
            layout_model.check_window(name, keys, languages)
        except layout_model.LayoutError as e:
            fail("%s: %s" % (path, e))
        add_block(path, w, window=True)

    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    tmp = args.out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(b"\n".join(out) + b"\n")
    os.replace(tmp, args.out)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Assemble the main layout and configuration file "1024x768.cfg".

Order of the output: the toolkit sections of res/conf/ (files in the order of
res/conf/order.list), then "menuinfo" with "win_number" computed, then
"global_defines", then one section per window in the order of
res/layout/windows.list, each taken from res/layout/<window>.cfg.
"""
import argparse
import os
import re
import sys

MAX_LINE = 1023
SECTION_RE = re.compile(r"^[ \t]*\[[ \t]*([^\];#]*)")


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
    names = []
    for line in lines:
        m = SECTION_RE.match(line)
        if m and not line.lstrip().startswith((";", "#")):
            names.append(m.group(1).rstrip(" \t"))
    return names


def read_list(path):
    out = []
    for line in read_lines(path):
        line = line.strip()
        if line and not line.startswith("#"):
            out.append(line)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--res", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    conf_dir = os.path.join(args.res, "conf")
    layout_dir = os.path.join(args.res, "layout")
    out = []
    seen = set()

    def add_block(path, expect=None):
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
        out.extend(lines)
        out.append("")
        return lines

    for name in read_list(os.path.join(conf_dir, "order.list")):
        add_block(os.path.join(conf_dir, name))

    windows = read_list(os.path.join(layout_dir, "windows.list"))
    if len(windows) > 256:
        fail("at most 256 windows, the list names %d" % len(windows))

    menuinfo = read_lines(os.path.join(layout_dir, "menuinfo.cfg"))
    if sections_of(menuinfo) != ["menuinfo"]:
        fail("menuinfo.cfg must hold exactly the section [menuinfo]")
    if any(l.strip().startswith("win_number") for l in menuinfo):
        fail("menuinfo.cfg must not set win_number; it is computed")
    seen.add("menuinfo")
    while menuinfo and not menuinfo[-1].strip():
        menuinfo.pop()
    out.extend(menuinfo)
    out.append("win_number=%d" % len(windows))
    out.append("")

    add_block(os.path.join(layout_dir, "global_defines.cfg"), "global_defines")
    for w in windows:
        add_block(os.path.join(layout_dir, w + ".cfg"), w)

    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    tmp = args.out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(("\n".join(out) + "\n").encode("utf-8"))
    os.replace(tmp, args.out)


if __name__ == "__main__":
    main()

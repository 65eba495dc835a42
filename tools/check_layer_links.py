#!/usr/bin/env python3
"""Checks the link order of the folder libraries.

Reads a link graph (one line per library: its archive, then the archives it
links) and fails when a library refers to a name that is defined only in a
project library it does not reach through its links: a call up the layers
that should go through a services table. Weak definitions (inline functions,
templates) are ignored.
"""
import subprocess
import sys


def symbols(archive):
    """(strongly defined names, undefined names) of an archive."""
    out = subprocess.run(["nm", "-g", archive], capture_output=True, text=True,
                         check=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[1] in "TDBRG":
            defined.add(parts[2])
        elif len(parts) == 2 and parts[0] == "U":
            undefined.add(parts[1])
    return defined, undefined


def main(graph_file):
    links = {}
    with open(graph_file) as f:
        for line in f:
            parts = line.split()
            if parts:
                links[parts[0]] = parts[1:]

    def reach(lib, seen=None):
        seen = set() if seen is None else seen
        for dep in links.get(lib, []):
            if dep not in seen:
                seen.add(dep)
                reach(dep, seen)
        return seen

    table = {lib: symbols(lib) for lib in links}
    failures = 0
    for lib, (defined, undefined) in table.items():
        allowed = reach(lib)
        for name in sorted(undefined - defined):
            owners = [o for o, (d, _) in table.items() if name in d]
            if owners and not any(o in allowed for o in owners):
                print(f"{lib}: {name} is defined only in {', '.join(owners)}, "
                      "which it does not link")
                failures += 1
    print(f"layers_link_order: {len(links)} libraries, {failures} upward references")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

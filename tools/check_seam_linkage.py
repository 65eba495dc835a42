#!/usr/bin/env python3
"""Fails when a seam's name has real code under another signature.

A seam (base/seam.h) and its real code of the same name and linkage are a
link error, since every folder library is linked whole. Real code of the same
name with the other linkage (an extern "C" seam and a C++ function, or the
reverse), or with other parameters, links quietly beside the seam and callers
keep reaching whichever declaration they see. This check reads the folder
libraries given on the command line: the seams are the names of their seam
records (ov_seam_<name>); a seam whose name is defined by more than one global
function fails the check. With --stamp, the stamp file is written on success.
"""
import re
import subprocess
import sys

SEAM_RECORD = re.compile(r"^ov_seam_(\w+)$")


def symbols(archive):
    """[(kind, demangled name)] of the symbols an archive defines."""
    out = subprocess.run(["nm", "-C", "--defined-only", archive], capture_output=True,
                         text=True, check=True).stdout
    found = []
    for line in out.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3:
            found.append((parts[1], parts[2]))
    return found


def base_name(demangled):
    """The function's name at global scope: "f" for "f" and "f(int)"."""
    name = demangled.split("(", 1)[0]
    return None if "::" in name else name


def main(args):
    stamp = None
    if len(args) >= 2 and args[0] == "--stamp":
        stamp, args = args[1], args[2:]
    seams = set()
    definitions = {}  # name -> {demangled: archive}
    for archive in args:
        for kind, name in symbols(archive):
            record = SEAM_RECORD.match(name)
            if record:
                seams.add(record.group(1))
            elif kind in "TW":
                base = base_name(name)
                if base:
                    definitions.setdefault(base, {})[name] = archive
    failures = []
    for seam in sorted(seams):
        found = definitions.get(seam, {})
        if len(found) > 1:
            where = ", ".join("%s in %s" % (n, a) for n, a in sorted(found.items()))
            failures.append("seam %s has real code under another signature or linkage: %s"
                            % (seam, where))
    for failure in failures:
        print(failure)
    if failures:
        return 1
    if stamp:
        with open(stamp, "w") as f:
            f.write("%d seams, each defined once\n" % len(seams))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

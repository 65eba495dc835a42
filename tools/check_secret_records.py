#!/usr/bin/env python3
"""Checks that app/ holds a record with a password, key or community string
only in wiped storage.

A record type that holds a secret may be named in app/ through a pointer or a
reference, inside wiped<...>, sizeof, a cast to a pointer, or the accessors
that hand out a reference to wiped storage (record_as<T>(), as<T>(),
as_read<T>()). An object of such a type (a local, a member, a parameter or a
return value by value, a container of them) is a plain copy that outlives its
use in freed stack or heap memory: each one fails the build with its place.
A member of a struct that only lays out wiped storage (a settings page's
record, which the model keeps wiped) says so on its line: "held in wiped
storage".

The secret records are the types named in sim/include/sim/kept_records.h's
SIM_KEPT_SECRET_TABLE, by the record kinds' types, and those listed below.

Usage: check_secret_records.py [--stamp FILE] [folder ...] (default: app)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The records that hold a secret: the recorder's (see the kept-record secret
# table) and the page records built around them.
SECRET_TYPES = [
    "net_config_record",
    "net_service_record",
    "ddns_settings",
    "platform_config",
    "wan_config",
    "wifi_config",
    "email_config",
    "ftp_config",
    "snmp_config",
    "sip_config",
    "hot_spare_record",
    "user_record",
    "stream_encryption_record",
]

TYPES = "|".join(SECRET_TYPES)
# An object of the type: "T name", "const T name", "T name[...]", "T name =",
# "T name{", "T name;", "T name)" (a parameter), "T f(" (a value returned).
OBJECT = re.compile(r"(?<![\w:.>])(?:const\s+)?(?:struct\s+)?(" + TYPES + r")\s+(\w+)\s*([\[=;{(,)])")
# A container of them.
CONTAINER = re.compile(r"std::(?:vector|array|optional|pair|map|deque|list)<\s*(?:const\s+)?(" +
                       TYPES + r")\b(?!\s*\*)")
# What is allowed on the same line: none of these makes a copy.
ALLOWED_WORDS = {"return", "sizeof", "typedef", "using", "offsetof"}


def strip(line):
    # Comments and string literals say nothing about storage.
    line = re.sub(r"//.*", "", line)
    line = re.sub(r'"(?:\\.|[^"\\])*"', '""', line)
    return line


def offenders(path):
    found = []
    with open(path, encoding="utf-8", errors="replace") as f:
        in_block = False
        for number, raw in enumerate(f, 1):
            line = raw
            if in_block:
                if "*/" not in line:
                    continue
                line = line.split("*/", 1)[1]
                in_block = False
            while "/*" in line:
                before, _, after = line.partition("/*")
                if "*/" in after:
                    line = before + after.split("*/", 1)[1]
                else:
                    line = before
                    in_block = True
            if "held in wiped storage" in line:
                continue
            line = strip(line)
            for m in OBJECT.finditer(line):
                if m.group(2) in ALLOWED_WORDS:
                    continue
                found.append((number, raw.rstrip()))
                break
            else:
                if CONTAINER.search(line):
                    found.append((number, raw.rstrip()))
    return found


def main(argv):
    stamp = None
    if len(argv) >= 2 and argv[0] == "--stamp":
        stamp = argv[1]
        argv = argv[2:]
    folders = argv or ["app"]
    bad = []
    for folder in folders:
        base = folder if os.path.isabs(folder) else os.path.join(ROOT, folder)
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                for number, text in offenders(path):
                    bad.append(f"{os.path.relpath(path, ROOT)}:{number}: {text.strip()}")
    if bad:
        print("A record that holds a secret is kept outside wiped storage "
              "(wiped<T>, wiped_bytes, kept_record, or the settings model's record):")
        for line in bad:
            print("  " + line)
        return 1
    if stamp:
        with open(stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

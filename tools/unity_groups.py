#!/usr/bin/env python3
"""Groups the sources of each target into unity batches that compile as one.

A unity batch is one translation unit made of several source files, so what
each file keeps to itself (its anonymous namespace, its static functions, its
types, its macros, its file-scope using-directives) meets the files batched
with it. Two files that could clash never share a batch. Each file is read for
the names it declares at namespace scope (those it keeps to itself apart), the
macros it leaves defined, the names its using-declarations bring in, the
namespaces its using-directives open (with the names the tree declares in
them) and the global names of the project headers it includes, however
deeply. Files clash when they declare one name, when one keeps to itself a
name the other writes or its headers declare, when one leaves a macro defined
that the other writes, or when one opens a namespace holding a name the other
writes. A file joins the first batch, in source order, that holds nothing
it clashes with and is not full.

The reading is a light scan, not a parse: it errs towards seeing a clash
where there is none (two batches where one would do).

    unity_groups.py --manifest <file> --out <file> --batch <n>
                    --headers <folder>... --include-dirs <folder>...

The manifest holds one "<target>\t<source>" a line; the output one
"<target>\t<batch>\t<source>" a line for every source that shares a batch
(the others compile alone). The output is rewritten only when it changes;
what each file holds is kept beside it for the next run.
"""
import argparse
import hashlib
import os
import pickle
import re
import sys

IDENT = re.compile(r"[A-Za-z_]\w*")
BRACES = re.compile(r"[{};]")
KEYWORDS = {
    "alignas", "auto", "bool", "char", "class", "const", "consteval", "constexpr", "constinit",
    "decltype", "double", "enum", "explicit", "extern", "float", "friend", "inline", "int",
    "long", "mutable", "namespace", "noexcept", "operator", "register", "return", "short",
    "signed", "static", "static_assert", "struct", "template", "thread_local", "typedef",
    "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",
    "__attribute__", "final", "override", "requires", "concept",
}


INTERESTING = re.compile(r"//|/\*|\"|'|(?<![\w])R\"")
RAW_OPEN = re.compile(r'R"([^(\s]*)\(')


def strip_code(text):
    """The text without comments and with every literal emptied; directives kept."""
    out = []
    i, n = 0, len(text)
    while True:
        m = INTERESTING.search(text, i)
        if not m:
            out.append(text[i:])
            return "".join(out)
        j = m.start()
        out.append(text[i:j])
        token = m.group()
        if token == "//":
            end = text.find("\n", j)
            i = n if end < 0 else end
        elif token == "/*":
            end = text.find("*/", j + 2)
            out.append(" ")
            i = n if end < 0 else end + 2
        elif token == 'R"':
            raw = RAW_OPEN.match(text, j)
            if not raw:
                out.append("R")
                i = j + 1
                continue
            end = text.find(")" + raw.group(1) + '"', raw.end())
            out.append('""')
            i = n if end < 0 else end + len(raw.group(1)) + 2
        elif token == "'" and j > 0 and text[j - 1].isdigit():
            i = j + 1  # a digit separator (1'000)
        else:
            k = j + 1
            while k < n and text[k] != token and text[k] != "\n":
                k += 2 if text[k] == "\\" else 1
            out.append(token + token)
            i = k + 1


def split_directives(code):
    """(code without preprocessor lines, [directive lines])."""
    kept, directives = [], []
    lines = code.split("\n")
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.lstrip().startswith("#"):
            full = line
            while full.endswith("\\") and i + 1 < len(lines):
                i += 1
                full = full[:-1] + " " + lines[i]
            directives.append(full.strip())
            kept.append("")
        else:
            kept.append(line)
        i += 1
    return "\n".join(kept), directives


def top_level_parts(text, sep=","):
    """text split at sep outside brackets (angle brackets before any '=')."""
    parts, depth, angle, start, seen_eq = [], 0, 0, 0, False
    for i, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "=" and depth == 0:
            seen_eq = True
        elif c == "<" and not seen_eq:
            angle += 1
        elif c == ">" and not seen_eq and angle:
            angle -= 1
        elif c == sep and depth == 0 and angle == 0:
            parts.append(text[start:i])
            start, seen_eq = i + 1, False
    parts.append(text[start:])
    return parts


def declared_name(head):
    """The name a declaration's head introduces, or None (qualified names,
    operators, macro invocations and the like introduce none here)."""
    head = re.sub(r"\s+", " ", head).strip()
    head = re.sub(r"\[\[.*?\]\]", " ", head).strip()
    while head.startswith("template"):
        m = re.match(r"template ?<", head)
        if not m:
            break
        depth, i = 1, m.end()
        while i < len(head) and depth:
            depth += {"<": 1, ">": -1}.get(head[i], 0)
            i += 1
        head = head[i:].strip()
    if not head or "operator" in IDENT.findall(head):
        return None
    m = re.match(r"(?:typedef .*?)(\w+)\s*(?:\[.*\])?$", head)
    if head.startswith("typedef") and m:
        return m.group(1)
    m = re.match(r"using (\w+) ?=", head)
    if m:
        return m.group(1)
    m = re.match(r"(?:enum(?: class| struct)?|struct|class|union) (?:\w+ )*?(\w+)(?: final)? ?(?::|$)",
                 head)
    if m and not re.match(r"(?:enum(?: class| struct)?|struct|class|union) \w+ ?::", head):
        return m.group(1)
    # A macro's invocation (TEST_F(Suite, Name), OV_SEAM(...)): its names are
    # the program's own, made unique by the macro.
    if re.match(r"[A-Z][A-Z0-9_]*\s*\(", head):
        return None
    # The declarator ends at the first of ( [ = { : at bracket depth 0.
    depth, cut = 0, len(head)
    for i, c in enumerate(head):
        if c == "<":
            depth += 1
        elif c == ">":
            depth = max(0, depth - 1)
        elif depth == 0 and c in "([={":
            cut = i
            break
        elif depth == 0 and c == ":" and head[i:i + 2] != "::" and head[i - 1:i + 1] != "::":
            cut = i
            break
    declarator = head[:cut].strip()
    if declarator.endswith("::") or re.search(r"::\s*~?\w+$", declarator):
        return None
    names = [w for w in IDENT.findall(declarator) if w not in KEYWORDS]
    return names[-1] if names else None


class Scan:
    """What one file defines at namespace scope and what it leaks to later files."""

    def __init__(self):
        self.defined = set()       # names defined at namespace scope
        self.internal = set()      # those of them no other file can mean
        self.declared = set()      # the program's functions declared here
        self.macros = set()        # macros left defined
        self.tokens = set()        # every identifier of the file
        self.using_decls = {}      # name -> qualified target of a file-scope using-declaration
        self.directives = set()    # namespaces opened by file-scope using-directives
        self.global_names = set()  # names declared in the global namespace
        self.includes = []         # the quoted includes, as written
        self.namespaces = {}       # namespace name -> names declared in it (headers)
        self.ns_directives = {}    # namespace name -> namespaces it opens


def scan_text(text):
    scan = Scan()
    scan.includes = re.findall(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', text, re.M)
    code, directives = split_directives(strip_code(text))
    for d in directives:
        m = re.match(r"#\s*define\s+(\w+)", d)
        if m:
            scan.macros.add(m.group(1))
        m = re.match(r"#\s*undef\s+(\w+)", d)
        if m:
            scan.macros.discard(m.group(1))
        scan.tokens.update(IDENT.findall(d))
    scan.tokens.update(IDENT.findall(code))

    # Scopes: ("ns", name) for namespaces and extern "C" blocks, ("enum", None)
    # for an unscoped enum at namespace scope, ("other", None) for the rest.
    stack = []
    statement = []

    def at_namespace_scope():
        return not stack or stack[-1][0] == "ns" and all(kind == "ns" for kind, _ in stack)

    def current_namespace():
        named = [name for kind, name in stack if kind == "ns" and name]
        return "::".join(named) if named else ""

    def in_anonymous_namespace():
        return any(kind == "ns" and name is None for kind, name in stack)

    # A name is the file's own (internal) when it is in the anonymous
    # namespace, static, a type, an enumerator or a function only declared
    # here; another file of the batch that names it then means something else.
    # Functions and variables defined here with external linkage are the
    # program's one entity of that name, which other files may well name.
    def note_namespace(name):
        ns = current_namespace()
        if ns:
            scan.namespaces.setdefault(ns, set()).add(name)
        elif not in_anonymous_namespace():
            scan.global_names.add(name)

    def record(name, internal):
        scan.defined.add(name)
        if internal or in_anonymous_namespace():
            scan.internal.add(name)
        note_namespace(name)

    def end_statement(text):
        text = re.sub(r"\s+", " ", text).strip()
        if not text:
            return
        m = re.match(r"using namespace ([\w:]+)$", text)
        if m:
            target = m.group(1).lstrip(":")
            ns = current_namespace()
            if ns:
                scan.ns_directives.setdefault(ns, set()).add(target)
            else:
                scan.directives.add(target)
            return
        m = re.match(r"using ((?:[\w]+::)+)(\w+)$", text)
        if m:
            scan.using_decls[m.group(2)] = m.group(1) + m.group(2)
            ns = current_namespace()
            if ns:
                scan.namespaces.setdefault(ns, set()).add(m.group(2))
            return
        if re.match(r"(extern|friend|static_assert|namespace \w+ ?=)\b", text):
            return
        if re.match(r"(class|struct|union|enum(?: class| struct)?) [\w:]+$", text):
            return  # a forward declaration
        internal = bool(re.match(r"(static|typedef|using)\b", text))
        for i, part in enumerate(top_level_parts(text)):
            if i == 0:
                name = declared_name(part)
                # Without an initializer, a declarator with parameters
                # declares a function: one of the program's, unless the file
                # keeps it to itself.
                if name and "=" not in part and "(" in part and not internal:
                    if not in_anonymous_namespace():
                        scan.declared.add(name)
                        note_namespace(name)
                        continue
            else:
                m = re.match(r"\s*[*&\s]*(\w+)", part)
                name = m.group(1) if m and m.group(1) not in KEYWORDS else None
            if name:
                record(name, internal)

    last = 0
    for mark in BRACES.finditer(code):
        c = mark.group()
        statement.append(code[last:mark.start()])
        last = mark.end()
        if c == "{":
            if at_namespace_scope():
                head = re.sub(r"\s+", " ", "".join(statement)).strip()
                statement = []
                m = re.match(r"(?:inline )?namespace ?([\w:]*)$", head)
                if m:
                    stack.append(("ns", m.group(1) or None))
                elif re.match(r'extern ""$', head):
                    stack.append(("ns", ""))
                else:
                    name = declared_name(head)
                    if name:
                        is_type = re.match(r"(?:template ?<.*> ?)?(struct|class|union|enum)\b", head)
                        record(name, bool(is_type or re.match(r"static\b", head)))
                    unscoped_enum = re.match(r"enum(?! class| struct)\b", head)
                    stack.append(("enum" if unscoped_enum else "other", None))
            else:
                statement = []
                stack.append(("other", None))
        elif c == "}":
            if stack:
                kind, _ = stack.pop()
                if kind == "enum":
                    for part in top_level_parts("".join(statement)):
                        m = re.match(r"\s*(\w+)", part)
                        if m:
                            record(m.group(1), True)
            statement = []
        else:
            if at_namespace_scope():
                end_statement("".join(statement))
            statement = []
    for name in list(scan.namespaces):
        scan.namespaces[name] = set(scan.namespaces[name])
    return scan


def scan_file(path, cache):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return None
    key = hashlib.sha1(data).digest()
    hit = cache.get(path)
    if hit and hit[0] == key:
        return hit[1]
    scan = scan_text(data.decode("utf-8", errors="replace"))
    cache[path] = (key, scan)
    return scan


def namespace_names(header_scans):
    """namespace -> every name it holds, with those of the namespaces it opens."""
    names, opens = {}, {}
    for scan in header_scans:
        for ns, found in scan.namespaces.items():
            names.setdefault(ns, set()).update(found)
        for ns, targets in scan.ns_directives.items():
            opens.setdefault(ns, set()).update(targets)
    full = {}

    def resolve(ns, seen):
        if ns in full:
            return full[ns]
        result = set(names.get(ns, ()))
        for target in opens.get(ns, ()):
            if target not in seen:
                result |= resolve(target, seen | {ns})
        full[ns] = result
        return result

    for ns in set(names) | set(opens):
        resolve(ns, {ns})
    return full


def resolve_include(name, including, include_dirs):
    """The file a quoted include names: beside the including file, else in
    the first include folder that has it."""
    for folder in [os.path.dirname(including)] + include_dirs:
        path = os.path.normpath(os.path.join(folder, name))
        if os.path.isfile(path):
            return path
    return None


def visible_names(path, scans, include_dirs, cache, memo):
    """The global names of every project header path includes, however deeply."""
    if path in memo:
        return memo[path]
    memo[path] = set()  # an include cycle ends here
    names = set()
    scan = scans.get(path) or scan_file(path, cache)
    if scan is None:
        return names
    for name in scan.includes:
        header = resolve_include(name, path, include_dirs)
        if header:
            header_scan = scans.get(header) or scan_file(header, cache)
            if header_scan:
                names |= header_scan.global_names
            names |= visible_names(header, scans, include_dirs, cache, memo)
    memo[path] = names
    return names


def clash(a, b, ns_names):
    """Whether files a and b may not share a batch (either order)."""
    if a.defined & b.defined or a.internal & b.tokens or b.internal & a.tokens:
        return True
    # A file's own name, or a function it declares, beside a name the other's
    # headers declare.
    for x, y in ((a, b), (b, a)):
        if (x.internal | x.declared) & (y.visible - x.visible):
            return True
    if a.macros & b.tokens or b.macros & a.tokens:
        return True
    for x, y in ((a, b), (b, a)):
        for name, target in x.using_decls.items():
            if name in y.defined or y.using_decls.get(name, target) != target:
                return True
        # A namespace one opens holds a name the other writes: the other
        # may mean something else by it (its own, or one its own directive
        # or headers bring in).
        for ns in x.directives - y.directives:
            if ns_names.get(ns, set()) & y.tokens:
                return True
    return False


def group(sources, scans, batch, ns_names):
    """[(group number, source)] for the sources that share a batch."""
    batches = []  # [[source, ...]]
    for source in sources:
        scan = scans.get(source)
        if scan is None:
            continue
        for members in batches:
            if len(members) < batch and not any(clash(scan, scans[m], ns_names) for m in members):
                members.append(source)
                break
        else:
            batches.append([source])
    result = []
    for number, members in enumerate(batches):
        if len(members) > 1:
            result.extend((number, m) for m in members)
    return result


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--batch", type=int, default=8)
    parser.add_argument("--headers", nargs="*", default=[])
    parser.add_argument("--include-dirs", nargs="*", default=[])
    args = parser.parse_args(argv)

    targets = {}
    with open(args.manifest) as f:
        for line in f:
            line = line.rstrip("\n")
            if line:
                target, source = line.split("\t", 1)
                targets.setdefault(target, []).append(source)

    # What each file holds, kept beside the output for the next run of this
    # same script.
    cache_path = args.out + ".cache"
    with open(__file__, "rb") as f:
        version = hashlib.sha1(f.read()).hexdigest()
    try:
        with open(cache_path, "rb") as f:
            kept_version, cache = pickle.load(f)
        if kept_version != version:
            cache = {}
    except (OSError, EOFError, pickle.UnpicklingError, AttributeError, ValueError, TypeError):
        cache = {}
    headers = []
    for root in args.headers:
        for folder, _, files in os.walk(root):
            headers.extend(os.path.join(folder, f) for f in sorted(files) if f.endswith(".h"))
    header_scans = [s for s in (scan_file(h, cache) for h in sorted(set(headers))) if s]
    scans = {}
    for sources in targets.values():
        for source in sources:
            scan = scan_file(source, cache)
            if scan is not None:
                scans[source] = scan
    ns_names = namespace_names(header_scans + list(scans.values()))
    memo = {}
    for source, scan in scans.items():
        scan.visible = visible_names(source, scans, args.include_dirs, cache, memo)

    with open(cache_path + ".tmp", "wb") as f:
        pickle.dump((version, cache), f)
    os.replace(cache_path + ".tmp", cache_path)

    lines = []
    for target in sorted(targets):
        for number, source in group(targets[target], scans, args.batch, ns_names):
            lines.append("%s\t%d\t%s\n" % (target, number, source))
    text = "".join(lines)
    try:
        with open(args.out) as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(args.out, "w") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

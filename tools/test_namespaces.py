#!/usr/bin/env python3
"""Give every test source a namespace of its own, so that the test files of a
folder compile together as one translation unit (tests/CMakeLists.txt).

A test file's body, everything after its #include lines, goes into
`namespace tarvik::test_<path> {` ... `}  // namespace tarvik::test_<path>`,
where <path> is the file's path below tests/ without ".cpp", "/" made "_"
(tests/tin/construct/hull.cpp: tarvik::test_tin_construct_hull). The file's
helpers, constants and fixtures, anonymous namespaces included, and its TESTs
then clash with no neighbour's. Its own top-level `namespace tarvik {` blocks
and `using namespace tarvik;` lines are dropped (the wrapper is inside
tarvik); a macro the file defines and does not #undef is #undef'd at its end.

  tools/test_namespaces.py [--check] [FILE.cpp ...]

With no files, every .cpp under tests/ except tests/support. A file that
already has its wrapper is left alone. --check changes nothing and lists the
files without their wrapper (exit status 1 if any).
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TESTS = os.path.join(ROOT, "tests")


def namespace_of(path):
    rel = os.path.relpath(os.path.abspath(path), TESTS)
    return "test_" + re.sub(r"[^A-Za-z0-9]", "_", rel[: -len(".cpp")])


def has_wrapper(text, ns):
    return (re.search(r"^namespace tarvik::%s \{$" % ns, text, re.M) is not None
            and re.search(r"^\}  // namespace tarvik::%s$" % ns, text, re.M) is not None)


def code_mask(text):
    """For each character: True where it is code (not a comment, a string or
    character literal, or a preprocessor line)."""
    n = len(text)
    mask = [True] * n
    i = 0
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            i += 1
            continue
        if line_start and c == "#":
            j = i
            while j < n and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            for k in range(i, min(j, n)):
                mask[k] = False
            i = j
            continue
        line_start = c == "\n"
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            for k in range(i, j):
                mask[k] = False
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2) + 2
            for k in range(i, j):
                mask[k] = False
            i = j
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and not (
                i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) + len(m.group(1)) + 2
            for k in range(i, end):
                mask[k] = False
            i = end
        elif c == '"' or (c == "'" and not (i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_"))):
            j = i + 1
            while text[j] != c:
                j += 2 if text[j] == "\\" else 1
            for k in range(i, j + 1):
                mask[k] = False
            i = j + 1
        else:
            i += 1
    return mask


def line_span(text, pos):
    a = text.rfind("\n", 0, pos) + 1
    b = text.find("\n", pos)
    return a, (len(text) if b < 0 else b + 1)


def wrap(path):
    text = open(path).read()
    ns = namespace_of(path)
    if has_wrapper(text, ns):
        return False
    mask = code_mask(text)
    code = "".join(ch if m else (ch if ch == "\n" else " ") for ch, m in zip(text, mask))

    # Top-level braces: match them, and find the file's `namespace tarvik {`.
    depth = 0
    stack = []
    drop = []  # (start, end) of whole lines to remove
    for m in re.finditer(r"[{}]|\bnamespace\s+tarvik\b[^{;]*\{|\busing\s+namespace\s+tarvik\s*;", code):
        tok = m.group(0)
        if tok.startswith("using"):
            if depth == 0:
                drop.append(line_span(text, m.start()))
            continue
        if tok == "}":
            opened = stack.pop()
            depth -= 1
            if opened is not None:
                a, b = line_span(text, m.start())
                if text[a:b].strip() not in ("}", "}  // namespace tarvik"):
                    sys.exit("%s: the close of `namespace tarvik` shares its line" % path)
                drop.append((a, b))
            continue
        if tok == "{":
            stack.append(None)
        else:
            if depth == 0:
                if not re.fullmatch(r"namespace\s+tarvik\s*\{", tok):
                    sys.exit("%s: `%s` at the top level: wrap it by hand" % (path, tok))
                a, b = line_span(text, m.start())
                if text[a:b].strip() != "namespace tarvik {":
                    sys.exit("%s: `namespace tarvik {` shares its line" % path)
                drop.append((a, b))
                stack.append(m.start())
            else:
                stack.append(None)
        depth += 1
    if depth != 0:
        sys.exit("%s: unbalanced braces" % path)

    # The body starts after the last #include.
    incs = [m.end() for m in re.finditer(r"^[ \t]*#[ \t]*include\b.*\n", text, re.M)]
    start = incs[-1] if incs else 0
    if any(a < start for a, _ in drop if not text[a:].lstrip().startswith("using")):
        sys.exit("%s: an #include inside `namespace tarvik`" % path)

    out = []
    pos = 0
    for a, b in sorted(drop):
        out.append(text[pos:a])
        pos = b
    out.append(text[pos:])
    body = "".join(out)
    # Offsets moved by the dropped lines before the body's start.
    start -= sum(b - a for a, b in drop if b <= start)
    head, rest = body[:start], body[start:]
    rest = re.sub(r"\n{3,}", "\n\n", rest).strip("\n")

    defined = re.findall(r"^[ \t]*#[ \t]*define[ \t]+(\w+)", rest, re.M)
    undefined = set(re.findall(r"^[ \t]*#[ \t]*undef[ \t]+(\w+)", rest, re.M))
    tail = "".join("#undef %s\n" % d for d in dict.fromkeys(defined) if d not in undefined)

    new = (head.rstrip("\n") + "\n\nnamespace tarvik::%s {\n\n" % ns + rest + "\n\n"
           + (tail + "\n" if tail else "") + "}  // namespace tarvik::%s\n" % ns)
    open(path, "w").write(new)
    return True


def main(argv):
    check = "--check" in argv
    files = [a for a in argv if a != "--check"]
    if not files:
        for root, dirs, names in os.walk(TESTS):
            dirs[:] = sorted(d for d in dirs if os.path.join(root, d) != os.path.join(TESTS, "support"))
            files += [os.path.join(root, f) for f in sorted(names) if f.endswith(".cpp")]
    bad = 0
    for f in files:
        if check:
            if not has_wrapper(open(f).read(), namespace_of(f)):
                print("%s: no `namespace tarvik::%s {` ... `}  // namespace tarvik::%s`"
                      % (os.path.relpath(f, ROOT), namespace_of(f), namespace_of(f)))
                bad += 1
        elif wrap(f):
            print("wrapped", os.path.relpath(f, ROOT))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

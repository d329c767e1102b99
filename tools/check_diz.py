#!/usr/bin/env python3
"""Check the layout of the language dictionary VUPE.DIZ.

The loader is positional: a section is a "###" marker, a key line "#n" and
exactly 170 text lines, so one missing or extra line shifts every caption
after it. This script catches that before the file ships.

Usage: tools/check_diz.py [path/to/VUPE.DIZ]   (default: data/VUPE.DIZ)
Exit status 0 when the file is sound, 1 when a rule is broken, 2 on usage or
when the file cannot be read.
"""

import os
import sys

MARKER = "###"
LINES_PER_SECTION = 170
MAX_LINE = 255          # the loader reads a line up to this many characters
MAX_SECTIONS = 9        # VUPE.CFG keeps the language as one digit


def split_lines(data, errors):
    """Split on the file's line ending; report mixed or bare-CR endings."""
    crlf = data.count(b"\r\n")
    lf_only = data.count(b"\n") - crlf
    cr_only = data.count(b"\r") - crlf
    if cr_only:
        errors.append("%d bare CR line ending(s)" % cr_only)
    if crlf and lf_only:
        errors.append("mixed line endings: %d CR LF and %d LF" % (crlf, lf_only))
    ending = "CR LF" if crlf >= lf_only else "LF"
    sep = b"\r\n" if ending == "CR LF" else b"\n"
    lines = data.split(sep)
    if lines and lines[-1] == b"":
        lines.pop()      # the last line's ending does not start another line
    elif data:
        errors.append("the last line has no line ending")
    return lines, ending


def decode(lines, errors):
    text = []
    for no, raw in enumerate(lines, 1):
        try:
            line = raw.decode("cp1252")
        except UnicodeDecodeError as exc:
            errors.append("file line %d: byte 0x%02X is not Windows-1252"
                          % (no, raw[exc.start]))
            line = raw.decode("cp1252", errors="replace")
        if len(raw) > MAX_LINE:
            errors.append("file line %d: %d characters, more than %d"
                          % (no, len(raw), MAX_LINE))
        text.append(line)
    return text


def check_sections(text, errors):
    markers = [i for i, line in enumerate(text) if line == MARKER]
    for i, line in enumerate(text):
        if line != MARKER and line.strip() == MARKER:
            errors.append("file line %d: marker with blanks around it: %r" % (i + 1, line))
    if not markers:
        errors.append('no "%s" marker' % MARKER)
        return []
    if len(markers) > MAX_SECTIONS:
        errors.append("%d sections; the settings file can select at most %d"
                      % (len(markers), MAX_SECTIONS))

    keys = ["#%d" % (n + 1) for n in range(len(markers))]
    sections = []
    for n, start in enumerate(markers):
        end = markers[n + 1] if n + 1 < len(markers) else len(text)
        key_at = start + 1
        if key_at >= end or text[key_at] != keys[n]:
            found = text[key_at] if key_at < end else "(nothing)"
            errors.append("section %d (file line %d): key line must be %r, found %r"
                          % (n + 1, key_at + 1, keys[n], found))
            continue
        body = text[key_at + 1:end]
        if len(body) != LINES_PER_SECTION:
            errors.append("section %d: %d lines after the key line, expected %d"
                          % (n + 1, len(body), LINES_PER_SECTION))
        sections.append((n + 1, key_at + 1, body))

    # The key search scans from the top of the file, so a text line equal to a key
    # is taken for that language's section when it comes before the real key line.
    # With no such section, a settings file naming it would load the lines after the
    # text instead of reporting the missing language.
    key_line_at = {keys[n]: start + 1 for n, start in enumerate(markers)}
    for i, line in enumerate(text):
        if not (len(line) == 2 and line[0] == "#" and line[1] in "123456789"):
            continue
        if i - 1 in markers:
            continue
        real = key_line_at.get(line)
        if real is None:
            errors.append("file line %d: text %r equals the key of a language the file "
                          "does not have" % (i + 1, line))
        elif i < real:
            errors.append("file line %d: text %r equals the key of the section at file "
                          "line %d and comes before it" % (i + 1, line, real + 1))

    for n, key_line, body in sections:
        if body and not body[0].startswith(" "):
            errors.append("section %d line 1: the language name should start with a "
                          "blank (the language list replaces the first character)" % n)
        if len(body) > 1 and not body[1].strip():
            errors.append("section %d line 2: the product name is empty" % n)
        for off, line in enumerate(body, 1):
            if not line.strip():
                errors.append("section %d line %d (file line %d): empty text"
                              % (n, off, key_line + off))
    return sections


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1] in ("-h", "--help")):
        print(__doc__.strip())
        return 2
    here = os.path.dirname(os.path.abspath(__file__))
    path = argv[1] if len(argv) == 2 else os.path.join(here, "..", "data", "VUPE.DIZ")
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as exc:
        print("ERROR: cannot read %s: %s" % (path, exc.strerror or exc))
        return 2

    errors = []
    lines, ending = split_lines(data, errors)
    text = decode(lines, errors)
    sections = check_sections(text, errors)

    header = text.index(MARKER) if MARKER in text else len(text)
    print("%s: %d lines, %s line endings, %d header line(s) before the first marker"
          % (os.path.normpath(path), len(text), ending, header))
    for n, key_line, body in sections:
        name = body[0].strip() if body else "?"
        print("  section %d: key #%d at file line %d, %d text lines, language %r"
              % (n, n, key_line, len(body), name))
    if errors:
        for e in errors:
            print("ERROR: " + e)
        print("FAILED: %d problem(s)" % len(errors))
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

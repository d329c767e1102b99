#!/usr/bin/env python3
"""tools/check_diz.py passes sound dictionaries and reports each broken layout.

The base is fixtures/two_languages.DIZ: one header line, then two sections of a
marker, a key line and 170 texts, CR LF endings. File lines (counted from 1):
section 1's key at 3, its dictionary line N at 3 + N; section 2's marker at 174,
its key at 175, its dictionary line N at 175 + N; 345 lines in all.
"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "tools", "check_diz.py")
FIXTURES = os.path.join(HERE, "fixtures")


def run_checker(path):
    done = subprocess.run([sys.executable, CHECKER, path], capture_output=True, text=True,
                          timeout=60)
    return done.returncode, done.stdout + done.stderr


def base_lines():
    with open(os.path.join(FIXTURES, "two_languages.DIZ"), "rb") as f:
        data = f.read()
    lines = data.split(b"\r\n")
    assert lines[-1] == b"", "the fixture ends with a line ending"
    lines.pop()
    assert len(lines) == 345, "the fixture has 345 lines"
    return lines


def idx1(n):
    """Index of dictionary line n of section 1 (0 is the key line)."""
    return 2 + n


def idx2(n):
    """Index of dictionary line n of section 2 (0 is the key line)."""
    return 174 + n


def crlf(lines):
    return b"".join(line + b"\r\n" for line in lines)


def replaced(index, text):
    def edit(lines):
        lines[index] = text
        return crlf(lines)
    return edit


def inserted(index, text):
    def edit(lines):
        lines.insert(index, text)
        return crlf(lines)
    return edit


def deleted(index):
    def edit(lines):
        del lines[index]
        return crlf(lines)
    return edit


def swapped_keys(lines):
    lines[idx1(0)], lines[idx2(0)] = lines[idx2(0)], lines[idx1(0)]
    return crlf(lines)


def ten_sections(lines):
    section = lines[1:173]          # marker, key, 170 texts
    out = [lines[0]]
    for n in range(1, 11):
        out += [section[0], b"#%d" % n] + section[2:]
    return crlf(out)


def mixed_endings(lines):
    return crlf(lines[:100]) + b"".join(line + b"\n" for line in lines[100:])


def last_line_unended(lines):
    return crlf(lines)[:-2]


# (what, edit of the base lines -> file bytes, text the report must contain)
BROKEN = [
    ("a text of section 1 deleted", deleted(idx1(100)),
     "section 1: 169 lines after the key line, expected 170"),
    ("a text added at the end of section 2", lambda l: crlf(l + [b"Text 171"]),
     "section 2: 171 lines after the key line, expected 170"),
    ("a key line with a trailing blank", replaced(idx1(0), b"#1 "),
     "section 1 (file line 3): key line must be '#1', found '#1 '"),
    ("a blank between the hash and the digit", replaced(idx2(0), b"# 2"),
     "section 2 (file line 175): key line must be '#2', found '# 2'"),
    ("the keys out of order", swapped_keys,
     "section 1 (file line 3): key line must be '#1', found '#2'"),
    ("a text of section 1 equal to the key of section 2", replaced(idx1(50), b"#2"),
     "file line 53: text '#2' equals the key of the section at file line 175"),
    ("a header line equal to the key of section 1", inserted(0, b"#1"),
     "file line 1: text '#1' equals the key of the section at file line 4"),
    ("a text equal to the key of a language the file lacks", replaced(idx2(60), b"#3"),
     "file line 235: text '#3' equals the key of a language the file does not have"),
    ("a marker with a trailing blank", replaced(173, b"### "),
     "file line 174: marker with blanks around it"),
    ("a bare CR inside a text", replaced(idx1(10), b"Testo\r10"),
     "1 bare CR line ending(s)"),
    ("a text longer than a line the loader reads", replaced(idx2(20), b"x" * 256),
     "file line 195: 256 characters, more than 255"),
    ("a byte that Windows-1252 does not define", replaced(idx1(30), b"Testo \x81"),
     "file line 33: byte 0x81 is not Windows-1252"),
    ("a language name without the leading blank", replaced(idx2(1), b"English"),
     "section 2 line 1: the language name should start with a blank"),
    ("an empty product name", replaced(idx1(2), b""),
     "section 1 line 2: the product name is empty"),
    ("an empty text", replaced(idx1(57), b"   "),
     "section 1 line 57 (file line 60): empty text"),
    ("no marker at all", lambda l: crlf([b"just text"]), 'no "###" marker'),
    ("more languages than the settings file can name", ten_sections,
     "10 sections; the settings file can select at most 9"),
    ("CR LF and LF endings mixed", mixed_endings,
     "mixed line endings: 100 CR LF and 245 LF"),
    ("the last line without an ending", last_line_unended,
     "the last line has no line ending"),
]

SOUND = [
    ("the fixture as it is", crlf),
    ("LF line endings", lambda l: b"".join(line + b"\n" for line in l)),
    ("a text of section 2 equal to the key of section 1, which comes first",
     replaced(idx2(40), b"#1")),
    ("one language only", lambda l: crlf(l[:173])),
    ("no text before the first marker", lambda l: crlf(l[1:])),
]


class CheckDiz(unittest.TestCase):
    def check_bytes(self, data):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "VUPE.DIZ")
            with open(path, "wb") as f:
                f.write(data)
            return run_checker(path)

    def test_sound_dictionaries_pass(self):
        for what, edit in SOUND:
            with self.subTest(what):
                status, out = self.check_bytes(edit(base_lines()))
                self.assertEqual(status, 0, out)
                self.assertIn("OK", out.splitlines()[-1:], out)
                self.assertNotIn("ERROR", out)

    def test_each_broken_layout_is_reported(self):
        for what, edit, expected in BROKEN:
            with self.subTest(what):
                status, out = self.check_bytes(edit(base_lines()))
                self.assertEqual(status, 1, out)
                self.assertIn("ERROR: " + expected, out)
                self.assertIn("FAILED", out)

    def test_committed_dictionary_with_a_missing_line_fails(self):
        status, out = run_checker(os.path.join(FIXTURES, "missing_line.DIZ"))
        self.assertEqual(status, 1, out)
        self.assertIn("ERROR: section 1: 169 lines after the key line, expected 170", out)

    def test_a_file_that_cannot_be_read_fails(self):
        with tempfile.TemporaryDirectory() as tmp:
            status, out = run_checker(os.path.join(tmp, "VUPE.DIZ"))
        self.assertEqual(status, 2, out)
        self.assertIn("ERROR: cannot read", out)
        self.assertNotIn("OK", out)


if __name__ == "__main__":
    unittest.main()

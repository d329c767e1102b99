#!/usr/bin/env python3
"""Fills translations into a Qt Linguist .ts file.

  scripts/ts_fill.py TARGET.ts FROM.ts [FROM.ts ...]   take every finished translation of the
                                                       other files (same context and source)
  scripts/ts_fill.py TARGET.ts --tsv PAIRS.tsv         lines "context<TAB>source<TAB>translation"
                                                       (\\n in a field stands for a line break;
                                                       numerus forms: several translations
                                                       separated by " ||| ")
  scripts/ts_fill.py TARGET.ts --missing               lists the messages still unfinished

Run `cmake --build build --target kes_shell_lupdate` first, so TARGET holds every text of the
sources; only unfinished messages are filled, and the file is rewritten as lupdate writes it on
its next run.
"""
import sys
import xml.etree.ElementTree as ET


def messages(root):
    for ctx in root.iter('context'):
        name = ctx.findtext('name')
        for msg in ctx.iter('message'):
            yield name, msg


def finished(msg):
    tr = msg.find('translation')
    if tr is None or tr.get('type') in ('unfinished', 'obsolete', 'vanished'):
        return None
    forms = tr.findall('numerusform')
    if forms:
        return [f.text or '' for f in forms]
    return tr.text or ''


def put(msg, value):
    tr = msg.find('translation')
    tr.attrib.pop('type', None)
    forms = tr.findall('numerusform')
    if forms:
        values = value if isinstance(value, list) else value.split(' ||| ')
        for f, v in zip(forms, values + [values[-1]] * len(forms)):
            f.text = v
    else:
        tr.text = value if isinstance(value, str) else value[0]


def write(tree, path):
    body = ET.tostring(tree.getroot(), encoding='unicode')
    with open(path, 'w', encoding='utf-8') as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n' + body + '\n')


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    target = argv[1]
    tree = ET.parse(target)
    root = tree.getroot()
    if argv[2] == '--missing':
        n = 0
        for ctx, msg in messages(root):
            if finished(msg) is None:
                n += 1
                print(f'{ctx}\t' + (msg.findtext('source') or '').replace('\n', '\\n'))
        return 1 if n else 0
    known = {}
    if argv[2] == '--tsv':
        with open(argv[3], encoding='utf-8') as f:
            for line in f:
                line = line.rstrip('\n')
                if not line.strip() or line.startswith('#'):
                    continue
                ctx, src, tr = line.split('\t')
                unescape = lambda s: s.replace('\\n', '\n')
                value = unescape(tr)
                known[(ctx, unescape(src))] = value.split(' ||| ') if ' ||| ' in value else value
    else:
        for other in argv[2:]:
            for ctx, msg in messages(ET.parse(other).getroot()):
                value = finished(msg)
                if value is not None:
                    known[(ctx, msg.findtext('source'))] = value
    filled = 0
    for ctx, msg in messages(root):
        if finished(msg) is None and (ctx, msg.findtext('source')) in known:
            put(msg, known[(ctx, msg.findtext('source'))])
            filled += 1
    write(tree, target)
    print(f'{filled} translation(s) filled')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Checks every #include of engine/, game/ and app/ against the include order of docs/architecture.md.

The order is the table under "### Include order": one row per folder, with the folders it may include besides
itself. A file belongs to the row of the longest folder that holds it, and so does an included header; SDL's
headers count as the folder "SDL". Prints each include against the order as "file:line: ..." and exits with 1
when there is any.

    scripts/check_layers.py [SOURCE_DIR]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
ROW = re.compile(r'^\|\s*`([^`]+)`\s*\|(.*)\|\s*$')


def read_order(doc_path):
    rows = {}
    in_table = False
    with open(doc_path, encoding="utf-8") as doc:
        for line in doc:
            if line.startswith("### Include order"):
                in_table = True
                continue
            if in_table and line.startswith("#"):
                break
            if not in_table:
                continue
            m = ROW.match(line.strip())
            if m:
                rows[m.group(1)] = set(re.findall(r"`([^`]+)`", m.group(2)))
    return rows


def folder_of(path, rows):
    best = None
    for key in rows:
        if key == "SDL":
            continue
        if (path == key or path.startswith(key + "/")) and (best is None or len(key) > len(best)):
            best = key
    return best


def target_of(header, quoted, rows):
    name = os.path.basename(header)
    if header.startswith("SDL2/") or name == "SDL.h" or name.startswith("SDL_"):
        return "SDL"
    if not quoted or not header.split("/")[0] in ("engine", "game", "app"):
        return None  # the standard library and the other libraries
    return folder_of(header, rows) or header


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    doc = os.path.join(root, "docs", "architecture.md")
    rows = read_order(doc)
    if not rows:
        print(f"{doc}: no include order table under \"### Include order\"")
        return 1
    faults = []
    for top in ("engine", "game", "app"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if not f.endswith((".h", ".hpp", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, f), root).replace(os.sep, "/")
                mine = folder_of(path, rows)
                if mine is None:
                    faults.append(f"{path}:1: its folder has no row in the include order")
                    continue
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as src:
                    for number, line in enumerate(src, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = target_of(m.group(2), m.group(1) == '"', rows)
                        if target is None or target == mine or target in rows[mine]:
                            continue
                        faults.append(f"{path}:{number}: includes \"{m.group(2)}\" ({target}), which {mine} may not "
                                      f"include (docs/architecture.md, Include order)")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the order")
        return 1
    print("every include follows the order")
    return 0


if __name__ == "__main__":
    sys.exit(main())

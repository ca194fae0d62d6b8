#!/usr/bin/env python3
"""Writes every SVG picture of the game into assets/svg/ and the map's level files into assets/levels/ (run from
anywhere: python3 tools/svgsheet/gen_art.py).

The committed SVG files are the art; this script is how they were made, so that the whole set can be restyled
in one place. It needs nothing beyond the Python standard library.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artgen import (appicon, avatars, bins, common, economy, genericboard, levels, mapparts, materials,  # noqa: E402
                    projects, scenes, ui)

MODULES = [materials, bins, avatars, ui, scenes, mapparts, levels, projects, economy, genericboard]


def main():
    root = os.path.join(HERE, "..", "..", "assets", "svg")
    root = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else root)
    written = []
    for m in MODULES:
        written += m.generate(root, common.write)
    # The level files are laid out from the same numbers as the map's landscape, so they are written together.
    level_root = os.path.join(os.path.dirname(root), "levels")
    written += levels.write_levels(level_root, common.write)
    # The browser version's home-screen icon, beside the page's own files.
    written += appicon.write_web(os.path.join(os.path.dirname(os.path.dirname(root)), "web"), common.write)
    print(f"wrote {len(written)} files under {root}, {level_root} and web/")


if __name__ == "__main__":
    main()

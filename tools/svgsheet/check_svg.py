#!/usr/bin/env python3
"""Checks that every SVG under a folder (default assets/svg) keeps to what the game's rasteriser draws:
root width, height and viewBox; no text, use, style, filter, mask, clipPath or pattern elements; gradients in
<defs>, in userSpaceOnUse units, defined before they are referenced; no references to undefined ids.
Prints one line per problem and exits with 1 when there is any."""
import os
import re
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"
FORBIDDEN = {"text", "use", "style", "filter", "mask", "clipPath", "pattern", "image", "foreignObject", "symbol"}


def check(path):
    problems = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return [f"not well-formed XML: {e}"]
    if root.tag != NS + "svg":
        problems.append("root is not <svg> in the SVG namespace")
    for a in ("width", "height", "viewBox"):
        if a not in root.attrib:
            problems.append(f"root has no {a}")
    try:
        w, h = float(root.attrib.get("width", "0")), float(root.attrib.get("height", "0"))
        if w <= 0 or h <= 0:
            problems.append("root width/height must be positive numbers in pixels")
    except ValueError:
        problems.append("root width/height must be plain numbers (pixels)")
    defined = set()
    for e in root.iter():
        tag = e.tag.replace(NS, "")
        if tag in FORBIDDEN:
            problems.append(f"<{tag}> is not drawn by the game's rasteriser")
        if tag in ("linearGradient", "radialGradient"):
            if e.attrib.get("gradientUnits") != "userSpaceOnUse":
                problems.append(f"gradient {e.attrib.get('id')} is not in userSpaceOnUse units")
            defined.add(e.attrib.get("id"))
        for k, v in e.attrib.items():
            if k == "style":
                problems.append(f"style attribute on <{tag}>: use plain attributes")
            for ref in re.findall(r"url\(#([^)]+)\)", v):
                if ref not in defined:
                    problems.append(f"<{tag}> refers to #{ref} before (or without) its definition")
    return problems


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "svg")
    bad = 0
    count = 0
    for dirpath, _, files in os.walk(folder):
        for f in sorted(files):
            if not f.endswith(".svg"):
                continue
            count += 1
            p = os.path.join(dirpath, f)
            for problem in check(p):
                print(f"{os.path.relpath(p, folder)}: {problem}")
                bad += 1
    print(f"{count} files checked, {bad} problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())

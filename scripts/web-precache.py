#!/usr/bin/env python3
"""Writes the browser version's service worker (build/web/sw.js) from web/sw.js: the list of every file of the
build and a version made from their contents, so a new build is a new cache and an unchanged one is not."""
import hashlib
import json
import os
import sys


def main():
    template, out_dir = sys.argv[1], sys.argv[2]
    files = sorted(f for f in os.listdir(out_dir) if os.path.isfile(os.path.join(out_dir, f)) and f != "sw.js")
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(out_dir, name), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    with open(os.path.join(out_dir, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()

// What the browser build puts out: a download within its budget, and fonts cut down to letters that still hold
// every text of both languages.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { webDir } from "./lib.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const BUDGET = 2.0e6;

// The characters a TrueType font has glyphs for: its Unicode character map (format 4 or 12 subtables).
function characterMap(font) {
  const tables = font.readUInt16BE(4);
  let cmap = -1;
  for (let i = 0; i < tables; i++) {
    const rec = 12 + i * 16;
    if (font.toString("latin1", rec, rec + 4) === "cmap") cmap = font.readUInt32BE(rec + 8);
  }
  assert.ok(cmap >= 0, "the font has a character map");
  const codes = new Set();
  const subtables = font.readUInt16BE(cmap + 2);
  for (let i = 0; i < subtables; i++) {
    const platform = font.readUInt16BE(cmap + 4 + i * 8);
    const at = cmap + font.readUInt32BE(cmap + 8 + i * 8);
    if (platform !== 0 && platform !== 3) continue;
    const format = font.readUInt16BE(at);
    if (format === 4) {
      const segs = font.readUInt16BE(at + 6) / 2;
      const ends = at + 14;
      const starts = ends + segs * 2 + 2;
      const deltas = starts + segs * 2;
      const offsets = deltas + segs * 2;
      for (let s = 0; s < segs; s++) {
        const end = font.readUInt16BE(ends + s * 2);
        const start = font.readUInt16BE(starts + s * 2);
        const delta = font.readInt16BE(deltas + s * 2);
        const offset = font.readUInt16BE(offsets + s * 2);
        for (let c = start; c <= end && c !== 0xffff; c++) {
          const glyph = offset === 0 ? (c + delta) & 0xffff
            : font.readUInt16BE(offsets + s * 2 + offset + (c - start) * 2);
          if (glyph !== 0) codes.add(c);
        }
      }
    } else if (format === 12) {
      const groups = font.readUInt32BE(at + 12);
      for (let g = 0; g < groups; g++) {
        const start = font.readUInt32BE(at + 16 + g * 12);
        const end = font.readUInt32BE(at + 20 + g * 12);
        for (let c = start; c <= end; c++) codes.add(c);
      }
    }
  }
  return codes;
}

test("the whole download is at most 2.0 MB compressed", () => {
  let total = 0;
  const lines = [];
  for (const name of readdirSync(webDir)) {
    const file = path.join(webDir, name);
    if (!statSync(file).isFile()) continue;
    const gz = gzipSync(readFileSync(file), { level: 9 }).length;
    total += gz;
    lines.push(`${name}: ${(gz / 1e6).toFixed(3)} MB`);
  }
  console.log(`download (gzip -9 of each file): ${(total / 1e6).toFixed(3)} MB of ${(BUDGET / 1e6).toFixed(1)} MB; ` +
    lines.join(", "));
  assert.ok(total <= BUDGET, `${total} bytes compressed`);
});

test("every text of both language files has its glyphs in the cut-down fonts", () => {
  const strings = [];
  const walk = (v) => {
    if (typeof v === "string") strings.push(v);
    else if (Array.isArray(v)) v.forEach(walk);
    else if (v && typeof v === "object") Object.values(v).forEach(walk);
  };
  const langDir = path.join(root, "assets/lang");
  const files = readdirSync(langDir).filter((f) => f.endsWith(".json"));
  assert.ok(files.length >= 2, "both languages");
  for (const f of files) walk(JSON.parse(readFileSync(path.join(langDir, f), "utf8")));
  // Titles and captions are shown in capitals.
  const needed = new Set();
  for (const s of strings) for (const ch of s + s.toUpperCase()) if (ch.codePointAt(0) >= 0x20) needed.add(ch.codePointAt(0));
  const fontDir = path.join(root, "build/web-cmake/assets/fonts");
  for (const font of ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]) {
    const file = path.join(fontDir, font);
    const whole = statSync(path.join("/usr/share/fonts/truetype/dejavu", font)).size;
    assert.ok(statSync(file).size < whole / 4, `${font} is cut down`);
    const cmap = characterMap(readFileSync(file));
    const missing = [...needed].filter((c) => !cmap.has(c)).map((c) => String.fromCodePoint(c));
    assert.deepEqual(missing, [], `${font} lacks ${missing.join(" ")}`);
  }
});

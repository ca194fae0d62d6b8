// Errors the player can see: a browser without WebGL or without WebAssembly gets a plain message instead of a
// blank canvas, and a content error shows the game's error screen with the reason.
import { test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { serve, chromiumPath, PHONE, webDir } from "./lib.mjs";

async function problemShown(browserArgs, url, initScript = null) {
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true,
    args: ["--disable-background-networking", "--disable-component-update", "--no-first-run", ...browserArgs] });
  try {
    const context = await browser.newContext(PHONE);
    if (initScript) await context.addInitScript(initScript);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector("#problem:not([hidden])", { timeout: 60000 });
    return {
      title: await page.textContent("#problem-title"),
      text: await page.textContent("#problem-text"),
      canvasHidden: await page.evaluate(() => document.getElementById("canvas").hidden),
    };
  } finally {
    await browser.close();
  }
}

test("no WebGL: a plain message", async () => {
  const server = await serve();
  try {
    const p = await problemShown(["--disable-webgl", "--disable-3d-apis"], server.url);
    assert.equal(p.title, "Binfall cannot start");
    assert.match(p.text, /WebGL/);
  } finally {
    await server.close();
  }
});

test("no WebAssembly: a plain message", async () => {
  const server = await serve();
  try {
    // A browser of old, as the page sees one: no WebAssembly object at all.
    const p = await problemShown(["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"], server.url,
      () => { delete globalThis.WebAssembly; });
    assert.match(p.text, /WebAssembly/);
  } finally {
    await server.close();
  }
});

test("a damaged layout in the game's content: the error screen names it", async () => {
  // A copy of the build whose keypad layout is not JSON any more (one byte changed, the package's size kept).
  const dir = mkdtempSync(path.join(tmpdir(), "binfall-broken-"));
  try {
    cpSync(webDir, dir, { recursive: true });
    const file = path.join(dir, "binfall.data");
    const data = readFileSync(file);
    const at = data.indexOf(Buffer.from('{"name": "Klavesnica"'));
    assert.ok(at >= 0, "the keypad's layout is in the package");
    data[at + 7] = ";".charCodeAt(0);
    writeFileSync(file, data);
    const server = await serve(dir);
    try {
      const p = await problemShown(["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"], server.url);
      assert.equal(p.title, "Binfall cannot start");
      assert.match(p.text, /klavesnica\.json/);
      assert.equal(p.canvasHidden, true);
    } finally {
      await server.close();
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

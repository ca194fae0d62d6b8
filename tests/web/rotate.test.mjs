// Turning the phone: the menu is laid out again for the landscape screen (nothing stretched), and back.
// Compared with golden pictures; BINFALL_UPDATE_GOLDENS=1 writes them anew (look at them before committing).
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serve, launch, PHONE, phonePage, openGame, until, inputOn, finishFirstRun, comparePictures } from "./lib.mjs";

const golden = path.join(path.dirname(fileURLToPath(import.meta.url)), "golden");
const MAX_DIFFERING = 0.005;  // SwiftShader and font hinting may move an edge; a stretched screen moves everything

async function matchesGolden(browser, page, name) {
  const shot = await page.screenshot({ scale: "css" });
  const file = path.join(golden, name + ".png");
  if (process.env.BINFALL_UPDATE_GOLDENS === "1" || !existsSync(file)) {
    assert.ok(process.env.BINFALL_UPDATE_GOLDENS === "1", `no golden picture ${file}`);
    writeFileSync(file, shot);
    return;
  }
  const d = await comparePictures(browser, shot, readFileSync(file));
  if (!d.sameSize || d.differing > MAX_DIFFERING) writeFileSync(path.join(golden, name + ".actual.png"), shot);
  assert.ok(d.sameSize, `${name}: ${d.size} against the golden's ${d.otherSize}`);
  assert.ok(d.differing <= MAX_DIFFERING, `${name}: ${(d.differing * 100).toFixed(2)} % of the pixels differ`);
}

// The picture has settled: no tween and nothing drawn anew for a while (the page's idle rule).
async function settled(page) {
  await until(page, (s) => inputOn(s), "input");
  await page.waitForTimeout(1500);
}

test("portrait and landscape menus match their goldens", async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const context = await browser.newContext(PHONE);
    const page = await phonePage(context);
    await openGame(page, server.url + "?seed=7&utc-now=2026-12-22T10:00:00Z");
    await until(page, (x) => x.notices.generic.shown && inputOn(x), "the welcome");
    await finishFirstRun(page);

    await settled(page);
    await matchesGolden(browser, page, "menu_portrait");

    await page.setViewportSize({ width: 844, height: 390 });
    let s = await until(page, (x) => x.window[0] === 844 * 3 && x.window[1] === 390 * 3, "the landscape size");
    await settled(page);
    await matchesGolden(browser, page, "menu_landscape");

    await page.setViewportSize({ width: 390, height: 844 });
    s = await until(page, (x) => x.window[0] === 390 * 3, "the portrait size again");
    await settled(page);
    await matchesGolden(browser, page, "menu_portrait");
    assert.deepEqual(s.windows, ["menu"]);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
    await server.close();
  }
});

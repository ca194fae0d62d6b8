// A first visit on a phone: the menu and the welcome, a real touch on the welcome's OK, the sign-up through the
// bridge, and a reload that keeps the first run finished.
import { test } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, PHONE, phonePage, openGame, until, inputOn, touchPath, finishFirstRun, OK } from "./lib.mjs";

test("first run on a phone, kept across a reload", async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const context = await browser.newContext(PHONE);
    const page = await phonePage(context);
    await openGame(page, server.url);

    let s = await until(page, (x) => x.notices.generic.shown && inputOn(x), "the welcome");
    assert.ok(s.windows.includes("menu"), "the menu is under the welcome: " + s.windows);
    assert.match(s.notices.generic.text, /welcome/i);
    assert.deepEqual(s.window, [390 * 3, 844 * 3], "the canvas has the phone's own pixels");

    // A real finger on the OK of the welcome: it moves on, and the sound starts with it.
    const welcome = s.notices.generic.text;
    await touchPath(page, OK.generic);
    await until(page, (x) => x.notices.generic.text !== welcome && x.notices.signUp.shown, "the sign-up");
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running",
      null, { timeout: 5000 });
    // A finger on the page neither scrolls nor zooms it.
    assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]), [0, 0, 1]);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("canvas")).touchAction), "none");

    // The rest of the first run through the bridge.
    s = await finishFirstRun(page);
    assert.equal(s.session.age, 12);
    await page.waitForFunction(() => window.binfall.storageIdle());

    await page.reload();
    await openGame(page, server.url);
    // Long enough for the welcome to have come back if it were still due.
    await page.waitForTimeout(2500);
    s = await until(page, (x) => inputOn(x), "the menu after the reload");
    assert.equal(s.notices.generic.shown, false, "no welcome after the reload");
    assert.equal(s.notices.signUp.shown, false, "no sign-up after the reload");
    assert.deepEqual(s.windows, ["menu"]);
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
    await server.close();
  }
});

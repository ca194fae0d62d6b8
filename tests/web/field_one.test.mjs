// Field 1 played with real touches on a phone, from the map to its summary; a reload keeps the field completed
// and the eco-dollars it paid.
import { test } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, PHONE, phonePage, openGame, until, inputOn, touch, touchPath, finishFirstRun, playToSummary,
  OK } from "./lib.mjs";

test("field 1 by touch, kept across a reload", async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const context = await browser.newContext(PHONE);
    const page = await phonePage(context);
    await openGame(page, server.url);
    await until(page, (x) => x.notices.generic.shown && inputOn(x), "the welcome");
    let s = await finishFirstRun(page);
    const dollarsBefore = s.session.dollars;

    await touch(page, "MapaButton");
    s = await until(page, (x) => x.windows.length === 0 && inputOn(x), "the map");
    await touch(page, "1");

    // Notices, then the round, played with real touches until its summary.
    s = await playToSummary(page);
    assert.equal(s.session.pocetZodpovedanychPolicok, 1);
    const dollarsWon = s.session.dollars;
    assert.ok(dollarsWon > dollarsBefore, `the field paid its reward (${dollarsBefore} → ${dollarsWon})`);
    await touchPath(page, OK.summary);
    await until(page, (x) => !x.windows.includes("match3Sumar"), "the summary to close");
    await page.waitForFunction(() => window.binfall.storageIdle());

    await page.reload();
    s = await openGame(page, server.url);
    s = await until(page, (x) => x.session && x.session.pocetZodpovedanychPolicok !== undefined, "the session");
    assert.equal(s.session.pocetZodpovedanychPolicok, 1, "field 1 stays completed");
    assert.equal(s.session.dollars, dollarsWon, "the eco-dollars are kept");
    assert.deepEqual(page.problems, []);
  } finally {
    await browser.close();
    await server.close();
  }
});

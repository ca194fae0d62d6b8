// Field 1 played with real touches on a phone, from the map to its summary; a reload keeps the field completed
// and the eco-dollars it paid.
import { test } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, PHONE, phonePage, openGame, state, until, inputOn, touch, touchPath, finishFirstRun,
  chooseMove, OK } from "./lib.mjs";

// Touches the first notice that is up and waits for it to go; false when none is.
async function confirmNotice(page, s) {
  for (const kind of ["generic", "material", "pole"]) {
    if (!s.notices[kind].shown) continue;
    const before = JSON.stringify(s.notices[kind]);
    await touchPath(page, OK[kind]);
    await until(page, (x) => JSON.stringify(x.notices[kind]) !== before || !inputOn(x), `the ${kind} notice to go`);
    return true;
  }
  return false;
}

// One swap by two touches: the cube, then its neighbour.
async function touchSwap(page, round, move) {
  const ratio = PHONE.deviceScaleFactor;
  for (const [r, c] of move) {
    const [x, y] = round.cells[r][c];
    await page.touchscreen.tap(x / ratio, y / ratio);
    await page.waitForTimeout(60);
  }
}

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

    // Notices, then the round, played until its summary.
    let swaps = 0;
    const deadline = Date.now() + 150000;
    for (;;) {
      assert.ok(Date.now() < deadline, "field 1 was not won in time; " + JSON.stringify(s).slice(0, 800));
      s = await state(page);
      if (s.windows.includes("match3Sumar") && inputOn(s)) break;
      if (!inputOn(s)) {
        await page.waitForTimeout(50);
        continue;
      }
      if (await confirmNotice(page, s)) continue;
      const r = s.round;
      if (r && r.shown && r.input && !r.busy && !r.over) {
        const move = chooseMove(r.board, r.target && r.target.material);
        assert.ok(move, "a board with no move");
        await touchSwap(page, r, move);
        swaps++;
        await until(page, (x) => x.round.busy || x.round.over || JSON.stringify(x.round.board) !== JSON.stringify(r.board),
          "the swap to be taken", 5000);
        continue;
      }
      await page.waitForTimeout(50);
    }
    assert.ok(swaps > 0);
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

// The browser version as a phone's app: installable, offline after the first visit, the safe area, the back
// gesture, the page going to the background, and vibration.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { serve, launch, openGame, until, inputOn, state, auto, touch, touchPath, finishFirstRun, freshGame, playFields,
  playToSummary, bridgeTap, intoRound, PHONE, phonePage, OK } from "./lib.mjs";

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser.close();
  await server.close();
});

// Width and height of a PNG, from its header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString("latin1"), "PNG");
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test("installable, and a field plays offline after the first visit", async () => {
  const context = await browser.newContext(PHONE);
  const page = await phonePage(context);
  await openGame(page, server.url);

  const href = await page.evaluate(() => document.querySelector('link[rel="manifest"]').href);
  const manifest = await (await page.request.get(href)).json();
  assert.equal(manifest.name, "Binfall");
  assert.ok(manifest.short_name);
  assert.ok(["standalone", "fullscreen"].includes(manifest.display));
  assert.equal(manifest.orientation, "portrait");
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
  for (const size of [192, 512]) {
    const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
    assert.ok(icon, `an icon of ${size} px`);
    const bytes = Buffer.from(await (await page.request.get(new URL(icon.src, href).href)).body());
    assert.deepEqual(pngSize(bytes), [size, size]);
  }

  // The service worker has every file of the build before the player goes offline.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await until(page, (x) => x.notices.generic.shown && inputOn(x), "the welcome");
  await finishFirstRun(page);
  const cached = await page.evaluate(async () => {
    const keys = await caches.keys();
    const cache = await caches.open(keys.find((k) => k.startsWith("binfall-")));
    return (await cache.keys()).map((r) => new URL(r.url).pathname.split("/").pop());
  });
  for (const f of ["index.html", "binfall.js", "binfall.wasm", "binfall.data"]) assert.ok(cached.includes(f), f);

  await context.setOffline(true);
  await page.reload();
  let s = await openGame(page, server.url);
  assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), true);
  s = await until(page, (x) => inputOn(x) && x.windows[0] === "menu", "the menu offline");
  await touch(page, "MapaButton");
  await until(page, (x) => x.windows.length === 0 && inputOn(x), "the map offline");
  await touch(page, "1");
  s = await playToSummary(page);
  assert.equal(s.session.pocetZodpovedanychPolicok, 1, "field 1 won offline");
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("the safe area keeps the menu's and the round's buttons clear of the notch", async () => {
  const { context, page } = await freshGame(browser, server);
  const rect = async (name) => {
    const f = await auto(page, { cmd: "find", name });
    return f.objects.find((o) => o.active && o.rect).rect;
  };
  const k = PHONE.deviceScaleFactor;
  const before = { avatar: await rect("AvatarRamik"), gear: await rect("NastaveniaButton") };

  const cdp = await context.newCDPSession(page);
  const inset = { top: 47, bottom: 34, left: 0, right: 0 };
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: inset });
  const [W, H] = (await state(page)).window;
  const inside = (r) => r[1] >= inset.top * k - 0.5 && r[1] + r[3] <= H - inset.bottom * k + 0.5 && r[0] >= 0 && r[0] + r[2] <= W;
  await until(page, () => true, "a frame");
  await page.waitForTimeout(1200);
  const avatar = await rect("AvatarRamik");
  const gear = await rect("NastaveniaButton");
  assert.ok(avatar[1] > before.avatar[1], `the avatar moved down (${before.avatar[1]} → ${avatar[1]})`);
  assert.ok(gear[1] < before.gear[1], `the gear moved up (${before.gear[1]} → ${gear[1]})`);
  for (const r of [avatar, gear, await rect("DolareTabula"), await rect("SkladButton")]) assert.ok(inside(r), `inside: ${r}`);

  await bridgeTap(page, { name: "MapaButton" });
  await until(page, (x) => x.windows.length === 0 && inputOn(x), "the map");
  await bridgeTap(page, { name: "1" });
  await intoRound(page);
  const back = await rect("Match3Back");
  assert.ok(inside(back), `the round's back button is inside the safe area: ${back}`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("the browser's back closes the settings and the map, and stays on the menu", async () => {
  const { context, page } = await freshGame(browser, server);
  const url = page.url();
  await touch(page, "NastaveniaButton");
  await until(page, (x) => x.settingsScreen.shown && inputOn(x), "the settings");
  await page.goBack();
  await until(page, (x) => !x.settingsScreen.shown && x.windows.length === 1 && x.windows[0] === "menu" && inputOn(x),
    "the settings closed by back");

  await touch(page, "MapaButton");
  await until(page, (x) => x.windows.length === 0 && inputOn(x), "the map");
  await page.goBack();
  await until(page, (x) => x.windows.length === 1 && x.windows[0] === "menu" && inputOn(x), "the map closed by back");

  // On the menu the game does nothing with back, and the page stays.
  await page.goBack();
  await page.waitForTimeout(800);
  assert.equal(page.url(), url);
  const s = await state(page);
  assert.deepEqual(s.windows, ["menu"]);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("a hidden page stops the round's clock and the sound, and everything committed is stored", async () => {
  const { context, page } = await freshGame(browser, server, { query: "?seed=7" });
  await playFields(page, 4);
  await touch(page, "RychlaHraButton");
  let s = await until(page, (x) => x.round && x.round.shown && x.round.kind === "timed" && x.round.input && !x.round.busy &&
    x.round.timeLeft < 59.5, "the quick game's clock running", 20000);

  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);

  await setHidden(true);
  const t1 = (await state(page)).round.timeLeft;
  await page.waitForTimeout(2500);
  s = await state(page);
  assert.ok(Math.abs(s.round.timeLeft - t1) < 0.05, `the clock stood still while hidden (${t1} → ${s.round.timeLeft})`);
  assert.equal(await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none")),
    "suspended");
  await page.waitForFunction(() => window.binfall.storageIdle(), null, { timeout: 5000 });

  await setHidden(false);
  await page.waitForTimeout(1500);
  s = await state(page);
  assert.ok(s.round.timeLeft < t1 - 0.8, `the clock runs again once shown (${t1} → ${s.round.timeLeft})`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("a refused swap vibrates through the browser", async () => {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => {
    window.binfallVibrations = [];
    navigator.vibrate = (ms) => { window.binfallVibrations.push(ms); return true; };
  });
  const page = await phonePage(context);
  await openGame(page, server.url);
  await until(page, (x) => x.notices.generic.shown && inputOn(x), "the welcome");
  await finishFirstRun(page);
  await bridgeTap(page, { name: "MapaButton" });
  await until(page, (x) => x.windows.length === 0 && inputOn(x), "the map");
  await bridgeTap(page, { name: "1" });
  const r = (await intoRound(page)).round;
  // Two cubes that are not neighbours: refused with a vibration.
  await bridgeTap(page, { x: r.cells[0][0][0], y: r.cells[0][0][1] });
  await bridgeTap(page, { x: r.cells[2][2][0], y: r.cells[2][2][1] });
  await page.waitForFunction(() => window.binfallVibrations.length > 0, null, { timeout: 5000 });
  const ms = await page.evaluate(() => window.binfallVibrations[0]);
  assert.ok(ms > 0 && ms <= 1000, `a short buzz (${ms} ms)`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("a fresh visitor signs up by touch alone, the age on the game's keypad", async () => {
  const context = await browser.newContext(PHONE);
  const page = await phonePage(context);
  await openGame(page, server.url);
  // The welcome and the sign-up's instruction, each by a finger on its OK.
  for (let i = 0; i < 2; i++) {
    const s = await until(page, (x) => x.notices.generic.shown && inputOn(x), "a notice of the welcome");
    const text = s.notices.generic.text;
    await touchPath(page, OK.generic);
    await until(page, (x) => x.notices.generic.text !== text, "the notice to go");
  }
  await until(page, (x) => x.notices.signUp.shown && !x.notices.generic.shown && inputOn(x), "the sign-up");
  await touch(page, "3");
  await touch(page, "VekInput");
  let s = await until(page, (x) => x.notices.signUp.keypad, "the keypad");
  assert.equal(s.notices.signUp.ageFocused, true);
  await touch(page, "Klaves1");
  await touch(page, "Klaves2");
  s = await until(page, (x) => x.notices.signUp.age === "12", "12 in the entry");
  await touch(page, "KlavesOk");
  s = await until(page, (x) => x.session.age === 12 && !x.notices.signUp.keypad, "the age stored");
  assert.equal(s.settings.avatar, 3);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("several fingers at once reach the game: lifting one of two ends the map's drag", async () => {
  const { context, page } = await freshGame(browser, server);
  await touch(page, "MapaButton");
  await until(page, (x) => x.windows.length === 0 && inputOn(x), "the map");
  await page.waitForTimeout(600);
  // Touch events on the canvas as a browser sends them, finger by finger (the page's own TouchEvent): each
  // lists the fingers that changed and the ones still down.
  const fire = (type, changed, down) => page.evaluate(([type, changed, down]) => {
    const canvas = document.getElementById("canvas");
    const t = ([id, x, y]) => new Touch({ identifier: id, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y });
    canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, changedTouches: changed.map(t),
      touches: down.map(t), targetTouches: down.map(t) }));
  }, [type, changed, down]);
  const viewX = async () => (await state(page)).map.viewX;
  const drag = async (id, others, from, dx) => {
    for (let i = 1; i <= 6; i++) {
      const f = [id, from[0] + i * dx, from[1]];
      await fire("touchmove", [f], [f, ...others]);
      await page.waitForTimeout(40);
    }
    await page.waitForTimeout(100);
  };

  // One finger drags the map.
  const x0 = await viewX();
  await fire("touchstart", [[1, 300, 300]], [[1, 300, 300]]);
  await drag(1, [], [300, 300], -25);
  const x1 = await viewX();
  assert.ok(Math.abs(x1 - x0) > 0.01, `one finger moved the view (${x0} → ${x1})`);
  await fire("touchend", [[1, 150, 300]], []);
  await page.waitForTimeout(2500);  // the glide comes to rest

  // Two fingers down, one lifted: the other one no longer drags.
  await fire("touchstart", [[1, 150, 300]], [[1, 150, 300]]);
  await fire("touchstart", [[2, 250, 300]], [[1, 150, 300], [2, 250, 300]]);
  await page.waitForTimeout(60);
  await fire("touchend", [[2, 250, 300]], [[1, 150, 300]]);
  await page.waitForTimeout(100);
  const x2 = await viewX();
  await drag(1, [], [150, 300], 25);
  const x3 = await viewX();
  await fire("touchend", [[1, 300, 300]], []);
  assert.ok(Math.abs(x3 - x2) < 1e-3, `the remaining finger did not drag (${x2} → ${x3})`);
  assert.deepEqual(page.problems, []);
  await context.close();
});

// The browser version's budgets, measured and printed (not a test): the download (gzip -9 of each file of
// build/web, summed), page load → the menu's first frame and → the menu taking a touch (first visit and a
// returning player), and the script time per animation frame at the idle menu and during a round's cascades,
// on WebGL and on the software renderer. Run after ./play.sh web --no-serve:
//   node bench/web_budget.mjs            (needs tests/web's npm install for playwright-core)
import { readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { serve, launch, PHONE, phonePage, openGame, until, inputOn, finishFirstRun, auto, state, touch,
  chooseMove, pixelRatio, webDir } from "../tests/web/lib.mjs";

const BUDGET_MB = Number(process.env.BINFALL_WEB_BUDGET_MB || 2.5);

function sizes() {
  const rows = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const file = path.join(dir, name);
      if (statSync(file).isDirectory()) walk(file);
      else {
        const raw = readFileSync(file);
        rows.push({ file: path.relative(webDir, file), raw: raw.length, gzip: gzipSync(raw, { level: 9 }).length });
      }
    }
  };
  walk(webDir);
  rows.sort((a, b) => b.gzip - a.gzip);
  return rows;
}

const mb = (n) => (n / 1e6).toFixed(2) + " MB";

// Milliseconds from navigation start until the menu stands alone with input on, polled every animation frame.
async function menuTakesTouch(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const poll = () => {
      try {
        const s = JSON.parse(window.binfall.automation('{"cmd":"state"}'));
        const i = s.input || {};
        if (s.ok && i.uiDispatch && i.uiInput && i.gestures && !s.loading && s.windows &&
            s.windows.length >= 1 && s.windows[0] === "menu" && s.notices && !s.notices.generic.shown) {
          resolve(performance.now());
          return;
        }
      } catch { /* not started yet */ }
      requestAnimationFrame(poll);
    };
    poll();
  }));
}

async function marks(page) {
  return page.evaluate(() => Object.fromEntries(performance.getEntriesByType("mark").map((m) => [m.name, m.startTime])));
}

// Script milliseconds per animation frame over `ms`, from Chromium's own metrics.
async function scriptPerFrame(page, ms, during) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const metric = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const frames = page.evaluate((ms) => new Promise((resolve) => {
    let n = 0;
    const end = performance.now() + ms;
    const tick = () => { n++; if (performance.now() < end) requestAnimationFrame(tick); else resolve(n); };
    requestAnimationFrame(tick);
  }), ms);
  const f0 = (await state(page)).frame;
  const a = await metric();
  const work = during ? during() : null;
  const n = await frames;
  const b = await metric();
  const stepped = (await state(page)).frame - f0;
  const swaps = work ? await work : 0;
  await cdp.detach();
  return { perFrame: ((b.ScriptDuration - a.ScriptDuration) * 1000) / n, frames: n, stepped, swaps };
}

async function playFor(page, ms) {
  const ratio = await pixelRatio(page);
  const end = Date.now() + ms;
  let swaps = 0;
  while (Date.now() < end) {
    const r = (await state(page)).round;
    if (r && r.shown && r.input && !r.busy && !r.over) {
      const m = chooseMove(r.board, null);
      if (m) {
        for (const [row, col] of m) await page.touchscreen.tap(r.cells[row][col][0] / ratio, r.cells[row][col][1] / ratio);
        swaps++;
      }
    }
    await page.waitForTimeout(100);
  }
  return swaps;
}

async function intoRound(page) {
  await touch(page, "MapaButton");
  await until(page, (x) => x.windows.length === 0 && inputOn(x), "the map");
  await touch(page, "1");
  for (;;) {
    const s = await state(page);
    if (s.round && s.round.shown && s.round.input) return;
    if (inputOn(s)) {
      for (const kind of ["material", "pole", "generic"]) {
        if (s.notices[kind].shown) {
          await auto(page, { cmd: "tap", path: `Canvas/${{ material: "MaterialOznam", pole: "PoleOznam", generic: "GenericOznam" }[kind]}/Panel/Pokracovat` });
          break;
        }
      }
    }
    await page.waitForTimeout(100);
  }
}

async function run(browser, url, renderer) {
  const context = await browser.newContext(PHONE);
  const page = await phonePage(context);
  const q = renderer === "software" ? "?renderer=software" : "";
  const out = { renderer };
  await openGame(page, url + q);
  await until(page, (x) => x.notices.generic.shown && inputOn(x), "the welcome");
  out.firstVisit = await marks(page);
  await finishFirstRun(page);
  await page.reload();
  const takes = await menuTakesTouch(page);
  const m = await marks(page);
  out.returning = { firstFrame: m["binfall-first-frame"], menuFirstPresented: m["binfall-menu-first-presented"], menuTakesTouch: takes };
  // The menu left alone: first the work done ahead while nothing moves (pictures of the screens to come), then
  // the menu with nothing left to do.
  out.idleMenuEarly = await scriptPerFrame(page, 3000);
  await page.waitForTimeout(8000);
  out.idleMenu = await scriptPerFrame(page, 3000);
  out.heapMB = await page.evaluate(() => Module.HEAP8.length / 1048576);
  await intoRound(page);
  out.round = await scriptPerFrame(page, 4000, () => playFor(page, 4000));
  out.problems = page.problems;
  await context.close();
  return out;
}

const rows = sizes();
let raw = 0;
let gz = 0;
console.log("Download of build/web (gzip -9 of each file):");
for (const r of rows) {
  raw += r.raw;
  gz += r.gzip;
  console.log(`  ${r.file.padEnd(24)} ${mb(r.raw).padStart(9)} raw ${mb(r.gzip).padStart(9)} compressed`);
}
console.log(`  ${"total".padEnd(24)} ${mb(raw).padStart(9)} raw ${mb(gz).padStart(9)} compressed ` +
  `(budget ${BUDGET_MB.toFixed(2)} MB: ${gz <= BUDGET_MB * 1e6 ? "within" : "OVER"})`);

const server = await serve();
const browser = await launch();
try {
  for (const renderer of ["webgl", "software"]) {
    const r = await run(browser, server.url, renderer);
    const f = (v) => (v == null ? "-" : v.toFixed(0) + " ms");
    console.log(`\n${renderer}:`);
    console.log(`  first visit: load → first frame ${f(r.firstVisit["binfall-first-frame"])}, → menu first presented ` +
      `${f(r.firstVisit["binfall-menu-first-presented"])}`);
    console.log(`  returning:   load → first frame ${f(r.returning.firstFrame)}, → menu first presented ` +
      `${f(r.returning.menuFirstPresented)}, → menu takes a touch ${f(r.returning.menuTakesTouch)}`);
    const per = (x) => `${x.perFrame.toFixed(2)} ms (${x.frames} animation frames, ${x.stepped} game frames)`;
    console.log(`  script per animation frame: idle menu in its first seconds ${per(r.idleMenuEarly)}, settled ${per(r.idleMenu)}`);
    console.log(`                              round with cascades ${per(r.round)}, ${r.round.swaps} swaps`);
    console.log(`  the game's memory (WebAssembly heap) at the settled menu: ${r.heapMB.toFixed(0)} MB`);
    if (r.problems.length) console.log("  page problems:", r.problems);
  }
} finally {
  await browser.close();
  await server.close();
}
process.exitCode = gz <= BUDGET_MB * 1e6 ? 0 : 1;

// What the browser tests share: a static server for build/web on 127.0.0.1, headless Chromium as a phone, and
// the game's automation bridge (window.binfall.automation) with waits on its state.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const webDir = process.env.BINFALL_WEB_DIR || path.resolve(here, "../../build/web");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".svg": "image/svg+xml", ".png": "image/png", ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

// Serves the build folder; nothing outside it. Resolves with {url, close}.
export async function serve(dir = webDir) {
  const root = path.resolve(dir);
  const server = createServer(async (req, res) => {
    try {
      const url = new URL(req.url, "http://127.0.0.1");
      let file = path.resolve(root, "." + decodeURIComponent(url.pathname));
      if (file !== root && !file.startsWith(root + path.sep)) throw new Error("outside");
      if ((await stat(file)).isDirectory()) file = path.join(file, "index.html");
      const body = await readFile(file);
      res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache" });
      res.end(body);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found");
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return { url: `http://127.0.0.1:${port}/`, close: () => new Promise((r) => server.close(r)) };
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch { /* next */ }
  }
  throw new Error("no Chromium found on PATH (set CHROMIUM)");
}

// Headless Chromium with WebGL on its processor-side GL, and none of the background traffic a closed network
// refuses.
export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic"],
  });
}

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// A page that records every page error and console error, for the check that there were none.
export async function phonePage(context) {
  const page = await context.newPage();
  page.problems = [];
  page.on("pageerror", (e) => page.problems.push("page error: " + e.message));
  page.on("console", (m) => { if (m.type() === "error") page.problems.push("console error: " + m.text()); });
  return page;
}

export async function auto(page, command) {
  const text = await page.evaluate((line) => window.binfall.automation(line), JSON.stringify(command));
  return JSON.parse(text);
}

export async function state(page) {
  const s = await auto(page, { cmd: "state" });
  if (!s.ok) throw new Error("state failed: " + s.error);
  return s;
}

// Waits (on the page's own clock) until `test(state)` holds; the last state in the error when it never does.
export async function until(page, test, what, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    try {
      last = await state(page);
      if (test(last)) return last;
    } catch (e) {
      last = String(e);
    }
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last).slice(0, 2000)}`);
}

// Opens the game and waits until its automation answers with a loaded "main" scene.
export async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.binfall && window.Module && !!window.Module._binfall_automation,
    null, { timeout: 60000 });
  return until(page, (s) => s.scenes.includes("main") && !s.loading, "the main scene", 60000);
}

// Game pixels per CSS pixel of the page: the device's ratio on WebGL, 1 on the software renderer.
export async function pixelRatio(page) {
  const s = await state(page);
  return s.window[0] / (await page.evaluate(() => window.innerWidth));
}

// Where an object is on the page, in CSS pixels (the game's rectangles are in its own pixels).
export async function centreOf(page, name) {
  const found = await auto(page, { cmd: "find", name });
  const o = found.ok && found.objects.find((x) => x.active && x.rect);
  if (!o) throw new Error(`no active object named ${name} on the screen`);
  const ratio = await pixelRatio(page);
  const [x, y, w, h] = o.rect;
  return { x: (x + w / 2) / ratio, y: (y + h / 2) / ratio };
}

// A real touch on the canvas at the object's centre.
export async function touch(page, name) {
  const p = await centreOf(page, name);
  await page.touchscreen.tap(p.x, p.y);
  return p;
}

// All three input switches on and nothing loading: a touch reaches the game.
export function inputOn(s) {
  return s.input.uiDispatch && s.input.uiInput && s.input.gestures && !s.loading;
}

// Where an object is on the page, in CSS pixels, by its path (when several share a name).
export async function centreOfPath(page, objectPath) {
  const name = objectPath.split("/").pop();
  const found = await auto(page, { cmd: "find", name });
  const o = found.ok && found.objects.find((x) => x.path === objectPath && x.active && x.rect);
  if (!o) throw new Error(`no active object at ${objectPath}`);
  const ratio = await pixelRatio(page);
  const [x, y, w, h] = o.rect;
  return { x: (x + w / 2) / ratio, y: (y + h / 2) / ratio };
}

export async function touchPath(page, objectPath) {
  const p = await centreOfPath(page, objectPath);
  await page.touchscreen.tap(p.x, p.y);
  return p;
}

// A cell is in a run of three or more of its material, across or down.
function inRun(g, r, c) {
  const m = g[r][c];
  if (!m) return false;
  const count = (dr, dc) => {
    let n = 0;
    for (let i = r + dr, j = c + dc; i >= 0 && i < g.length && j >= 0 && j < g[i].length && g[i][j] === m; i += dr, j += dc) n++;
    return n;
  };
  return count(0, 1) + count(0, -1) >= 2 || count(1, 0) + count(-1, 0) >= 2;
}

// A swap that makes a run of the target material, else any swap that makes a run, else null.
export function chooseMove(board, target) {
  let any = null;
  for (let r = 0; r < board.length; r++) {
    for (let c = 0; c < board[r].length; c++) {
      for (const [nr, nc] of [[r, c + 1], [r + 1, c]]) {
        if (nr >= board.length || nc >= board[nr].length || board[r][c] === board[nr][nc]) continue;
        const g = board.map((row) => row.slice());
        [g[r][c], g[nr][nc]] = [g[nr][nc], g[r][c]];
        const a = inRun(g, r, c);
        const b = inRun(g, nr, nc);
        if (!a && !b) continue;
        if ((a && g[r][c] === target) || (b && g[nr][nc] === target)) return [[r, c], [nr, nc]];
        any = any || [[r, c], [nr, nc]];
      }
    }
  }
  return any;
}

export const OK = {
  generic: "Canvas/GenericOznam/Panel/Pokracovat",
  material: "Canvas/MaterialOznam/Panel/Pokracovat",
  pole: "Canvas/PoleOznam/Panel/Pokracovat",
  signUp: "Canvas/SignUpOznam/Panel/Pokracovat",
  summary: "Canvas/Match3Sumar/Panel/Pokracovat",
};

// Plans a bridge tap (the automation's own input path, fed by the page's frames) and waits until it has gone in.
export async function bridgeTap(page, command) {
  const a = await auto(page, { cmd: "tap", ...command });
  if (!a.ok) throw new Error("tap failed: " + a.error);
  await until(page, (s) => s.pendingInputFrames === 0, "the planned tap");
  return a;
}

// Plays the rest of a first run through the bridge: every notice's OK, the sign-up with avatar 3 and age 12,
// until the menu stands alone.
export async function finishFirstRun(page) {
  const deadline = Date.now() + 60000;
  while (Date.now() < deadline) {
    const s = await state(page);
    const n = s.notices;
    if (!inputOn(s)) {
      await page.waitForTimeout(50);
      continue;
    }
    if (n.generic.shown) {
      await bridgeTap(page, { path: OK.generic });
      await until(page, (x) => !x.notices.generic.shown || !inputOn(x), "the notice to go");
    } else if (n.signUp.shown) {
      await bridgeTap(page, { name: "3" });
      await bridgeTap(page, { name: "VekInput" });
      await auto(page, { cmd: "text", text: "12" });
      await until(page, (x) => x.notices.signUp.age === "12", "the typed age");
      await bridgeTap(page, { path: OK.signUp });
      await until(page, (x) => !x.notices.signUp.shown || x.notices.generic.shown, "the sign-up to close");
    } else if (s.windows.length === 1 && s.windows[0] === "menu") {
      return s;
    } else {
      await page.waitForTimeout(50);
    }
  }
  throw new Error("the first run did not reach the menu");
}

// Compares two PNG pictures (Buffers) pixel by pixel in a blank page of the browser: the share of pixels whose
// colour differs by more than `threshold` in some channel, and whether the sizes match.
export async function comparePictures(browser, a, b, threshold = 32) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async ([a64, b64, limit]) => {
      const decode = async (b64) => {
        const blob = await (await fetch("data:image/png;base64," + b64)).blob();
        const bitmap = await createImageBitmap(blob);
        const c = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = c.getContext("2d");
        g.drawImage(bitmap, 0, 0);
        return g.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const [x, y] = await Promise.all([decode(a64), decode(b64)]);
      if (x.width !== y.width || x.height !== y.height)
        return { sameSize: false, size: [x.width, x.height], otherSize: [y.width, y.height], differing: 1 };
      let differing = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        const d = Math.max(Math.abs(x.data[i] - y.data[i]), Math.abs(x.data[i + 1] - y.data[i + 1]),
          Math.abs(x.data[i + 2] - y.data[i + 2]));
        if (d > limit) differing++;
      }
      return { sameSize: true, size: [x.width, x.height], differing: differing / (x.width * x.height) };
    }, [a.toString("base64"), b.toString("base64"), threshold]);
  } finally {
    await page.close();
  }
}

// Touches (or, with the bridge, taps) the first notice that is up and waits for it to go; false when none is.
export async function confirmNotice(page, s, { touches = true } = {}) {
  for (const kind of ["generic", "material", "pole"]) {
    if (!s.notices[kind].shown) continue;
    const before = JSON.stringify(s.notices[kind]);
    if (touches) await touchPath(page, OK[kind]);
    else await bridgeTap(page, { path: OK[kind] });
    await until(page, (x) => JSON.stringify(x.notices[kind]) !== before || !inputOn(x), `the ${kind} notice to go`);
    return true;
  }
  return false;
}

// One swap: with real touches on the cube and then its neighbour, or with a bridge swipe from the first.
async function swap(page, round, move, touches) {
  if (touches) {
    const ratio = await pixelRatio(page);
    for (const [r, c] of move) {
      const [x, y] = round.cells[r][c];
      await page.touchscreen.tap(x / ratio, y / ratio);
      await page.waitForTimeout(60);
    }
    return;
  }
  const [[r1, c1], [r2, c2]] = move;
  const [x, y] = round.cells[r1][c1];
  await auto(page, { cmd: "swipe", x, y, dir: c2 > c1 ? "right" : "down" });
}

// From the map (or a field's notices) to the round's summary: notices confirmed, swaps made toward the target
// until the round is won. Returns the state with the summary up.
export async function playToSummary(page, { touches = true, timeoutMs = 150000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  let s = null;
  for (;;) {
    if (Date.now() > deadline) throw new Error("the round was not won in time; " + JSON.stringify(s).slice(0, 800));
    s = await state(page);
    if (s.windows.includes("match3Sumar") && inputOn(s)) return s;
    if (!inputOn(s)) {
      await page.waitForTimeout(50);
      continue;
    }
    if (await confirmNotice(page, s, { touches })) continue;
    const r = s.round;
    if (r && r.shown && r.input && !r.busy && !r.over) {
      const move = chooseMove(r.board, r.target && r.target.material);
      if (!move) throw new Error("a board with no move");
      await swap(page, r, move, touches);
      await until(page, (x) => x.round.busy || x.round.over || JSON.stringify(x.round.board) !== JSON.stringify(r.board),
        "the swap to be taken", 5000).catch(() => null);
      continue;
    }
    await page.waitForTimeout(50);
  }
}

// A fresh visitor's page with the first run done: the menu alone. `query` is added to the address.
export async function freshGame(browser, server, { query = "", context: options = {} } = {}) {
  const context = await browser.newContext({ ...PHONE, ...options });
  const page = await phonePage(context);
  await openGame(page, server.url + query);
  await until(page, (x) => x.notices.generic.shown && inputOn(x), "the welcome");
  await finishFirstRun(page);
  return { context, page };
}

// Plays the next `count` fields from the menu through the bridge (taps and swipes, as fast as the page runs)
// and comes back to the menu.
export async function playFields(page, count) {
  for (let i = 0; i < count; i++) {
    let s = await until(page, (x) => inputOn(x) && !x.notices.generic.shown, "input for the next field");
    if (s.windows.includes("menu")) {
      await bridgeTap(page, { name: "MapaButton" });
      s = await until(page, (x) => x.windows.length === 0 && inputOn(x), "the map");
    }
    const next = String(s.session.pocetZodpovedanychPolicok + 1);
    await until(page, (x) => x.map.fields.some((f) => String(f.number) === next && f.state === "current"), "the next field");
    await bridgeTap(page, { name: next });
    await playToSummary(page, { touches: false });
    await bridgeTap(page, { path: OK.summary });
    // The flight to the next field, and any tutorial it brings.
    for (;;) {
      s = await until(page, (x) => inputOn(x) && !x.windows.includes("match3Sumar"), "the map after the summary");
      if (!(await confirmNotice(page, s, { touches: false }))) break;
    }
  }
  const s = await state(page);
  if (!s.windows.includes("menu")) {
    await auto(page, { cmd: "key", key: "back" });
    await until(page, (x) => x.windows.includes("menu") && inputOn(x), "the menu");
  }
}

// After a field was tapped: its notices confirmed through the bridge until the round takes the player's touch.
export async function intoRound(page) {
  for (;;) {
    const s = await until(page, (x) => inputOn(x), "input");
    const n = s.notices;
    if (s.round && s.round.shown && s.round.input && !s.round.busy && !n.generic.shown && !n.material.shown &&
        !n.pole.shown) return s;
    if (!(await confirmNotice(page, s, { touches: false }))) await page.waitForTimeout(100);
  }
}

// The browser build end to end, in Debian's chromium driven headless by playwright-core:
//
//   node e2e.mjs PAGE_DIR [--report FILE]
//
// Serves PAGE_DIR with tools/web-serve.py on a free port and plays the page on a phone-shaped,
// touch screen: first frame, a canvas that is not blank, the terms accepted with a tap, the
// joystick dragged with touch (a second finger does not take over the steering), the progress
// kept over a reload, kept whole when the page goes away before or while it is stored, and a
// damaged database starting a fresh profile. Prints the measures (first frame, frame times) and
// writes them to FILE with --report.
import { spawn } from "node:child_process";
import { writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "..", "..");
const args = process.argv.slice(2);
const pageDir = args[0];
const reportAt = args.indexOf("--report") >= 0 ? args[args.indexOf("--report") + 1] : null;
if (!pageDir) {
  console.error("usage: node e2e.mjs PAGE_DIR [--report FILE]");
  process.exit(2);
}
const chromiumPath = process.env.SALVAGE_CHROMIUM || "/usr/bin/chromium";

let failures = 0;
function check(ok, what, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
  if (!ok) failures++;
  return ok;
}

function startServer() {
  return new Promise((resolveUrl, reject) => {
    const server = spawn("/usr/bin/python3", [join(root, "tools", "web-serve.py"), pageDir, "--port", "0"], {
      env: { ...process.env, SALVAGE_SERVE_QUIET: "1" },
      stdio: ["ignore", "pipe", "inherit"],
    });
    let out = "";
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const m = out.match(/serving (http:\/\/\S+)/);
      if (m) resolveUrl({ server, url: m[1] });
    });
    server.on("exit", (code) => reject(new Error(`web-serve.py ended (status ${code})`)));
  });
}

const state = (page) => page.evaluate(() => (window.Module && Module.salvageState ? Module.salvageState() : null));

async function waitFor(page, what, predicate, timeoutMs) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    last = await state(page).catch(() => null);
    if (last && predicate(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
}

// Distinct colours of the canvas as the game drew it: copied in an animation frame callback that
// runs after the game's own (the drawing buffer is whole until the frame is shown).
async function distinctColours(page) {
  return page.evaluate(() => new Promise((done) => {
    requestAnimationFrame(() => {
      const source = document.getElementById("canvas");
      const c = document.createElement("canvas");
      c.width = source.width;
      c.height = source.height;
      const g = c.getContext("2d");
      g.drawImage(source, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const seen = new Set();
      for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      done(seen.size);
    });
  }));
}

// Waits until the store is written and every sync asked for so far has finished.
async function waitStored(page) {
  await page.waitForFunction(
    () => Module.salvageSyncState.done > 0 && !Module.salvageSyncState.running && !Module.salvageSyncState.again,
    null, { timeout: 20000 });
}

async function openGame(page, url) {
  const consoleLines = [];
  page.on("console", (m) => consoleLines.push(m.text()));
  page.on("pageerror", (e) => consoleLines.push("pageerror: " + e.message));
  await page.goto(url);
  const first = await waitFor(page, "the first frame", (s) => s.frames > 0, 60000);
  return { first, consoleLines };
}

async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

function distance(a, b) {
  return Math.hypot(a.x - b.x, a.z - b.z);
}

async function main() {
  const { server, url: pageUrl } = await startServer();
  const url = pageUrl + "?ads=none";
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    // WebGL 2 without a GPU: ANGLE on SwiftShader. (Headless, its frames come a few a second: the
    // frame interval says little there, the frame's work is the game's own cost.)
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
  });
  const report = {};
  try {
    const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
    const context = await browser.newContext(phone);
    let page = await context.newPage();
    let { first, consoleLines } = await openGame(page, url);
    report.firstFrameMs = await page.evaluate(() => Module.salvageFirstFrameMs);
    check(first.canvas.width === 780 && first.canvas.height === 1688, "the canvas follows the page and its pixel ratio",
      JSON.stringify(first.canvas));
    const fresh = await waitFor(page, "the region and the terms screen", (s) => s.regionLoaded && s.termsOpen && s.agreeButton, 60000);
    const colours = await distinctColours(page);
    check(colours > 20, "the canvas is not blank", `${colours} colours`);
    check(fresh.store.load === "NoFile", "a first visit starts a fresh profile", fresh.store.load);

    // The terms, agreed with a tap on their button once their opening animation is over (a tap
    // during it does nothing; on a slow page a person taps again, and so does this).
    await page.waitForTimeout(1500);
    let agreed;
    for (let tap = 0; tap < 3; ++tap) {
      await page.touchscreen.tap(fresh.agreeButton.x, fresh.agreeButton.y);
      agreed = await waitFor(page, "the terms screen to close", (s) => !s.termsOpen, 5000).catch((e) => e);
      if (!(agreed instanceof Error)) break;
    }
    check(!(agreed instanceof Error), "a tap on the agree button closes the terms screen", agreed instanceof Error ? agreed.message : "");
    await page.waitForTimeout(1000);

    // The joystick: one finger drags up from the lower middle and holds; then, while a second
    // finger lands, moves and lifts elsewhere, the first turns to the side. The player walks
    // both ways: the second finger neither steers nor lets go of the stick.
    const cdp = await context.newCDPSession(page);
    const before = (await state(page)).player;
    const a = { id: 1, x: 195, y: 640 };
    await touch(cdp, "touchStart", [a]);
    for (let i = 1; i <= 10; i++) {
      await touch(cdp, "touchMove", [{ ...a, y: a.y - 8 * i }]);
      await page.waitForTimeout(30);
    }
    await page.waitForTimeout(800);
    const midway = (await state(page)).player;
    const b = { id: 2, x: 300, y: 300 };
    let held = { ...a, y: a.y - 80 };
    await touch(cdp, "touchStart", [held, b]);
    for (let i = 1; i <= 10; i++) {
      held = { ...a, x: a.x + 8 * i, y: a.y - 80 + 8 * i };
      await touch(cdp, "touchMove", [held, { ...b, x: b.x - 10 * i }]);
      await page.waitForTimeout(30);
    }
    await touch(cdp, "touchEnd", [held]);  // the second finger lifts
    await page.waitForTimeout(800);
    const after = (await state(page)).player;
    await touch(cdp, "touchEnd", []);
    check(before && distance(before, midway) > 0.5, "a touch drag on the joystick walks the player",
      `${JSON.stringify(before)} -> ${JSON.stringify(midway)}`);
    check(after && Math.abs(after.x - midway.x) > 0.5,
      "the first finger keeps steering while a second one comes and goes",
      `${JSON.stringify(midway)} -> ${JSON.stringify(after)}`);

    // Measures of the full region: the page's own counters after a few seconds of play.
    await page.waitForTimeout(5000);
    const running = await state(page);
    report.frameWorkMs = running.frameWorkMs;
    report.frameWorkMaxMs = running.frameWorkMaxMs;
    report.frameIntervalMs = running.frameIntervalMs;
    report.canvas = running.canvas;

    // Reload: no terms screen, the same wallet.
    await waitStored(page);
    const wallet = (await state(page)).wallet;
    await page.reload();
    await waitFor(page, "the first frame after a reload", (s) => s.frames > 0, 60000);
    let again = await waitFor(page, "the region after a reload", (s) => s.regionLoaded, 60000);
    await page.waitForTimeout(2000);
    again = await state(page);
    check(!again.termsOpen, "after a reload the terms screen does not come back");
    check(JSON.stringify(again.wallet) === JSON.stringify(wallet), "after a reload the wallet is unchanged",
      `${JSON.stringify(wallet)} -> ${JSON.stringify(again.wallet)}`);
    check(again.store.load === "Loaded", "the store loads whole", again.store.load);

    // Left before the sync: the page goes away after the store was written but before IndexedDB
    // had it. The database keeps the whole previous store.
    await page.evaluate(() => {
      Module.salvageSyncState.hold = true;
      Module._salvage_test_add_coins(100);
    });
    await page.reload();
    let s = await waitFor(page, "the region after leaving before the sync", (x) => x.regionLoaded && x.wallet, 60000);
    check(JSON.stringify(s.wallet) === JSON.stringify(wallet) && s.store.load === "Loaded",
      "a page left before its sync keeps the previous whole store", `${JSON.stringify(s.wallet)} ${s.store.load}`);

    // Left in the middle of the sync: from now on the database stops each sync right after its
    // first write (as a page that closes while writing does); nothing of those syncs is kept.
    await page.waitForFunction(() => !Module.salvageSyncState.running, null, { timeout: 20000 });
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      window.cutWrites = 0;
      IDBObjectStore.prototype.put = function (...a) {
        const request = put.apply(this, a);
        window.cutWrites++;
        this.transaction.abort();
        return request;
      };
      Module.salvageSyncState.errors = 0;
      Module._salvage_test_add_coins(100);
    });
    await page.waitForFunction(() => Module.salvageSyncState.errors > 0 && !Module.salvageSyncState.running, null,
      { timeout: 20000 });
    check(await page.evaluate(() => window.cutWrites > 0), "the cut sync had begun writing");
    await page.reload();
    s = await waitFor(page, "the region after leaving during the sync", (x) => x.regionLoaded && x.wallet, 60000);
    check(JSON.stringify(s.wallet) === JSON.stringify(wallet) && s.store.load === "Loaded",
      "a sync cut short keeps the previous whole store", `${JSON.stringify(s.wallet)} ${s.store.load}`);

    // And a sync that runs through keeps the new wallet.
    await page.evaluate(() => Module._salvage_test_add_coins(100));
    await waitStored(page);
    await page.reload();
    s = await waitFor(page, "the region after a stored change", (x) => x.regionLoaded && x.wallet, 60000);
    check(s.wallet[0] === wallet[0] + 100, "a finished sync keeps the change", `${wallet[0]} -> ${s.wallet[0]}`);
    await context.close();

    // A desktop: a landscape canvas, the keyboard walks the player as in the window.
    const desktop = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
    page = await desktop.newPage();
    ({ first } = await openGame(page, url));
    check(first.canvas.width === 1280 && first.canvas.height === 720, "a desktop page is landscape",
      JSON.stringify(first.canvas));
    s = await waitFor(page, "the terms screen on the desktop", (x) => x.regionLoaded && x.termsOpen && x.agreeButton, 60000);
    await page.waitForTimeout(1500);  // the terms screen's opening animation
    await page.mouse.click(s.agreeButton.x, s.agreeButton.y);
    await waitFor(page, "the terms to close after a click", (x) => !x.termsOpen, 10000);
    await page.waitForTimeout(500);
    const standing = (await state(page)).player;
    await page.keyboard.down("KeyD");
    await page.waitForTimeout(1200);
    await page.keyboard.up("KeyD");
    const walked = (await state(page)).player;
    check(distance(standing, walked) > 0.5, "the D key walks the player", `${JSON.stringify(standing)} -> ${JSON.stringify(walked)}`);
    await page.waitForTimeout(4000);
    const desk = await state(page);
    report.desktop = { frameWorkMs: desk.frameWorkMs, frameWorkMaxMs: desk.frameWorkMaxMs,
      frameIntervalMs: desk.frameIntervalMs, canvas: desk.canvas };
    await desktop.close();

    // A damaged database: the page still starts, on a fresh profile, and says so on the console.
    const damaged = await browser.newContext(phone);
    page = await damaged.newPage();
    await page.goto(pageUrl.replace("salvage-isles.html", "payload.json"));
    await page.evaluate(() => new Promise((done, fail) => {
      const open = indexedDB.open("/profile", 21);
      open.onupgradeneeded = () => {
        const files = open.result.createObjectStore("FILE_DATA");
        files.createIndex("timestamp", "timestamp", { unique: false });
      };
      open.onerror = () => fail(open.error);
      open.onsuccess = () => {
        const t = open.result.transaction(["FILE_DATA"], "readwrite");
        const files = t.objectStore("FILE_DATA");
        files.put({ timestamp: new Date(), mode: 16877 }, "/profile");
        files.put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode("{\"format\": tr") },
          "/profile/store.json");
        files.put({ timestamp: new Date(), mode: 49152 }, "/profile/a-socket");
        t.oncomplete = () => { open.result.close(); done(); };
        t.onerror = () => fail(t.error);
      };
    }));
    ({ first, consoleLines } = await openGame(page, url));
    s = await waitFor(page, "the terms screen on a damaged database", (x) => x.regionLoaded && x.termsOpen, 60000);
    check(s.frames > 0, "a damaged database still shows the game");
    check(consoleLines.some((l) => l.includes("could not be read") || l.includes("corrupt")),
      "a damaged database is named on the console", consoleLines.filter((l) => /Salvage|store/i.test(l)).join(" | "));
    await damaged.close();
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(`measures: first frame ${report.firstFrameMs?.toFixed(0)} ms after navigation; ` +
    `frame work ${report.frameWorkMs?.toFixed(1)} ms (slowest ${report.frameWorkMaxMs?.toFixed(1)}), ` +
    `frame interval ${report.frameIntervalMs?.toFixed(1)} ms at ${report.canvas?.width}x${report.canvas?.height}; ` +
    `desktop: frame work ${report.desktop?.frameWorkMs?.toFixed(1)} ms, interval ${report.desktop?.frameIntervalMs?.toFixed(1)} ms ` +
    `at ${report.desktop?.canvas?.width}x${report.desktop?.canvas?.height}`);
  if (reportAt) writeFileSync(reportAt, JSON.stringify(report, null, 2) + "\n");
  if (failures) {
    console.error(`web e2e: ${failures} check(s) failed`);
    process.exit(1);
  }
  console.log("web e2e: all checks passed");
}

main().catch((e) => {
  console.error("web e2e: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});

// The web demo as a visitor uses it: the page boots the floppy to the menu,
// 3 is selected and copied (its report closed), a warm start restarts the
// emulated PC, which then reports configuration 3 (and the variable its
// CONFIG.SYS set) and starts the menu again. Afterwards, off the clock, the browser's pictures are held
// against the host build's on the floppy's own files.
// Usage: node walk.mjs WEB_DIR WEB_SOURCE_DIR HOST_BIN_DIR
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { decodePng, findChromium, launch, screen, skip, waitFor } from "./browser.mjs";

const [webDir, webSource, hostBin] = process.argv.slice(2).map((p) => resolve(p));
const chromium = findChromium();
if (!chromium) skip("no chromium (apt-get install chromium, or set MIRSANT_CHROMIUM)");
if (!existsSync(join(webDir, "index.html"))) skip(`no web demo in ${webDir} (cmake --build --preset host --target web)`);
if (!existsSync(join(webSource, "node_modules", "puppeteer-core"))) skip(`no puppeteer-core (npm ci in ${webSource})`);
if (!existsSync(join(hostBin, "mirsant"))) skip(`no host build in ${hostBin}`);
if (spawnSync("mcopy", ["-V"]).error) skip("no mtools (apt-get install mtools)");

const require = createRequire(join(webSource, "package.json"));
const puppeteer = (await import(pathToFileURL(require.resolve("puppeteer-core")))).default;
const { serve } = await import(pathToFileURL(join(webSource, "serve.mjs")));

// The clock field with its centred texts, which start left of the field.
const inClock = (x, y) => x >= 324 && x <= 510 && y >= 26 && y <= 68;
// The main screen is up once its palette is loaded (it is drawn while black).
const mainScreen = (s) => s.width === 640 && s.height === 480 && s.corner && s.corner.some((c) => c !== 0);

// Pixels outside the clock field that differ, and the first of them. The
// emulator widens the 6-bit DAC values to 8 bits its own way, a few units
// off the host's, so a colour matches when every channel is within that
// and the colours pair one to one over the whole picture: a pixel drawn in
// the wrong one of two close colours still shows.
const dacSlack = 3;
function differences(a, b) {
    let count = 0, first = "";
    const forward = new Map(), backward = new Map();
    for (let y = 0; y < 480; ++y)
        for (let x = 0; x < 640; ++x) {
            if (inClock(x, y)) continue;
            const i = 4 * (y * 640 + x);
            const ca = (a[i] << 16) | (a[i + 1] << 8) | a[i + 2], cb = (b[i] << 16) | (b[i + 1] << 8) | b[i + 2];
            const near = [0, 1, 2].every((k) => Math.abs(a[i + k] - b[i + k]) <= dacSlack);
            if (!forward.has(ca)) forward.set(ca, cb);
            if (!backward.has(cb)) backward.set(cb, ca);
            if (near && forward.get(ca) === cb && backward.get(cb) === ca) continue;
            if (count++ === 0) first = `(${x},${y}) ${[...a.subarray(i, i + 3)]} against ${[...b.subarray(i, i + 3)]}`;
        }
    return { count, first };
}

const failures = [];
const check = (ok, message) => {
    if (!ok) failures.push(message);
    console.log(`${ok ? "ok" : "FAILED"}: ${message}`);
};

const work = mkdtempSync(join(tmpdir(), "mirsant-walk-"));
const server = await serve(webDir);
const { browser, close } = await launch(puppeteer, chromium);
const pictures = {};
const page = await browser.newPage();
// The page works offline: everything it asks for is served from build/web.
const origin = `http://127.0.0.1:${server.address().port}/`;
const elsewhere = [], missing = [];
page.on("request", (request) => {
    const url = request.url();
    if (![origin, `blob:${origin}`, "data:"].some((local) => url.startsWith(local))) elsewhere.push(url);
});
page.on("response", (response) => {
    if (response.status() >= 400) missing.push(`${response.url()} ${response.status()}`);
});
try {
    await page.setViewport({ width: 1000, height: 900 });
    await page.goto(origin);

    const first = await waitFor(page, "the main screen after the boot", mainScreen);
    console.log(`web: main screen ${Math.round(first.ms)} ms after the page began loading`);

    // Each key changes the picture outside the clock; the next waits on that.
    const changedFrom = (old) => (s) => s.width === 640 && s.height === 480 && differences(s.rgba, old.rgba).count > 0;
    const press = async (key, what, test, options) => {
        await page.keyboard.press(key);
        const state = await waitFor(page, what, test, options);
        console.log(`web: ${key}: ${what} at ${Math.round(state.ms)} ms`);
        return state;
    };
    const pixels = { withPixels: true };
    const start = await waitFor(page, "the main screen", mainScreen, pixels);
    pictures.selected = await press("3", "entry 3 selected", changedFrom(start), pixels);
    const question = await press("Enter", "the copy question", changedFrom(pictures.selected), pixels);
    const report = await press("j", "the list of the copied files", changedFrom(question), pixels);
    const sameAs = (old) => (s) => s.width === 640 && s.height === 480 && differences(s.rgba, old.rgba).count === 0;
    await press("Enter", "the main screen after the copy", sameAs(pictures.selected), pixels);
    await press("w", "the warm start question", changedFrom(pictures.selected), pixels);
    await page.keyboard.press("j");
    const restartedAt = (await screen(page)).ms;
    // MENU.BAT restarts through WARMBOOT, which asks nothing more: the menu
    // has asked. Both lines: the second may still be on its way when the
    // first shows.
    const active3 = await waitFor(page, "the restarted PC's report",
        (s) => /Konfiguration 3 ist aktiv/.test(s.text) && /CONFIG\.SYS hat MIRSANT=\S* gesetzt/.test(s.text));
    check(/MIRSANT=3 gesetzt/.test(active3.text), `CONFIG.003's variable is set after the restart:\n${active3.text.trimEnd()}`);
    pictures.restarted = await waitFor(page, "the menu again after the restart", mainScreen, { withPixels: true });
    console.log(`web: J to the report ${Math.round(active3.ms - restartedAt)} ms, to the menu again ` +
        `${Math.round(pictures.restarted.ms - restartedAt)} ms (with the 3 s countdown)`);

    check(elsewhere.length === 0, `the page asked only its own server (${elsewhere.join(", ")})`);
    check(missing.length === 0, `the page found every file it asked for (${missing.join(", ")})`);

    // Off the clock: the host build on the floppy's own files, the same keys.
    const floppy = join(work, "A");
    mkdirSync(floppy);
    execFileSync("mcopy", ["-n", "-i", join(webDir, "mirsant.img"), "::*", floppy]);
    const hostShot = (name, keys) => {
        const shot = join(work, `${name}.png`);
        const script = join(work, `${name}.txt`);
        writeFileSync(script, `wait 2000\n${keys.map((k) => `key ${k}\nwait 800\n`).join("")}screenshot ${shot}\nkey Esc\nwait 800\nkey j\n`);
        const run = spawnSync(join(hostBin, "mirsant"),
            ["--headless", "--no-mouse", "--drive", `A=${floppy}`, "--program", "A:\\MIRSANT.COM", "--script", script, "A:"]);
        check(run.status === 0, `host run for ${name} ends with 0 (status ${run.status} ${run.stderr})`);
        return readFileSync(shot);
    };
    const cases = [
        { name: "selected", keys: ["3"], what: "entry 3 selected" },
        { name: "restarted", keys: [], what: "the main screen after the restart" },
    ];
    for (const c of cases) {
        const host = await decodePng(page, hostShot(c.name, c.keys));
        const web = pictures[c.name];
        writeFileSync(join(work, `${c.name}.web.rgba`), web.rgba);
        check(host.width === 640 && host.height === 480, `${c.what}: host picture 640x480`);
        const d = differences(web.rgba, host.rgba);
        check(d.count === 0, `${c.what}: browser and host alike outside the clock (${d.count} differ, first ${d.first})`);
    }
} catch (error) {
    await page.screenshot({ path: join(work, "failure.png") });
    failures.push(error.message);
    console.log(`FAILED: ${error.message}`);
} finally {
    await close();
    server.close();
}
if (failures.length) {
    console.log(`pictures and runs kept in ${work}`);
    process.exit(1);
}
rmSync(work, { recursive: true, force: true });

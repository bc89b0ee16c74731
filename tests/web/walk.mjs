// The web demo as a visitor uses it, with the mouse, in a window where the
// picture is at twice the PC's size: the page boots the floppy to the menu;
// a click on the picture catches the pointer, which then follows the hand
// 1:1 across and down; clicks select entry 3, copy it (the question and the
// report answered where the menu puts the pointer) and ask for a warm
// start, which restarts the emulated PC. It then reports configuration 3
// (and the variable its CONFIG.SYS set) in text that the page shows as the
// VGA holds it, and starts the menu again. The browser's pictures are held
// against the host build's on the floppy's own files, made first, off the
// clock.
// Usage: node walk.mjs WEB_DIR WEB_SOURCE_DIR HOST_BIN_DIR
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { alike, browserTools, checklist, decodePng, differences, floppyImage, launch, mainScreen, screen, shownText, skip, waitFor } from "./browser.mjs";

const [webDir, webSource, hostBin] = process.argv.slice(2).map((p) => resolve(p));
const { chromium, puppeteer, serve } = await browserTools(webDir, webSource);
if (!existsSync(join(hostBin, "mirsant"))) skip(`no host build in ${hostBin}`);
if (spawnSync("mcopy", ["-V"]).error) skip("no mtools (apt-get install mtools)");



const { failures, check, caught } = checklist();

const work = mkdtempSync(join(tmpdir(), "mirsant-walk-"));
const server = await serve(webDir);
const { browser, close } = await launch(puppeteer, chromium);
const page = await browser.newPage();

// Off the clock: the host build on the floppy's own files, keys for the
// states the walk clicks in.
const floppy = join(work, "A");
mkdirSync(floppy);
execFileSync("mcopy", ["-n", "-i", floppyImage(webDir, work), "::*", floppy]);
const hostShot = async (name, keys) => {
    const shot = join(work, `${name}.png`);
    const script = join(work, `${name}.txt`);
    writeFileSync(script, `wait 2000\n${keys.map((k) => `key ${k}\nwait 800\n`).join("")}screenshot ${shot}\nkey Esc\nwait 800\nkey j\n`);
    const run = spawnSync(join(hostBin, "mirsant"),
        ["--headless", "--no-mouse", "--drive", `A=${floppy}`, "--program", "A:\\MIRSANT.COM", "--script", script, "A:"]);
    check(run.status === 0, `host run for ${name} ends with 0 (status ${run.status} ${run.stderr})`);
    const picture = await decodePng(page, readFileSync(shot));
    check(picture.width === 640 && picture.height === 480, `host picture ${name} 640x480`);
    return picture.rgba;
};
const host = { start: await hostShot("start", []), selected: await hostShot("selected", ["3"]) };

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
const pixels = { withPixels: true };
try {
    // The picture at twice the PC's size: the hand moves twice as far.
    await page.setViewport({ width: 1920, height: 1080 });
    await page.goto(origin);

    const first = await waitFor(page, "the main screen after the boot", mainScreen);
    console.log(`web: main screen ${Math.round(first.ms)} ms after the page began loading`);

    // The picture's box on the page, and where a screen point lies in it.
    const frame = await page.$eval("#frame", (f) => f.getBoundingClientRect().toJSON());
    let hand = { x: frame.x + frame.width / 2, y: frame.y + frame.height / 2 };
    await page.mouse.move(hand.x, hand.y);
    await page.mouse.click(hand.x, hand.y);
    // The lock comes a moment after the click, later on a busy machine.
    const locked = await page.waitForFunction(() => document.pointerLockElement?.id === "frame", { timeout: 10000 }).then(() => true, () => false);
    check(locked, "a click on the picture catches the pointer");
    // CSS pixels of the page per pixel of the PC's screen.
    const scale = frame.width / 640;

    // Moves the hand by (dx, dy) browser pixels, in few large steps: the
    // page keeps the driver from speeding fast moves up.
    const moveBy = async (dx, dy) => {
        const steps = Math.max(1, Math.ceil(Math.max(Math.abs(dx), Math.abs(dy)) / 60));
        hand = { x: hand.x + dx, y: hand.y + dy };
        await page.mouse.move(hand.x, hand.y, { steps });
    };
    // Where the PC's pointer is, seen in the picture against the host's
    // picture of the same state.
    const pointerAt = async (reference, what) => {
        const state = await waitFor(page, `the pointer ${what}`, mainScreen, pixels);
        const d = differences(state.rgba, reference);
        if (!d.pointer) {
            writeFileSync(join(work, "pointer.web.rgba"), state.rgba);
            throw new Error(`no pointer alone on the main screen ${what}: ${d.count} differ in ${d.box}, first ${d.first}`);
        }
        return d.pointer;
    };
    // Brings the PC's pointer onto (x, y) of the 640x480 screen: first into
    // the top left corner (the driver stops it there), 40 pixels in from
    // there both ways (the pointer at the corner itself would hide the
    // picture's first pixel from the comparison), then in one move of the
    // hand the rest of the way. The pointer follows the hand 1:1 both ways,
    // a pixel of rounding at most.
    const pointTo = async (x, y, reference, what) => {
        await page.mouse.move(hand.x - 3000, hand.y - 3000, { steps: 20 });
        hand = { x: hand.x - 3000, y: hand.y - 3000 };
        await moveBy(40 * scale, 40 * scale);
        const near = await pointerAt(reference, `near the corner before ${what}`);
        const way = { x: x - near.x, y: y - near.y };
        await moveBy(way.x * scale, way.y * scale);
        const at = await pointerAt(reference, `moved to ${what}`);
        const follows = [near.x - 40, near.y - 40, at.x - x, at.y - y].every((d) => Math.abs(d) <= 1);
        check(follows, `the pointer follows the hand 1:1 to ${what}: (40,40) from the corner to (${near.x},${near.y}), ` +
            `then ${Math.round(way.x * scale)},${Math.round(way.y * scale)} CSS px to (${at.x},${at.y}) for (${x},${y})`);
        if (!follows) throw new Error(`the pointer did not reach ${what}`);
    };
    // A click with the pointer where it is, held long enough for a menu
    // that polls the button state; then the state it leads to.
    const press = async () => {
        await page.mouse.down();
        await new Promise((done) => setTimeout(done, 80));
        await page.mouse.up();
    };
    const click = async (what, test) => {
        await press();
        const state = await waitFor(page, what, test, pixels);
        console.log(`web: click: ${what} at ${Math.round(state.ms)} ms`);
        return state;
    };
    const changedFrom = (old) => (s) => mainScreen(s) && differences(s.rgba, old.rgba).count > 0;

    const start = await waitFor(page, "the main screen", mainScreen, pixels);
    await pointTo(220, 198, host.start, "entry 3");
    const selected = await click("entry 3 selected", (s) => mainScreen(s) && alike(differences(s.rgba, host.selected)));
    await pointTo(542, 144, host.selected, "the copy button");
    const question = await click("the copy question", changedFrom(selected));
    await click("the list of the copied files", changedFrom(question));
    await click("the main screen after the copy", (s) => mainScreen(s) && alike(differences(s.rgba, host.selected)));
    await pointTo(542, 216, host.selected, "the warm start button");
    await click("the warm start question", changedFrom(selected));
    await press();
    const restartedAt = (await screen(page)).ms;
    // MENU.BAT checks the new start files, which name nothing missing, and
    // restarts through WARMBOOT: nothing asks after the menu. Both lines: the
    // second may still be on its way when the first shows.
    const active3 = await waitFor(page, "the restarted PC's report",
        (s) => !s.graphics && /Konfiguration 3 ist aktiv/.test(s.text) && /CONFIG\.SYS hat MIRSANT=\S* gesetzt/.test(s.text));
    check(/MIRSANT=3 gesetzt/.test(active3.text), `CONFIG.003's variable is set after the restart:\n${active3.text.trimEnd()}`);
    // What the visitor reads is what the VGA holds, row by row.
    const text = await shownText(page);
    check(text.visible && text.fills, "the text screen shows, filling the picture's box");
    check(!text.unreadable, "no text is drawn in its background's colour");
    const wrong = text.memory.map((row, i) => [i, row, text.shown[i]]).filter(([, row, shown]) => row !== shown);
    check(text.shown.length === text.memory.length && wrong.length === 0,
        `the page shows the text screen as the VGA holds it (${wrong.map(([i, row, shown]) => `row ${i}: "${shown}" for "${row}"`).join("; ")})`);

    const restarted = await waitFor(page, "the menu again after the restart", mainScreen, pixels);
    console.log(`web: click to the report ${Math.round(active3.ms - restartedAt)} ms, to the menu again ` +
        `${Math.round(restarted.ms - restartedAt)} ms (with the 3 s countdown)`);

    check(elsewhere.length === 0, `the page asked only its own server (${elsewhere.join(", ")})`);
    check(missing.length === 0, `the page found every file it asked for (${missing.join(", ")})`);

    const cases = [
        { name: "selected", web: selected, host: host.selected, what: "entry 3 selected by a click" },
        { name: "restarted", web: restarted, host: host.start, what: "the main screen after the restart" },
        { name: "start", web: start, host: host.start, what: "the main screen after the boot" },
    ];
    for (const c of cases) {
        writeFileSync(join(work, `${c.name}.web.rgba`), c.web.rgba);
        const d = differences(c.web.rgba, c.host);
        check(alike(d), `${c.what}: browser and host alike outside the clock and the pointer (${d.count} differ in ${d.box}, first ${d.first})`);
    }
} catch (error) {
    await page.screenshot({ path: join(work, "failure.png") });
    caught(error);
} finally {
    await close();
    server.close();
}
if (failures.length) {
    console.log(`pictures and runs kept in ${work}`);
    process.exit(1);
}
rmSync(work, { recursive: true, force: true });

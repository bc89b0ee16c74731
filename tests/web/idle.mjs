// What the emulated PC costs the visitor's machine while nobody works it,
// from Chromium's own process counters (CPU time of the tab's renderer, the
// lowest of three windows of a few seconds): the idle menu, its information dialog and the DOS prompt
// in a visible tab at most a quarter of a core each, the dialog's insect
// still crawling; in a hidden tab the PC stops (no instruction runs) and the
// tab costs next to nothing; shown again, the PC runs on with the DOS clock
// set forward to the time of day. Prints the figures scripts/figures.sh
// shows.
// Usage: node idle.mjs WEB_DIR WEB_SOURCE_DIR
import { resolve } from "node:path";
import { browserTools, checklist, cpuShares, differences, launch, mainScreen, screen, waitFor } from "./browser.mjs";

const [webDir, webSource] = process.argv.slice(2).map((p) => resolve(p));
const { chromium, puppeteer, serve } = await browserTools(webDir, webSource);

const { failures, check, caught } = checklist();
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const percent = (share) => `${(share * 100).toFixed(1)} %`;
// A quarter of a core for a visible tab; a hidden one has nothing to do.
const visibleBound = 0.25, hiddenBound = 0.05;
// Three windows of 2.5 s each, the lowest counting: the machine is shared,
// and another's load makes the same work cost more CPU time (a busy sibling
// thread of the same core), never less.
const windowMs = 2500, windows = 3, measureMs = windowMs * windows;
async function lowest() {
    const shares = [];
    for (let i = 0; i < windows; ++i) shares.push(await cpuShares(browser, windowMs));
    shares.sort((a, b) => a.tab - b.tab);
    return { ...shares[0], highest: shares.at(-1).tab };
}

const server = await serve(webDir);
const origin = `http://127.0.0.1:${server.address().port}/`;
const { browser, close } = await launch(puppeteer, chromium);
const figures = {};
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    await page.goto(origin);
    const menu = await waitFor(page, "the menu", mainScreen, { withPixels: true });
    // The menu's start-up is over once its picture has stood for a while.
    await waitFor(page, "the menu at rest", mainScreen, { withPixels: true, settleMs: 1500 });
    const send = (codes) => page.evaluate((codes) => window.emulator.keyboard_send_scancodes(codes), codes);
    const idle = async (name, what) => {
        const used = await lowest();
        figures[name] = used;
        check(used.tab <= visibleBound, `${what}: the tab uses ${percent(used.tab)} of a core (highest window ${percent(used.highest)}), ` +
            `at most ${percent(visibleBound)} (GPU process ${percent(used.gpu)})`);
    };
    await idle("menu", "the idle menu, visible");

    // The information dialog: the insect crawls on its own, the loop asking
    // for as little time as the menu's.
    await send([0x17, 0x97]);
    const dialog = await waitFor(page, "the information dialog", (s) => mainScreen(s) && differences(s.rgba, menu.rgba).count > 5000,
        { withPixels: true, settleMs: 0 });
    await idle("dialog", "the information dialog, visible");
    const later = await screen(page, true);
    // The pixels that changed: where the insect was and where it is now.
    const moved = differences(later.rgba, dialog.rgba).box;
    const extent = Math.max(moved[2] - moved[0], moved[3] - moved[1]);
    check(extent >= 30, `the insect crawls: over ${measureMs / 1000} s the changes span ${extent} px (${moved})`);
    await send([0x1c, 0x9c]);
    await waitFor(page, "the main screen after the dialog", (s) => mainScreen(s) && differences(s.rgba, menu.rgba).count < 2000,
        { withPixels: true });

    // A hidden tab: another one in front.
    const counter = () => page.evaluate(() => window.emulator.get_instruction_counter());
    const other = await browser.newPage();
    await other.bringToFront();
    // A hidden tab draws no frames: the waits poll.
    await page.waitForFunction(() => document.hidden, { polling: 50 });
    await page.waitForFunction(() => !window.emulator.is_running(), { polling: 50, timeout: 10000 }).catch(() => {});
    const hiddenAt = Date.now(), before = await counter();
    const hidden = await lowest();
    figures.hidden = hidden;
    const after = await counter();
    check(after === before, `hidden: the PC stops (${after - before} instructions ran)`);
    check(hidden.tab <= hiddenBound, `hidden: the tab uses ${percent(hidden.tab)} of a core, at most ${percent(hiddenBound)}`);

    // Shown again: it runs on, its clock (the BIOS's ticks since midnight,
    // UTC like the emulated clock chip) at the time of day, not behind by
    // the pause.
    await page.bringToFront();
    await page.waitForFunction(() => !document.hidden && window.emulator.is_running());
    await sleep(500);
    const pause = (Date.now() - hiddenAt) / 1000;
    const lag = await page.evaluate(() => {
        const [a, b, c, d] = window.emulator.read_memory(0x46c, 4);
        const dos = ((a | (b << 8) | (c << 16)) + d * 16777216) * 86400 / 0x1800b0;
        const now = new Date();
        const seconds = now.getUTCHours() * 3600 + now.getUTCMinutes() * 60 + now.getUTCSeconds() + now.getUTCMilliseconds() / 1000;
        return ((seconds - dos + 129600) % 86400) - 43200;
    });
    const resumed = await counter();
    check(resumed !== after, "shown again: the PC runs on");
    check(Math.abs(lag) < 2, `shown again: the DOS clock is ${lag.toFixed(1)} s behind the time of day after a pause of ${pause.toFixed(0)} s`);
    const words = await page.$eval("#status", (s) => s.textContent);
    check(/Pause/.test(words) && /pause/.test(words), `shown again: the status line tells of the pause ("${words}")`);
    await other.close();

    // The DOS prompt after quitting the menu.
    await send([0x01, 0x81]);
    await sleep(800);
    await send([0x24, 0xa4]);
    await waitFor(page, "the DOS prompt", (s) => !s.graphics && /A:\\>/.test(s.text));
    await sleep(1000);
    await idle("prompt", "the DOS prompt, visible");
} catch (error) {
    caught(error);
} finally {
    await close();
    server.close();
}
const figure = (name) => (figures[name] ? percent(figures[name].tab) : "-");
console.log(`web: idle, CPU of the tab as a share of one core (Chromium's process counters, lowest of ${windows} windows of ${windowMs / 1000} s): ` +
    `menu ${figure("menu")}, information dialog ${figure("dialog")}, DOS prompt ${figure("prompt")}, menu in a hidden tab ${figure("hidden")}`);
process.exit(failures.length ? 1 : 0);

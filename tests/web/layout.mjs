// The picture at the window sizes visitors have, judged from screenshots:
// at a whole number of screen pixels per PC pixel wherever that fits with
// the picture at least at the PC's own size (2x on a large screen), each PC
// pixel then a solid square of its colour; smaller, each screen pixel the
// average of the part of the PC's picture it covers, so that no stroke
// vanishes or doubles. At every size the whole picture and the status line
// are in the window (a laptop's 1366x657 under the browser's bars
// included), nothing scrolls sideways, a phone held sideways has the keys
// beside the picture, and the status line speaks of taps on touch devices
// and of clicks elsewhere. With MIRSANT_WEB_SHOTS set to a directory the
// screenshots are kept there.
// Usage: node layout.mjs WEB_DIR WEB_SOURCE_DIR
import { mkdirSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { browserTools, checklist, decodePng, inClock, launch, mainScreen, waitFor } from "./browser.mjs";

const [webDir, webSource] = process.argv.slice(2).map((p) => resolve(p));
const { chromium, puppeteer, serve } = await browserTools(webDir, webSource);
const keep = process.env.MIRSANT_WEB_SHOTS;
if (keep) mkdirSync(keep, { recursive: true });

const { check, caught, finish } = checklist();

// scale: the whole number expected, or "fit" for smaller than the PC's own
// size, as large as the window allows.
const sizes = [
    { width: 1366, height: 768, scale: 1 },
    { width: 1366, height: 657, scale: 1 },
    { width: 1280, height: 800, scale: 1 },
    { width: 1920, height: 1080, scale: 2 },
    { width: 768, height: 1024, touch: true, scale: 1 },
    { width: 390, height: 844, touch: true, scale: "fit" },
    { width: 844, height: 390, touch: true, scale: "fit", keysBeside: true },
];

// What the page shows where, in CSS pixels of the viewport.
const layout = (page) => page.evaluate(() => {
    const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
    return { frame: box("#frame"), canvas: box("#screen canvas"), status: box("#status"), keys: box("#keys"),
        words: document.getElementById("status").textContent, pageWidth: document.documentElement.scrollWidth };
});
const inWindow = (r, size) => r.left >= -0.5 && r.top >= -0.5 && r.right <= size.width + 0.5 && r.bottom <= size.height + 0.5;
const rect = (r) => `${+r.width.toFixed(2)}x${+r.height.toFixed(2)} at ${+r.left.toFixed(2)},${+r.top.toFixed(2)}`;

// The screenshot's pixels of the picture against the PC's: at a whole scale
// k each PC pixel must be a k x k square of its colour; otherwise each
// screen pixel the area average of what it covers, within a few levels.
// The clock field changes on its own and is left out. Returns the count of
// pixels off and the worst.
function compare(shot, box, pc) {
    const at = (x, y) => 4 * ((Math.round(box.top) + y) * shot.width + Math.round(box.left) + x);
    const width = Math.round(box.width), height = Math.round(box.height);
    const across = width / 640, down = height / 480, whole = Number.isInteger(across) && across === down;
    let off = 0, worst = "";
    const record = (x, y, got, want) => {
        if (off++ === 0) worst = `(${x},${y}) ${got.map(Math.round)} for ${want.map(Math.round)}`;
    };
    for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x) {
            // The part of the PC's screen this screen pixel covers.
            const x0 = x / across, x1 = (x + 1) / across, y0 = y / down, y1 = (y + 1) / down;
            if (inClock(Math.floor(x0), Math.floor(y0)) || inClock(Math.ceil(x1) - 1, Math.ceil(y1) - 1)) continue;
            const want = [0, 0, 0];
            for (let py = Math.floor(y0); py < Math.min(480, Math.ceil(y1)); ++py)
                for (let px = Math.floor(x0); px < Math.min(640, Math.ceil(x1)); ++px) {
                    const share = (Math.min(px + 1, x1) - Math.max(px, x0)) * (Math.min(py + 1, y1) - Math.max(py, y0)) * across * down;
                    for (let c = 0; c < 3; ++c) want[c] += pc[4 * (py * 640 + px) + c] * share;
                }
            const i = at(x, y), got = [shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]];
            const slack = whole ? 0 : 3;
            if (got.some((v, c) => Math.abs(v - want[c]) > slack)) record(x, y, got, want);
        }
    return { off, worst };
}

const server = await serve(webDir);
const origin = `http://127.0.0.1:${server.address().port}/`;
const { browser, close } = await launch(puppeteer, chromium);
try {
    for (const size of sizes) {
        const name = `${size.width}x${size.height}`;
        const page = await browser.newPage();
        await page.setViewport({ width: size.width, height: size.height, isMobile: !!size.touch, hasTouch: !!size.touch });
        await page.goto(origin);
        const menu = await waitFor(page, `the menu at ${name}`, mainScreen, { withPixels: true, settleMs: 1000 });
        const shown = await layout(page);
        const png = await page.screenshot();
        if (keep) writeFileSync(join(keep, `${name}.png`), png);
        const shot = await decodePng(page, png);
        const scale = shown.canvas.width / 640;

        check(inWindow(shown.frame, size) && Math.abs(shown.frame.width * 3 - shown.frame.height * 4) <= 2 &&
            rect(shown.canvas) === rect(shown.frame), `${name}: the whole 4:3 picture in the window, filled (${rect(shown.frame)})`);
        check(inWindow(shown.status, size), `${name}: the status line in the window (${rect(shown.status)})`);
        check(shown.pageWidth <= size.width, `${name}: no sideways scrolling (page ${shown.pageWidth} px wide)`);
        if (size.scale === "fit") {
            // As large as fits: the picture reaches the window's edge on one side
            // (less the page's margin), or its keys would not fit beside it.
            check(scale < 1, `${name}: smaller than the PC's own size (${scale.toFixed(3)}x)`);
        } else {
            check(scale === size.scale, `${name}: ${size.scale}x, ${shown.canvas.width} CSS px wide (${scale.toFixed(3)}x)`);
        }
        const seen = compare(shot, shown.canvas, menu.rgba);
        check(seen.off === 0, `${name}: the screenshot shows ${Number.isInteger(scale) ? `each PC pixel as a ${scale}x${scale} square`
            : "each screen pixel as the average of what it covers"} (${seen.off} off, first ${seen.worst})`);
        if (size.keysBeside)
            check(shown.keys.left >= shown.frame.right && inWindow(shown.keys, size),
                `${name}: the keys beside the picture, in the window (${rect(shown.keys)})`);
        check(size.touch ? /tippen/.test(shown.words) && /tap/.test(shown.words) : /Klick/.test(shown.words) && /click/.test(shown.words),
            `${name}: the status line speaks of ${size.touch ? "taps" : "clicks"} ("${shown.words}")`);
        await page.close();
    }
} catch (error) {
    caught(error);
}
await finish(close, server);

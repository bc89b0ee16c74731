// The page around the emulated PC: on a phone (390x844) it fits without
// sideways scrolling, keeps its 4:3 picture where it was when the PC goes
// from text to graphics, its on-screen keys work the menu, and taps on the
// picture work it as clicks there, to the end and the start again; resized to
// desktop windows the whole picture stays in the window. Loading shows its
// progress in words and bytes, and a load that fails, or the page opened as
// a file, says so on the page in German and English; a server that unpacks
// the compressed parts on the way does no harm.
// Usage: node page.mjs WEB_DIR WEB_SOURCE_DIR
import { readFile } from "node:fs/promises";
import { createServer } from "node:http";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { browserTools, checklist, differences, launch, mainScreen, pointerMovedOnly, screen, waitFor } from "./browser.mjs";

const [webDir, webSource] = process.argv.slice(2).map((p) => resolve(p));
const { chromium, puppeteer, serve } = await browserTools(webDir, webSource);

const { check, caught, finish } = checklist();
// Where the picture lies on the page, and how wide the page is.
const layout = (page) => page.evaluate(() => ({
    frame: document.getElementById("frame").getBoundingClientRect().toJSON(),
    canvas: document.querySelector("#screen canvas").getBoundingClientRect().toJSON(),
    pageWidth: document.documentElement.scrollWidth,
    viewport: { width: innerWidth, height: innerHeight },
}));
const fourByThree = (r) => Math.abs(r.width * 3 - r.height * 4) <= 4;
const inWindow = (r, v) => r.left >= 0 && r.top >= 0 && r.right <= v.width + 0.5 && r.bottom <= v.height + 0.5;
const rect = (r) => `${Math.round(r.width)}x${Math.round(r.height)} at ${Math.round(r.left)},${Math.round(r.top)}`;

const server = await serve(webDir);
const origin = `http://127.0.0.1:${server.address().port}/`;
const { browser, close } = await launch(puppeteer, chromium);
try {
    // A phone: fit, no jump, the on-screen keys.
    const phone = await browser.newPage();
    await phone.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
    await phone.goto(origin);
    await waitFor(phone, "the boot text", (s) => !s.graphics && /FreeDOS/.test(s.text));
    const booting = await layout(phone);
    check(booting.pageWidth <= 390, `phone: no sideways scrolling (page ${booting.pageWidth} px wide)`);
    check(fourByThree(booting.frame) && inWindow(booting.frame, booting.viewport),
        `phone: the text screen's box is 4:3 and in the window (${rect(booting.frame)})`);
    const start = await waitFor(phone, "the menu", mainScreen, { withPixels: true });
    const menu = await layout(phone);
    check(rect(menu.frame) === rect(booting.frame), `phone: the picture stays put from text to graphics (${rect(menu.frame)})`);
    check(rect(menu.canvas) === rect(menu.frame), `phone: the graphics fill the box (${rect(menu.canvas)})`);
    check(menu.pageWidth <= 390, `phone: no sideways scrolling at the menu (page ${menu.pageWidth} px wide)`);

    const keys = await phone.$$eval("#keys button", (buttons) => buttons.map((b) => {
        const r = b.getBoundingClientRect();
        return { key: b.dataset.key, label: b.textContent, right: r.right };
    }));
    const wanted = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "↑", "↓", "Enter", "J", "N", "W", "K", "E", "I", "Esc"];
    check(JSON.stringify(keys.map((k) => k.label)) === JSON.stringify(wanted), `phone: on-screen keys ${keys.map((k) => k.label).join(" ")}`);
    check(keys.every((k) => k.right <= 390), "phone: every on-screen key in the window");

    // Each first tap changes the menu's picture, each second one puts back
    // the picture before.
    const tap = async (key) => {
        const before = await screen(phone, true);
        await phone.tap(`#keys button[data-key="${key}"]`);
        return waitFor(phone, `the menu after ${key}`, (s) => mainScreen(s) && differences(s.rgba, before.rgba).count > 0, { withPixels: true });
    };
    const steps = [
        { keys: ["3", "1"], what: "3 selects another entry, 1 the first again" },
        { keys: ["Down", "Up"], what: "↓ and ↑ move the selection" },
        { keys: ["Esc", "N"], what: "Esc asks whether to quit, N says no" },
    ];
    let shown = start;
    let byKey4 = null;
    for (const step of steps) {
        const changed = await tap(step.keys[0]);
        const back = await tap(step.keys[1]);
        check(!pointerMovedOnly(changed.rgba, shown.rgba) && pointerMovedOnly(back.rgba, shown.rgba), `phone keys: ${step.what}`);
        shown = back;
    }
    byKey4 = await tap("4");
    shown = await tap("1");

    // Taps on the picture work as clicks there: on entry 4 (the picture as
    // the key 4 left it, but for the pointer), on the quit button, on
    // "Nein" (the main screen back), and after the quit button again on
    // "Ja": the menu ends, and the page offers it again.
    const tapPicture = async (x, y, what, test) => {
        const before = await screen(phone, true);
        const box = await phone.$eval("#screen canvas", (c) => c.getBoundingClientRect().toJSON());
        await phone.touchscreen.tap(box.x + ((x + 0.5) * box.width) / 640, box.y + ((y + 0.5) * box.height) / 480);
        return waitFor(phone, what, (s) => test(s, before), { withPixels: true });
    };
    const changedPicture = (s, before) => mainScreen(s) && differences(s.rgba, before.rgba).count > 0;
    const entry4 = await tapPicture(220, 234, "the menu after a tap on entry 4", changedPicture);
    check(pointerMovedOnly(entry4.rgba, byKey4.rgba) && !pointerMovedOnly(entry4.rgba, shown.rgba),
        "phone: a tap on entry 4 selects it, as the key 4 does");
    const question = await tapPicture(542, 432, "the quit question after a tap on the quit button", changedPicture);
    const kept = await tapPicture(387, 261, "the main screen after a tap on Nein", changedPicture);
    check(!pointerMovedOnly(question.rgba, entry4.rgba) && pointerMovedOnly(kept.rgba, entry4.rgba),
        "phone: a tap on the quit button asks, a tap on \u201eNein\u201c keeps the menu");
    await tapPicture(542, 432, "the quit question again", changedPicture);
    await tapPicture(255, 261, "the DOS prompt after a tap on Ja", (s) => !s.graphics && /A:\\>/.test(s.text));
    const offer = await phone.waitForFunction(() => !document.getElementById("again").hidden, { timeout: 5000 }).then(() => true, () => false);
    check(offer, "phone: a tap on \u201eJa\u201c ends the menu, and the page offers it again");
    await phone.tap("#again");
    const again = await waitFor(phone, "the menu started again by a tap", mainScreen, { withPixels: true }).then(() => true, () => false);
    check(again, "phone: a tap on the offer starts the menu again");

    await phone.close();

    // Desktop windows, the menu on screen and the window resized: the
    // picture follows, whole.
    const desktop = await browser.newPage();
    await desktop.setViewport({ width: 1366, height: 768 });
    await desktop.goto(origin);
    await waitFor(desktop, "the menu", mainScreen);
    for (const [width, height] of [[1366, 768], [800, 600], [1920, 1080]]) {
        await desktop.setViewport({ width, height });
        await desktop.waitForFunction((w) => innerWidth === w, {}, width);
        await new Promise((done) => setTimeout(done, 200));
        const desk = await layout(desktop);
        check(fourByThree(desk.frame) && inWindow(desk.frame, desk.viewport) && rect(desk.canvas) === rect(desk.frame),
            `${width}x${height}: the whole 4:3 picture in the window (${rect(desk.frame)}, canvas ${rect(desk.canvas)})`);
        if (width === 1366) check(desk.frame.width >= 640, "1366x768: the picture at least 640 pixels wide");
    }
    await desktop.close();

    // Loading: progress, then failures, each on a page of its own.
    const loadingText = (page) => page.$eval("#loading", (l) => ({ text: l.textContent.trim(), hidden: l.hidden,
        failed: l.classList.contains("failed"), progress: l.querySelector("progress").value }));
    const held = await browser.newPage();
    await held.setRequestInterception(true);
    let release;
    const floppyHeld = new Promise((done) => (release = done));
    held.on("request", async (request) => {
        if (/mirsant\.img/.test(request.url())) await floppyHeld;
        request.continue();
    });
    await held.goto(origin, { waitUntil: "domcontentloaded" });
    await held.waitForFunction(() => /Lädt/.test(document.getElementById("loading").textContent));
    await new Promise((done) => setTimeout(done, 300));
    const progress = await loadingText(held);
    release();
    const [, got, total] = progress.text.match(/Lädt ([\d.]+) von ([\d.]+) KB/) ?? [];
    check(got && Number(got.replace(/\./g, "")) < Number(total.replace(/\./g, "")) && /Loading [\d,.]+ of [\d,.]+ KB/.test(progress.text)
        && progress.progress > 0 && progress.progress < 1, `loading shows its progress: "${progress.text}" (${progress.progress})`);
    await held.close();

    const cases = [
        { what: "a missing emulator", url: origin, refuse: /v86\.wasm/, words: [/Laden fehlgeschlagen: v86\/v86\.wasm/, /Loading failed: v86\/v86\.wasm/] },
        { what: "a missing floppy", url: origin, refuse: /mirsant\.img/, words: [/Laden fehlgeschlagen: mirsant\.img/, /Loading failed: mirsant\.img/] },
        { what: "the page opened as a file", url: pathToFileURL(join(webDir, "index.html")).href, words: [/Webserver/, /web server/] },
    ];
    for (const c of cases) {
        const page = await browser.newPage();
        if (c.refuse) {
            await page.setRequestInterception(true);
            page.on("request", (request) => (c.refuse.test(request.url()) ? request.respond({ status: 404, body: "" }) : request.continue()));
        }
        await page.goto(c.url);
        await page.waitForFunction(() => document.getElementById("loading").classList.contains("failed"), { timeout: 30000 })
            .catch(() => {});
        const shown = await loadingText(page);
        check(shown.failed && !shown.hidden && c.words.every((w) => w.test(shown.text)), `${c.what}: the page says so ("${shown.text}")`);
        await page.close();
    }

    // A server that unpacks the .gz files on the way, as one that takes
    // their ending for an encoding does: the page gets plain bytes and runs.
    const unpacking = createServer(async (request, response) => {
        const name = new URL(request.url, "http://localhost").pathname.slice(1) || "index.html";
        try {
            const body = await readFile(join(webDir, name));
            response.writeHead(200, name.endsWith(".gz") ? { "Content-Encoding": "gzip" } : { "Content-Type": "text/html" }).end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((done) => unpacking.listen(0, "127.0.0.1", done));
    const plain = await browser.newPage();
    await plain.goto(`http://127.0.0.1:${unpacking.address().port}/`);
    const menuThere = await waitFor(plain, "the menu from a server that unpacks", mainScreen, { timeoutMs: 60000 }).catch((e) => e);
    check(!(menuThere instanceof Error), "a server that unpacks the .gz files on the way: the menu comes up" +
        (menuThere instanceof Error ? ` (${menuThere.message.split("\n")[0]})` : ""));
    await plain.close();
    unpacking.close();
} catch (error) {
    caught(error);
}
await finish(close, server);

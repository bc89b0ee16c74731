// The keyboard and the page's controls, with every scan code counted where
// the emulated keyboard controller takes it. While the picture has the
// focus (and shows it) keys reach the PC; Tab and Shift+Tab move between the
// page's controls, on to its links, and never reach the PC; an on-screen
// key with the focus sends its own key alone on Enter or Space, and the page
// does not scroll; with the focus on the page's text nothing reaches the
// PC; the Esc that frees a caught pointer stays with the browser and the
// menu goes on. After the menu has ended the page offers to start it again
// (the floppy's resident helpers, typed at the prompt, know they are loaded
// already), and does; Restart restarts the PC, which boots to the menu again;
// where the browser will not catch the pointer a click works as a tap; Full
// screen puts picture and controls on the whole screen, the picture in
// view, and leaves it again.
// Usage: node controls.mjs WEB_DIR WEB_SOURCE_DIR
import { resolve } from "node:path";
import { browserTools, checklist, countKeys, differences, keysSeen, launch, mainScreen, pointerMovedOnly, screen, waitFor } from "./browser.mjs";

const [webDir, webSource] = process.argv.slice(2).map((p) => resolve(p));
const { chromium, puppeteer, serve } = await browserTools(webDir, webSource);

const { check, caught, finish } = checklist();
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const hex = (codes) => codes.map((c) => c.toString(16).padStart(2, "0")).join(" ");

const server = await serve(webDir);
const origin = `http://127.0.0.1:${server.address().port}/`;
const { browser, close } = await launch(puppeteer, chromium);
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    await page.goto(origin);
    const menu = await waitFor(page, "the menu", mainScreen, { withPixels: true, settleMs: 1000 });
    await countKeys(page);

    // Where the focus is: "picture", "body", an on-screen key's name, a
    // control's id, or the tag of anything else; and whether the picture
    // shows that it has it.
    const focus = () => page.evaluate(() => {
        const at = document.activeElement, frame = document.getElementById("frame"), style = getComputedStyle(frame);
        const name = at === frame ? "picture" : at === document.body ? "body" : at.dataset.key ? `key ${at.dataset.key}` : at.id || at.tagName;
        return { name, ring: style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2 };
    });
    const focusOn = (name) => page.evaluate((name) => {
        if (name === "body") return document.activeElement.blur();
        const target = name === "picture" ? document.getElementById("frame")
            : name.startsWith("key ") ? document.querySelector(`#keys [data-key="${name.slice(4)}"]`) : document.getElementById(name);
        target.focus();
    }, name);
    const press = async (key) => {
        const [modifier, plain] = key.includes("+") ? key.split("+") : [null, key];
        if (modifier) await page.keyboard.down(modifier);
        await page.keyboard.press(plain);
        if (modifier) await page.keyboard.up(modifier);
    };
    check((await focus()).name === "picture" && (await focus()).ring, "the running PC's picture has the focus, and shows it");

    // start: where the focus is put; codes: what the PC must get, in order;
    // then: where the focus must be after; still: the page must not scroll
    // (Tab to a link below may).
    const cases = [
        { what: "a key on the picture", start: "picture", key: "4", codes: [0x05, 0x85], then: "picture", still: true },
        { what: "Tab from the picture", start: "picture", key: "Tab", codes: [], then: "restart" },
        { what: "Shift+Tab back to the picture", start: "restart", key: "Shift+Tab", codes: [], then: "picture" },
        { what: "Tab from the restart control", start: "restart", key: "Tab", codes: [], then: "fullscreen" },
        { what: "Tab from the last on-screen key, on to the page's links", start: "key Esc", key: "Tab", codes: [], then: "A" },
        { what: "Enter on the on-screen key 3", start: "key 3", key: "Enter", codes: [0x04, 0x84], then: "key 3", still: true },
        { what: "Space on the on-screen key ↓", start: "key Down", key: "Space", codes: [0xe0, 0x50, 0xe0, 0xd0], then: "key Down", still: true },
        { what: "a key with the focus on the page's text", start: "body", key: "5", codes: [], then: "body", still: true },
    ];
    for (const c of cases) {
        await focusOn(c.start);
        await keysSeen(page);
        const scrolled = await page.evaluate(() => scrollY);
        await press(c.key);
        await sleep(150);
        const codes = await keysSeen(page), after = await focus(), nowScrolled = await page.evaluate(() => scrollY);
        check(hex(codes) === hex(c.codes) && after.name === c.then && after.ring === (c.then === "picture") &&
            (!c.still || nowScrolled === scrolled),
            `${c.what}: the PC gets [${hex(codes)}] (wanted [${hex(c.codes)}]), the focus goes to ${after.name} (wanted ${c.then}), ` +
            `${after.ring ? "with" : "without"} the picture's ring, the page ${nowScrolled === scrolled ? "stays" : "scrolls"}`);
    }
    // Those keys selected entry 4, then 3, then moved to 4 again.
    await page.evaluate(() => window.emulator.keyboard_send_scancodes([0x02, 0x82]));
    await keysSeen(page);

    // The pointer caught: Esc frees it (the browser's rule) and must not reach
    // the menu, which would ask whether to quit.
    const box = await page.$eval("#frame", (f) => f.getBoundingClientRect().toJSON());
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    // The lock comes a moment after the click, later on a busy machine.
    const locked = await page.waitForFunction(() => document.pointerLockElement?.id === "frame", { timeout: 10000 }).then(() => true, () => false);
    check(locked, "a click on the picture catches the pointer");
    await press("Escape");
    await sleep(1000);
    const escCodes = await keysSeen(page);
    const afterEsc = await screen(page, true);
    const asked = differences(afterEsc.rgba, menu.rgba);
    check(escCodes.length === 0 && mainScreen(afterEsc) && asked.count < 500,
        `the Esc that frees the pointer: the PC gets [${hex(escCodes)}], the menu's picture changed in ${asked.count} pixels`);
    await page.evaluate(() => document.exitPointerLock());
    await sleep(600);

    // Quitting the menu: the page offers it again.
    await focusOn("picture");
    await press("Escape");
    await sleep(800);
    await press("j");
    await waitFor(page, "the DOS prompt after quitting", (s) => !s.graphics && /A:\\>/.test(s.text));
    const offer = await page.waitForFunction(() => !document.getElementById("again").hidden, { timeout: 5000 }).then(() => true, () => false);
    const offered = await page.evaluate(() => ({ words: document.getElementById("status").textContent,
        label: document.getElementById("again").textContent, first: document.querySelector("#controls button:not([hidden])").id }));
    check(offer && /beendet/.test(offered.words) && /ended/.test(offered.words) && offered.first === "again",
        `after quitting, the page offers "${offered.label}" first among its controls ("${offered.words}")`);
    // At the prompt the floppy's resident helpers know they are loaded.
    // One at a time: the BIOS holds 15 keys typed ahead.
    await focusOn("picture");
    await page.keyboard.type("LEERLAUF\n");
    await waitFor(page, "LEERLAUF started a second time", (s) => /LEERLAUF ist schon geladen/.test(s.text), { timeoutMs: 20000 })
        .catch(() => {});
    await page.keyboard.type("TIPPEN\n");
    const twice = await waitFor(page, "TIPPEN started a second time", (s) => /TIPPEN ist schon geladen[^]*A:\\>\s*$/.test(s.text),
        { timeoutMs: 20000 }).then((s) => s.text, (e) => e.message);
    check(/LEERLAUF ist schon geladen/.test(twice) && /TIPPEN ist schon geladen/.test(twice) && /A:\\>\s*$/.test(twice.trimEnd() + " "),
        `typed at the prompt, LEERLAUF and TIPPEN say they are loaded already, and the prompt comes back:\n${twice.trimEnd().split("\n").slice(-5).join("\n")}`);
    await page.waitForFunction(() => !document.getElementById("again").hidden, { timeout: 5000 }).catch(() => {});
    await page.click("#again");
    await waitFor(page, "the menu started again", mainScreen, { withPixels: true });
    check(await page.evaluate(() => document.getElementById("again").hidden && document.activeElement.id === "frame"),
        "the menu runs again, the offer gone, the keys going to the picture again");

    // Restart: the PC boots again (the BIOS and FreeDOS on the text screen)
    // and comes back to the menu.
    await page.click("#restart");
    const booting = await waitFor(page, "the boot after Restart", (s) => !s.graphics && /FreeDOS/.test(s.text), { timeoutMs: 30000 })
        .then(() => true, () => false);
    check(booting, "Restart boots the PC again");
    await waitFor(page, "the menu after Restart", mainScreen, { withPixels: true });
    check(true, "the menu comes back after Restart");

    // A browser that will not catch the pointer: a click works as a tap,
    // here on entry 5, which the key 5 selects the same way.
    const send = (codes) => page.evaluate((codes) => window.emulator.keyboard_send_scancodes(codes), codes);
    const main = await waitFor(page, "the menu at rest", mainScreen, { withPixels: true, settleMs: 1000 });
    await send([0x06, 0x86]);
    const byKey = await waitFor(page, "entry 5 selected by its key", (s) => mainScreen(s) && differences(s.rgba, main.rgba).count > 0,
        { withPixels: true });
    await send([0x02, 0x82]);
    const first = await waitFor(page, "entry 1 again", (s) => mainScreen(s) && pointerMovedOnly(s.rgba, main.rgba), { withPixels: true });
    await page.evaluate(() => (HTMLElement.prototype.requestPointerLock = () => Promise.reject(new Error("refused"))));
    const picture = await page.$eval("#screen canvas", (c) => c.getBoundingClientRect().toJSON());
    await page.mouse.click(picture.x + (220.5 * picture.width) / 640, picture.y + (270.5 * picture.height) / 480);
    const clicked = await waitFor(page, "the menu after the click", (s) => mainScreen(s) && differences(s.rgba, first.rgba).count > 0,
        { withPixels: true }).then((s) => s, () => null);
    check(clicked && pointerMovedOnly(clicked.rgba, byKey.rgba) && !pointerMovedOnly(clicked.rgba, first.rgba),
        "where the browser will not catch the pointer, a click on entry 5 selects it, as the key 5 does");

    // Full screen and back.
    await page.click("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage", { timeout: 5000 }).catch(() => {});
    await sleep(300);
    const full = await page.evaluate(() => ({ element: document.fullscreenElement?.id, frame: document.getElementById("frame").getBoundingClientRect().toJSON(),
        status: document.getElementById("status").getBoundingClientRect().toJSON(), width: innerWidth, height: innerHeight,
        label: document.getElementById("fullscreen").textContent }));
    const inside = (r) => r.left >= 0 && r.top >= 0 && r.right <= full.width + 0.5 && r.bottom <= full.height + 0.5;
    check(full.element === "stage" && inside(full.frame) && inside(full.status) && /beenden/.test(full.label),
        `Full screen: the stage fills the ${full.width}x${full.height} screen, picture ${Math.round(full.frame.width)}x` +
        `${Math.round(full.frame.height)} and status line in view; the control now reads "${full.label}"`);
    await page.click("#fullscreen");
    const left = await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 }).then(() => true, () => false);
    check(left, "the same control leaves full screen");
} catch (error) {
    caught(error);
}
await finish(close, server);

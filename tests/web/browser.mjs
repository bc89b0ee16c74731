// What the browser tests share: finding Chromium, starting it on a served
// copy of the web demo, reading the emulated PC's screen, and skipping with a
// reason. Waits poll what the screen shows; no step sleeps a fixed time.
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import { pathToFileURL } from "node:url";
import { gunzipSync } from "node:zlib";

// Exit status that CTest counts as skipped (SKIP_RETURN_CODE).
export const skipStatus = 77;

export function skip(reason) {
    console.log(`SKIPPED: ${reason}`);
    process.exit(skipStatus);
}

// MIRSANT_CHROMIUM, else chromium on PATH, else Debian's place.
// A test's checks: check(ok, message) prints each result (with quiet only
// the failed ones) and keeps the failed ones in failures; caught(error)
// counts an error that ended the walk early. The exit code follows failures.
export function checklist({ quiet = false } = {}) {
    const failures = [];
    return {
        failures,
        check(ok, message) {
            if (!ok) failures.push(message);
            if (!ok || !quiet) console.log(`${ok ? "ok" : "FAILED"}: ${message}`);
        },
        caught(error) {
            failures.push(error.message);
            console.log(`FAILED: ${error.message}`);
        },
        // A test's last step: the browser and the server closed, exit 1
        // when a check failed.
        async finish(close, server) {
            await close();
            server.close();
            process.exit(failures.length ? 1 : 0);
        },
    };
}

export function findChromium() {
    if (process.env.MIRSANT_CHROMIUM) return existsSync(process.env.MIRSANT_CHROMIUM) ? process.env.MIRSANT_CHROMIUM : null;
    for (const dir of (process.env.PATH ?? "").split(delimiter)) {
        const candidate = join(dir, "chromium");
        if (dir && existsSync(candidate)) return candidate;
    }
    return existsSync("/usr/bin/chromium") ? "/usr/bin/chromium" : null;
}

// What a browser test needs, or a skip naming what is missing: Chromium,
// the built page, and from the web source puppeteer-core and the server.
export async function browserTools(webDir, webSource) {
    const chromium = findChromium();
    if (!chromium) skip("no chromium (apt-get install chromium, or set MIRSANT_CHROMIUM)");
    if (!existsSync(join(webDir, "index.html"))) skip(`no web demo in ${webDir} (cmake --build --preset host --target web)`);
    if (!existsSync(join(webSource, "node_modules", "puppeteer-core"))) skip(`no puppeteer-core (npm ci in ${webSource})`);
    const require = createRequire(join(webSource, "package.json"));
    const puppeteer = (await import(pathToFileURL(require.resolve("puppeteer-core")))).default;
    const { serve } = await import(pathToFileURL(join(webSource, "serve.mjs")));
    return { chromium, puppeteer, serve };
}

// The CPU that the browser's tabs (its renderer processes) and its GPU
// process used over ms of wall time, each as a share of one core, from the
// browser's own process counters: CPU time, so a busy machine, which gives
// the tab less of it, cannot push a share up.
export async function cpuShares(browser, ms) {
    const session = await browser.target().createCDPSession();
    const sample = async () => (await session.send("SystemInfo.getProcessInfo")).processInfo;
    const before = await sample(), start = performance.now();
    await new Promise((done) => setTimeout(done, ms));
    const after = await sample(), seconds = (performance.now() - start) / 1000;
    await session.detach();
    const used = (type) => after.filter((p) => p.type === type)
        .reduce((sum, p) => sum + p.cpuTime - (before.find((q) => q.id === p.id)?.cpuTime ?? 0), 0) / seconds;
    return { tab: used("renderer"), gpu: used("GPU") };
}

// Counts what reaches the emulated keyboard controller: every scan code the
// page sends it, from the real keyboard or an on-screen key. keysSeen(page)
// returns those since the last call.
export async function countKeys(page) {
    await page.evaluate(() => {
        const ps2 = window.emulator.v86.cpu.devices.ps2, send = ps2.kbd_send_code.bind(ps2);
        window.keysSeen = [];
        ps2.kbd_send_code = (code) => {
            window.keysSeen.push(code);
            send(code);
        };
    });
}
export const keysSeen = (page) => page.evaluate(() => window.keysSeen.splice(0));

// The main screen is up once its palette is loaded (it is drawn while black).
export const mainScreen = (s) => s.graphics && s.width === 640 && s.height === 480 && s.corner && s.corner.some((c) => c !== 0);

// Headless Chromium that reaches nothing beyond 127.0.0.1: this machine has
// no network but the package registries, and a fetch that hangs would stall
// the start. The sandbox needs a non-root user, so root runs without it. A
// container's small /dev/shm would crash the renderer: shared memory goes
// to /tmp instead.
export async function launch(puppeteer, executablePath) {
    const profile = mkdtempSync(join(tmpdir(), "mirsant-web-"));
    const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage", `--user-data-dir=${profile}`];
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    const browser = await puppeteer.launch({ executablePath, headless: true, args });
    const close = async () => {
        await browser.close();
        rmSync(profile, { recursive: true, force: true });
    };
    return { browser, close };
}

// The screen as the visitor sees it: whether the canvas shows (graphics) or
// the text layer, the canvas size, and its pixels as RGBA when asked for.
// The text rows are the emulator's own reading of the text screen (empty
// before it starts); the page's clock tells when.
export async function screen(page, withPixels = false) {
    return page.evaluate((withPixels) => {
        const canvas = document.querySelector("#screen canvas");
        const state = { width: canvas.width, height: canvas.height, ms: performance.now(), text: "",
            graphics: getComputedStyle(canvas).display !== "none" };
        try {
            state.text = window.emulator.screen_adapter.get_text_screen().join("\n");
        } catch {
            // not started yet
        }
        const context = canvas.getContext("2d", { willReadFrequently: true });
        if (canvas.width > 5 && canvas.height > 5) state.corner = Array.from(context.getImageData(5, 5, 1, 1).data.subarray(0, 3));
        if (withPixels && canvas.width && canvas.height) {
            const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
            let binary = "";
            for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
            state.rgba = btoa(binary);
        }
        return state;
    }, withPixels).then((state) => {
        if (state.rgba) state.rgba = Buffer.from(state.rgba, "base64");
        return state;
    });
}

// Polls the screen until test(state) holds; the state then, or a failure
// naming what never showed. Generous: the machine is shared. With pixels,
// the picture must also have stayed the same for settleMs of the page's
// clock: the canvas shows whatever the emulated program has drawn so far,
// and the menu pauses between drawing a pressed button and what follows, so
// a picture that stood for one poll can still be on its way. A settleMs of 0
// takes a picture that never stands still (the insect's dialog) as it is.
export async function waitFor(page, what, test, { withPixels = false, timeoutMs = 90000, settleMs = 400 } = {}) {
    const start = Date.now();
    let state, since;
    while (Date.now() - start < timeoutMs) {
        const previous = state;
        state = await screen(page, withPixels);
        if (!withPixels || settleMs === 0) {
            if (test(state)) return state;
        } else if (!previous || !previous.rgba || !state.rgba || !previous.rgba.equals(state.rgba)) {
            since = state.ms;
        } else if (state.ms - since >= settleMs && test(state)) {
            return state;
        }
        await new Promise((resolve) => setTimeout(resolve, 40));
    }
    throw new Error(`never showed: ${what}; screen then ${state?.width}x${state?.height}, text:\n${state?.text}`);
}

// The menu's clock field with its centred texts, which start left of the
// field: it changes on its own, so pictures are compared outside it.
export const inClock = (x, y) => x >= 324 && x <= 510 && y >= 26 && y <= 68;

// Pixels outside the clock field that differ, the first of them, and the
// box around those that are not the mouse pointer's. The emulator widens the
// 6-bit DAC values to 8 bits its own way, a few units off the host's, so a
// colour matches when every channel is within that and the colours pair one
// to one over the whole picture: a pixel drawn in the wrong one of two close
// colours still shows. The pointer (the driver's black and white arrow, the
// host runs without one) is where the differences fit in one 16x16 box and
// the browser has black or white there.
const dacSlack = 3;
const pointerSize = 16;
export function differences(web, host) {
    let count = 0, first = "";
    const forward = new Map(), backward = new Map(), box = [640, 480, -1, -1];
    let blackOrWhite = true;
    for (let y = 0; y < 480; ++y)
        for (let x = 0; x < 640; ++x) {
            if (inClock(x, y)) continue;
            const i = 4 * (y * 640 + x);
            const ca = (web[i] << 16) | (web[i + 1] << 8) | web[i + 2], cb = (host[i] << 16) | (host[i + 1] << 8) | host[i + 2];
            const near = [0, 1, 2].every((k) => Math.abs(web[i + k] - host[i + k]) <= dacSlack);
            if (!forward.has(ca)) forward.set(ca, cb);
            if (!backward.has(cb)) backward.set(cb, ca);
            if (near && forward.get(ca) === cb && backward.get(cb) === ca) continue;
            if (count++ === 0) first = `(${x},${y}) ${[...web.subarray(i, i + 3)]} against ${[...host.subarray(i, i + 3)]}`;
            box[0] = Math.min(box[0], x), box[1] = Math.min(box[1], y), box[2] = Math.max(box[2], x), box[3] = Math.max(box[3], y);
            blackOrWhite &&= ca === 0 || ca === 0xffffff;
        }
    const pointer = count > 0 && blackOrWhite && box[2] - box[0] < pointerSize && box[3] - box[1] < pointerSize
        ? { x: box[0], y: box[1] } : null;
    return { count, first, pointer, box };
}
// The picture put back but for the pointer, which a dialog moves: the
// pixels that differ fit in two pointer-sized boxes, where it was and is.
export function pointerMovedOnly(a, b) {
    const points = [];
    for (let y = 0; y < 480; ++y)
        for (let x = 0; x < 640; ++x) {
            const i = 4 * (y * 640 + x);
            if (!inClock(x, y) && [0, 1, 2].some((k) => Math.abs(a[i + k] - b[i + k]) > 3)) points.push([x, y]);
        }
    const fits = (group) => group.length === 0 || (Math.max(...group.map((p) => p[0])) - Math.min(...group.map((p) => p[0])) < 16 &&
        Math.max(...group.map((p) => p[1])) - Math.min(...group.map((p) => p[1])) < 16);
    if (points.length === 0) return true;
    const [x0, y0] = points[0];
    const near = (p) => Math.abs(p[0] - x0) < 16 && p[1] - y0 < 16;
    return fits(points.filter(near)) && fits(points.filter((p) => !near(p)));
}
// Alike outside the clock, but for the pointer somewhere.
export const alike = (d) => d.count === 0 || d.pointer !== null;

// The demo's floppy image, unpacked into dir for the mtools.
export function floppyImage(webDir, dir) {
    const image = join(dir, "mirsant.img");
    writeFileSync(image, gunzipSync(readFileSync(join(webDir, "mirsant.img.gz"))));
    return image;
}

// A PNG decoded by the browser itself, as RGBA.
export async function decodePng(page, png) {
    const rgba = await page.evaluate(async (b64) => {
        const image = new Image();
        image.src = "data:image/png;base64," + b64;
        await image.decode();
        const canvas = document.createElement("canvas");
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        const data = context.getImageData(0, 0, image.width, image.height).data;
        let binary = "";
        for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode(...data.subarray(i, i + 0x8000));
        return { width: image.width, height: image.height, rgba: btoa(binary) };
    }, png.toString("base64"));
    return { ...rgba, rgba: Buffer.from(rgba.rgba, "base64") };
}

// Code page 437 as the PC's font draws it, for reading video memory.
const cp437 = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼" +
    Array.from({ length: 95 }, (_, i) => String.fromCharCode(32 + i)).join("") + "⌂" +
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐" +
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";

// The text screen twice: as the page shows it (the rows of the text layer,
// with whether that layer is what shows, and whether any row's characters
// are drawn in their background's colour) and as the emulated VGA holds it
// in its memory (character bytes read through code page 437). The page
// draws on the next animation frame: the memory must have stood still for
// two frames before the page is read.
export async function shownText(page) {
    const state = await page.evaluate(async () => {
        const layer = document.querySelector("#screen > div");
        const canvas = document.querySelector("#screen canvas");
        const vga = window.emulator.v86.cpu.devices.vga;
        const read = () => {
            const rows = [];
            for (let row = 0; row < vga.max_rows; ++row) {
                const start = 2 * (vga.start_address + row * vga.max_cols);
                rows.push(Array.from(vga.vga_memory.subarray(start, start + 2 * vga.max_cols).filter((_, i) => i % 2 === 0)));
            }
            return rows;
        };
        const frame = () => new Promise((done) => requestAnimationFrame(done));
        let memory = read(), before;
        do {
            before = JSON.stringify(memory);
            await frame();
            await frame();
            memory = read();
        } while (JSON.stringify(memory) !== before);
        const box = layer.getBoundingClientRect(), picture = document.getElementById("frame").getBoundingClientRect();
        const unreadable = [...layer.querySelectorAll("span")].some((span) => span.textContent.trim() &&
            getComputedStyle(span).color === getComputedStyle(span).backgroundColor);
        return {
            shown: [...layer.children].map((row) => row.textContent),
            memory,
            visible: getComputedStyle(layer).display !== "none" && getComputedStyle(canvas).display === "none",
            fills: [box.left - picture.left, box.top - picture.top, box.width - picture.width, box.height - picture.height]
                .every((d) => Math.abs(d) < 1),
            unreadable,
        };
    });
    const plain = (row) => row.replace(/\u00a0/g, " ");
    return { ...state, shown: state.shown.map(plain),
        memory: state.memory.map((codes) => plain(codes.map((c) => cp437[c]).join(""))) };
}

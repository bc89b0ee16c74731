// What the browser tests share: finding Chromium, starting it on a served
// copy of the web demo, reading the emulated PC's screen, and skipping with a
// reason. Waits poll what the screen shows; no step sleeps a fixed time.
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";

// Exit status that CTest counts as skipped (SKIP_RETURN_CODE).
export const skipStatus = 77;

export function skip(reason) {
    console.log(`SKIPPED: ${reason}`);
    process.exit(skipStatus);
}

// MIRSANT_CHROMIUM, else chromium on PATH, else Debian's place.
export function findChromium() {
    if (process.env.MIRSANT_CHROMIUM) return existsSync(process.env.MIRSANT_CHROMIUM) ? process.env.MIRSANT_CHROMIUM : null;
    for (const dir of (process.env.PATH ?? "").split(delimiter)) {
        const candidate = join(dir, "chromium");
        if (dir && existsSync(candidate)) return candidate;
    }
    return existsSync("/usr/bin/chromium") ? "/usr/bin/chromium" : null;
}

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

// The screen as the visitor sees it: the canvas size, and its pixels as RGBA
// when asked for. The text rows are the emulator's own reading of the text
// screen (empty before it starts); the page's clock tells when.
export async function screen(page, withPixels = false) {
    return page.evaluate((withPixels) => {
        const canvas = document.querySelector("#screen canvas");
        const state = { width: canvas.width, height: canvas.height, ms: performance.now(), text: "" };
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
// a picture that stood for one poll can still be on its way.
export async function waitFor(page, what, test, { withPixels = false, timeoutMs = 90000, settleMs = 400 } = {}) {
    const start = Date.now();
    let state, since;
    while (Date.now() - start < timeoutMs) {
        const previous = state;
        state = await screen(page, withPixels);
        if (!withPixels) {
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

// How fast the page brings up the menu: once as served here, once through
// Chromium's own network throttling (200 KB/s down, 150 ms latency: a slow
// line or a phone). Prints the time from navigation to the menu on screen
// and the bytes that crossed the network; scripts/figures.sh shows them. No
// time is asserted: the menu has to come, and every part has to arrive
// gzipped.
// Usage: node speed.mjs WEB_DIR WEB_SOURCE_DIR
import { resolve } from "node:path";
import { browserTools, launch, mainScreen, waitFor } from "./browser.mjs";

const [webDir, webSource] = process.argv.slice(2).map((p) => resolve(p));
const { chromium, puppeteer, serve } = await browserTools(webDir, webSource);

const lines = [
    { name: "served here", conditions: null },
    { name: "at 200 KB/s and 150 ms", conditions: { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 200000 } },
];

let failed = false;
const server = await serve(webDir);
// Bytes on the wire: what the server wrote to its connections, headers and all.
const sockets = [];
server.on("connection", (socket) => sockets.push(socket));
const sent = () => sockets.reduce((sum, socket) => sum + socket.bytesWritten, 0);
const origin = `http://127.0.0.1:${server.address().port}/`;
const { browser, close } = await launch(puppeteer, chromium);
try {
    for (const line of lines) {
        const page = await browser.newPage();
        const network = await page.createCDPSession();
        await network.send("Network.enable");
        await network.send("Network.setCacheDisabled", { cacheDisabled: true });
        if (line.conditions) await network.send("Network.emulateNetworkConditions", line.conditions);
        const urls = [];
        network.on("Network.requestWillBeSent", (e) => urls.push(e.request.url));
        const before = sent();
        await page.goto(origin, { waitUntil: "domcontentloaded" });
        const menu = await waitFor(page, `the menu ${line.name}`, mainScreen, { timeoutMs: 120000 });
        const fetched = urls.filter((url) => url.startsWith(origin));
        const plain = fetched.filter((url) => /\.(wasm|js|img|bin)$/.test(url));
        console.log(`web: ${line.name}: menu on screen ${Math.round(menu.ms)} ms after navigation, ` +
            `${sent() - before} bytes transferred in ${fetched.length} requests`);
        if (plain.length) {
            console.log(`FAILED: parts fetched unpacked: ${plain.join(", ")}`);
            failed = true;
        }
        await page.close();
    }
} catch (error) {
    console.log(`FAILED: ${error.message}`);
    failed = true;
} finally {
    await close();
    server.close();
}
process.exit(failed ? 1 : 0);

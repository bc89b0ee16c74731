// Serves a directory (default build/web) on 127.0.0.1, for trying the web
// demo offline: node web/serve.mjs [DIR] [PORT]. Port 0 takes any free one.
// Also imported by the browser test, which needs a server it can stop.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const text = "text/plain; charset=utf-8";
const types = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".gz": "application/gzip",
    ".txt": text,
    // VERSIONS and SHA256SUMS, to be read in the browser.
    "": text,
};

// The file a request path names, or null for one no URL parser or decoder
// takes ("//", "/%").
function requested(root, url) {
    try {
        const path = decodeURIComponent(new URL(url, "http://localhost").pathname);
        return normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    } catch {
        return null;
    }
}

// Resolves with the listening server; server.address().port says the port.
export function serve(dir, port = 0) {
    const root = resolve(dir);
    const server = createServer(async (request, response) => {
        const file = requested(root, request.url);
        if (file === null) {
            response.writeHead(400).end();
            return;
        }
        // Nothing outside the served directory, whatever the path says.
        if (file !== root && !file.startsWith(root + sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, {
                "Content-Type": types[extname(file)] ?? "application/octet-stream",
                "Content-Length": body.length,
                "Cache-Control": "no-store",
            });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    return new Promise((done, failed) => {
        server.once("error", failed);
        server.listen(port, "127.0.0.1", () => done(server));
    });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const dir = process.argv[2] ?? "build/web";
    const server = await serve(dir, Number(process.argv[3] ?? 8086));
    console.log(`serving ${dir} on http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`);
}

// The two ways docs/web-demo.md serves build/web: web/serve.mjs answers
// requests that no URL parser takes with 400 and goes on serving, keeps to
// its directory, and both it and the python3 command there give each file
// the page and its links need a type a browser shows or takes as it should.
// Usage: node serving.mjs WEB_DIR WEB_SOURCE_DIR
import { spawn, spawnSync } from "node:child_process";
import { existsSync, readFileSync, readdirSync, statSync } from "node:fs";
import { connect } from "node:net";
import { extname, join, relative, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { checklist, skip } from "./browser.mjs";

const [webDir, webSource] = process.argv.slice(2).map((p) => resolve(p));
if (!existsSync(join(webDir, "index.html"))) skip(`no web demo in ${webDir} (cmake --build --preset host --target web)`);
const { serve } = await import(pathToFileURL(join(webSource, "serve.mjs")));

const { failures, check } = checklist();

// One raw request, as a client that sends what it likes: status and type.
const ask = (port, path) => new Promise((done) => {
    const socket = connect(port, "127.0.0.1", () => socket.write(`GET ${path} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`));
    let answer = "";
    socket.on("data", (data) => (answer += data.toString("latin1")));
    socket.on("error", () => done({ status: 0, type: "" }));
    socket.on("close", () => done({
        status: Number(answer.match(/^HTTP\/1\.[01] (\d+)/)?.[1] ?? 0),
        type: answer.match(/\r\ncontent-type: *([^\r]*)/i)?.[1] ?? "",
    }));
});

const files = (dir) => readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [relative(webDir, path)];
});
// What each file must be served as: text to be read in the browser, the
// page, the emulator's script; the rest any binary type.
const text = "text/plain; charset=utf-8";
const wanted = (name) => ({ ".txt": text, "": text, ".html": "text/html", ".js": "text/javascript" })[extname(name)] ?? "binary";
const fits = (type, want) => want === "binary" ? !/^text\//.test(type) && type !== ""
    : want === text ? type.replace(/ /g, "").toLowerCase() === text.replace(/ /g, "") : type.split(";")[0] === want;

async function typesOf(server, port) {
    const wrong = [];
    for (const name of files(webDir)) {
        const { status, type } = await ask(port, "/" + name.split("/").map(encodeURIComponent).join("/"));
        if (status !== 200 || !fits(type, wanted(name))) wrong.push(`${name}: ${status} ${type}`);
    }
    const page = await ask(port, "/");
    if (page.status !== 200 || !fits(page.type, "text/html")) wrong.push(`/: ${page.status} ${page.type}`);
    check(wrong.length === 0, `${server} serves every file with its type (${wrong.join(", ")})`);
}

const node = await serve(webDir);
const port = node.address().port;
try {
    for (const path of ["//", "/%", "/%E0%A4%A", "//x/../%zz"]) {
        const answer = await ask(port, path);
        check(answer.status === 400, `serve.mjs answers GET ${path} with 400 (${answer.status})`);
    }
    check((await ask(port, "/index.html")).status === 200, "serve.mjs goes on serving after them");
    const outside = await ask(port, "/%2e%2e/%2e%2e/etc/passwd");
    check(outside.status === 403 || outside.status === 404, `serve.mjs keeps to its directory (${outside.status})`);
    await typesOf("serve.mjs", port);
} finally {
    node.close();
}

// The python3 command of the web demo's page in docs/, on a port of its own.
const docs = readFileSync(join(webSource, "..", "docs", "web-demo.md"), "utf8");
const command = docs.split("\n").find((line) => /python3 -c .*http\.server/.test(line));
check(command !== undefined, "docs/web-demo.md names a python3 command that serves build/web");
if (command && spawnSync("python3", ["--version"]).error) {
    console.log("no python3: its command is not tried");
} else if (command) {
    const free = await serve(webDir);
    const pythonPort = free.address().port;
    free.close();
    const python = spawn("sh", ["-c", command.replace(/build\/web/g, webDir).replace(/8086/g, String(pythonPort))],
        { cwd: join(webSource, ".."), stdio: ["ignore", "ignore", "pipe"], detached: true });
    let errors = "";
    python.stderr.on("data", (data) => (errors += data));
    try {
        let up = false;
        for (let i = 0; i < 100 && !up; ++i) {
            up = (await ask(pythonPort, "/")).status === 200;
            if (!up) await new Promise((done) => setTimeout(done, 100));
        }
        check(up, `the python3 command serves (${errors.trim()})`);
        if (up) await typesOf("the python3 command", pythonPort);
    } finally {
        process.kill(-python.pid);
    }
}
process.exit(failures.length ? 1 : 0);

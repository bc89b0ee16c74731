// What build/web ships, read back as a publisher would check it: every file
// listed in SHA256SUMS with its sum, the BIOS images as Debian ships them,
// every page link present, and a floppy whose ten configurations boot from
// A:, set their variable, say so, and hand over to MENU as their last line.
// Usage: node bundle.mjs WEB_DIR WEB_SOURCE_DIR HOST_BIN_DIR
import { execFileSync, spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, readFileSync, readdirSync, statSync } from "node:fs";
import { join, relative, resolve } from "node:path";
import { skip } from "./browser.mjs";

const webDir = resolve(process.argv[2]);
if (!existsSync(join(webDir, "index.html"))) skip(`no web demo in ${webDir} (cmake --build --preset host --target web)`);
if (spawnSync("mcopy", ["-V"]).error) skip("no mtools (apt-get install mtools)");

const failures = [];
const check = (ok, message) => {
    if (!ok) failures.push(message);
    if (!ok) console.log(`FAILED: ${message}`);
};
const sha256 = (data) => createHash("sha256").update(data).digest("hex");

function filesUnder(dir) {
    return readdirSync(dir).flatMap((name) => {
        const path = join(dir, name);
        return statSync(path).isDirectory() ? filesUnder(path) : [relative(webDir, path)];
    });
}

// The sums: each right, and no shipped file left out.
const listed = new Map(readFileSync(join(webDir, "SHA256SUMS"), "latin1").trim().split("\n")
    .map((line) => line.split(/\s+/)).map(([sum, name]) => [name, sum]));
for (const name of filesUnder(webDir).filter((name) => name !== "SHA256SUMS")) {
    check(listed.has(name), `SHA256SUMS lists ${name}`);
    if (listed.has(name)) check(listed.get(name) === sha256(readFileSync(join(webDir, name))), `the sum of ${name}`);
}
for (const name of listed.keys()) check(existsSync(join(webDir, name)), `${name} of SHA256SUMS is shipped`);

// The BIOS images unchanged from the package that the licence page names.
for (const image of ["bios.bin", "vgabios-stdvga.bin"]) {
    const debian = join("/usr/share/seabios", image);
    if (existsSync(debian))
        check(readFileSync(debian).equals(readFileSync(join(webDir, "bios", image))), `bios/${image} is Debian's`);
}

// Every local link and script of the page resolves; no placeholder is left.
const page = readFileSync(join(webDir, "index.html"), "utf8");
check(!/@[A-Z0-9_]+@/.test(page), "index.html has no placeholder left");
for (const [, link] of page.matchAll(/(?:href|src)="([^"#:]+)"/g))
    check(existsSync(join(webDir, link)), `index.html's link ${link} is shipped`);
const emulator = page.match(/url: "([^"]+)"/g) ?? [];
check(emulator.length === 3, `the page loads BIOS, VGA BIOS and floppy (${emulator.join(", ")})`);
for (const url of emulator.map((u) => u.slice(6, -1))) check(existsSync(join(webDir, url)), `the page's ${url} is shipped`);

// The floppy, file by file, as DOS reads it (code page 437, CR LF).
const image = join(webDir, "mirsant.img");
const dosFile = (name) => execFileSync("mcopy", ["-n", "-i", image, `::${name}`, "-"]).toString("latin1");
const names = execFileSync("mdir", ["-b", "-i", image, "::"]).toString("latin1").split("\n")
    .map((line) => line.trim().replace(/^::\//, "").toUpperCase()).filter(Boolean);
for (const name of ["KERNEL.SYS", "COMMAND.COM", "CONFIG.SYS", "AUTOEXEC.BAT", "MENU.BAT", "MIRSANT.COM", "COUNTDWN.COM",
    "WAITKEY.COM", "WARMBOOT.COM", "MIRSANT.DAT", "MIRSANT.CFG", "MIRSANT.BLD"])
    check(names.includes(name), `the floppy holds ${name}`);
const batches = names.filter((name) => name.endsWith(".BAT") || name.startsWith("AUTOEXEC."));
for (const com of new Set(batches.flatMap((name) => dosFile(name).match(/[A-Z0-9_]+\.COM/g) ?? [])))
    check(names.includes(com), `the floppy holds ${com}, which its batch files call`);

const lines = (text) => text.replace(/\r\n$/, "").split("\r\n");
const list = lines(dosFile("MIRSANT.DAT"));
check(list.length === 10, `MIRSANT.DAT names ten configurations (${list.length})`);
check(lines(dosFile("AUTOEXEC.BAT")).at(-1) === "MENU A:", "the floppy's own AUTOEXEC.BAT ends by handing over to MENU A:");
for (let slot = 1; slot <= 10; ++slot) {
    const n = String(slot).padStart(3, "0");
    const config = dosFile(`CONFIG.${n}`), autoexec = dosFile(`AUTOEXEC.${n}`);
    for (const [name, text] of [[`CONFIG.${n}`, config], [`AUTOEXEC.${n}`, autoexec]])
        check(text.endsWith("\r\n") && !/[^\r]\n/.test(text), `${name} is a DOS text file`);
    check(lines(config).includes(`SET MIRSANT=${slot}`), `CONFIG.${n} sets MIRSANT=${slot}`);
    check(lines(config).some((l) => l.startsWith("SHELL=A:\\COMMAND.COM ") && / \/P\b/.test(l)),
        `CONFIG.${n} starts A:'s shell with AUTOEXEC.BAT`);
    check(lines(autoexec).includes(`ECHO  Konfiguration ${slot} ist aktiv: ${list[slot - 1]}`),
        `AUTOEXEC.${n} says that configuration ${slot} (${list[slot - 1]}) is active`);
    check(autoexec.includes("MIRSANT=%MIRSANT%"), `AUTOEXEC.${n} shows the variable CONFIG.SYS set`);
    // The menu replaces AUTOEXEC.BAT while it runs, and DOS reads on in the
    // new file at the old offset: MENU must be the last line, without CALL.
    check(lines(autoexec).at(-1) === "MENU A:", `AUTOEXEC.${n} ends by handing over to MENU A:`);
}

if (failures.length) process.exit(1);
console.log(`ok: ${listed.size} files, ${names.length} on the floppy`);

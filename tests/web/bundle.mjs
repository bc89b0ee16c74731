// What build/web ships, read back as a publisher would check it: every file
// listed in SHA256SUMS with its sum, the parts the page fetches gzipped and
// unpacking to the files they stand for, every page link present, the
// licence texts and the sources of the GPL programs on the floppy beside the
// page and linked from it, and a floppy whose ten configurations load the
// mouse driver and the emulated PC's helpers, let DOS halt while idle, boot
// from A:, set their variable, say so, and hand over to MENU as their last
// line.
// Usage: node bundle.mjs WEB_DIR WEB_SOURCE_DIR HOST_BIN_DIR
import { execFileSync, spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, relative, resolve } from "node:path";
import { gunzipSync } from "node:zlib";
import { checklist, floppyImage, skip } from "./browser.mjs";

const [webDir, webSource] = process.argv.slice(2).map((p) => resolve(p));
if (!existsSync(join(webDir, "index.html"))) skip(`no web demo in ${webDir} (cmake --build --preset host --target web)`);
if (spawnSync("mcopy", ["-V"]).error) skip("no mtools (apt-get install mtools)");

const { failures, check } = checklist({ quiet: true });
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

// What the page fetches before the PC starts: each part shipped with the
// size the page expects, unpacking to the size and sum the page names; the
// emulator as the npm package has it, the BIOS images as the package that
// the licence page names.
const page = readFileSync(join(webDir, "index.html"), "utf8");
const parts = JSON.parse(page.match(/const parts = (\[[^\]]*\]);/)?.[1] ?? "[]");
check(["libv86", "v86wasm", "bios", "vgabios", "floppy"].every((name) => parts.some((p) => p.name === name)),
    `the page fetches emulator, BIOS, VGA BIOS and floppy (${parts.map((p) => p.name).join(", ")})`);
const originals = {
    "v86/libv86.js.gz": join(webSource, "node_modules/v86/build/libv86.js"),
    "v86/v86.wasm.gz": join(webSource, "node_modules/v86/build/v86.wasm"),
    "bios/bios.bin.gz": "/usr/share/seabios/bios.bin",
    "bios/vgabios-stdvga.bin.gz": "/usr/share/seabios/vgabios-stdvga.bin",
};
for (const part of parts) {
    const path = join(webDir, part.url);
    if (!existsSync(path)) {
        check(false, `the page's ${part.url} is shipped`);
        continue;
    }
    const shipped = readFileSync(path);
    check(part.url.endsWith(".gz") && shipped.length === part.size, `${part.url} is shipped gzipped with the size the page expects (${part.size})`);
    let unpacked = Buffer.alloc(0);
    try {
        unpacked = gunzipSync(shipped);
    } catch (error) {
        check(false, `${part.url} unpacks (${error.message})`);
    }
    check(unpacked.length === part.unpacked && sha256(unpacked) === part.sha256, `${part.url} unpacks to the ${part.unpacked} bytes the page names`);
    const original = originals[part.url];
    if (original && existsSync(original)) check(readFileSync(original).equals(unpacked), `${part.url} unpacks to ${original}`);
}

// The licences: Mirsant's own, the GNU texts as Debian's base-files has them, v86's own and
// its parts' notices, each linked from the page.
const links = [...page.matchAll(/(?:href|src)="([^"#:]+)"/g)].map(([, link]) => link);
for (const name of ["GPL-2", "GPL-3", "LGPL-3"]) {
    const debian = join("/usr/share/common-licenses", name), shipped = join(webDir, "licences", `${name}.txt`);
    check(existsSync(shipped) && (!existsSync(debian) || readFileSync(debian).equals(readFileSync(shipped))),
        `licences/${name}.txt is Debian's ${name}`);
}
check(existsSync(join(webDir, "licences", "mirsant.txt")) &&
    readFileSync(join(webDir, "licences", "mirsant.txt")).equals(readFileSync(join(webSource, "..", "LICENSE"))),
    "licences/mirsant.txt is the project's LICENSE");
for (const name of ["mirsant.txt", "v86.txt", "v86-softfloat-BSD-3.txt", "v86-zstd-BSD-3.txt", "v86-floppy-from-qemu-MIT.txt", "seabios.txt",
    "GPL-2.txt", "GPL-3.txt", "LGPL-3.txt"]) {
    const path = join(webDir, "licences", name);
    check(existsSync(path) && /licen[cs]e|copyright/i.test(readFileSync(path, "latin1")), `licences/${name} is shipped and reads as a licence`);
    check(links.includes(`licences/${name}`), `the page links licences/${name}`);
}
// Each GPL program on the floppy comes with the source archive of its
// version, a real archive, linked from the page.
const sources = { "KERNEL.SYS": "kernel-2040-src.tar.gz", "COMMAND.COM": "freecom-0.82pl3-src.tar.gz", "CTMOUSE.EXE": "ctmouse-2.1b4-src.tar.gz" };
for (const [program, archive] of Object.entries(sources)) {
    const path = join(webDir, "sources", archive);
    const listing = existsSync(path) ? spawnSync("tar", ["-tzf", path]) : null;
    check(listing?.status === 0 && listing.stdout.toString().split("\n").filter(Boolean).length > 10,
        `sources/${archive}, the source of ${program}, is shipped as an archive`);
    check(links.includes(`sources/${archive}`), `the page links sources/${archive}`);
}

// Every local link and script of the page resolves; no placeholder is left.
check(!/@[A-Z0-9_]+@/.test(page), "index.html has no placeholder left");
for (const link of links) check(existsSync(join(webDir, link)), `index.html's link ${link} is shipped`);


// The floppy, file by file, as DOS reads it (code page 437, CR LF).
const scratch = mkdtempSync(join(tmpdir(), "mirsant-bundle-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));
const image = floppyImage(webDir, scratch);
const dosFile = (name) => execFileSync("mcopy", ["-n", "-i", image, `::${name}`, "-"]).toString("latin1");
const names = execFileSync("mdir", ["-b", "-i", image, "::"]).toString("latin1").split("\n")
    .map((line) => line.trim().replace(/^::\//, "").toUpperCase()).filter(Boolean);
for (const name of ["KERNEL.SYS", "COMMAND.COM", "CONFIG.SYS", "AUTOEXEC.BAT", "MENU.BAT", "MIRSANT.COM", "COUNTDWN.COM",
    "WAITKEY.COM", "WARMBOOT.COM", "CTMOUSE.EXE", "LEERLAUF.COM", "TIPPEN.COM", "MIRSANT.DAT", "MIRSANT.CFG", "MIRSANT.BLD"])
    check(names.includes(name), `the floppy holds ${name}`);
const batches = names.filter((name) => name.endsWith(".BAT") || name.startsWith("AUTOEXEC."));
for (const com of new Set(batches.flatMap((name) => dosFile(name).match(/[A-Z0-9_]+\.(?:COM|EXE)/g) ?? [])))
    check(names.includes(com), `the floppy holds ${com}, which its batch files call`);

const lines = (text) => text.replace(/\r\n$/, "").split("\r\n");
const list = lines(dosFile("MIRSANT.DAT"));
check(list.length === 10, `MIRSANT.DAT names ten configurations (${list.length})`);
check(lines(dosFile("AUTOEXEC.BAT")).at(-1) === "MENU A:", "the floppy's own AUTOEXEC.BAT ends by handing over to MENU A:");
// The mouse driver is loaded before the menu starts, at every boot.
const loadsMouse = (text) => {
    const at = lines(text).indexOf("CTMOUSE.EXE");
    return at >= 0 && at < lines(text).indexOf("MENU A:");
};
check(loadsMouse(dosFile("AUTOEXEC.BAT")), "the floppy's own AUTOEXEC.BAT loads the mouse driver before the menu");
// The emulated PC's helpers: TIPPEN hands taps to the mouse driver, so it
// comes after it; LEERLAUF before the menu, whose idle calls it answers.
// DOS halts at the prompt only when CONFIG.SYS says IDLEHALT.
const loadsHelpers = (text) => {
    const at = (line) => lines(text).indexOf(line);
    return at("CTMOUSE.EXE") < at("TIPPEN.COM") && at("LEERLAUF.COM") >= 0 && at("TIPPEN.COM") < at("MENU A:") && at("LEERLAUF.COM") < at("MENU A:");
};
const halts = (text) => lines(text).includes("IDLEHALT=1");
check(loadsHelpers(dosFile("AUTOEXEC.BAT")), "the floppy's own AUTOEXEC.BAT loads TIPPEN after the mouse driver and LEERLAUF, both before the menu");
check(halts(dosFile("CONFIG.SYS")), "the floppy's own CONFIG.SYS lets DOS halt while it waits for keys");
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
    check(loadsMouse(autoexec), `AUTOEXEC.${n} loads the mouse driver before the menu`);
    check(loadsHelpers(autoexec) && halts(config), `CONFIG.${n} and AUTOEXEC.${n} set up the halting and the taps`);
    // The menu replaces AUTOEXEC.BAT while it runs, and DOS reads on in the
    // new file at the old offset: MENU must be the last line, without CALL.
    check(lines(autoexec).at(-1) === "MENU A:", `AUTOEXEC.${n} ends by handing over to MENU A:`);
}

if (failures.length) process.exit(1);
console.log(`ok: ${listed.size} files, ${names.length} on the floppy`);

// freedos_bench: BENCH.COM on the FreeDOS hard disk under QEMU with JemmEx
// loaded (DOS and the COM in V86 mode) and without a memory manager, in
// one run so that both see the same host; prints each figure's milliseconds
// and their ratio (scripts/figures.sh). QEMU's software emulation runs its
// PIT by the host's clock, so a figure is the host's time to emulate the
// drawing, and a busy host makes it longer: each machine boots three times,
// the two in turn, and the least time of each figure counts. Says why and
// ends with 0 when something it needs is missing.
#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "hard_disk.h"

namespace {

// BENCH.TXT of one boot: figure -> microseconds, in BENCH's order.
struct Figures {
    std::vector<std::string> order;
    std::map<std::string, long> micros;
};

Figures Run(bool jemmex, std::string& error) {
    Figures f;
    freedos::HardDisk disk;
    if (!disk.error.empty()) {
        error = "the hard disk: " + disk.error;
        return f;
    }
    const std::string demo = std::string(MIRSANT_DEMO_DIR_PATH) + "/MIRSANT";
    if (!disk.MakeDir("MIRSANT") || !disk.PutDirectory(demo, "MIRSANT") ||
        !disk.Put(dosbox::TestCom("BENCH"), "MIRSANT\\BENCH.COM") || !disk.Put(dosbox::TestCom("DOSFLUSH"), "DOSFLUSH.COM") ||
        !disk.PutText("CONFIG.SYS", std::string("SWITCHES=/N\n") + (jemmex ? "DOS=HIGH,UMB\nDEVICE=C:\\JEMMEX.EXE\n" : "") +
                                        "FILES=20\nSHELL=C:\\COMMAND.COM /E:512 /P\n") ||
        !disk.PutText("AUTOEXEC.BAT", "@ECHO OFF\nC:\nCD \\MIRSANT\nBENCH C:\nC:\\DOSFLUSH\nECHO BENCH-FERTIG\n")) {
        error = "mtools";
        return f;
    }
    {
        freedos::Floppy floppy;
        freedos::Machine m(disk, floppy);
        if (!m.Started() || !m.TextShown("BENCH-FERTIG", 600000)) {
            error = "BENCH.COM did not finish";
            return f;
        }
        m.Stop();
    }
    std::istringstream in(disk.GetText("MIRSANT\\BENCH.TXT"));
    std::string name;
    long us, reps;
    while (in >> name >> us >> reps) {
        f.order.push_back(name);
        f.micros[name] = us;
    }
    if (f.order.empty()) error = "no BENCH.TXT";
    return f;
}

}  // namespace

int main() {
    std::string missing =
        freedos::HardDiskMissing({dosbox::TestCom("BENCH"), dosbox::TestCom("DOSFLUSH"), MIRSANT_DEMO_DIR_PATH "/MIRSANT/MIRSANT.DAT"});
    if (!missing.empty()) {
        std::printf("(no FreeDOS figures: missing%s)\n", missing.c_str());
        return 0;
    }
    std::string error;
    Figures plain, managed;
    for (int run = 0; run < 3 && error.empty(); ++run)
        for (Figures* f : {&plain, &managed}) {
            Figures now = Run(f == &managed, error);
            if (!error.empty()) break;
            if (f->order.empty()) f->order = now.order;
            for (const auto& [name, us] : now.micros)
                f->micros[name] = f->micros.count(name) ? std::min(f->micros[name], us) : us;
        }
    if (!error.empty()) {
        std::printf("(no FreeDOS figures: %s)\n", error.c_str());
        return 0;
    }
    std::printf("%-26s %12s %12s %8s\n", "figure", "plain", "JemmEx", "ratio");
    for (const std::string& name : plain.order) {
        long a = plain.micros[name], b = managed.micros.count(name) ? managed.micros[name] : 0;
        std::printf("%-26s %12.2f %12.2f %8.2f\n", name.c_str(), a / 1000.0, b / 1000.0, a ? double(b) / a : 0.0);
    }
    return 0;
}

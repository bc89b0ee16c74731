// The installer sweeps' fixture: a floppy (A:) and a user's disk (C:) set up
// as one of the cases below, the disk as it was before INSTALL ("before")
// and as one clean INSTALL leaves it ("clean"), and INSTALL run headless.
// Used by the power-cut sweep and the fault sweep.
#pragma once
#include <gtest/gtest.h>

#include "faults.h"
#include "generated/kit_files.h"
#include "harness.h"
#include "tests/support/host_run.h"

namespace rel {


const char* const kSweeps[] = {"*:A:\\*", "*:C:\\*", "*:C:\\MIRSANT\\*"};

// What INSTALL copies as it is: the kit's programs and images.
#define INSTALL_SWEEP_NAME(name) name,
const char* const kPrograms[] = {MIRSANT_KIT_PROGRAM(INSTALL_SWEEP_NAME) MIRSANT_KIT_IMAGES(INSTALL_SWEEP_NAME)};
#undef INSTALL_SWEEP_NAME

// A start file that a careless copy would spoil: LF-only line ends, lines
// longer than 255 characters, a Ctrl-Z with bytes after it, and more than
// 64 KB, so that sizes and copies pass the 16-bit mark.
inline std::string LargeAutoexec() {
    std::string s = "@ECHO OFF\n";
    for (int i = 0; s.size() < 70000; ++i) s += "SET V" + std::to_string(i) + "=" + std::string(300, char('a' + i % 26)) + "\n";
    return s + "\x1A" + "after the end";
}

struct UserFiles {
    const char* name;
    const char* autoexec;  // nullptr: no such file
    const char* config;
    bool large;            // AUTOEXEC.BAT from LargeAutoexec
};
inline void PrintTo(const UserFiles& c, std::ostream* os) { *os << c.name; }

const UserFiles kSetups[] = {
    {"BothStartFiles", "@ECHO OFF\r\nPATH C:\\DOS\r\nREM f\x81r mich", "FILES=30\r\nDEVICE=C:\\DOS\\HIMEM.SYS\r\n",
     false},
    {"NoConfigSys", "@ECHO OFF\r\nPATH C:\\DOS\r\n", nullptr, false},
    {"NoStartFiles", nullptr, nullptr, false},
    {"LargeAutoexec", nullptr, "FILES=30\r\n", true},
};

// What the run starts from. Update: installed, the user's edits, a new
// floppy. LostList: the same, then switched to slot 3, MIRSANT.DAT and a
// slot deleted (the repair). Tight: a disk with just the room INSTALL says a
// clean run needs, each later run getting the room the earlier left.
// OwnFolder: the kit copied by hand into C:\MIRSANT, INSTALL started there.
enum Kind { First, Update, LostList, TightFirst, TightUpdate, OwnFolder };
const char* const kKindNames[] = {"FirstInstall", "Update", "LostList", "TightFirstInstall", "TightUpdate",
                                  "OwnFolder"};

struct Case {
    UserFiles setup;
    Kind kind;
};
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.setup.name << " " << kKindNames[c.kind]; }

inline size_t TreeBytes(const Tree& t) {
    size_t n = 0;
    for (const auto& [name, bytes] : t) n += bytes == "<dir>" ? 0 : bytes.size();
    return n;
}

class InstallSweep : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        const UserFiles& setup = GetParam().setup;
        const Kind kind = GetParam().kind;
        floppy = top / "A";
        drive = top / "C";
        work = top / "work";
        fs::create_directories(work);
        fs::create_directories(drive);
        PutPrograms(" 1");
        std::string menu;
        for (char c : ReadFile(MIRSANT_MENU_BAT)) menu += c == '\n' ? std::string("\r\n") : std::string(1, c);
        WriteFile(floppy / "MENU.BAT", menu);
        if (setup.large) WriteFile(drive / "AUTOEXEC.BAT", LargeAutoexec());
        else if (setup.autoexec) WriteFile(drive / "AUTOEXEC.BAT", setup.autoexec);
        if (setup.config) WriteFile(drive / "CONFIG.SYS", setup.config);
        if (kind == Update || kind == LostList || kind == TightUpdate) {
            ASSERT_EQ(Install({}).status, 0);
            WriteFile(drive / "MIRSANT" / "AUTOEXEC.003", "REM meine dritte\r\n");
            WriteFile(drive / "MIRSANT" / "CONFIG.007", "FILES=40\r\n");
            WriteFile(drive / "MIRSANT" / "MIRSANT.DAT", "eins\r\nzwei\r\ndrei\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n");
            WriteFile(drive / "MIRSANT" / "MIRSANT.CFG", "C:\\UTIL\\Q.EXE\r\n");
            PutPrograms(" 2");
        }
        if (kind == LostList) {
            WriteFile(drive / "AUTOEXEC.BAT", "REM meine dritte\r\n");
            fs::remove(drive / "MIRSANT" / "MIRSANT.DAT");
            fs::remove(drive / "MIRSANT" / "CONFIG.004");
        }
        if (kind == OwnFolder) {
            for (const char* p : kPrograms) WriteFile(drive / "MIRSANT" / p, ReadFile(floppy / p));
            WriteFile(drive / "MIRSANT" / "MENU.BAT", menu);
            fs::remove_all(floppy);
        }
        before = Snapshot(drive);
        if (kind == TightFirst || kind == TightUpdate) {
            // The room INSTALL asks for, to the KB it names.
            const support::HostResult refused = Install({"--disk-free", "C=0"});
            const std::string screen = refused.Screen();
            const std::string lead = "INSTALL braucht ";
            const size_t at = screen.find(lead);
            ASSERT_NE(at, std::string::npos) << screen;
            room = std::stol(screen.substr(at + lead.size())) * 1024;
        }
        ASSERT_EQ(Install({}).status, 0);
        clean = Snapshot(drive);
        ASSERT_FALSE(clean == before);
        RestoreTree(drive, before);
    }

    // Programs of a few copy blocks each, so that cuts fall between writes;
    // the second floppy's are larger. Whole 512-byte sectors: the host counts
    // a disk's room in bytes, a FAT disk in clusters, and INSTALL reckons in
    // clusters, so only then does the room an update frees match its figure.
    void PutPrograms(const std::string& version) {
        for (const char* p : kPrograms) {
            std::string bytes = std::string(p) + version + "\r\n" +
                                std::string(size_t(p[0] == 'M' ? 9000 : 300) + (version == " 2" ? 700 : 0), p[1]);
            bytes.resize((bytes.size() + 511) / 512 * 512, 'x');
            WriteFile(floppy / p, bytes);
        }
    }

    support::HostResult Install(const std::vector<std::string>& options) {
        support::HostRun run("installer", work);
        run.quiet = true;
        run.maxTime = 60;
        run.killAfterSeconds = 120;
        const bool own = GetParam().kind == OwnFolder;
        if (!own) run.args = {"--drive", "A=" + floppy.string()};
        run.args.insert(run.args.end(), {"--drive", "C=" + drive.string(), "--program",
                                         own ? "C:\\MIRSANT\\INSTALL.COM" : "A:\\INSTALL.COM"});
        if (room > 0) {
            const long used = long(TreeBytes(Snapshot(drive))) - long(TreeBytes(before));
            run.args.insert(run.args.end(), {"--disk-free", "C=" + std::to_string(room - used)});
        }
        run.args.insert(run.args.end(), options.begin(), options.end());
        run.args.push_back("C:");
        return support::RunHeadless(run);
    }

    // What the cut left: the start files as they were, and under its own
    // name every file of C:\MIRSANT whole, as before the run or as a clean
    // run leaves it; only the temporary may be anything.
    void ExpectNothingHalfWritten(const Tree& cut, const std::string& what) {
        for (const auto& [name, bytes] : cut) {
            if (name == "MIRSANT/INSTALL.TMP") continue;
            // An old program steps aside as NAME.~XT while its new copy
            // takes its name: it holds the old bytes, whole.
            const size_t dot = name.rfind('.');
            if (dot != std::string::npos && name.compare(dot, 2, ".~") == 0) {
                const std::string program = ProgramOfBackup(name);
                EXPECT_FALSE(program.empty()) << what << ": " << name << " is no program's backup";
                const auto old = before.find(program);
                EXPECT_TRUE(old != before.end() && old->second == bytes) << what << ": " << name << " is not the old "
                                                                          << program;
                continue;
            }
            const auto old = before.find(name), now = clean.find(name);
            const bool whole = (old != before.end() && old->second == bytes) || (now != clean.end() && now->second == bytes);
            EXPECT_TRUE(whole) << what << ": " << name << " (" << bytes.size() << " bytes) is neither old nor new";
        }
        // No file of the user's goes, and a program only ever steps aside.
        for (const auto& [name, bytes] : before) {
            std::string backup = name;
            if (IsProgram(name)) backup[backup.rfind('.') + 1] = '~';
            EXPECT_TRUE(cut.count(name) == 1 || (IsProgram(name) && cut.count(backup) == 1))
                << what << ": " << name << " is gone";
        }
    }
    // The program whose backup name this is ("MIRSANT/MIRSANT.~OM"), "" for none.
    static std::string ProgramOfBackup(const std::string& backup) {
        for (const char* p : kPrograms) {
            std::string name = std::string("MIRSANT/") + p;
            name[name.rfind('.') + 1] = '~';
            if (name == backup) return std::string("MIRSANT/") + p;
        }
        return backup == "MIRSANT/MENU.~AT" ? "MIRSANT/MENU.BAT" : "";
    }
    static bool IsProgram(const std::string& name) {
        if (name == "MIRSANT/MENU.BAT") return true;
        for (const char* p : kPrograms)
            if (name == std::string("MIRSANT/") + p) return true;
        return false;
    }

    support::TempDir scratch{"install_power"};
    fs::path top = scratch.path, floppy, drive, work;
    Tree before, clean;
    long room = 0;  // Tight: the room INSTALL asked for at the start
};

// Every set-up of the first list as a first install and an update, and the
// repair, tight-disk and own-folder kinds on the usual start files.
inline std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const UserFiles& s : kSetups)
        for (Kind kind : {First, Update}) cases.push_back({s, kind});
    for (Kind kind : {LostList, TightFirst, TightUpdate, OwnFolder}) cases.push_back({kSetups[0], kind});
    cases.push_back({kSetups[3], TightFirst});
    return cases;
}


inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.setup.name) + kKindNames[info.param.kind];
}

}  // namespace rel

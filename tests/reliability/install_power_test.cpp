// A power loss at every file call of INSTALL, a first install and an update,
// then INSTALL again without one: the second run always ends with the disk a
// clean run leaves (slots and .ORG pair equal to the user's start files byte
// for byte, every list, setting and program whole, no temporary), and the
// cut itself never leaves a half-written file under a name of its own or
// touches the start files. An update keeps every edit the user made.
//
// Three sweeps cover every call: those on the floppy's root (A:\*), on the
// target's root (C:\*: the start files read, the directory made) and in the
// directory INSTALL fills (C:\MIRSANT\*).
#include <gtest/gtest.h>

#include "faults.h"
#include "harness.h"
#include "tests/support/host_run.h"

using namespace rel;

namespace {

const char* const kSweeps[] = {"*:A:\\*", "*:C:\\*", "*:C:\\MIRSANT\\*"};

const char* const kPrograms[] = {"MIRSANT.COM", "COUNTDWN.COM", "POWEROFF.COM", "WAITKEY.COM", "COLDBOOT.COM",
                                 "WARMBOOT.COM", "MENUFAIL.COM", "NOTICE.COM",  "CFGCHECK.COM", "MIRSANT.BLD"};

// A start file that a careless copy would spoil: LF-only line ends, lines
// longer than 255 characters, a Ctrl-Z with bytes after it, and more than
// 64 KB, so that sizes and copies pass the 16-bit mark.
std::string LargeAutoexec() {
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
void PrintTo(const UserFiles& c, std::ostream* os) { *os << c.name; }

const UserFiles kSetups[] = {
    {"BothStartFiles", "@ECHO OFF\r\nPATH C:\\DOS\r\nREM f\x81r mich", "FILES=30\r\nDEVICE=C:\\DOS\\HIMEM.SYS\r\n",
     false},
    {"NoConfigSys", "@ECHO OFF\r\nPATH C:\\DOS\r\n", nullptr, false},
    {"NoStartFiles", nullptr, nullptr, false},
    {"LargeAutoexec", nullptr, "FILES=30\r\n", true},
};

struct Case {
    UserFiles setup;
    bool update;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.setup.name << (c.update ? " update" : " first"); }

class InstallPowerLoss : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        const UserFiles& setup = GetParam().setup;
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
        if (GetParam().update) {
            // Installed, then the user's own edits, then a new floppy.
            ASSERT_EQ(Install({}).status, 0);
            WriteFile(drive / "MIRSANT" / "AUTOEXEC.003", "REM meine dritte\r\n");
            WriteFile(drive / "MIRSANT" / "CONFIG.007", "FILES=40\r\n");
            WriteFile(drive / "MIRSANT" / "MIRSANT.DAT", "eins\r\nzwei\r\ndrei\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n");
            WriteFile(drive / "MIRSANT" / "MIRSANT.CFG", "C:\\UTIL\\Q.EXE\r\n");
            PutPrograms(" 2");
        }
        before = Snapshot(drive);
        ASSERT_EQ(Install({}).status, 0);
        clean = Snapshot(drive);
        ASSERT_FALSE(clean == before);
        RestoreTree(drive, before);
    }

    // Programs of a few copy blocks each, so that cuts fall between writes.
    void PutPrograms(const std::string& version) {
        for (const char* p : kPrograms)
            WriteFile(floppy / p, std::string(p) + version + "\r\n" + std::string(p[0] == 'M' ? 9000 : 300, p[1]));
    }

    support::HostResult Install(const std::vector<std::string>& options) {
        support::HostRun run("installer", work);
        run.quiet = true;
        run.maxTime = 60;
        run.killAfterSeconds = 120;
        run.args = {"--drive", "A=" + floppy.string(), "--drive", "C=" + drive.string(), "--program",
                    "A:\\INSTALL.COM"};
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
            const auto old = before.find(name), now = clean.find(name);
            const bool whole = (old != before.end() && old->second == bytes) || (now != clean.end() && now->second == bytes);
            EXPECT_TRUE(whole) << what << ": " << name << " (" << bytes.size() << " bytes) is neither old nor new";
        }
        for (const auto& [name, bytes] : before)
            if (name.compare(0, 8, "MIRSANT/") != 0) EXPECT_EQ(cut.count(name), 1u) << what << ": " << name << " is gone";
        if (GetParam().update)
            for (const auto& [name, bytes] : before)
                if (!IsProgram(name)) EXPECT_EQ(cut.count(name), 1u) << what << ": the update lost " << name;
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
};

TEST_P(InstallPowerLoss, AfterACutAtEveryCallTheNextInstallFinishesTheJob) {
    int cuts = 0;
    for (const char* sweep : kSweeps) {
        RestoreTree(drive, before);
        const support::HostResult dry = Install({"--power-off", std::string(sweep) + ":1000000"});
        ASSERT_EQ(dry.status, 0) << sweep;
        const int calls = CountCalls(dry.log);
        // An update reads nothing in the target's root: its sweep there is empty.
        if (!(GetParam().update && std::string(sweep) == "*:C:\\*")) ASSERT_GT(calls, 5) << sweep;
        RestoreTree(drive, before);
        for (int k = 1; k <= calls; ++k) {
            const std::string what = std::string(sweep) + " cut before call " + std::to_string(k) + " of " +
                                     std::to_string(calls);
            RestoreTree(drive, before);
            const support::HostResult cut = Install({"--power-off", std::string(sweep) + ":" + std::to_string(k)});
            ASSERT_EQ(cut.status, 253) << what;
            const Tree left = Snapshot(drive);
            ExpectNothingHalfWritten(left, what);
            const bool listThere = left.count("MIRSANT/MIRSANT.DAT") > 0;
            const support::HostResult again = Install({});
            ASSERT_EQ(again.status, 0) << what;
            std::string screen;
            for (const std::string& row : again.Rows()) screen += row + "\n";
            const char* said = listThere ? " erneuert." : " eingerichtet.";
            EXPECT_NE(screen.find(std::string("Mirsant ist in C:\\MIRSANT") + said), std::string::npos)
                << what << "\n" << screen;
            if (!ExpectSameTree(clean, Snapshot(drive))) ADD_FAILURE() << what << ": the second INSTALL left this";
            ++cuts;
        }
    }
    std::printf("%s: %d cut points\n", ::testing::UnitTest::GetInstance()->current_test_info()->name(), cuts);
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const UserFiles& s : kSetups)
        for (bool update : {false, true}) cases.push_back({s, update});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(StartFiles, InstallPowerLoss, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(info.param.setup.name) + (info.param.update ? "Update" : "FirstInstall");
});

}  // namespace

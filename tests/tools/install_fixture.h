// The INSTALL scenarios' fixture: drive A: a floppy directory with the
// programs and the floppy's MENU.BAT, drive C: the user's disk, INSTALL run
// headless from A:.
#pragma once
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/kit_files.h"
#include "tests/tools/scenario.h"

namespace installtest {

// What INSTALL copies as it is: the kit's programs and images.
#define INSTALL_FIXTURE_NAME(name) name,
const char* const programs[] = {MIRSANT_KIT_PROGRAM(INSTALL_FIXTURE_NAME) MIRSANT_KIT_IMAGES(INSTALL_FIXTURE_NAME)};
#undef INSTALL_FIXTURE_NAME

// A user's start files with what a careless copy would lose: no line end at
// the end, a Ctrl-Z with bytes after it, a CP437 umlaut.
const std::string userAutoexec = "@ECHO OFF\r\nPATH C:\\DOS;C:\\UTIL\r\nREM f\x81r mich\r\nSET X=1\x1Atail";
const std::string userConfig = "FILES=30\r\nDEVICE=C:\\DOS\\HIMEM.SYS";

inline std::string Slot(int n) {
    char ext[4];
    std::snprintf(ext, sizeof ext, "%03d", n);
    return ext;
}

class Install : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        mkdir((dir + "/FLOPPY").c_str(), 0755);
        for (const char* p : programs) PutFloppy(p, std::string(p) + std::string(" 1\r\n\0\xFF", 6));
        std::string menu = Read(MIRSANT_MENU_BAT), crlf;
        for (char c : menu) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        Write("FLOPPY/MENU.BAT", crlf);
    }
    void PutFloppy(const std::string& name, const std::string& bytes) { Write("FLOPPY/" + name, bytes); }
    void Write(const std::string& name, const std::string& bytes) { scratch.Write(name, bytes); }
    bool Exists(const std::string& name) const { return scratch.Exists(name); }
    RunResult Install_(std::vector<std::string> extra = {}, const std::string& parameter = "C:") {
        std::vector<std::string> args = {"--drive", "A=" + dir + "/FLOPPY", "--program", "A:\\INSTALL.COM"};
        args.insert(args.end(), extra.begin(), extra.end());
        if (!parameter.empty()) args.push_back(parameter);
        return Run("installer", args);
    }
    // What INSTALL may change on C: (the run's own dump and log lie beside).
    support::Tree Disk() const {
        support::Tree t;
        for (auto& [name, bytes] : support::Snapshot(dir + "/MIRSANT")) t["MIRSANT/" + name] = bytes;
        for (const char* f : {"AUTOEXEC.BAT", "CONFIG.SYS", "MIRSANT"})
            if (Exists(f)) t[f] = Read(dir + "/" + f);
        return t;
    }
    static std::string Screen(const RunResult& r) {
        std::string s;
        for (const std::string& row : r.rows) s += row + "\n";
        return s;
    }
    // Every configuration file a first install makes.
    static std::vector<std::string> ConfigurationFiles() {
        std::vector<std::string> names = {"AUTOEXEC.ORG", "CONFIG.ORG", "MIRSANT.DAT", "MIRSANT.CFG"};
        for (int n = 1; n <= 10; ++n) {
            names.push_back("AUTOEXEC." + Slot(n));
            names.push_back("CONFIG." + Slot(n));
        }
        return names;
    }
};

}  // namespace installtest

// FILECHK's answers from the host machine against DOS in DOSBox, on a FAT
// floppy image (DOSBox keeps attributes only there). Every line must agree
// except the few where the host deliberately answers otherwise.
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <sstream>

#include "../dosbox/dosbox_harness.h"

namespace {

std::map<std::string, std::string> Lines(const std::string& text) {
    std::map<std::string, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t blank = line.find(' ');
        if (blank != std::string::npos) out[line.substr(0, blank)] = line.substr(blank + 1);
    }
    return out;
}

struct Preset {
    const char *name, *mtoolsFlag, *letters;
};
const Preset presets[] = {{"PRE_RO.TXT", "r", "RA"}, {"PRE_HID.TXT", "h", "HA"}, {"PRE_SYS.TXT", "s", "SA"}};

// Where DOSBox 0.74 departs from DOS and the host answers as DOS does:
// function 4301h changes no attribute there, read-only files on its FAT
// images can be written, truncated and deleted, find-first without the
// directory bit finds directories (also for a file's size), some refusals
// come as 2 instead of 3 or 5, access code 3, a wildcard name and a path through a file are accepted, a zero-byte write
// does not end the file, and directories cannot be renamed. The value is
// the host's (and DOS's) answer.
const std::map<std::string, std::string> knownDeviations = {
    {"attrib-missing", "2"},          {"attrib-directory-bit", "1"},  {"hidden-mask-0", "1"},
    {"hidden-wild-mask-0", "1"},      {"system-mask-2", "1"},         {"ro-open-write", "5"},
    {"ro-create", "5"},               {"ro-delete", "5"},             {"ro-clear", "0"},
    {"ro-cleared-delete", "0"},       {"ro-created-open-write", "5"}, {"pre-ro-open-write", "5"},
    {"pre-ro-open-readwrite", "5"},   {"pre-ro-create", "5"},         {"pre-ro-delete", "5"},
    {"pre-ro-size", "6"},             {"pre-ro-rename", "0"},         {"pre-ro-mask-0", "0"},
    {"find-directory-mask-0", "18"},  {"find-directory-wild-mask-0", "18"},
    {"create-over-directory", "5"},   {"delete-directory", "5"},      {"delete-missing-path", "3"},
    {"rename-into-missing-dir", "3"}, {"open-root", "5"},             {"open-access-3", "12"},
    {"open-through-file", "3"},       {"open-wildcard", "3"},         {"write-zero-truncates", "1"},
    {"rename-directory", "0"},        {"open-trailing-dot", "0"},     {"size-directory", "18"},
};

TEST(FilesAgainstDosbox, SameAnswersAsDos) {
    std::string com = dosbox::TestCom("FILECHK");
    std::string missing = dosbox::Missing({com}, false, true);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;

    dosbox::TempDir dosC, floppyDir;
    std::string image = floppyDir.File("A.IMG");
    ASSERT_TRUE(dosbox::MakeFloppy(image));
    ASSERT_TRUE(dosbox::FloppyMkdir(image, "SUBDIR"));
    ASSERT_TRUE(dosbox::FloppyMkdir(image, "EMPTY"));
    for (const Preset& p : presets) {
        floppyDir.Write("PRESET", "preset");
        ASSERT_TRUE(dosbox::FloppyPut(image, floppyDir.File("PRESET"), p.name));
        std::string cmd = "mattrib -i '" + image + "' +" + p.mtoolsFlag + " ::" + p.name + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    dosC.CopyIn(com, "FILECHK.COM");
    std::string log;
    ASSERT_EQ(dosbox::RunHeadless(dosC, {"FILECHK A"}, 60, &log, image), 0) << log;
    std::map<std::string, std::string> dos = Lines(dosC.Read("RESULT.TXT"));

    dosbox::TempDir hostA, hostC;
    mkdir(hostA.File("SUBDIR").c_str(), 0755);
    mkdir(hostA.File("EMPTY").c_str(), 0755);
    std::string cmd = std::string(FILECHECK_HOST) + " --headless --drive A=" + hostA.path + " --drive C=" +
                      hostC.path;
    for (const Preset& p : presets) {
        hostA.Write(p.name, "preset");
        cmd += std::string(" --attrib 'A:\\") + p.name + "=" + p.letters + "'";
    }
    cmd += " A";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::map<std::string, std::string> host = Lines(hostC.Read("RESULT.TXT"));

    ASSERT_GT(dos.size(), 80u);
    EXPECT_EQ(dos.size(), host.size());
    for (const auto& d : dos) {
        auto h = host.find(d.first);
        ASSERT_NE(h, host.end()) << d.first;
        auto known = knownDeviations.find(d.first);
        if (known != knownDeviations.end()) {
            EXPECT_EQ(h->second, known->second) << d.first << ": the host gives what DOS documents";
            continue;
        }
        EXPECT_EQ(h->second, d.second) << d.first << ": host " << h->second << ", DOS " << d.second;
    }
}

}  // namespace

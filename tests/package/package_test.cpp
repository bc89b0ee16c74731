// The FreeDOS package: its listing (the layout, 8.3 names in capitals,
// deflate), the LSM's fields and the CP437 texts with CR LF; the licence it
// and the floppy carry, and the one version the LSM and README name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "generated/kit_files.h"
#include "tests/support/files.h"

namespace {

bool Have(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

bool EightThree(const std::string& name) {
    // The first dot splits the name, so "WARMBOOT.COM" gives the base "WARMBOOT" and the extension
    // "COM". "A.B.C" leaves "B.C", which is short enough but is refused for its second dot.
    // Without a dot, substr(0, npos) takes the whole name as the base.
    const size_t dot = name.find('.');
    const std::string base = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos) return false;
    // Stricter than DOS itself: small letters, blanks and hyphens fail too.
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.')) return false;
    return true;
}

class Package : public ::testing::Test {
protected:
    // GTEST_SKIP and ASSERT_EQ both return from here, and GoogleTest then leaves out the test
    // body. A body can therefore rely on dir being set and on the script having ended with 0.
    void SetUp() override {
        for (const char* tool : {"zip", "unzip", "zipinfo", "iconv"})
            if (!Have(tool)) GTEST_SKIP() << "missing: " << tool;
        if (access(MIRSANT_DOS_BIN_DIR "/INSTALL.COM", R_OK) != 0) GTEST_SKIP() << "missing: the dos build";
        dir = std::make_unique<support::TempDir>("package");
        zip = dir->File("MIRSANT.ZIP");
        // 1798070400 is 2026-12-24 00:00 UTC, the date the LSM test expects in Entered-date, so
        // the two must change together. The paths stand in single quotes and may hold blanks; the
        // version is unquoted and must stay one word.
        const std::string make = "SOURCE_DATE_EPOCH=1798070400 sh '" MIRSANT_PACKAGE_SCRIPT "' '" + zip +
                                 "' '" MIRSANT_DOS_BIN_DIR "' '" MIRSANT_DEMO_DIR_PATH "' '" MIRSANT_FLOPPY_MENU
                                 "' " MIRSANT_VERSION " >/dev/null";
        ASSERT_EQ(std::system(make.c_str()), 0) << make;
    }
    // What a command writes to its standard output.
    std::string Output(const std::string& command) const {
        // The exit status is not looked at: callers judge a command by its bytes alone. Each call
        // overwrites the same file "out".
        std::system((command + " > '" + dir->File("out") + "'").c_str());
        return dir->Read("out");
    }
    // With -p, unzip writes the bare bytes of the entry, without its name, so they can be compared
    // as they are.
    std::string Entry(const std::string& name) const { return Output("unzip -p '" + zip + "' '" + name + "'"); }

    // Null until SetUp has found the tools and the DOS build.
    std::unique_ptr<support::TempDir> dir;
    std::string zip;
};

TEST_F(Package, HoldsTheLayoutInEightThreeNamesDeflated) {
    // zipinfo's short form: permissions, version, system, size, type,
    // method, date, time, name.
    std::istringstream listing(Output("zipinfo -s '" + zip + "'"));
    std::set<std::string> files;
    std::string line;
    while (std::getline(listing, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string w; fields >> w;) f.push_back(w);
        if (f.size() != 9 || f[0].size() != 10) continue;
        const std::string& name = f[8];
        if (name.back() == '/') continue;
        files.insert(name);
        std::istringstream parts(name);
        for (std::string part; std::getline(parts, part, '/');) EXPECT_TRUE(EightThree(part)) << name;
        // Deflated; zip stores what deflate cannot shrink, which only an
        // empty file is here.
        EXPECT_EQ(f[5].substr(0, 3), "def") << name;
    }
    const std::set<std::string> expected = [] {
        std::set<std::string> s = {"APPINFO/MIRSANT.LSM", "DOC/MIRSANT/LIESMICH.TXT", "DOC/MIRSANT/LIZENZ.TXT"};
#define PACKAGE_KIT_FILE(name) name,
        for (const char* f : {MIRSANT_KIT_INSTALLER(PACKAGE_KIT_FILE) MIRSANT_KIT_PROGRAM(PACKAGE_KIT_FILE)
                                  MIRSANT_KIT_IMAGES(PACKAGE_KIT_FILE) MIRSANT_KIT_BATCH(PACKAGE_KIT_FILE)})
            s.insert(std::string("PROGS/MIRSANT/") + f);
#undef PACKAGE_KIT_FILE
        for (const char* f : {"MIRSANT.DAT", "MIRSANT.CFG", "AUTOEXEC.BAT", "CONFIG.SYS"})
            s.insert(std::string("PROGS/MIRSANT/BEISPIEL/") + f);
        for (int n = 1; n <= 10; ++n) {
            char ext[4];
            std::snprintf(ext, sizeof ext, "%03d", n);
            s.insert(std::string("PROGS/MIRSANT/BEISPIEL/AUTOEXEC.") + ext);
            s.insert(std::string("PROGS/MIRSANT/BEISPIEL/CONFIG.") + ext);
        }
        return s;
    }();
    EXPECT_EQ(files, expected);
    EXPECT_EQ(Entry("PROGS/MIRSANT/WARMBOOT.COM"), support::ReadFile(MIRSANT_DOS_BIN_DIR "/WARMBOOT.COM"));
}

TEST_F(Package, TheLsmNamesEveryFieldBetweenBegin3AndEnd) {
    const std::string lsm = Entry("APPINFO/MIRSANT.LSM");
    ASSERT_EQ(lsm.substr(0, 8), "Begin3\r\n");
    ASSERT_GE(lsm.size(), 5u);
    EXPECT_EQ(lsm.substr(lsm.size() - 5), "End\r\n");
    std::map<std::string, std::string> fields;
    std::istringstream in(lsm);
    std::string line;
    while (std::getline(in, line)) {
        // getline takes off the LF and leaves the CR, so even a blank CR LF line holds one
        // character here. An empty string means a bare LF, and back() must not be called on it.
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r') << line;  // every line ends in CR LF
        line.pop_back();
        const size_t colon = line.find(':');
        // Begin3 and End have no colon and are passed over, as is any continuation line without
        // one: a field keeps just the text of its own line.
        if (colon == std::string::npos) continue;
        // Splits at the first colon and skips the blanks after it: "Title:   Mirsant" gives
        // "Title" and "Mirsant". Later colons stay in the value.
        size_t value = line.find_first_not_of(' ', colon + 1);
        fields[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
    }
    // operator[] creates an empty entry for an absent name, so a missing field fails here just
    // like an empty one.
    for (const char* f : {"Title", "Version", "Entered-date", "Description", "Keywords", "Author", "Maintained-by",
                          "Copying-policy"})
        EXPECT_FALSE(fields[f].empty()) << f;
    EXPECT_EQ(fields["Title"], "Mirsant");
    EXPECT_EQ(fields["Version"], MIRSANT_VERSION);
    EXPECT_EQ(fields["Copying-policy"], "MIT, siehe DOC\\MIRSANT\\LIZENZ.TXT");
    EXPECT_EQ(fields["Entered-date"], "2026-12-24");  // from SOURCE_DATE_EPOCH
    // CP437: "Startmenü" has 81h for the ü.
    EXPECT_NE(fields["Description"].find("Startmen\x81"), std::string::npos) << fields["Description"];
}

TEST_F(Package, TextsAreCp437WithCrLf) {
    for (const char* name : {"DOC/MIRSANT/LIESMICH.TXT", "DOC/MIRSANT/LIZENZ.TXT", "PROGS/MIRSANT/MENU.BAT"}) {
        const std::string text = Entry(name);
        ASSERT_FALSE(text.empty()) << name;
        // In UTF-8 the byte C3h leads ä, ö, ü and ß. In CP437 it is a box-drawing character, which
        // these texts therefore cannot use.
        EXPECT_EQ(text.find("\xC3"), std::string::npos) << name << ": UTF-8 left";
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << name << " at " << i;
        // Shows that the umlauts were converted, not dropped or replaced; each of the three texts
        // needs at least one ü for this.
        EXPECT_NE(text.find("\x81"), std::string::npos) << name << ": no ü";
    }
}

// The read-me fits one 80x25 screen under the TYPE that showed it, the first
// step at the top, and says how to install without the package tools.
TEST_F(Package, TheReadMeFitsOneScreenFirstStepFirst) {
    const std::vector<std::string> lines = support::Lines(Entry("DOC/MIRSANT/LIESMICH.TXT"));
    EXPECT_LE(lines.size(), 23u);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 79u) << line;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "1. Einrichten:  C:\\PROGS\\MIRSANT\\INSTALL C:");
    const std::string text = Entry("DOC/MIRSANT/LIESMICH.TXT");
    EXPECT_NE(text.find("Ohne die FreeDOS-Paketprogramme: MIRSANT.ZIP mit einem UNZIP auspacken"), std::string::npos);
    EXPECT_EQ(text.find('@'), std::string::npos) << "a marker of the template left";
}

// LIZENZ.TXT: the German text, then LICENSE word for word (CP437, CR LF),
// the same on the floppy as in the package.
TEST_F(Package, CarriesTheLicenceAsTheFloppyDoes) {
    const std::string licence = Entry("DOC/MIRSANT/LIZENZ.TXT");
    std::string english;
    for (const std::string& line : support::Lines(support::ReadFile(MIRSANT_SOURCE_DIR "/LICENSE")))
        english += line + "\r\n";
    // Has to hold before the subtractions below, which would wrap around if the licence were
    // shorter than the English text.
    ASSERT_GT(licence.size(), english.size());
    EXPECT_EQ(licence.substr(licence.size() - english.size()), english);
    // The German text before it, with the same holder.
    EXPECT_LT(licence.find("Copyright (c) 2026 the Mirsant developers\r\n"), licence.size() - english.size());
    // A missing word gives npos, the largest size_t, so the comparison fails for that as well as
    // for a word found just in the English part.
    EXPECT_LT(licence.find("unentgeltlich"), licence.size() - english.size());
    // The checks on the package are done by now; without mtools the floppy half alone is left out.
    if (!Have("mtype")) GTEST_SKIP() << "missing: mtools";
    const std::string image = dir->File("MIRSANT.IMG");
    const std::string make = "sh '" MIRSANT_SOURCE_DIR "/util/floppy/make_floppy.sh' '" + image +
                             "' '" MIRSANT_DOS_BIN_DIR "' '" MIRSANT_DEMO_DIR_PATH "' '" MIRSANT_FLOPPY_MENU "' >/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    EXPECT_EQ(Output("mtype -i '" + image + "' ::LIZENZ.TXT"), licence);
}

// README names the version the build gives the title box and the LSM.
TEST(Version, ReadmeNamesTheBuildsVersion) {
    // A plain TEST without the fixture, so it runs even where the zip tools or the DOS build are
    // missing.
    const std::string readme = support::ReadFile(MIRSANT_SOURCE_DIR "/README.md");
    EXPECT_NE(readme.find("Version " MIRSANT_VERSION), std::string::npos);
}

}  // namespace

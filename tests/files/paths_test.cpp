// DOS path parsing and the host lookup under a mount: the canonical forms DOS
// gives, and that nothing, however written, names a host file outside the mount.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <random>

#include "files_fixture.h"
#include "platform/host/dos_paths.h"

using namespace host;
using files_test::TempDir;
using files_test::WriteHostFile;

namespace {

// One row for ParseDosPath. The field wild says whether wildcards are permitted, not whether the
// path holds one; error is the DOS error number, 0 for success or 3 for path not found; canonical
// is compared only when error is 0.
struct ParseCase {
    const char* in;
    bool wild;
    uint16_t error;
    const char* canonical;
};

TEST(DosPathParse, CanonicalFormsAndRefusals) {
    const ParseCase cases[] = {
        {"C:\\AUTOEXEC.BAT", false, 0, "C:\\AUTOEXEC.BAT"},
        {"autoexec.bat", false, 0, "C:\\AUTOEXEC.BAT"},      // current drive C, root
        {"\\dir\\x", false, 0, "C:\\DIR\\X"},
        {"d:/dir/file.txt", false, 0, "D:\\DIR\\FILE.TXT"},  // forward slashes, drive case
        {"a:dir\\file", false, 0, "A:\\DIR\\FILE"},           // relative to the root
        {"C:\\DIR\\..\\..\\..\\X", false, 0, "C:\\X"},       // .. stops at the root
        {"C:..\\..\\X", false, 0, "C:\\X"},
        {"C:\\.\\A\\.\\B\\.", false, 0, "C:\\A\\B"},
        {"C:\\A\\B\\..", false, 0, "C:\\A"},
        {"C:\\FILE.TXT. .", false, 0, "C:\\FILE.TXT"},     // trailing dots and blanks
        {"C:\\FILE.", false, 0, "C:\\FILE"},
        {"C:\\LONGFILENAME.TEXT", false, 0, "C:\\LONGFILE.TEX"},  // cut to 8.3 as DOS does
        {"C:\\VERYLONGDIRNAME\\X", false, 0, "C:\\VERYLONG\\X"},
        {"C:\\\\A//B\\", false, 0, "C:\\A\\B"},
        {"C:", false, 0, "C:\\"},
        {"", false, 0, "C:\\"},
        {"C:\\m\x84rz.\x81", false, 0, "C:\\M\x8ERZ.\x9A"},  // CP437 lower case raised
        {"C:\\A!#$%&'()-@^_{}~`", false, 0, "C:\\A!#$%&'("},
        {"1:\\X", false, 3, ""},
        {":\\X", false, 3, ""},
        {"C:\\A<B", false, 3, ""},
        {"C:\\A+B", false, 3, ""},
        {"C:\\A B", false, 3, ""},
        {"C:\\A.B.C", false, 3, ""},
        {"C:\\.TXT", false, 3, ""},
        {"C:\\...", false, 3, ""},
        {"C:\\A:B", false, 3, ""},
        {"C:\\A\x07", false, 3, ""},
        {"C:\\*.DAT", false, 3, ""},  // wildcards only where find-first takes them
        {"C:\\*.DAT", true, 0, "C:\\*.DAT"},
        {"C:\\DIR\\a?.*", true, 0, "C:\\DIR\\A?.*"},
        {"C:\\*\\X", true, 3, ""},
        {"C:\\*\\..", true, 3, ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.in);
        DosPath p;
        // The assertion comes before the look at p, which is checked only for a path that parsed;
        // a wrong error number ends the whole test at that row.
        ASSERT_EQ(ParseDosPath(c.in, c.wild, p), c.error);
        if (c.error == 0) {
            EXPECT_EQ(DosPathText(p), c.canonical);
            // The expected flag comes from the canonical text and not from c.wild, because p.wild
            // reports a wildcard that was found.
            EXPECT_EQ(p.wild, std::string(c.canonical).find_first_of("*?") != std::string::npos);
        }
    }
}

TEST(DosPathParse, NothingAfterAZeroByte) {
    DosPath p;
    // The explicit length keeps the bytes behind the zero in the string; without it the string
    // would end at A and the test would show nothing. Were those bytes parsed, the two .. would
    // climb to the root and the result would no longer be C:\A.
    ASSERT_EQ(ParseDosPath(std::string("C:\\A\0\\..\\..\\B<", 12), false, p), 0);
    EXPECT_EQ(DosPathText(p), "C:\\A");
}

// An empty result means the host name has no DOS form. Long names are not cut here as ParseDosPath
// cuts them: a typed LONGFILENAME.TEXT becomes LONGFILE.TEX, but a host file longfilename.txt gets
// no name at all.
TEST(DosPathNames, HostNamesSeenFromDos) {
    const std::pair<const char*, const char*> cases[] = {
        {"readme.txt", "README.TXT"}, {"Foo", "FOO"},           {"AUTOEXEC.001", "AUTOEXEC.001"},
        {"m\xC3\xBCll.txt", "M\x9ALL.TXT"},                     // UTF-8 on the host, CP437 on DOS
        {"readme.markdown", ""},      {"longfilename.txt", ""}, {"a.b.c", ""},
        {".hidden", ""},              {"name.", ""},            {"name ", ""},
        {"x*y", ""},                  {"a+b", ""},              {"\xE6\x97\xA5.txt", ""},  // no CP437 form
        {"\xFF\xFE", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DosNameOfHost(c.first), c.second) << c.first;
}

// Name and extension are matched as separate fields, so * alone asks for an empty extension and
// misses FILE.TXT. A ? also matches the blank behind a short field: A?.TXT takes A.TXT and AB.TXT,
// but ABC.TXT has a third character with nothing to match it.
TEST(DosPathNames, WildcardsMatchLikeFindFirst) {
    const struct {
        const char *pattern, *name;
        bool match;
    } cases[] = {
        {"*.*", "FILE.TXT", true},       {"*.*", "FILE", true},       {"*", "FILE", true},
        {"*", "FILE.TXT", false},        {"*.TXT", "A.TXT", true},    {"*.TXT", "A.TX", false},
        {"A?.TXT", "A.TXT", true},       {"A?.TXT", "AB.TXT", true},  {"A?.TXT", "ABC.TXT", false},
        {"AUTOEXEC.00?", "AUTOEXEC.010", false}, {"AUTOEXEC.0??", "AUTOEXEC.010", true},
        {"A*Z.TXT", "ABC.TXT", true},    // characters after * in a field count for nothing
        {"????????.???", "ABCDEFGH.IJK", true}, {"FILE.TXT", "FILE.TXT", true},
        {"FILE.TXT", "FILE.TXZ", false}, {"*.*", ".", true},         {"*", "..", true},
        {"X*.*", ".", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DosWildMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// root/           DIR/File.Txt, DIR/SUB/, INLINK -> DIR, UPLINK -> DIR/.. (root itself),
//                 OUTLINK -> outside dir, OUTFILE -> outside file, DANGLE -> nowhere,
//                 DIR/ESCAPE -> ../.. (above root)
class HostTree : public ::testing::Test {
protected:
    // Both directories go through realpath first, because the tests compare resolved targets with
    // root as plain text; a link somewhere in the temporary path would otherwise make correct
    // results look different.
    void SetUp() override {
        char buf[PATH_MAX];
        ASSERT_TRUE(realpath(mount.path.c_str(), buf));
        root = buf;
        ASSERT_TRUE(realpath(outside.path.c_str(), buf));
        out = buf;
        mkdir((root + "/DIR").c_str(), 0755);
        mkdir((root + "/DIR/SUB").c_str(), 0755);
        WriteHostFile(root + "/DIR/File.Txt", "inside");
        // The file outside really exists, so a refusal of OUTFILE or OUTLINK\SECRET.TXT comes from
        // where it lies and not from a missing file.
        WriteHostFile(out + "/SECRET.TXT", "secret");
        ASSERT_EQ(symlink("DIR", (root + "/INLINK").c_str()), 0);
        // This link leads up to the root and no further, the highest place that must still be
        // accepted.
        ASSERT_EQ(symlink("DIR/..", (root + "/UPLINK").c_str()), 0);
        ASSERT_EQ(symlink(out.c_str(), (root + "/OUTLINK").c_str()), 0);
        ASSERT_EQ(symlink((out + "/SECRET.TXT").c_str(), (root + "/OUTFILE").c_str()), 0);
        ASSERT_EQ(symlink("nowhere", (root + "/DANGLE").c_str()), 0);
        // A relative link counts from the directory that holds it: from root/DIR, ../.. is the
        // parent of root, one step too far.
        ASSERT_EQ(symlink("../..", (root + "/DIR/ESCAPE").c_str()), 0);
    }
    // Parses and then resolves, giving back the first error of the two. When parsing fails hp is
    // left as it was, so callers look at it only after a 0. Wildcards are not permitted, so a *
    // ends in error 3.
    uint16_t Resolve(const std::string& dos, HostPath& hp) {
        DosPath p;
        uint16_t e = ParseDosPath(dos, false, p);
        return e ? e : ResolveOnHost(root, p, hp);
    }
    TempDir mount, outside;
    std::string root, out;
};

TEST_F(HostTree, LookupsAndRefusedLinks) {
    // The error tells the cases apart: 3 when a directory on the way is missing or is a file, 5
    // when a link leads out of the mount or to nothing. A missing last name is no error:
    // DIR\NEW.TXT gives 0 with exists false and the target where the file would be.
    const struct {
        const char* dos;
        uint16_t error;
        bool exists;
        const char* target;  // below root
    } cases[] = {
        {"C:\\dir\\file.txt", 0, true, "/DIR/File.Txt"},
        {"C:\\DIR\\SUB", 0, true, "/DIR/SUB"},
        {"C:\\DIR\\NEW.TXT", 0, false, "/DIR/NEW.TXT"},
        {"C:\\INLINK\\FILE.TXT", 0, true, "/DIR/File.Txt"},  // a link inside the mount is followed
        {"C:\\UPLINK\\DIR\\FILE.TXT", 0, true, "/DIR/File.Txt"},
        {"C:\\UPLINK", 0, true, ""},
        {"C:\\DIR\\..\\..\\..\\DIR\\FILE.TXT", 0, true, "/DIR/File.Txt"},
        {"C:\\NODIR\\FILE.TXT", 3, false, ""},
        {"C:\\DIR\\FILE.TXT\\X", 3, false, ""},  // a file is no directory
        {"C:\\OUTLINK", 5, false, ""},
        {"C:\\OUTLINK\\SECRET.TXT", 5, false, ""},  // a parent linked out of the mount
        {"C:\\OUTFILE", 5, false, ""},
        {"C:\\DANGLE", 5, false, ""},
        {"C:\\DIR\\ESCAPE\\X", 5, false, ""},
        {"C:\\INLINK\\ESCAPE", 5, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dos);
        HostPath hp;
        ASSERT_EQ(Resolve(c.dos, hp), c.error);
        if (c.error) continue;
        EXPECT_EQ(hp.exists, c.exists);
        // The target has links resolved and the host's own spelling, so INLINK\FILE.TXT becomes
        // /DIR/File.Txt; for UPLINK the empty suffix means root itself.
        EXPECT_EQ(hp.target, root + c.target);
    }
}

// All three host names read as DUP.TXT on DOS. The lookup must settle on one of them whatever
// order the host lists them in, and the listing must show that DOS name once. This needs a host
// file system that tells upper from lower case.
TEST_F(HostTree, UpperCaseSpellingWinsWhenTwoHostNamesMeetInOneDosName) {
    WriteHostFile(root + "/dup.txt", "lower");
    WriteHostFile(root + "/DUP.TXT", "upper");
    WriteHostFile(root + "/Dup.txt", "mixed");
    HostPath hp;
    ASSERT_EQ(Resolve("C:\\dup.txt", hp), 0);
    EXPECT_EQ(hp.name, "DUP.TXT");
    std::vector<HostEntry> list = ListHostDir(root);
    int dups = 0;
    for (const HostEntry& e : list) dups += e.dosName == "DUP.TXT";
    EXPECT_EQ(dups, 1);
}

// Random paths over the characters that matter (separators, dots, drive
// colons, link names): every lookup that succeeds stays inside the mount.
TEST_F(HostTree, RandomPathsNeverLeaveTheMount) {
    const char* words[] = {"..", ".", "\\", "/", "DIR", "SUB", "INLINK", "UPLINK", "OUTLINK", "OUTFILE",
                           "ESCAPE", "DANGLE", "FILE.TXT", "C:", ":", " ", "...", "*", "X", "\xE4"};
    // The fixed seed gives the same 20000 paths on every run, so a failure can be repeated.
    std::mt19937 rng(1234);
    int found = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string path;
        int n = rng() % 10;
        for (int k = 0; k < n; ++k) path += words[rng() % (sizeof words / sizeof *words)];
        HostPath hp;
        // A refusal is a correct answer for a random path; only successful lookups have to prove
        // where they lead.
        if (Resolve(path, hp) != 0) continue;
        ++found;
        ASSERT_TRUE(InsideRoot(root, hp.target)) << path << " -> " << hp.target;
        ASSERT_TRUE(InsideRoot(root, hp.parent)) << path << " -> " << hp.parent;
        char buf[PATH_MAX];
        // The host's realpath follows the links of hp.path once more, as a check that does not
        // rely on the resolver's own target. It needs an existing entry, so new names are covered
        // by the target and parent checks alone.
        if (hp.exists) {
            ASSERT_TRUE(realpath(hp.path.c_str(), buf));
            ASSERT_TRUE(InsideRoot(root, buf)) << path;
        }
    }
    EXPECT_GT(found, 1000);  // the walk reached real entries, not only refusals
}

// The match must end at a path separator: /a/bc begins with the text /a/b but is a sibling, not a
// child. The root / is a case of its own, since it already ends in the separator and adding
// another would refuse /x.
TEST(DosPathInside, PrefixIsNotEnough) {
    EXPECT_TRUE(InsideRoot("/a/b", "/a/b"));
    EXPECT_TRUE(InsideRoot("/a/b", "/a/b/c"));
    EXPECT_FALSE(InsideRoot("/a/b", "/a/bc"));
    EXPECT_FALSE(InsideRoot("/a/b", "/a"));
    EXPECT_TRUE(InsideRoot("/", "/x"));
}

}  // namespace

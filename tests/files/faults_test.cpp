// --fail OP:PATTERN:ERROR[:AFTER]: which calls a pattern hits, what a read or
// write with AFTER still moves, and which option texts are refused; and
// --fail-once OP:PATTERN:ERROR[:N], the fault of one call alone.
#include "files_fixture.h"
#include "platform/dos_memory.h"

using namespace files_test;

namespace {

// Fixture for the fault tests. Each test sets its faults through the options given to Start, makes
// DOS calls through the Fil functions and the fixture's helpers, and compares the returned error
// code, 0 for success, with the host files under c, which the calls see as drive C:.
class Faults : public FilesTest {
protected:
    void SetUp() override { Files(); }
    // May be called again in the middle of a test to put back what earlier calls deleted, renamed
    // or truncated. The result of mkdir is ignored because DIR is normally there already from
    // SetUp.
    void Files() {
        mkdir((c / "DIR").c_str(), 0755);
        // The names differ in what the patterns must tell apart: D1 and DD1 for a "?" that stands
        // for one character, A.DAT in the root and in DIR for a "*" that must not cross a
        // backslash. 300 bytes keep the end of the file well beyond the 100 and 120 bytes the read
        // tests reach.
        for (const char* name : {"A.DAT", "B.TXT", "D1.TXT", "DD1.TXT", "DIR/A.DAT"})
            WriteHostFile(c / name, std::string(300, 'x'));
    }
};

TEST_F(Faults, PatternsHitOnlyTheirCalls) {
    // One row is one fault and one call: want is the fault's own error number where the pattern
    // hits, and 0 where the call must pass the fault and succeed.
    const struct {
        const char* option;
        const char* op;
        const char* path;
        u16 want;
    } cases[] = {
        {"open:C:\\*.DAT:5", "open", "C:\\A.DAT", 5},
        {"open:C:\\*.DAT:5", "open", "c:/a.dat", 5},       // matched on the canonical path
        {"open:C:\\*.DAT:5", "open", "C:\\B.TXT", 0},
        {"open:C:\\*.DAT:5", "open", "C:\\DIR\\A.DAT", 0},  // * stays within one component
        {"open:C:\\*\\*.DAT:5", "open", "C:\\DIR\\A.DAT", 5},
        {"open:C:\\*.DAT:5", "open", "C:\\NONE.DAT", 5},    // a fault comes before the lookup
        {"open:C:\\*.DAT:5", "create", "C:\\A.DAT", 0},
        {"open:c:\\d?.txt:2", "open", "C:\\D1.TXT", 2},
        {"open:C:\\D?.TXT:2", "open", "C:\\DD1.TXT", 0},
        {"create:C:\\*:19", "create", "C:\\NEW", 19},
        {"create:C:\\*:19", "create", "C:\\NEW.TXT", 19},
        {"create:C:\\*:19", "create", "C:\\DIR\\NEW", 0},
        {"delete:C:\\B.TXT:5", "delete", "C:\\B.TXT", 5},
        {"delete:C:\\B.TXT:5", "delete", "C:\\D1.TXT", 0},
        {"attrib:C:\\B.TXT:5", "attrib", "C:\\B.TXT", 5},
        {"rename:C:\\B.TXT:5", "rename", "C:\\B.TXT", 5},  // as the source
        {"rename:C:\\NEW.TXT:5", "rename", "C:\\B.TXT", 5},  // as the target
        {"close:C:\\B.TXT:6", "close", "C:\\B.TXT", 6},
        {"close:C:\\B.TXT:6", "close", "C:\\D1.TXT", 0},
        {"read:C:\\B.TXT:30", "read", "C:\\B.TXT", 30},
        {"write:C:\\B.TXT:29", "write", "C:\\B.TXT", 29},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.option) + " " + k.op + " " + k.path);
        // Rows change the files. The row that deletes D1.TXT succeeds, for example, and a later
        // close row has to open D1.TXT again.
        Files();
        ASSERT_TRUE(Start({"--fail", k.option})) << startError;
        std::string op = k.op;
        u16 h, done;
        char buf[8];
        // No row wants 0xFFFF, so an op that none of the branches below handles shows up as a
        // mismatch.
        u16 got = 0xFFFF;
        if (op == "open") {
            got = Open(k.path, DosOpenRead, h);
            if (!got) FilClose(h);
        } else if (op == "create") {
            got = Create(k.path, h);
            if (!got) FilClose(h);
        } else if (op == "delete") {
            got = FilDelete(T(k.path));
        } else if (op == "attrib") {
            got = FilSetAttributes(T(k.path), DosAttrArchive);
        } else if (op == "rename") {
            // The target is the same for both rename rows, so one call serves the pattern that
            // names the source and the one that names the target.
            got = FilRename(T(k.path), T("C:\\NEW.TXT"));
        } else if (op == "close") {
            // The open has to succeed although a fault is set on the same path: a fault on close,
            // read or write leaves other operations alone.
            ASSERT_EQ(Open(k.path, DosOpenRead, h), 0);
            got = FilClose(h);
            EXPECT_EQ(FilClose(h), 6) << "a failing close still gives the handle up";
        } else if (op == "read" || op == "write") {
            ASSERT_EQ(Open(k.path, DosOpenReadWrite, h), 0);
            got = op == "read" ? FilRead(h, buf, 8, done) : FilWrite(h, "12345678", 8, done);
            EXPECT_EQ(done, 0);
            FilClose(h);
        }
        EXPECT_EQ(got, k.want);
    }
    // This relies on the write row being the last one. Files() rewrites B.TXT at the start of each
    // pass, so a row added after it would cover up any bytes the failing write had left.
    EXPECT_EQ(ReadHostFile(c / "B.TXT"), std::string(300, 'x')) << "the failing write wrote nothing";
}

// Every DOS file call that changes or opens something meets the fault and
// the power-off of its operation before it does anything, the directory
// calls and the far read too; a search or a size meets neither, even under
// "*".
TEST_F(Faults, EveryCallMeetsTheFaultAndThePowerOffOfItsOperation) {
    // One call each on C:\B.TXT or C:\DIR (a handle opened first where the
    // call needs one); the host file or directory it would change.
    const struct {
        const char* op;
        const char* call;
        const char* path;
    } cases[] = {
        {"open", "open", "C:\\B.TXT"},       {"create", "create", "C:\\B.TXT"}, {"create", "mkdir", "C:\\NEWDIR"},
        {"read", "read", "C:\\B.TXT"},       {"read", "readfar", "C:\\B.TXT"},  {"write", "write", "C:\\B.TXT"},
        {"close", "close", "C:\\B.TXT"},     {"delete", "delete", "C:\\B.TXT"}, {"delete", "rmdir", "C:\\DIR"},
        {"rename", "rename", "C:\\B.TXT"},   {"attrib", "attrib", "C:\\B.TXT"},
    };
    // Makes the named call and returns its error code. 0xFFFF means the preparing open failed or
    // the name is unknown, 0xFFFE that there was no far memory. Neither is 19, so a broken
    // preparation cannot pass for the expected fault.
    auto call = [this](const std::string& what, const std::string& path) -> u16 {
        u16 h = 0, done;
        char buf[8];
        const bool onHandle = what == "read" || what == "readfar" || what == "write" || what == "close";
        if (onHandle && Open(path, DosOpenReadWrite, h) != 0) return 0xFFFF;
        u16 e = 0xFFFF;
        if (what == "open") e = Open(path, DosOpenRead, h);
        if (what == "create") e = Create(path, h);
        if (what == "mkdir") e = FilMakeDir(T(path));
        if (what == "rmdir") e = FilRemoveDir(T(path));
        if (what == "read") e = FilRead(h, buf, 8, done);
        if (what == "readfar") {
            FarPtr far;
            if (!MemReserve(16, far)) return 0xFFFE;
            e = FilReadFar(h, far, 8, done);
        }
        if (what == "write") e = FilWrite(h, "12345678", 8, done);
        // Returns at once because the handle has been given up; going on to the shared clean-up
        // would close it twice.
        if (what == "close") return FilClose(h);
        if (what == "delete") e = FilDelete(T(path));
        if (what == "rename") e = FilRename(T(path), T("C:\\NEW.TXT"));
        if (what == "attrib") e = FilSetAttributes(T(path), DosAttrArchive);
        if (h && (what == "open" || what == "create" || onHandle)) FilClose(h);
        return e;
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.call);
        Files();
        const std::string pattern = std::string(k.op) + ":" + k.path;
        // Each Start must replace the faults of the one before. The open row's fault on B.TXT
        // would otherwise stop the read, write and close rows at their preparing open.
        ASSERT_TRUE(Start({"--fail", pattern + ":19"})) << startError;
        EXPECT_EQ(call(k.call, k.path), 19);
        // The content check serves several rows at once: a create, write, delete or rename that
        // took effect before its fault would leave B.TXT changed or gone.
        EXPECT_EQ(ReadHostFile(c / "B.TXT"), std::string(300, 'x'));
        EXPECT_TRUE(HostExists(c / "DIR"));
        EXPECT_FALSE(HostExists(c / "NEWDIR"));
        ASSERT_TRUE(Start({"--power-off", pattern})) << startError;
        // The call runs in a child process, so the exit with code 253 ends the child and the loop
        // goes on. A call that merely returned would fail the check. The empty pattern accepts any
        // error output.
        EXPECT_EXIT(call(k.call, k.path), ::testing::ExitedWithCode(253), "");
        // Files() does not remove NEWDIR, so one left behind by a failed check would upset the
        // rows that follow.
        rmdir((c / "NEWDIR").c_str());
    }
    // The star in place of the operation covers them all. The search and the size run in the test
    // process itself, so meeting the power-off would end the whole test program.
    ASSERT_TRUE(Start({"--power-off", "*:C:\\*"})) << startError;
    u32 size;
    EXPECT_EQ(FilFindFirst(T("C:\\*.TXT"), 0), 0);
    EXPECT_EQ(FilFileSize(T("C:\\B.TXT"), size), 0);
    EXPECT_EQ(size, 300u);
}

TEST_F(Faults, EveryMatchingCallFailsAndTheFirstFaultGiven) {
    // Both patterns match B.TXT and the first one given decides, hence 5. D1.TXT matches the
    // second alone, hence 32.
    ASSERT_TRUE(Start({"--fail", "open:C:\\B.TXT:5", "--fail", "open:C:\\*.TXT:32"})) << startError;
    u16 h;
    EXPECT_EQ(Open("C:\\B.TXT", DosOpenRead, h), 5);
    EXPECT_EQ(Open("C:\\B.TXT", DosOpenRead, h), 5);
    EXPECT_EQ(Open("C:\\D1.TXT", DosOpenRead, h), 32);
}

// A passing fault fails the N-th call it matches and no other; a rename
// counts once, whichever of its names matches. Where it lets a call pass,
// the faults given after it still apply.
TEST_F(Faults, AFaultGivenOnceFailsOnlyItsCall) {
    // Without N the first matching call fails, as for B.TXT here. The opens below count against
    // "*.TXT" in turn: B.TXT is the first and passes, DD1.TXT is the second and gets 5, and the
    // later ones find that fault used up.
    ASSERT_TRUE(Start({"--fail-once", "open:C:\\*.TXT:5:2", "--fail-once", "rename:C:\\B.TXT:19",
                       "--fail-once", "rename:C:\\A.DAT:21:2", "--fail", "open:C:\\D1.TXT:32"}))
        << startError;
    u16 h;
    EXPECT_EQ(Open("C:\\B.TXT", DosOpenRead, h), 0);
    FilClose(h);
    EXPECT_EQ(Open("C:\\DD1.TXT", DosOpenRead, h), 5) << "the second .TXT opened";
    EXPECT_EQ(Open("C:\\DD1.TXT", DosOpenRead, h), 0);
    FilClose(h);
    EXPECT_EQ(Open("C:\\D1.TXT", DosOpenRead, h), 32) << "passed on to the lasting fault";
    EXPECT_EQ(FilRename(T("C:\\B.TXT"), T("C:\\C.TXT")), 19);
    EXPECT_EQ(FilRename(T("C:\\B.TXT"), T("C:\\C.TXT")), 0) << "the moment has passed";
    EXPECT_EQ(FilRename(T("C:\\A.DAT"), T("C:\\E.DAT")), 0);
    // A.DAT was the source in the first rename and is the target here, which makes this call
    // number two. It fails and leaves E.DAT in place, so the same rename can succeed next.
    EXPECT_EQ(FilRename(T("C:\\E.DAT"), T("C:\\A.DAT")), 21) << "the second call naming A.DAT, as the target";
    EXPECT_EQ(FilRename(T("C:\\E.DAT"), T("C:\\A.DAT")), 0);
    // Refused here are read and write as operations, with or without a count, a count of 0, a
    // missing error number and a field too many.
    for (const char* bad : {"read:C:\\X:30", "write:C:\\X:29:1", "open:C:\\X:5:0", "open:C:\\X", "open:C:\\X:5:1:2"})
        EXPECT_FALSE(Start({"--fail-once", bad})) << bad;
}

TEST_F(Faults, ReadAfterMovesThatManyBytesOfEachOpenFile) {
    // AFTER is 100: reads of 60 and 40 bytes use it up exactly, and the next single byte gets
    // error 30.
    ASSERT_TRUE(Start({"--fail", "read:C:\\B.TXT:30:100"})) << startError;
    u16 h, done;
    char buf[64];
    for (int pass = 0; pass < 2; ++pass) {  // counted again for each open
        ASSERT_EQ(Open("C:\\B.TXT", DosOpenRead, h), 0);
        EXPECT_EQ(FilRead(h, buf, 60, done), 0);
        EXPECT_EQ(done, 60);
        EXPECT_EQ(FilRead(h, buf, 40, done), 0);  // exactly up to AFTER still succeeds
        EXPECT_EQ(done, 40);
        EXPECT_EQ(FilRead(h, buf, 1, done), 30);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(FilRead(h, buf, 1, done), 30);
        EXPECT_EQ(FilClose(h), 0);
    }
    ASSERT_EQ(Open("C:\\B.TXT", DosOpenRead, h), 0);
    EXPECT_EQ(FilRead(h, buf, 60, done), 0);
    // 60 + 60 = 120 goes past 100, so the call reports the error although 40 bytes were still
    // allowed.
    EXPECT_EQ(FilRead(h, buf, 60, done), 30) << "a read crossing AFTER fails";
    EXPECT_EQ(FilClose(h), 0);
}

TEST_F(Faults, WriteAfterLeavesTheBytesBeforeItOnDisk) {
    ASSERT_TRUE(Start({"--fail", "write:C:\\OUT.TXT:29:5", "--fail", "write:C:\\ZERO.TXT:29:0"})) << startError;
    u16 h, done;
    ASSERT_EQ(Create("C:\\OUT.TXT", h), 0);
    EXPECT_EQ(Write(h, "abc", done), 0);
    EXPECT_EQ(done, 3);
    // AFTER is 5 and "abc" took 3, so "de" still reaches the disk before the error. The count
    // comes back as 0 all the same, so a caller cannot tell from it that the file has grown.
    EXPECT_EQ(Write(h, "defg", done), 29);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Write(h, "h", done), 29);
    EXPECT_EQ(FilClose(h), 0);
    EXPECT_EQ(ReadHostFile(c / "OUT.TXT"), "abcde");
    ASSERT_EQ(Create("C:\\ZERO.TXT", h), 0);
    // With AFTER 0 the first byte already fails, but the create before it has succeeded and leaves
    // an empty file.
    EXPECT_EQ(Write(h, "abc", done), 29);
    EXPECT_EQ(FilClose(h), 0);
    EXPECT_EQ(ReadHostFile(c / "ZERO.TXT"), "");
}

TEST_F(Faults, BadSpecificationsAreRefused) {
    const char* bad[] = {
        "open:C:\\X",           // no error number
        "open",                 // nothing but the operation
        "seek:C:\\X:5",         // unknown operation
        "open:C:\\X:5:10",      // AFTER is for read and write
        "open:X:5",             // not a full path
        "open:C:X:5",
        "open:C:\\X:0",         // 0 is success, not an error
        "open:C:\\X:256",
        "read:C:\\X:30:1:2",
    };
    for (const char* option : bad) EXPECT_FALSE(Start({"--fail", option})) << option;
    // The counterpart to the list: forward slashes, a wildcard below a directory and an AFTER of 0
    // are all accepted, and the read below shows that the fault really takes hold.
    EXPECT_TRUE(Start({"--fail", "read:C:/DIR/*.DAT:30:0"})) << startError;
    u16 h, done;
    char buf[4];
    ASSERT_EQ(Open("C:\\DIR\\A.DAT", DosOpenRead, h), 0);
    EXPECT_EQ(FilRead(h, buf, 4, done), 30);
    FilClose(h);
}

}  // namespace

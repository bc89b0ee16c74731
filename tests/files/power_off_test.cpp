// --power-off OP:PATTERN[:N]: the machine stops before the N-th matching
// file call with status 253, files open for writing keep the size of their
// open or creation (what a directory entry holds until the close), nothing
// else changes; the calls before are logged, so a run without a cut counts
// them.
#include <algorithm>

#include "files_fixture.h"

using namespace files_test;

namespace {

class PowerOff : public FilesTest {
protected:
    void SetUp() override { Files(); }
    void Files() {
        for (const char* name : {"NEW.TXT", "REN.TXT", "HALF.TXT"}) std::remove((c / name).c_str());
        WriteHostFile(c / "OLD.TXT", "old contents");  // 12 bytes
        WriteHostFile(c / "GONE.TXT", "to be deleted");
        WriteHostFile(c / "B.TXT", std::string(300, 'x'));
    }
    bool StartWith(const std::string& option) { return Start({"--power-off", option, "--log", c / "run.log"}); }

    // Fourteen file calls, in this order, of every kind the option counts.
    void Calls() {
        u16 fresh, old, in, half, done;
        char buf[8];
        Create("C:\\NEW.TXT", fresh);                 // 1
        Write(fresh, "new data", done);               // 2
        FilClose(fresh);                              // 3
        Open("C:\\OLD.TXT", DosOpenWrite, old);       // 4
        Write(old, "OVERWRITTEN!!!!", done);          // 5: 15 bytes over 12
        Open("C:\\B.TXT", DosOpenRead, in);           // 6
        FilRead(in, buf, 3, done);                    // 7
        Create("C:\\HALF.TXT", half);                 // 8
        Write(half, "half", done);                    // 9
        FilRename(T("C:\\NEW.TXT"), T("C:\\REN.TXT"));  // 10
        FilDelete(T("C:\\GONE.TXT"));                 // 11
        FilSetAttributes(T("C:\\B.TXT"), DosAttrArchive | DosAttrHidden);  // 12
        FilClose(half);                               // 13
        FilClose(old);                                // 14
        FilClose(in);                                 // not counted: the read handle's close is the 15th
    }
    int LoggedCalls() {
        const std::string log = ReadHostFile(c / "run.log");
        int n = 0;
        for (size_t at = log.find(" file "); at != std::string::npos; at = log.find(" file ", at + 1)) ++n;
        return n;
    }
    std::string Host(const char* name) { return HostExists(c / name) ? ReadHostFile(c / name) : "<none>"; }
};

TEST_F(PowerOff, CutBeforeTheMatchingCallLeavesWhatDosWouldLeave) {
    const struct {
        const char* option;
        int logged;  // calls that went ahead before the cut
        const char *fresh, *renamed, *old, *half, *gone;
    } cases[] = {
        {"*:C:\\*", 0, "<none>", "<none>", "old contents", "<none>", "to be deleted"},
        {"write:C:\\NEW.TXT", 0, "", "<none>", "old contents", "<none>", "to be deleted"},
        // Written but not closed: the entry still says 0 bytes.
        {"close:C:\\NEW.TXT", 0, "", "<none>", "old contents", "<none>", "to be deleted"},
        {"*:C:\\*:4", 3, "new data", "<none>", "old contents", "<none>", "to be deleted"},
        // Overwritten in place but not closed: the old length, the new bytes.
        {"read:C:\\B.TXT", 0, "new data", "<none>", "OVERWRITTEN!", "<none>", "to be deleted"},
        {"rename:C:\\REN.TXT", 0, "new data", "<none>", "OVERWRITTEN!", "", "to be deleted"},
        {"*:C:\\*:11", 10, "<none>", "new data", "OVERWRITTEN!", "", "to be deleted"},
        {"attrib:C:\\*", 0, "<none>", "new data", "OVERWRITTEN!", "", "<none>"},
        {"close:C:\\*:3", 2, "<none>", "new data", "OVERWRITTEN!", "half", "<none>"},
        {"*:c:/*:14", 13, "<none>", "new data", "OVERWRITTEN!", "half", "<none>"},
        {"close:C:\\O?D.TXT", 0, "<none>", "new data", "OVERWRITTEN!", "half", "<none>"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.option);
        Files();
        ASSERT_TRUE(StartWith(k.option)) << startError;
        EXPECT_EXIT(Calls(), ::testing::ExitedWithCode(253), "");
        EXPECT_EQ(Host("NEW.TXT"), k.fresh);
        EXPECT_EQ(Host("REN.TXT"), k.renamed);
        EXPECT_EQ(Host("OLD.TXT"), k.old);
        EXPECT_EQ(Host("HALF.TXT"), k.half);
        EXPECT_EQ(Host("GONE.TXT"), k.gone);
        EXPECT_EQ(Host("B.TXT"), std::string(300, 'x')) << "a file open for reading is not touched";
        EXPECT_EQ(LoggedCalls(), k.logged);
        const std::string log = ReadHostFile(c / "run.log");
        EXPECT_EQ(log.substr(log.rfind(' ', log.size() - 2) + 1), "power-off\n");
    }
}

TEST_F(PowerOff, BeyondTheLastCallNothingStopsAndTheCallsAreCounted) {
    ASSERT_TRUE(StartWith("*:C:\\*:100")) << startError;
    Calls();
    EXPECT_EQ(LoggedCalls(), 15);
    EXPECT_EQ(ReadHostFile(c / "OLD.TXT"), "OVERWRITTEN!!!!");
    EXPECT_EQ(ReadHostFile(c / "HALF.TXT"), "half");
    EXPECT_EQ(ReadHostFile(c / "run.log").find("power-off"), std::string::npos);
    Files();
    ASSERT_TRUE(StartWith("write:C:\\*:100")) << startError;
    Calls();
    EXPECT_EQ(LoggedCalls(), 3);
}

TEST_F(PowerOff, BadValuesAreRefused) {
    const char* bad[] = {
        "",                  // nothing
        "C:\\X",             // no operation
        "seek:C:\\X",        // unknown operation
        "open:X",            // not a full path
        "open:C:X",
        "open:C:\\X:0",      // calls count from 1
        "open:C:\\X:",
        "open:C:\\X:2:3",
        "open:C:\\X:-1",
        "**:C:\\X",
    };
    for (const char* option : bad) {
        EXPECT_FALSE(Start({"--power-off", option})) << option;
        EXPECT_EQ(startError.find('\n'), std::string::npos) << startError;
        EXPECT_EQ(startError.compare(0, 12, "--power-off:"), 0) << startError;
    }
    EXPECT_FALSE(Start({"--power-off", "*:C:\\X", "--power-off", "*:C:\\Y"})) << "one cut a run";
    EXPECT_TRUE(Start({"--power-off", "rename:C:\\DIR\\*.TMP:3"})) << startError;
}

}  // namespace

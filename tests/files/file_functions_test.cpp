// The menu's AnyEntryExists, ClearAttributes and DeleteIfExists
// over the DOS services, and the run-time error stop: its text and its exit
// codes.
#include "common/file_entries.h"
#include "files_fixture.h"
#include "menu/data/file_functions.h"
#include "menu/data/runtime_error.h"

using namespace files_test;

namespace {

// Each test starts with one plain file, one directory and one file protected twice: by the host's
// mode 0444 and by the DOS attributes given to --attrib.
class FileFunctions : public FilesTest {
protected:
    void SetUp() override {
        mkdir((c / "DIR").c_str(), 0755);
        WriteHostFile(c / "PLAIN.TXT", "p");
        WriteHostFile(c / "LOCKED.BAT", "l");
        chmod((c / "LOCKED.BAT").c_str(), 0444);
        ASSERT_TRUE(Start({"--attrib", "C:\\LOCKED.BAT=RHS"})) << startError;
    }
};

TEST_F(FileFunctions, AnyEntryExistsCountsAnyEntry) {
    EXPECT_TRUE(AnyEntryExists(T("C:\\PLAIN.TXT")));
    EXPECT_TRUE(AnyEntryExists(T("c:\\locked.bat"))) << "read-only, hidden and system";
    EXPECT_TRUE(AnyEntryExists(T("C:\\DIR")));
    EXPECT_TRUE(AnyEntryExists(T("C:\\*.BAT")));
    // Three ways to find nothing: a missing file, a missing directory and a drive that Start never
    // mounted.
    EXPECT_FALSE(AnyEntryExists(T("C:\\NONE.TXT")));
    EXPECT_FALSE(AnyEntryExists(T("C:\\NODIR\\PLAIN.TXT")));
    EXPECT_FALSE(AnyEntryExists(T("Q:\\PLAIN.TXT")));
}

TEST_F(FileFunctions, DeleteIfExistsRemovesAReadOnlyHiddenFile) {
    // DOS refuses to delete a read-only file, so the protection has to go before the delete can
    // succeed.
    DeleteIfExists(T("C:\\LOCKED.BAT"));
    EXPECT_FALSE(HostExists(c / "LOCKED.BAT"));
    EXPECT_FALSE(AnyEntryExists(T("C:\\LOCKED.BAT")));
    DeleteIfExists(T("C:\\NONE.TXT"));  // a missing file is no error
    DeleteIfExists(T("C:\\PLAIN.TXT"));
    EXPECT_FALSE(HostExists(c / "PLAIN.TXT"));
}

TEST_F(FileFunctions, ClearAttributesLeavesArchiveAlone) {
    ClearAttributes(T("C:\\LOCKED.BAT"));
    // A search with attribute 0 skips hidden and system files but still finds read-only ones, so
    // the read-only bit needs the open for writing below.
    EXPECT_EQ(FilFindFirst(T("C:\\LOCKED.BAT"), 0), 0) << "no longer hidden or system";
    u16 h;
    ASSERT_EQ(FilOpen(T("C:\\LOCKED.BAT"), DosOpenWrite, h), 0) << "no longer read-only";
    FilClose(h);
    ClearAttributes(T("C:\\NONE.TXT"));  // the outcome is not looked at
    ClearAttributes(T("Q:\\X"));
}

TEST_F(FileFunctions, ARefusedDeleteStopsWithItsErrorNumber) {
    EXPECT_EXIT(DeleteIfExists(T("C:\\DIR")), ::testing::ExitedWithCode(5), "");
    // EXPECT_EXIT runs the block in a child process, so the injected failure 19 and the exit stay
    // out of the test's own process.
    EXPECT_EXIT(
        {
            Start({"--fail", "delete:C:\\PLAIN.TXT:19"});
            DeleteIfExists(T("C:\\PLAIN.TXT"));
        },
        ::testing::ExitedWithCode(19), "");
}

TEST_F(FileFunctions, RuntimeErrorWritesTheNumberAndEndsWithIt) {
    // Numbers above 255 do not fit an exit code: cut to eight bits, 258 would pass for 2, so 99 is
    // expected.
    const struct {
        u16 number;
        int exit;
    } cases[] = {{2, 99}, {3, 99}, {1, 99}, {5, 5}, {4, 4}, {29, 29}, {ErrorShortRead, 100},
                 {ErrorDiskFull, 101}, {254, 254}, {0, 99}, {256, 99}, {258, 99},
                 // 255 would read as a break by the user (Ctrl+Break ends with it).
                 {255, 99}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.number);
        std::string dump = c / ("dump" + std::to_string(k.number));
        EXPECT_EXIT(
            {
                Start({"--text-dump", dump, "--cursor", "3,1"});
                RuntimeError(k.number);
            },
            ::testing::ExitedWithCode(k.exit), "");
        std::string text = ReadHostFile(dump);
        size_t row3 = 0;
        // Two newlines are skipped to reach the third row; a missing newline wraps npos + 1 to 0.
        for (int i = 0; i < 2; ++i) row3 = text.find('\n', row3) + 1;
        // The padding checks for blanks after the number: for 2, 15 characters of text and 5
        // spaces.
        EXPECT_EQ(text.substr(row3, 20), ("Runtime error " + std::to_string(k.number) + "      ").substr(0, 20));
    }
}

}  // namespace

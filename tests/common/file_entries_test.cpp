// The shared file entries on a mounted drive: what EntryExists finds under
// each mask, and what RemoveEntry removes, refuses and leaves alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "common/file_entries.h"
#include "platform/host/machine.h"
#include "tests/support/files.h"
#include "tests/support/text.h"

namespace {

using support::ToText;

// Runs each test on a temporary directory mounted as drive C:, so a result can be checked both
// through the DOS-side call and in the host's own directory. The members are built before SetUp
// runs, so the files are there when the machine starts. A test may call Start again with more
// options; the directory and its contents stay as they are.
class FileEntries : public ::testing::Test {
  protected:
    void SetUp() override { Start({}); }
    void Start(std::vector<std::string> extra) {
        // Host file modes have no hidden or system bit, so this option supplies them.
        std::vector<std::string> options = {"--drive", "C=" + c.path, "--attrib", "C:\\LOCKED.SYS=RHS"};
        options.insert(options.end(), extra.begin(), extra.end());
        std::string error;
        ASSERT_TRUE(host::StartForTest(options, error)) << error;
    }
    support::TempDir c{"common_test"};
    // Must stay declared after c, since the initializer uses c.path. The value is mkdir's result
    // alone.
    const bool made = [this] {
        support::WriteFile(c.path + "/PLAIN.TXT", "p");
        support::WriteFile(c.path + "/LOCKED.SYS", "l");
        chmod((c.path + "/LOCKED.SYS").c_str(), 0444);
        return mkdir((c.path + "/DIR").c_str(), 0755) == 0;
    }();
};

TEST_F(FileEntries, BothQuestionsFindFilesOfEveryKindAndDirectories) {
    ASSERT_TRUE(made);
    for (bool (*exists)(const Text&) : {FileOrDirectoryExists, AnyEntryExists}) {
        SCOPED_TRACE(exists == AnyEntryExists ? "AnyEntryExists" : "FileOrDirectoryExists");
        EXPECT_TRUE(exists(ToText("C:\\PLAIN.TXT")));
        EXPECT_TRUE(exists(ToText("c:\\locked.sys"))) << "read-only, hidden, system";
        EXPECT_TRUE(exists(ToText("C:\\DIR")));
        EXPECT_TRUE(exists(ToText("C:\\*.SYS"))) << "a wild card";
        EXPECT_FALSE(exists(ToText("C:\\NONE.TXT")));
        EXPECT_FALSE(exists(ToText("Q:\\PLAIN.TXT"))) << "no such drive";
    }
}

TEST_F(FileEntries, RemoveTakesAReadOnlyFileAndPassesAMissingOne) {
    EXPECT_EQ(RemoveEntry(ToText("C:\\LOCKED.SYS"), FileOrDirectory), 0);
    EXPECT_FALSE(support::Exists(c.path + "/LOCKED.SYS"));
    EXPECT_EQ(RemoveEntry(ToText("C:\\NONE.TXT"), AnyEntry), 0) << "nothing there is no error";
    EXPECT_TRUE(support::Exists(c.path + "/PLAIN.TXT"));
}

TEST_F(FileEntries, RemoveGivesTheDeletesError) {
    EXPECT_EQ(RemoveEntry(ToText("C:\\DIR"), AnyEntry), 5) << "a directory is no file to delete";
    EXPECT_TRUE(support::Exists(c.path + "/DIR"));
    // The restart keeps the files and makes the delete of PLAIN.TXT fail with 19, which differs
    // from the 5 above, so a fixed error code could not pass both.
    Start({"--fail", "delete:C:\\PLAIN.TXT:19"});
    EXPECT_EQ(RemoveEntry(ToText("C:\\PLAIN.TXT"), FileOrDirectory), 19);
    EXPECT_TRUE(support::Exists(c.path + "/PLAIN.TXT"));
}

}  // namespace

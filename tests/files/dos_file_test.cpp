// The DOS file services on a mounted host directory: error numbers,
// read-only enforced by the machine (also as root), held attributes and
// --attrib, find-first masks, names, rename, the free-space limit, far reads,
// file sizes, directories removed, the drive services.
#include <unistd.h>

#include "files_fixture.h"
#include "platform/dos_drive.h"
#include "platform/dos_memory.h"
#include "platform/host/dos_file_faults.h"

using namespace files_test;

namespace {

// The tests share one small tree at the root of C:, which is ten bytes in DATA.TXT, the read-only
// RO.TXT, DIR with one file in it, and EMPTY. SetUp builds it on the host and then starts the
// machine; a test that needs other options calls Start again with its own list. Paths made with c
// / "NAME" look at the host directly, past the DOS services under test.
class DosFiles : public FilesTest {
protected:
    void SetUp() override {
        mkdir((c / "DIR").c_str(), 0755);
        mkdir((c / "EMPTY").c_str(), 0755);
        WriteHostFile(c / "DATA.TXT", "0123456789");
        WriteHostFile(c / "DIR/INNER.TXT", "inner");
        WriteHostFile(c / "RO.TXT", "keep");
        // Mode 0444 alone makes RO.TXT read-only for DOS, as no --attrib option names it.
        chmod((c / "RO.TXT").c_str(), 0444);
        ASSERT_TRUE(Start({"--drive", "D=" + d.path})) << startError;
    }
    // Mounted as D:. As a member it lasts as long as the test body, not just SetUp. A test whose
    // own Start needs D: names it again in its options.
    TempDir d;
};

// The calls run while the table is being built, from the top row down, because a braced list is
// evaluated in order. The loop afterwards merely compares, so a wrong row does not keep the others
// from being checked. The handles r and h must be open before the table starts.
TEST_F(DosFiles, ErrorNumbers) {
    u16 h, r, done;
    char buf[4];
    ASSERT_EQ(Open("C:\\DATA.TXT", DosOpenRead, r), 0);
    // The row that reads a write-only handle comes after many failed opens that were also given h.
    // It gets 5 only if those failures left h alone; a handle number that is not open would give
    // 6.
    ASSERT_EQ(Open("C:\\DATA.TXT", DosOpenWrite, h), 0);
    const struct {
        const char* what;
        // The service's return value, 0 for success. In the rows for plain names a missing last
        // part gives 2, a missing directory or drive 3.
        u16 got, want;
    } cases[] = {
        {"open missing", Open("C:\\NONE.TXT", DosOpenRead, h), 2},
        {"open in missing dir", Open("C:\\NODIR\\DATA.TXT", DosOpenRead, h), 3},
        {"open through a file", Open("C:\\DATA.TXT\\X", DosOpenRead, h), 3},
        {"open on an unmounted drive", Open("Q:\\DATA.TXT", DosOpenRead, h), 3},
        {"open a directory", Open("C:\\DIR", DosOpenRead, h), 5},
        {"open the root", Open("C:\\", DosOpenRead, h), 5},
        {"open with access code 3", Open("C:\\DATA.TXT", 3, h), 12},
        {"open a bad name", Open("C:\\A<B", DosOpenRead, h), 3},
        {"open a wildcard", Open("C:\\*.TXT", DosOpenRead, h), 3},
        {"read a write-only handle", FilRead(h, buf, 4, done), 5},
        {"write a read-only handle", FilWrite(r, "x", 1, done), 5},
        {"read a standard handle", FilRead(0, buf, 4, done), 6},
        {"read handle 20", FilRead(20, buf, 4, done), 6},
        {"close a handle never opened", FilClose(19), 6},
        {"create in missing dir", Create("C:\\NODIR\\NEW.TXT", h), 3},
        {"create over a directory", Create("C:\\DIR", h), 5},
        {"create a volume label", Create("C:\\LABEL", h, DosAttrVolume), 5},
        {"delete missing", FilDelete(T("C:\\NONE.TXT")), 2},
        {"delete in missing dir", FilDelete(T("C:\\NODIR\\X")), 3},
        {"delete a directory", FilDelete(T("C:\\EMPTY")), 5},
        {"rename missing", FilRename(T("C:\\NONE.TXT"), T("C:\\X.TXT")), 2},
        {"rename onto a file", FilRename(T("C:\\DATA.TXT"), T("C:\\DIR\\INNER.TXT")), 5},
        {"rename to another drive", FilRename(T("C:\\DATA.TXT"), T("D:\\DATA.TXT")), 17},
        {"rename to an unmounted drive", FilRename(T("C:\\DATA.TXT"), T("Q:\\DATA.TXT")), 3},
        {"rename into a missing dir", FilRename(T("C:\\DATA.TXT"), T("C:\\NODIR\\X")), 3},
        {"rename a dir below itself", FilRename(T("C:\\DIR"), T("C:\\DIR\\SUB")), 5},
        {"attributes of missing", FilSetAttributes(T("C:\\NONE.TXT"), 32), 2},
        {"attribute directory bit", FilSetAttributes(T("C:\\DATA.TXT"), 16), 5},
        {"find missing", FilFindFirst(T("C:\\NONE.TXT"), 63), 18},
        {"find in missing dir", FilFindFirst(T("C:\\NODIR\\*.*"), 63), 3},
        {"find on an unmounted drive", FilFindFirst(T("Q:\\*.*"), 63), 3},
    };
    // The loop's c hides the fixture's c, the C: directory, which is back in scope below.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(FilClose(r), 0);
    EXPECT_EQ(FilClose(r), 6) << "closed twice";
    // The refused renames and the refused write must leave the contents alone, and so must opening
    // the file for writing: unlike a create, an open does not truncate.
    EXPECT_EQ(ReadHostFile(c / "DATA.TXT"), "0123456789");
}

// Handles run from 5 to 19: twenty in all, less the five standard ones below 5, leaves fifteen for
// files.
TEST_F(DosFiles, FifteenHandlesThenTooManyOpenFiles) {
    std::vector<u16> handles;
    u16 h;
    for (int i = 0; i < 15; ++i) {
        ASSERT_EQ(Open("C:\\DATA.TXT", DosOpenRead, h), 0) << i;
        EXPECT_GE(h, 5);
        EXPECT_LT(h, 20);
        handles.push_back(h);
    }
    EXPECT_EQ(Open("C:\\DATA.TXT", DosOpenRead, h), 4);
    EXPECT_EQ(Create("C:\\NEW.TXT", h), 4);
    // A create that finds no free handle must not leave an empty file behind on the host.
    EXPECT_FALSE(HostExists(c / "NEW.TXT"));
    ASSERT_EQ(FilClose(handles[3]), 0);
    ASSERT_EQ(Open("C:\\DATA.TXT", DosOpenRead, h), 0);
    // With the other fourteen still open, the number just closed is the one left to hand out.
    EXPECT_EQ(h, handles[3]);
}

TEST_F(DosFiles, NamesAreFoundInAnyCaseAndCreatedInUpperCase) {
    WriteHostFile(c / "Mixed.Txt", "mixed");
    EXPECT_EQ(DosRead("c:/mixed.TXT"), "mixed");
    EXPECT_EQ(DosRead("dir\\inner.txt"), "inner");  // current drive C, from the root
    // The first ".." leads from DIR back to the root and the second stays there, so a path cannot
    // climb out of the drive.
    EXPECT_EQ(DosRead("C:\\DIR\\..\\..\\DATA.TXT"), "0123456789");
    u16 h, done;
    ASSERT_EQ(Create("c:\\dir\\neu.txt", h), 0);
    ASSERT_EQ(Write(h, "abc", done), 0);
    ASSERT_EQ(FilClose(h), 0);
    // The host name is asked for in capitals: on a case-sensitive host this fails if the file was
    // created as typed.
    EXPECT_EQ(ReadHostFile(c / "DIR/NEU.TXT"), "abc");
    ASSERT_EQ(Create("C:\\M\x8ERZ.TXT", h), 0);  // CP437 Ä gets its UTF-8 spelling
    ASSERT_EQ(FilClose(h), 0);
    EXPECT_TRUE(HostExists(c / "M\xC3\x84RZ.TXT"));
    // 84h is the small ä of CP437 and 8Eh the capital one, so ignoring case has to cover the
    // umlauts and not just A to Z.
    EXPECT_EQ(FilFindFirst(T("C:\\m\x84rz.txt"), 0), 0);
}

TEST_F(DosFiles, CreateTruncatesAndWritesReadBack) {
    u16 h, done;
    ASSERT_EQ(Create("C:\\DATA.TXT", h), 0);
    // The old contents are gone as soon as the create returns, before a write or a close.
    EXPECT_EQ(ReadHostFile(c / "DATA.TXT"), "");
    ASSERT_EQ(Write(h, "hello world", done), 0);
    EXPECT_EQ(done, 11);
    ASSERT_EQ(FilClose(h), 0);
    EXPECT_EQ(DosRead("C:\\DATA.TXT"), "hello world");
    // A write of no bytes ends the file at the current position.
    ASSERT_EQ(Open("C:\\DATA.TXT", DosOpenReadWrite, h), 0);
    char buf[5];
    // Reading five bytes moves the position to 5, so the empty write that follows cuts the eleven
    // bytes down to "hello".
    ASSERT_EQ(FilRead(h, buf, 5, done), 0);
    ASSERT_EQ(FilWrite(h, buf, 0, done), 0);
    ASSERT_EQ(FilClose(h), 0);
    EXPECT_EQ(ReadHostFile(c / "DATA.TXT"), "hello");
}

// Root may write to a file of mode 0444, so a refusal that came from the host would be missing
// when the tests run as root. The 5s have to come from the machine's own check of the attribute.
TEST_F(DosFiles, ReadOnlyIsEnforcedByTheMachineAlsoForRoot) {
    u16 h, done;
    EXPECT_EQ(Open("C:\\RO.TXT", DosOpenWrite, h), 5);
    EXPECT_EQ(Open("C:\\RO.TXT", DosOpenReadWrite, h), 5);
    EXPECT_EQ(Create("C:\\RO.TXT", h), 5);
    EXPECT_EQ(FilDelete(T("C:\\RO.TXT")), 5);
    // The create was refused before it truncated anything.
    EXPECT_EQ(ReadHostFile(c / "RO.TXT"), "keep");
    EXPECT_EQ(DosRead("C:\\RO.TXT"), "keep");
    // Renaming changes the directory, not the file: DOS allows it.
    ASSERT_EQ(FilRename(T("C:\\RO.TXT"), T("C:\\RO2.TXT")), 0);
    // The attribute has followed the file to its new name.
    EXPECT_EQ(Open("C:\\RO2.TXT", DosOpenWrite, h), 5);
    // Archive alone clears read-only and makes the host file writable.
    ASSERT_EQ(FilSetAttributes(T("C:\\RO2.TXT"), DosAttrArchive), 0);
    struct stat st;
    ASSERT_EQ(stat((c / "RO2.TXT").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    ASSERT_EQ(Open("C:\\RO2.TXT", DosOpenWrite, h), 0);
    ASSERT_EQ(Write(h, "K", done), 0);
    ASSERT_EQ(FilClose(h), 0);
    // The open kept the four bytes and put the position at 0, so one written byte turns "keep"
    // into "Keep".
    EXPECT_EQ(ReadHostFile(c / "RO2.TXT"), "Keep");
}

// Setting and clearing are not symmetrical. Read-only set through DOS is remembered by the machine
// and the host mode stays as it was, while clearing it on a file the host protects does change the
// mode, as the test above shows.
TEST_F(DosFiles, ReadOnlySetByDosIsHeldWithoutTouchingTheHostFile) {
    u16 h;
    ASSERT_EQ(FilSetAttributes(T("C:\\DATA.TXT"), DosAttrReadOnly | DosAttrArchive), 0);
    EXPECT_EQ(Open("C:\\DATA.TXT", DosOpenWrite, h), 5);
    EXPECT_EQ(FilDelete(T("C:\\DATA.TXT")), 5);
    struct stat st;
    ASSERT_EQ(stat((c / "DATA.TXT").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    // A file created read-only can still be written through its own handle.
    u16 done;
    ASSERT_EQ(Create("C:\\NEWRO.TXT", h, DosAttrReadOnly), 0);
    EXPECT_EQ(Write(h, "x", done), 0);
    EXPECT_EQ(FilClose(h), 0);
    // The attribute counts when a file is opened. The handle from the create could write, a new
    // open for writing cannot.
    EXPECT_EQ(Open("C:\\NEWRO.TXT", DosOpenWrite, h), 5);
    EXPECT_EQ(ReadHostFile(c / "NEWRO.TXT"), "x");
}

// Each Start begins with the attributes of its own options, and one bad --attrib makes the whole
// start fail. Paths may use slashes and small letters, and so may the attribute letters.
TEST_F(DosFiles, AttribOptionSetsHeldBits) {
    ASSERT_TRUE(Start({"--attrib", "C:\\DATA.TXT=RH", "--attrib", "c:/dir/inner.txt=s"})) << startError;
    u16 h;
    EXPECT_EQ(Open("C:\\DATA.TXT", DosOpenWrite, h), 5);
    EXPECT_EQ(FilFindFirst(T("C:\\DATA.TXT"), 0), 18);  // hidden
    EXPECT_EQ(FilFindFirst(T("C:\\DATA.TXT"), DosAttrHidden), 0);
    // INNER.TXT has just the system bit, so a mask with the hidden bit does not bring it up: each
    // of the two needs its own bit in the mask.
    EXPECT_EQ(FilFindFirst(T("C:\\DIR\\INNER.TXT"), DosAttrHidden), 18);  // system
    EXPECT_EQ(FilFindFirst(T("C:\\DIR\\INNER.TXT"), DosAttrSystem), 0);
    struct stat st;
    ASSERT_EQ(stat((c / "DATA.TXT").c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR) << "--attrib R must not chmod the host file";

    EXPECT_FALSE(Start({"--attrib", "C:\\NONE.TXT=R"}));
    // The message has to name the path, so that the user can tell which option was wrong.
    EXPECT_NE(startError.find("NONE.TXT"), std::string::npos) << startError;
    EXPECT_FALSE(Start({"--attrib", "C:\\DATA.TXT=RX"}));
    EXPECT_FALSE(Start({"--attrib", "Q:\\DATA.TXT=R"}));
    EXPECT_TRUE(Start({"--attrib", "C:\\DATA.TXT="}));  // no letters: a plain file
    // The H from the first Start is gone: a mask of 0 finds the file again.
    EXPECT_EQ(FilFindFirst(T("C:\\DATA.TXT"), 0), 0);
}

// The mask widens a search and does not narrow it. Plain files are found with 0; hidden, system
// and directory entries turn up when the mask holds every such bit they have, so the hidden
// directory EMPTY needs two.
TEST_F(DosFiles, FindFirstMasks) {
    ASSERT_TRUE(Start({"--attrib", "C:\\DATA.TXT=H", "--attrib", "C:\\DIR\\INNER.TXT=S", "--attrib",
                       "C:\\EMPTY=H"}))
        << startError;
    const struct {
        const char* path;
        // The mask 63 sets all six attribute bits. A result of 0 is a match and 18 none. A pattern
        // goes on past entries the mask rules out: *.TXT with mask 0 skips the hidden DATA.TXT and
        // finds RO.TXT.
        u16 mask, want;
    } cases[] = {
        {"C:\\RO.TXT", 0, 0},  // read-only and archive never hide an entry
        {"C:\\DATA.TXT", 0, 18},
        {"C:\\DATA.TXT", DosAttrSystem, 18},
        {"C:\\DATA.TXT", DosAttrHidden, 0},
        {"C:\\DATA.TXT", 63, 0},
        {"C:\\DIR\\INNER.TXT", DosAttrHidden, 18},
        {"C:\\DIR\\INNER.TXT", DosAttrSystem, 0},
        {"C:\\DIR", 0, 18},
        {"C:\\DIR", DosAttrDirectory, 0},
        {"C:\\dir", 63, 0},
        {"C:\\DA*.*", 0, 18},  // the only match is hidden
        {"C:\\DA*.*", DosAttrHidden, 0},
        {"C:\\*.TXT", 0, 0},   // RO.TXT
        {"C:\\*.BAT", 63, 18},
        {"C:\\D??", DosAttrDirectory, 0},
        {"C:\\EMPTY", DosAttrDirectory, 18},  // a hidden directory
        {"C:\\EMPTY", DosAttrDirectory | DosAttrHidden, 0},
        {"C:\\EMPTY\\*.*", 0, 18},
        {"C:\\EMPTY\\*.*", DosAttrDirectory, 0},  // "." and ".." of a subdirectory
        {"C:\\*.*", DosAttrVolume, 18},           // a mount has no volume label
        {"C:\\", 63, 18},
    };
    for (const auto& c : cases) EXPECT_EQ(FilFindFirst(T(c.path), c.mask), c.want) << c.path << " " << c.mask;
}

TEST_F(DosFiles, RenameAcrossDirectoriesCarriesHeldBits) {
    ASSERT_TRUE(Start({"--attrib", "C:\\DATA.TXT=H"})) << startError;
    ASSERT_EQ(FilRename(T("C:\\DATA.TXT"), T("c:\\dir\\moved.txt")), 0);
    EXPECT_FALSE(HostExists(c / "DATA.TXT"));
    EXPECT_EQ(ReadHostFile(c / "DIR/MOVED.TXT"), "0123456789");
    // Not found with mask 0 but found with the hidden bit: the attribute moved along and did not
    // stay with the old path.
    EXPECT_EQ(FilFindFirst(T("C:\\DIR\\MOVED.TXT"), 0), 18);
    EXPECT_EQ(FilFindFirst(T("C:\\DIR\\MOVED.TXT"), DosAttrHidden), 0);
    // A directory moves with what it holds.
    ASSERT_EQ(FilRename(T("C:\\DIR"), T("C:\\EMPTY\\DIR2")), 0);
    // The rename named DIR alone, yet the bit held for a file inside it must follow to the new
    // path as well.
    EXPECT_EQ(FilFindFirst(T("C:\\EMPTY\\DIR2\\MOVED.TXT"), 0), 18);
    EXPECT_EQ(DosRead("C:\\EMPTY\\DIR2\\INNER.TXT"), "inner");
}

// The limit is 10 bytes on C:. A full disk is no error: the call returns 0 and the count tells how
// much was stored. Eight bytes fit, then two of the next eight, then none, so a caller has to
// compare the count with what it asked for.
TEST_F(DosFiles, DiskFreeGivesShortWrites) {
    ASSERT_TRUE(Start({"--drive", "D=" + d.path, "--disk-free", "C=10"})) << startError;
    u16 h, done;
    ASSERT_EQ(Create("C:\\OUT.TXT", h), 0);
    ASSERT_EQ(Write(h, "abcdefgh", done), 0);
    EXPECT_EQ(done, 8);
    ASSERT_EQ(Write(h, "ijklmnop", done), 0);  // DOS reports a full disk as a short count
    EXPECT_EQ(done, 2);
    ASSERT_EQ(Write(h, "q", done), 0);
    EXPECT_EQ(done, 0);
    ASSERT_EQ(FilClose(h), 0);
    EXPECT_EQ(ReadHostFile(c / "OUT.TXT"), "abcdefghij");
    // Overwriting what a file holds takes no new room.
    ASSERT_EQ(Open("C:\\OUT.TXT", DosOpenWrite, h), 0);
    ASSERT_EQ(Write(h, "ABCDEFGHIJKL", done), 0);
    // The file already holds ten bytes. The first ten of the twelve replace them, the last two
    // would need new room and there is none.
    EXPECT_EQ(done, 10);
    ASSERT_EQ(FilClose(h), 0);
    // Deleting gives the room back; other drives are not limited.
    ASSERT_EQ(FilDelete(T("C:\\OUT.TXT")), 0);
    ASSERT_EQ(Create("C:\\OUT2.TXT", h), 0);
    ASSERT_EQ(Write(h, "0123456789ABC", done), 0);
    // Thirteen bytes are offered and ten fit, so the delete has given back all ten.
    EXPECT_EQ(done, 10);
    ASSERT_EQ(FilClose(h), 0);
    ASSERT_EQ(Create("D:\\BIG.TXT", h), 0);
    ASSERT_EQ(Write(h, std::string(1000, 'x'), done), 0);
    EXPECT_EQ(done, 1000);
    ASSERT_EQ(FilClose(h), 0);
    // A truncating create frees the old contents.
    ASSERT_EQ(Create("C:\\OUT2.TXT", h), 0);
    ASSERT_EQ(Write(h, "0123456789ABC", done), 0);
    // Ten again: had the create not freed the old ten bytes first, the count would be 0.
    EXPECT_EQ(done, 10);
    ASSERT_EQ(FilClose(h), 0);
}

// INSTALL sizes its work from the search record, takes back a directory it
// made, and asks for the free room in clusters before it writes.
TEST_F(DosFiles, FileSizesAndRemovingDirectories) {
    u32 size = 99;
    EXPECT_EQ(FilFileSize(T("C:\\DATA.TXT"), size), 0);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(FilFileSize(T("C:\\RO.TXT"), size), 0);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(FilFileSize(T("C:\\NONE.TXT"), size), 18);
    // A failed call sets the size to 0, so the 4 from the call before cannot be taken for this
    // file's size.
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(FilFileSize(T("C:\\DIR"), size), 18) << "a directory is not a file";
    EXPECT_EQ(FilFileSize(T("C:\\NODIR\\X"), size), 3);
    WriteHostFile(c / "BIG.DAT", std::string(70000, 'x'));
    EXPECT_EQ(FilFileSize(T("C:\\BIG.DAT"), size), 0);
    // Kept in 16 bits the size would come out as 4464.
    EXPECT_EQ(size, 70000u) << "sizes beyond 64 KB";

    EXPECT_EQ(FilRemoveDir(T("C:\\DIR")), 5) << "not empty";
    EXPECT_TRUE(HostExists(c / "DIR/INNER.TXT"));
    // A file's name gives 3, as a missing directory does; 5 is for directories that exist but
    // cannot go, here a full one and the root.
    EXPECT_EQ(FilRemoveDir(T("C:\\DATA.TXT")), 3) << "a file";
    EXPECT_EQ(FilRemoveDir(T("C:\\NODIR")), 3);
    EXPECT_EQ(FilRemoveDir(T("C:\\")), 5);
    EXPECT_EQ(FilRemoveDir(T("c:\\empty")), 0);
    EXPECT_FALSE(HostExists(c / "EMPTY"));
    EXPECT_EQ(FilMakeDir(T("C:\\NEW")), 0);
    EXPECT_EQ(FilRemoveDir(T("C:\\NEW")), 0);
    EXPECT_FALSE(HostExists(c / "NEW"));
}

// Drives are numbered from 1 for A:, so C: is 3 and D: is 4. The number 0 is refused and does not
// stand for the current drive.
TEST_F(DosFiles, FreeSpaceInWholeClustersAndTheBootDrive) {
    ASSERT_TRUE(Start({"--drive", "D=" + d.path, "--disk-free", "C=1300", "--disk-free", "D=100000000",
                       "--boot-drive", "D"}))
        << startError;
    u32 free = 0, cluster = 0;
    ASSERT_TRUE(DrvFreeSpace(3, free, cluster));
    EXPECT_EQ(cluster, 512u);
    // 1300 bytes hold two clusters of 512; the 276 bytes left over are not reported.
    EXPECT_EQ(free, 1024u) << "whole clusters only";
    ASSERT_TRUE(DrvFreeSpace(4, free, cluster));
    // Clusters of 512 or 1024 bytes would give counts of 195312 or 97656, too many for 16 bits.
    // With 2048 bytes there are 48828.
    EXPECT_EQ(cluster, 2048u) << "no more than 65535 clusters";
    EXPECT_EQ(free, 100000000u / 2048 * 2048);
    EXPECT_FALSE(DrvFreeSpace(5, free, cluster)) << "E: is not mounted";
    EXPECT_FALSE(DrvFreeSpace(0, free, cluster));
    EXPECT_EQ(DrvBootDrive(), 4);
    // What a write takes is gone from what the drive reports.
    u16 h, done;
    ASSERT_EQ(Create("C:\\OUT.TXT", h), 0);
    ASSERT_EQ(Write(h, std::string(600, 'x'), done), 0);
    ASSERT_EQ(FilClose(h), 0);
    ASSERT_TRUE(DrvFreeSpace(3, free, cluster));
    // 1300 less the 600 written leaves 700, which is one whole cluster.
    EXPECT_EQ(free, 512u);
    // A start without options drops both the limits and the boot drive set above.
    ASSERT_TRUE(Start()) << startError;
    EXPECT_EQ(DrvBootDrive(), 3) << "C: unless told";
    ASSERT_TRUE(DrvFreeSpace(3, free, cluster)) << "the host disk's room";
    EXPECT_GT(free, 0u);
}

TEST_F(DosFiles, ReadFarFillsReservedMemory) {
    ASSERT_TRUE(Start({"--heap", "100000"})) << startError;
    FarPtr block;
    ASSERT_TRUE(MemReserve(64, block));
    u16 h, done;
    ASSERT_EQ(Open("C:\\DATA.TXT", DosOpenRead, h), 0);
    ASSERT_EQ(FilReadFar(h, block, 4, done), 0);
    EXPECT_EQ(done, 4);
    // Offset 60 is also byte 60 of the block, since a reserved block starts at offset 0 of its
    // segment. The read goes on at file position 4 and fills the block's last four bytes.
    ASSERT_EQ(FilReadFar(h, FarPtr{block.seg, 60}, 4, done), 0);
    EXPECT_EQ(MemGetByte(block, 0), '0');
    EXPECT_EQ(MemGetByte(block, 3), '3');
    EXPECT_EQ(MemGetByte(block, 60), '4');
    EXPECT_EQ(MemGetByte(block, 63), '7');
    // Two bytes are left in the file and would just fit at 62 and 63. The call is refused all the
    // same, because the check goes by the four bytes asked for.
    EXPECT_EQ(FilReadFar(h, FarPtr{block.seg, 62}, 4, done), 9) << "past the end of the block";
    EXPECT_EQ(FilClose(h), 0);
}

// The host would follow these links by itself, so the machine has to notice where a path really
// ends. Both a linked directory on the way and a linked file at the end are tried, and each
// service that opens or changes something must answer 5.
TEST_F(DosFiles, LinksOutOfTheMountAreRefused) {
    TempDir outside;
    WriteHostFile(outside / "SECRET.TXT", "secret");
    ASSERT_EQ(symlink(outside.path.c_str(), (c / "OUT").c_str()), 0);
    ASSERT_EQ(symlink((outside / "SECRET.TXT").c_str(), (c / "LINK.TXT").c_str()), 0);
    ASSERT_EQ(symlink("DIR", (c / "IN").c_str()), 0);
    u16 h;
    EXPECT_EQ(Open("C:\\OUT\\SECRET.TXT", DosOpenRead, h), 5);
    EXPECT_EQ(Open("C:\\LINK.TXT", DosOpenRead, h), 5);
    EXPECT_EQ(Create("C:\\LINK.TXT", h), 5);
    EXPECT_EQ(Create("C:\\OUT\\NEW.TXT", h), 5);
    // Refused although a delete on the host would take away just the link and not the file it
    // points to.
    EXPECT_EQ(FilDelete(T("C:\\LINK.TXT")), 5);
    EXPECT_EQ(FilSetAttributes(T("C:\\OUT\\SECRET.TXT"), 32), 5);
    EXPECT_EQ(FilRename(T("C:\\DATA.TXT"), T("C:\\OUT\\DATA.TXT")), 5);
    // The search may report any error here, as long as it does not find something.
    EXPECT_NE(FilFindFirst(T("C:\\OUT\\*.*"), 63), 0);
    EXPECT_NE(FilFindFirst(T("C:\\LINK.TXT"), 63), 0);
    EXPECT_EQ(ReadHostFile(outside / "SECRET.TXT"), "secret");
    EXPECT_FALSE(HostExists(outside / "NEW.TXT"));
    EXPECT_FALSE(HostExists(outside / "DATA.TXT"));
    EXPECT_EQ(DosRead("C:\\IN\\INNER.TXT"), "inner");  // a link inside the mount works
}

}  // namespace

// The fuzz harness keeps its scratch files only while this count stands
// still: every call that may change a drive moves it, failed ones too, and a
// reset of the device must not set it back.
TEST_F(DosFiles, ChangeCountMovesWithEveryCallThatMayChangeADrive) {
    // Unlike the table in ErrorNumbers this one holds functions, which run later in the loop so
    // that the count can be read before and after each. Their order matters: create makes NEW.TXT,
    // write opens it, rename turns it into TWO.TXT, and the two rows after that use the new name.
    const struct {
        const char* call;
        bool changes;
        // A plain function pointer takes lambdas without captures, so the rows call the services
        // directly and not through the fixture's helpers.
        void (*run)();
    } calls[] = {
        {"open and read", false,
         [] {
             u16 h, d;
             char buf[4];
             FilOpen(T("C:\\DATA.TXT"), DosOpenRead, h);
             FilRead(h, buf, sizeof buf, d);
             FilClose(h);
         }},
        {"find first", false, [] { FilFindFirst(T("C:\\*.*"), 0); }},
        {"create", true,
         [] {
             u16 h;
             FilCreate(T("C:\\NEW.TXT"), 0, h);
             FilClose(h);
         }},
        {"write", true,
         [] {
             u16 h, d;
             FilOpen(T("C:\\NEW.TXT"), DosOpenWrite, h);
             FilWrite(h, "x", 1, d);
             FilClose(h);
         }},
        {"rename", true, [] { FilRename(T("C:\\NEW.TXT"), T("C:\\TWO.TXT")); }},
        {"attributes", true, [] { FilSetAttributes(T("C:\\TWO.TXT"), 0); }},
        {"delete", true, [] { FilDelete(T("C:\\TWO.TXT")); }},
        {"failed delete", true, [] { FilDelete(T("C:\\NONE.TXT")); }},
        {"new directory", true, [] { FilMakeDir(T("C:\\SUB")); }},
        {"power cut", true, [] { host::FilesPowerCut(); }},
    };
    for (const auto& k : calls) {
        unsigned long before = host::FilesChanges();
        k.run();
        // What is checked is whether the count moved, not by how much: a row may make several
        // calls.
        EXPECT_EQ(host::FilesChanges() != before, k.changes) << k.call;
    }
    unsigned long before = host::FilesChanges();
    host::FilesResetKeepingMounts();
    // If a reset set the count back, say from 7 to 0, seven later changes would bring it to 7
    // again and a caller comparing the two would see no change.
    EXPECT_EQ(host::FilesChanges(), before);
    host::FilesReset();
    EXPECT_EQ(host::FilesChanges(), before);
}

// With lookups kept, the machine may answer from memory and not from the host directory. Whoever
// changes host files from outside must therefore ask it to forget, while its own create, delete
// and rename have to keep the remembered answers right.
TEST_F(DosFiles, KeptLookupsFollowTheMachinesOwnChangesAndAreForgottenOnRequest) {
    const u16 NoMore = 18;  // find first: no such file
    host::FilesKeepLookups(true);
    // Asked before the file exists, so that the failure itself is what gets remembered.
    EXPECT_EQ(FilFindFirst(T("C:\\LATE.TXT"), 0), NoMore);
    WriteHostFile(c / "LATE.TXT", "behind the machine's back");
    EXPECT_EQ(FilFindFirst(T("C:\\LATE.TXT"), 0), NoMore) << "kept: the machine was not told";
    host::FilesResetKeepingMounts();
    EXPECT_EQ(FilFindFirst(T("C:\\LATE.TXT"), 0), NoMore) << "kept over a reset for the next run";
    host::FilesForgetLookups();
    EXPECT_EQ(FilFindFirst(T("C:\\LATE.TXT"), 0), 0);
    // The machine's own changes are seen at once.
    EXPECT_EQ(FilDelete(T("C:\\LATE.TXT")), 0);
    // The name was found a moment ago, so the delete must replace a remembered success; the create
    // below does the reverse.
    EXPECT_EQ(FilFindFirst(T("C:\\LATE.TXT"), 0), NoMore);
    u16 h;
    ASSERT_EQ(FilCreate(T("C:\\LATE.TXT"), 0, h), 0);
    FilClose(h);
    EXPECT_EQ(FilFindFirst(T("C:\\LATE.TXT"), 0), 0);
    EXPECT_EQ(FilRename(T("C:\\LATE.TXT"), T("C:\\DIR\\LATE.TXT")), 0);
    // A rename has to correct two answers, the old name's and the new one's.
    EXPECT_EQ(FilFindFirst(T("C:\\LATE.TXT"), 0), NoMore);
    EXPECT_EQ(FilFindFirst(T("C:\\DIR\\LATE.TXT"), 0), 0);
    // Off again with a full reset: host changes show at once.
    host::FilesReset();
    // After a full reset the machine has to be started again before C: can be searched, which the
    // reset that keeps the mounts did not need.
    ASSERT_TRUE(Start()) << startError;
    WriteHostFile(c / "AFTER.TXT", "x");
    EXPECT_EQ(FilFindFirst(T("C:\\AFTER.TXT"), 0), 0);
}

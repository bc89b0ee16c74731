// bldtool: the image layout, pictures to MIRSANT.BLD and back, and what it refuses.
#include <gtest/gtest.h>

#include "bld_format.h"
#include "files.h"
#include "picture_text.h"

namespace {

bld::Picture Make(int width, int height, const std::vector<uint8_t>& pixels) {
    bld::Picture p;
    p.width = width;
    p.height = height;
    p.pixels = pixels;
    return p;
}

// Ten pixels wide (two bytes a plane row, six bits of padding), every plane
// and both bytes used differently, so a swapped plane, byte or bit shows.
TEST(ImageLayout, PlanesThreeToZeroPerRowLeftmostPixelInBitSeven) {
    const bld::Picture p = Make(10, 2, {1, 2, 4, 8, 15, 0, 0, 0, 0, 3,
                                        5, 0, 0, 0, 0, 0, 0, 0, 0, 12});
    const std::vector<uint8_t> expected = {
        0x09, 0x00, 0x01, 0x00,                                  // width-1, height-1
        0x18, 0x00, 0x28, 0x00, 0x48, 0x40, 0x88, 0x40,          // row 0: planes 3, 2, 1, 0
        0x00, 0x40, 0x80, 0x40, 0x00, 0x00, 0x80, 0x00,          // row 1
    };
    EXPECT_EQ(bld::EncodeImage(p), expected);
    EXPECT_EQ(bld::ImageBytes(10, 2), expected.size());

    bld::Picture back;
    std::string error, warning;
    ASSERT_TRUE(bld::DecodeImage(expected, back, error, warning)) << error;
    EXPECT_EQ(back.width, 10);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, p.pixels);
    EXPECT_EQ(warning, "");
}

TEST(ImageLayout, DecodeRefusesCountsThatDisagreeWithTheHeaderAndDropsPadding) {
    std::vector<uint8_t> image = bld::EncodeImage(Make(10, 2, std::vector<uint8_t>(20, 7)));
    bld::Picture p;
    std::string error, warning;
    for (size_t size : {size_t(0), size_t(3), image.size() - 1, image.size() + 1}) {
        std::vector<uint8_t> cut = image;
        cut.resize(size, 0);
        EXPECT_FALSE(bld::DecodeImage(cut, p, error, warning)) << size;
    }
    image[5] |= 0x01;  // a bit right of pixel 9 in plane 3 of row 0
    ASSERT_TRUE(bld::DecodeImage(image, p, error, warning));
    EXPECT_NE(warning, "");
    EXPECT_EQ(p.pixels, std::vector<uint8_t>(20, 7));
}

TEST(PictureText, RowsOfHexDigitsWithCommentsAndDosLineEnds) {
    bld::Picture p;
    std::string error;
    ASSERT_TRUE(bld::ParsePicture("# a comment\r\n0aF\r\n\r\n  \n# another\nC01\n", p, error)) << error;
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    EXPECT_EQ(p.pixels, (std::vector<uint8_t>{0, 10, 15, 12, 0, 1}));
    EXPECT_EQ(bld::FormatPicture(p, "x"), "# x\n0AF\nC01\n");

    struct Bad {
        const char* text;
        const char* reason;
    } bad[] = {
        {"000\n00\n", "line 2"},   // ragged
        {"000\n0G0\n", "line 2"},  // no colour
        {"# only\n\n", "no pixel rows"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(bld::ParsePicture(b.text, p, error)) << b.text;
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    }
}

class BldTool : public ::testing::Test {
protected:
    TempDir tmp;
    std::string pictures = tmp.path + "/pictures", bldFile = tmp.path + "/MIRSANT.BLD";
    void SetUp() override { WriteSmallPictures(); }
    // Eight small pictures that fit, all of different sizes.
    void WriteSmallPictures() {
        ASSERT_EQ(system(("mkdir -p " + pictures).c_str()), 0);
        for (int i = 0; i < bld::BlockCount; i++) SetPicture(i, 8 + i, 2 + i);
    }
    // A picture of width x height for block index, colours running 0..F.
    void SetPicture(int index, int width, int height) {
        std::string text;
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) text += "0123456789ABCDEF"[(x + y * 3 + index) % 16];
            text += "\n";
        }
        WriteAll(pictures + "/" + bld::Block(index).fileName, text);
    }
    int Tool(const std::string& args, std::string& output) {
        return Shell(std::string("'") + BLDTOOL + "' " + args, output);
    }
};

TEST_F(BldTool, PackUnpackPackGivesTheSameFileAndTheSamePixels) {
    std::string out;
    ASSERT_EQ(Tool("pack " DEMO_PICTURES " " + bldFile, out), 0) << out;
    const std::string first = ReadAll(bldFile);
    ASSERT_EQ(Tool("list " + bldFile, out), 0) << out;
    const std::string unpacked = tmp.path + "/unpacked";
    ASSERT_EQ(system(("mkdir " + unpacked).c_str()), 0);
    ASSERT_EQ(Tool("unpack " + bldFile + " " + unpacked, out), 0) << out;
    for (int i = 0; i < bld::BlockCount; i++) {
        SCOPED_TRACE(bld::Block(i).fileName);
        bld::Picture original, back;
        std::string error;
        ASSERT_TRUE(bld::ParsePicture(ReadAll(std::string(DEMO_PICTURES "/") + bld::Block(i).fileName),
                                      original, error));
        ASSERT_TRUE(bld::ParsePicture(ReadAll(unpacked + "/" + bld::Block(i).fileName), back, error));
        EXPECT_EQ(back.width, original.width);
        EXPECT_EQ(back.height, original.height);
        EXPECT_EQ(back.pixels, original.pixels);
    }
    ASSERT_EQ(Tool("pack " + unpacked + " " + tmp.path + "/again.BLD", out), 0) << out;
    EXPECT_EQ(ReadAll(tmp.path + "/again.BLD"), first);
    // Eight blocks and nothing else: each a count and its image.
    size_t expected = 0;
    for (int i = 0; i < bld::BlockCount; i++) {
        bld::Picture p;
        std::string error;
        bld::ParsePicture(ReadAll(unpacked + "/" + bld::Block(i).fileName), p, error);
        expected += 2 + bld::ImageBytes(p.width, p.height);
    }
    EXPECT_EQ(first.size(), expected);
}

// Each buffer takes an image exactly as large as itself and refuses a bigger
// one; a refused pack writes no file.
TEST_F(BldTool, PackRefusesAnImageLargerThanItsBuffer) {
    struct Case {
        int index, width, height;
        bool fits;
    } cases[] = {
        {0, 8, 149, true},      // 600 bytes: an icon buffer exactly
        {0, 8, 150, false},     // 604
        {5, 33, 30, false},     // 33 pixels take five bytes a plane row: 604
        {5, 32, 37, true},      // 596
        {6, 8, 1499, true},     // 6000: the first header buffer exactly
        {6, 8, 1500, false},    // 6004
        {7, 96, 52, true},      // 2500: the second header buffer exactly
        {7, 96, 53, false},     // 2548
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + ": " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        WriteSmallPictures();
        SetPicture(c.index, c.width, c.height);
        std::remove(bldFile.c_str());
        std::string out;
        const int status = Tool("pack " + pictures + " " + bldFile, out);
        EXPECT_EQ(status, c.fits ? 0 : 1) << out;
        EXPECT_EQ(Exists(bldFile), c.fits);
        if (!c.fits) {
            EXPECT_NE(out.find(std::to_string(bld::Block(c.index).capacity)), std::string::npos) << out;
            EXPECT_NE(out.find(bld::Block(c.index).fileName), std::string::npos) << out;
        }
    }
}

TEST_F(BldTool, PackRefusesBrokenPicturesAndKeepsAnOldFile) {
    WriteAll(bldFile, "old");
    WriteAll(pictures + "/icon3.txt", "0123\n012\n");
    std::string out;
    EXPECT_EQ(Tool("pack " + pictures + " " + bldFile, out), 1);
    EXPECT_NE(out.find("icon3.txt: line 2"), std::string::npos) << out;
    std::remove((pictures + "/header2.txt").c_str());
    EXPECT_EQ(Tool("pack " + pictures + " " + bldFile, out), 1);
    EXPECT_EQ(ReadAll(bldFile), "old");
    EXPECT_EQ(Tool("pack " + pictures, out), 2);
}

// Damaged files: unpack writes nothing, list says what is wrong.
TEST_F(BldTool, UnpackAndListRefuseFilesTheMenuCouldNotLoad) {
    std::string out;
    ASSERT_EQ(Tool("pack " + pictures + " " + bldFile, out), 0) << out;
    const std::string good = ReadAll(bldFile);
    // Offset of block 5: the counts and images of blocks 1 to 4.
    size_t block5 = 0;
    for (int i = 0; i < 4; i++) block5 += 2 + bld::ImageBytes(8 + i, 2 + i);
    const std::vector<uint8_t> big = bld::EncodeImage(
        Make(8, 150, std::vector<uint8_t>(8 * 150, 3)));  // 604 bytes for a 600-byte buffer
    std::string oversize = good.substr(0, block5) + char(big.size() & 0xFF) + char(big.size() >> 8) +
                           std::string(big.begin(), big.end()) +
                           good.substr(block5 + 2 + bld::ImageBytes(12, 6));
    std::string mismatch = good;
    mismatch[2] = 20;  // block 1 says 21 pixels wide, its count fits 8

    struct Case {
        const char* name;
        std::string file;
        int unpackStatus, listStatus;
        const char* says;
    } cases[] = {
        {"cut inside block 5", good.substr(0, block5 + 7), 1, 1, "block 5"},
        {"cut inside a count", good.substr(0, block5 + 1), 1, 1, "count of block 5"},
        {"block 5 over its buffer", oversize, 1, 1, "TOO BIG"},
        {"header disagrees with count", mismatch, 1, 1, "damaged"},
        {"bytes after block 8", good + "xyz", 0, 0, "3 bytes after block 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(bldFile, c.file);
        TempDir target;
        EXPECT_EQ(Tool("unpack " + bldFile + " " + target.path, out), c.unpackStatus) << out;
        EXPECT_EQ(Exists(target.path + "/icon1.txt"), c.unpackStatus == 0);
        EXPECT_EQ(Tool("list " + bldFile, out), c.listStatus);
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

}  // namespace

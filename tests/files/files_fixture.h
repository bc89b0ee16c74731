// Temporary host directories mounted as DOS drives, for the file tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "platform/host/dos_file_reset.h"
#include "platform/host/machine.h"
#include "tests/support/files.h"
#include "tests/support/text.h"

namespace files_test {

inline Text T(const std::string& s) { return support::ToText(s); }

inline void WriteHostFile(const std::string& path, const std::string& bytes) { support::WriteFile(path, bytes); }
inline std::string ReadHostFile(const std::string& path) { return support::ReadFile(path); }
inline bool HostExists(const std::string& path) { return support::Exists(path); }

struct TempDir : support::TempDir {
    TempDir() : support::TempDir("files_test") {}
};

// A machine with drive C: on a fresh directory, plus the options given.
class FilesTest : public ::testing::Test {
protected:
    bool Start(std::vector<std::string> extra = {}) {
        host::FilesReset();
        std::vector<std::string> options = {"--drive", "C=" + c.path};
        options.insert(options.end(), extra.begin(), extra.end());
        startError.clear();
        return host::StartForTest(options, startError);
    }
    void SetUp() override { ASSERT_TRUE(Start()) << startError; }

    u16 Open(const std::string& path, u8 mode, u16& h) { return FilOpen(T(path), mode, h); }
    u16 Create(const std::string& path, u16& h, u16 attributes = 0) { return FilCreate(T(path), attributes, h); }
    u16 Write(u16 h, const std::string& bytes, u16& done) {
        return FilWrite(h, bytes.data(), u16(bytes.size()), done);
    }
    // The whole file through the DOS services; "" when it cannot be opened.
    std::string DosRead(const std::string& path) {
        u16 h, done;
        if (FilOpen(T(path), DosOpenRead, h)) return "";
        std::string out;
        char buf[100];
        while (FilRead(h, buf, sizeof buf, done) == 0 && done > 0) out.append(buf, done);
        FilClose(h);
        return out;
    }

    TempDir c;
    std::string startError;
};

}  // namespace files_test

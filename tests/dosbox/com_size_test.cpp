// The COM files stay within what a DOS machine and a floppy can spare.
#include <sys/stat.h>

#include "dosbox_harness.h"

namespace {

TEST(DosComFiles, MenuNoticeCountdownAndCheckKeepTheirSizeLimits) {
    struct Limit {
        const char* com;
        long bytes;
    };
    for (Limit l : {Limit{"MIRSANT", 28 * 1024}, Limit{"NOTICE", 4 * 1024}, Limit{"COUNTDWN", 3 * 1024},
                    Limit{"CFGCHECK", 9 * 1024}}) {
        struct stat st;
        if (stat(dosbox::ProgramCom(l.com).c_str(), &st) != 0) GTEST_SKIP() << "missing: " << dosbox::ProgramCom(l.com);
        EXPECT_LE(st.st_size, l.bytes) << l.com;
    }
}

}  // namespace

// The user break in every state of the menu: exit 255 at once, and no start
// file half written: the target holds the old pair or the new pair, whole,
// with no temporary or backup beside it and no editor batch file.
#include <gtest/gtest.h>

#include "faults.h"
#include "harness.h"

using namespace rel;

namespace {

// The start files after the break: the old pair, the new pair (the copy was
// done before the break was noticed), or either one whole.
enum class Pair { Old, New, Either };

struct BreakCase {
    const char* name;
    std::string script;  // up to the moment of the break
    bool textMode;       // the break's ^C shows on the text screen
    Pair pair = Pair::Old;
    bool bigSource = false;  // AUTOEXEC.004 of 10 MB, so that a copy takes a while
    bool listMissing = false;  // a fatal error at start-up, its three beeps
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

const std::string kBreak = "key Ctrl+Break\n";
const std::string kQuestion = AtMainLoop() + "key 4\n" + Settle() + "key Enter\n" + Settle();

const BreakCase kBreaks[] = {
    {"WaitingAtStart", "", true},
    {"TitleBoxDuringThePause", "wait 300\n", true},
    {"FatalErrorBeeps", "wait 100\n", true, Pair::Old, false, true},
    {"MainLoop", AtMainLoop(), false},
    {"SwitchQuestion", kQuestion, false},
    {"TogetherWithTheAnswerJa", kQuestion + "key J\n", false, Pair::Either},
    {"DuringALongCopy", kQuestion + "key J\nwait 150\n", false, Pair::New, true},
    {"CopyReport", kQuestion + "key J\nwait 2000\n", false, Pair::New},
    {"AfterTheReport", kQuestion + "key J\nwait 2000\nkey Enter\nwait 200\n", false, Pair::New},
    {"WarmStartQuestion", AtMainLoop() + "key W\n" + Settle(), false},
    {"ClosingAnimation", AtMainLoop() + "key W\n" + Settle() + "key J\nwait 250\n", false},
    {"EditorQuestion", AtMainLoop() + "key E\n" + Settle(), false},
    {"QuitQuestion", AtMainLoop() + "key Esc\n" + Settle(), false},
    {"InformationDialog", AtMainLoop() + "key I\n" + Settle(), false},
};

class UserBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(UserBreak, Exit255AndNoHalfStartFile) {
    const BreakCase& c = GetParam();
    Session s;
    if (c.bigSource) {
        std::string big;
        for (int n = 0; big.size() < (10u << 20); ++n) big += "REM " + std::to_string(n) + std::string(60, '-') + "\r\n";
        WriteFile(s.program / "AUTOEXEC.004", big);
    }
    if (c.listMissing) fs::remove(s.program / "MIRSANT.DAT");
    const Tree before = s.State();
    // More keys after the break must not be acted on.
    const Outcome o = s.Run(c.script + kBreak + "wait 100\nkey J\nkey Enter\nwait 3000\n");
    ASSERT_FALSE(o.signalled) << "status " << o.status;
    EXPECT_EQ(o.status, 255);
    if (c.textMode) {
        EXPECT_TRUE(o.ShowsRow("^C")) << o.dump;
        // Broken off before its report.
        EXPECT_FALSE(o.ShowsRow("Mirsant hat einen Fehler festgestellt!")) << o.dump;
        EXPECT_EQ(o.log.find("video-mode 12"), std::string::npos);
    } else {
        // The screen is not restored: still in graphics.
        EXPECT_EQ(o.log.find("video-mode 3\n", o.log.find("video-mode 12")), std::string::npos);
    }
    Tree switched = before;
    switched["C/AUTOEXEC.BAT"] = ReadFile(s.program / "AUTOEXEC.004");
    switched["C/CONFIG.SYS"] = ReadFile(s.program / "CONFIG.004");
    const Tree after = s.State();
    if (c.pair == Pair::New || (c.pair == Pair::Either && after == switched))
        ExpectSameTree(switched, after);
    else
        ExpectSameTree(before, after);
}

INSTANTIATE_TEST_SUITE_P(States, UserBreak, ::testing::ValuesIn(kBreaks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The dialog frame and loops: answers by key and by click, the OK loop's
// keys, buttons and focus at named pixels, and the screen after "Nein"
// exactly as before.
#include "menu/base/state.h"
#include "menu/pointer/pointer.h"
#include "menu/screen/confirm.h"
#include "menu/screen/dialog.h"
#include "menu/screen/main_screen.h"
#include "platform/graph.h"
#include "platform/host/devices.h"
#include "platform/host/machine.h"
#include "platform/pixel_plane.h"
#include "tests/screen/screen_fixture.h"

namespace {

class DialogTest : public ScreenTest {};

uint64_t NowMs() { return host::NowMicros() / 1000; }

TEST_F(DialogTest, YesNoAnswersByKey) {
    struct KeyCase {
        const char* key;
        u16 answer;
    };
    static const KeyCase cases[] = {
        {"j", AnswerYes},     {"J", AnswerYes},   {"Enter", AnswerYes}, {"n", AnswerNo},
        {"Esc", AnswerNo},    {"Space", AnswerNo}, {"x", AnswerNo},      {"F1", AnswerNo},
        // An extended key whose second code is the letter J's character code.
        {"00:4A", AnswerNo},
    };
    std::vector<std::string> script = {"key j"};  // typed ahead: the flush drops it
    for (const KeyCase& c : cases) {
        script.push_back("wait 100");
        script.push_back(std::string("key ") + c.key);
    }
    Start({}, script);
    for (const KeyCase& c : cases) EXPECT_EQ(RunYesNoLoop(), c.answer) << c.key;
    EXPECT_GE(NowMs(), 900u);  // the typed-ahead "j" answered nothing
    EXPECT_EQ(pointerVisible, 0);
}

TEST_F(DialogTest, YesNoAnswersOnlyTheLeftButtonAloneOnJaOrNein) {
    Start({}, {"wait 100", "mouse 250 260", "press left", "wait 50", "release left",
               "wait 150", "mouse 400 260", "press left", "wait 50", "release left",
               // right button on Ja, left outside the buttons, both on Ja: nothing
               "wait 150", "mouse 250 260", "press right", "wait 50", "release right",
               "wait 50", "mouse 300 200", "press left", "wait 50", "release left",
               "wait 50", "mouse 250 260", "press left", "press right", "wait 50",
               "release left", "release right", "wait 150", "key Esc"});
    EXPECT_EQ(RunYesNoLoop(), AnswerYes);
    EXPECT_EQ(RunYesNoLoop(), AnswerNo);
    EXPECT_EQ(RunYesNoLoop(), AnswerNo);
    EXPECT_GE(NowMs(), 900u);  // only the Esc at 900 ms ended the third
}

// A pass that finds no key and no button hands its time slice back; one
// with a button held (the right one, which answers nothing) does not.
TEST_F(DialogTest, BothLoopsReleaseTheTimeSliceOnlyWhenNothingIsPressed) {
    Start({}, {"mouse 300 200", "wait 200", "press right", "key n", "wait 200", "key n",
               "wait 100", "release right", "wait 200", "key Esc"});
    uint64_t before = host::IdleReleases();
    EXPECT_EQ(RunYesNoLoop(), AnswerNo);
    uint64_t afterIdle = host::IdleReleases();
    EXPECT_GT(afterIdle, before + 100);  // 200 ms of passes
    EXPECT_EQ(RunYesNoLoop(), AnswerNo);
    EXPECT_EQ(host::IdleReleases(), afterIdle);  // held from its first pass to its key
    SaveDialogBackground();
    RunOkLoop();
    EXPECT_GT(host::IdleReleases(), afterIdle + 100);
}

TEST_F(DialogTest, OkLoopIgnoresOtherKeysAndOtherClicks) {
    Start({}, {"wait 100", "key x", "wait 100", "key F1", "wait 100", "key J", "wait 100",
               "key Space", "wait 100", "mouse 300 285", "click right", "wait 100",
               "mouse 200 200", "click left", "wait 100", "key Enter", "wait 200", "key Esc",
               "wait 200", "mouse 300 285", "click left"});
    SaveDialogBackground();
    RunOkLoop();
    EXPECT_GE(NowMs(), 700u);
    RunOkLoop();
    EXPECT_GE(NowMs(), 900u);
    RunOkLoop();
    EXPECT_GE(NowMs(), 1100u);
    EXPECT_EQ(pointerVisible, 0);
}

TEST_F(DialogTest, ButtonsAndFocusAtTheirPixels) {
    Start();
    Paint(160, 136, 480, 310, 7);
    DrawDialogButtons(ButtonNormal, ButtonNormal, ButtonUnchanged, FocusYes);
    EXPECT_EQ(PixGetPixel(220, 248), 14);  // "Ja" raised: outer ring
    EXPECT_EQ(PixGetPixel(221, 249), 0);
    EXPECT_EQ(PixGetPixel(222, 250), 15);
    EXPECT_EQ(PixGetPixel(246, 266), 8);  // J underlined from 246 to 252
    EXPECT_EQ(PixGetPixel(252, 266), 8);
    EXPECT_NE(PixGetPixel(253, 266), 8);
    EXPECT_EQ(PixGetPixel(372, 266), 8);  // N of "Nein"
    EXPECT_EQ(PixGetPixel(378, 266), 8);
    EXPECT_NE(PixGetPixel(379, 266), 8);
    EXPECT_EQ(PixGetPixel(320, 290), 7);  // "OK" left unchanged

    // The focus: dotted, two pixels outside "Ja", nothing at one pixel out.
    std::vector<u8> focus = Snapshot(218, 246, 292, 246);
    int dots = 0, run = 0, longest = 0;
    for (u8 c : Snapshot(220, 246, 288, 246)) {
        ASSERT_TRUE(c == 8 || c == 7);
        run = c == 8 ? run + 1 : 0;
        dots += c == 8;
        longest = std::max(longest, run);
    }
    EXPECT_GT(dots, 20);
    EXPECT_LE(longest, 2);  // away from the corners, where two edges meet
    EXPECT_EQ(PixGetPixel(219, 247), 7);
    EXPECT_EQ(PixGetPixel(350, 246), 7);  // no focus around "Nein"

    // Back to solid lines afterwards.
    SetColor(12);
    Line(170, 140, 200, 140);
    EXPECT_EQ(Snapshot(170, 140, 200, 140), std::vector<u8>(31, 12));

    DrawDialogButtons(ButtonPressed, ButtonUnchanged, ButtonUnchanged, FocusNone);
    EXPECT_EQ(PixGetPixel(221, 248), 0);  // "Ja" sunken
    EXPECT_EQ(PixGetPixel(222, 250), 8);
    EXPECT_EQ(PixGetPixel(247, 267), 8);
    EXPECT_EQ(PixGetPixel(253, 267), 8);
    EXPECT_NE(PixGetPixel(246, 266), 8);
    EXPECT_EQ(Snapshot(218, 246, 292, 246), focus);  // the focus stays

    DrawDialogButtons(ButtonUnchanged, ButtonUnchanged, ButtonPressed, FocusOk);
    EXPECT_EQ(PixGetPixel(285, 272), 0);  // "OK" sunken at (284,272)-(354,298)
    EXPECT_EQ(PixGetPixel(286, 274), 8);
    int okDots = 0;
    for (u8 c : Snapshot(282, 300, 356, 300)) okDots += c == 8;
    EXPECT_GT(okDots, 20);
}

TEST_F(DialogTest, FrameWithIconTitleAndUnderline) {
    Start();
    Paint(0, 0, 639, 479, 14);
    DrawDialogFrame(2, 294, "WARNUNG", 352);
    EXPECT_EQ(PixGetPixel(160, 136), 14);
    EXPECT_EQ(PixGetPixel(161, 137), 0);
    EXPECT_EQ(PixGetPixel(478, 308), 8);
    EXPECT_TRUE(AreaIs(168, 146, 24, 20, LetterF));
    EXPECT_EQ(PixGetPixel(290, 164), 4);
    EXPECT_EQ(PixGetPixel(352, 164), 4);
    EXPECT_NE(PixGetPixel(289, 164), 4);
    EXPECT_NE(PixGetPixel(353, 164), 4);
    int title = 0;
    for (u8 c : Snapshot(294, 156, 294 + 7 * 8, 163)) title += c == 4;
    EXPECT_GT(title, 30);
}

// The main screen drawn and its clock current, as the main loop leaves it.
void DrawWholeScreen() {
    DrawMainScreen();
    UpdateClock();
}

TEST_F(DialogTest, NeinLeavesTheScreenExactlyAsBefore) {
    using Confirm = void (*)();
    static const Confirm dialogs[] = {ConfirmWarmStart, ConfirmColdStart, ConfirmEditor,
                                      ConfirmQuit};
    Start({"--clock", "2010-06-01 12:00:00"},
          {"wait 200", "key n", "wait 300", "key Esc", "wait 300", "mouse 400 260",
           "click left", "wait 300", "key x"});
    DrawWholeScreen();
    std::vector<u8> before = Snapshot(0, 0, 639, 479);
    for (Confirm dialog : dialogs) {
        uint64_t opened = NowMs();
        dialog();
        EXPECT_GT(NowMs(), opened + 100);  // it waited for an answer
        EXPECT_EQ(Differences(Snapshot(0, 0, 639, 479), before), 0);
        EXPECT_EQ(pointerVisible, 0);
        int x, y;
        host::MouseMoveTo(639, 479);  // the range is the whole screen again
        DriverPosition(x, y);
        EXPECT_EQ(x, 639);
        EXPECT_EQ(y, 479);
    }
}

TEST_F(DialogTest, JaEndsWithTheCommandsExitCode) {
    EXPECT_EXIT(
        {
            Start({}, {"wait 200", "key J"});
            AllowExit();
            DrawWholeScreen();
            ConfirmWarmStart();
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(
        {
            Start({}, {"wait 200", "key Enter"});
            AllowExit();
            DrawWholeScreen();
            ConfirmColdStart();
        },
        ::testing::ExitedWithCode(2), "");
}

TEST_F(DialogTest, EscInTheQuitQuestionDoesNotQuit) {
    Start({}, {"wait 200", "key Esc"});
    DrawWholeScreen();
    ConfirmQuit();
    // Returning at all is the point: the exit guard fails a test that ends.
    EXPECT_EQ(pointerVisible, 0);
}

}  // namespace

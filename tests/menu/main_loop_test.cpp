// The main loop: selection keys, command keys and their dialogs' answers,
// clicks on the hit areas, type-ahead.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scenario.h"

using namespace menutest;

namespace {

// Script lines pressing each key of a blank-separated list, one at a time.
std::string Keys(const std::string& names) {
    std::string script;
    std::istringstream words(names);
    for (std::string w; words >> w;) script += "key " + w + "\n" + Settle();
    return script;
}

struct SelectionCase {
    const char* name;
    const char* keys;
    int slot;
};
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

const SelectionCase kSelection[] = {
    {"DigitThree", "3", 3},
    {"DigitNine", "9", 9},
    {"ZeroIsTen", "0", 10},
    {"SameDigitTwice", "3 3", 3},
    {"UpOnFirst", "Up", 1},
    {"Down", "Down", 2},
    {"DownOnTenth", "0 Down", 10},
    {"UpFromFive", "5 Up", 4},
    {"AltF1IsUp", "5 Alt+F1", 4},
    {"AltF9IsDown", "5 Alt+F9", 6},
    {"OtherLetter", "a", 1},
    {"LeftArrowIsNotColdStart", "5 Left", 5},   // scan code 75, the K of a plain key
    {"ExtendedDigitScanIgnored", "2 F1", 2},   // F1: scan code 59, ";"
    {"AltBScanIsNoDigit", "2 00:30", 2},        // Alt+B: scan code 48, the "0" of a plain key
    {"PageUpScanIsNoInformation", "2 00:49", 2},  // PgUp: scan code 73, the I of a plain key
    {"PlainHIsNotUp", "5 H", 5},                 // 72 without the 0 in front
    {"PlainPIsNotDown", "5 p", 5},               // 80 after the upper-case conversion
};

class MenuSelection : public ::testing::TestWithParam<SelectionCase> {};

// Exactly one entry is drawn selected, the one the keys lead to, and no
// dialog is open.
TEST_P(MenuSelection, MovesTheHighlight) {
    MenuSetup s;
    s.maxTime = 6;
    RunResult r = s.Run(AtMainLoop() + Keys(GetParam().keys), "exit.png");
    EXPECT_EQ(r.status, 124);
    Picture p = s.Shot("exit.png");
    EXPECT_EQ(SelectedEntry(p), GetParam().slot);
    EXPECT_FALSE(DialogOpen(p));
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(ButtonPressed(p, k)) << k;
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuSelection, ::testing::ValuesIn(kSelection),
                         [](const auto& info) { return std::string(info.param.name); });

struct DialogCase {
    const char* name;
    const char* open;    // key opening the dialog
    int button;          // its command button
    const char* answer;  // key answering it
    int status;          // exit code, or 124 when the menu goes on
};
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

const DialogCase kDialogs[] = {
    {"WarmJ", "W", 2, "J", 1},         {"WarmLowerJ", "w", 2, "j", 1},   {"WarmEnter", "W", 2, "Enter", 1},
    {"WarmN", "W", 2, "N", 124},       {"WarmEsc", "W", 2, "Esc", 124},  {"WarmSpace", "W", 2, "Space", 124},
    {"WarmF1", "W", 2, "F1", 124},     {"ColdJ", "K", 3, "J", 2},        {"ColdLowerJ", "k", 3, "j", 2},
    {"ColdEnter", "K", 3, "Enter", 2}, {"ColdN", "K", 3, "n", 124},      {"ColdEsc", "K", 3, "Esc", 124},
    {"ColdX", "K", 3, "x", 124},       {"EditorJ", "E", 4, "J", 3},      {"EditorLowerJ", "e", 4, "j", 3},
    {"EditorEnter", "E", 4, "Enter", 3}, {"EditorN", "E", 4, "N", 124},  {"EditorEsc", "E", 4, "Esc", 124},
    {"QuitJ", "Esc", 5, "J", 0},       {"QuitEnter", "Esc", 5, "Enter", 0}, {"QuitEscDoesNotQuit", "Esc", 5, "Esc", 124},
    {"QuitN", "Esc", 5, "N", 124},     {"QuitUp", "Esc", 5, "Up", 124},
};

class MenuDialog : public ::testing::TestWithParam<DialogCase> {};

// While open, the dialog covers the middle and its command button is drawn
// pressed; "Ja" ends the program with the command's code (after the closing
// animation); any other answer restores the screen with the button raised.
TEST_P(MenuDialog, AnswersAsTheKeySays) {
    const DialogCase& c = GetParam();
    MenuSetup s;
    s.maxTime = 8;
    RunResult r = s.Run(AtMainLoop() + "key " + c.open + "\n" + Settle() + "screenshot open.png\nkey " + c.answer +
                            "\n" + Settle() + "wait 2000\n",
                        "exit.png");
    EXPECT_EQ(r.status, c.status);
    Picture open = s.Shot("open.png");
    EXPECT_TRUE(DialogOpen(open));
    EXPECT_TRUE(ButtonPressed(open, c.button));
    EXPECT_EQ(s.Exists("MENU/M_EDIT.BAT"), c.status == 3);
    if (c.status == 124) {
        Picture after = s.Shot("exit.png");
        EXPECT_FALSE(DialogOpen(after));
        EXPECT_FALSE(ButtonPressed(after, c.button));
        EXPECT_EQ(SelectedEntry(after), 1);
        EXPECT_EQ(r.log.find("video-mode 3\n", r.log.find("video-mode 12")), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuDialog, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

// A key typed before the dialog opened is discarded by it: the J typed with
// the W does not answer.
TEST(MenuMainLoop, TypeAheadIsDiscardedWhenADialogOpens) {
    MenuSetup s;
    s.maxTime = 5;
    RunResult r = s.Run(AtMainLoop() + "key W\nkey J\n" + Settle(), "exit.png");
    EXPECT_EQ(r.status, 124);
    Picture p = s.Shot("exit.png");
    EXPECT_TRUE(DialogOpen(p));
    EXPECT_TRUE(ButtonPressed(p, 2));
}

// Keys typed after the one that answered a dialog are lost when it closes.
TEST(MenuMainLoop, KeysBehindAnAnswerAreLost) {
    MenuSetup s;
    s.maxTime = 5;
    RunResult r = s.Run(AtMainLoop() + "key E\n" + Settle() + "key N\nkey 5\n" + Settle(), "exit.png");
    EXPECT_EQ(r.status, 124);
    Picture p = s.Shot("exit.png");
    EXPECT_FALSE(DialogOpen(p));
    EXPECT_EQ(SelectedEntry(p), 1);
}

// The information dialog opens with I or i and closes with Enter or Esc
// only.
TEST(MenuMainLoop, InformationDialogKeys) {
    MenuSetup s;
    s.maxTime = 8;
    RunResult r = s.Run(AtMainLoop() + "key i\n" + Settle() + "key x\n" + Settle() + "key F2\n" + Settle() +
                            "screenshot open.png\nkey Esc\n" + Settle() + "screenshot closed.png\nkey I\n" + Settle() +
                            "key Enter\n" + Settle(),
                        "exit.png");
    EXPECT_EQ(r.status, 124);
    EXPECT_TRUE(DialogOpen(s.Shot("open.png")));
    EXPECT_FALSE(DialogOpen(s.Shot("closed.png")));
    EXPECT_FALSE(DialogOpen(s.Shot("exit.png")));
}

struct ClickCase {
    const char* name;
    int x, y;
    const char* button;  // left or right
    int slot;            // selected entry afterwards
    bool dialog;         // a dialog is open afterwards
    int pressed;         // command button shown pressed, 0 none
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

const ClickCase kClicks[] = {
    {"OtherEntryMovesHighlight", 100, 190, "left", 3, false, 0},
    {"SelectedEntryOpensSwitch", 100, 120, "left", 1, true, 1},
    {"GapBetweenEntries", 100, 144, "left", 1, false, 0},
    {"GapBetweenButtons", 500, 180, "left", 1, false, 0},
    {"OutsideEverything", 440, 300, "left", 1, false, 0},
    {"ButtonTopLeftEdge", 456, 110, "left", 1, true, 1},
    {"ButtonBottomRightEdge", 628, 178, "left", 1, true, 1},
    {"JustLeftOfButton", 455, 110, "left", 1, false, 0},
    {"WarmStartButton", 540, 220, "left", 1, true, 2},
    {"QuitButton", 540, 460, "left", 1, true, 5},
    {"RightClickDoesNothing", 540, 220, "right", 1, false, 0},
    {"LastEntryBottomEdge", 430, 466, "left", 10, false, 0},
    {"InformationArea", 300, 50, "left", 1, true, 0},
};

class MenuClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(MenuClick, ActsOnTheHitArea) {
    const ClickCase& c = GetParam();
    MenuSetup s;
    s.maxTime = 5;
    RunResult r = s.Run(AtMainLoop() + "mouse " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwait 50\nclick " +
                            c.button + "\n" + Settle(),
                        "exit.png");
    EXPECT_EQ(r.status, 124);
    Picture p = s.Shot("exit.png");
    EXPECT_EQ(DialogOpen(p), c.dialog);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(ButtonPressed(p, k), k == c.pressed) << k;
    if (!c.dialog) EXPECT_EQ(SelectedEntry(p), c.slot);
}

INSTANTIATE_TEST_SUITE_P(Mouse, MenuClick, ::testing::ValuesIn(kClicks),
                         [](const auto& info) { return std::string(info.param.name); });

// In a question only a left click on "Ja" or "Nein" answers: a right click
// or both buttons on "Ja", or a left click beside the buttons, leave it open.
TEST(MenuMainLoop, DialogClicks) {
    struct Step {
        const char* name;
        std::string input;
        int status;
    };
    const Step steps[] = {
        {"LeftOnJa", "mouse 255 260\nwait 50\nclick left\n", 1},
        {"RightOnJa", "mouse 255 260\nwait 50\nclick right\n", 124},
        {"BothOnJa", "mouse 255 260\nwait 50\npress left\npress right\nwait 100\nrelease left\nrelease right\n", 124},
        {"LeftBesideButtons", "mouse 320 262\nwait 50\nclick left\n", 124},
        {"LeftOnNein", "mouse 390 260\nwait 50\nclick left\n", 124},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        MenuSetup s;
        s.maxTime = 6;
        RunResult r = s.Run(AtMainLoop() + "key W\n" + Settle() + step.input + Settle() + "wait 1500\n", "exit.png");
        EXPECT_EQ(r.status, step.status);
        if (step.status == 124) {
            const bool answeredNo = std::string(step.name) == "LeftOnNein";
            EXPECT_EQ(DialogOpen(s.Shot("exit.png")), !answeredNo);
        }
    }
}

// Without a mouse driver the menu runs from the keyboard alone.
TEST(MenuMainLoop, KeyboardAloneWithoutMouse) {
    MenuSetup s;
    s.extraOptions = {"--no-mouse"};
    RunResult r = s.Run(AtMainLoop() + Keys("3 E J") + "wait 2000\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(s.Read("MENU/M_EDIT.BAT"), "EDIT C:\\MENU\\AUTOEXEC.003 C:\\MENU\\CONFIG.003 C:\\MENU\\MIRSANT.DAT\r\n");
}

}  // namespace

namespace {

// While the right button is held the pointer is the opaque tile (white
// inside its black border at the hot spot); afterwards the arrow again
// (black tip at the hot spot). Both buttons together select nothing.
TEST(MenuMainLoop, RightButtonTileAndBothButtons) {
    MenuSetup s;
    s.maxTime = 5;
    RunResult r = s.Run(AtMainLoop() + "mouse 300 300\nwait 50\npress right\nwait 200\nscreenshot held.png\n" +
                            "release right\nwait 200\nscreenshot released.png\n" +
                            "mouse 100 190\nwait 50\npress left\npress right\nwait 200\nrelease left\nrelease right\n" +
                            Settle(),
                        "exit.png");
    EXPECT_EQ(r.status, 124);
    Picture held = s.Shot("held.png"), released = s.Shot("released.png");
    EXPECT_EQ(held.At(300, 300), kWhite);
    EXPECT_EQ(held.At(299, 299), kBlack);
    EXPECT_EQ(released.At(300, 300), kBlack);
    EXPECT_EQ(released.At(301, 301), kWhite);
    EXPECT_EQ(released.At(299, 299), kFace);
    Picture after = s.Shot("exit.png");
    EXPECT_EQ(SelectedEntry(after), 1);
    EXPECT_FALSE(DialogOpen(after));
}

}  // namespace

namespace {

// Keys typed before the program started are discarded before the main loop
// polls: neither the digit nor the command acts.
TEST(MenuMainLoop, KeysWaitingAtStartAreDiscarded) {
    MenuSetup s;
    s.maxTime = 4;
    RunResult r = s.Run("key 5\nkey W\n" + AtMainLoop(), "exit.png");
    EXPECT_EQ(r.status, 124);
    Picture p = s.Shot("exit.png");
    EXPECT_EQ(SelectedEntry(p), 1);
    EXPECT_FALSE(DialogOpen(p));
}

}  // namespace

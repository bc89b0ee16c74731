// MIRSANT.COM in DOSBox on a copy of the demo set-up, against the host build
// running the same keys on another copy: the same exit code, the same files
// written, the same main screen outside the clock field.
#include "menu_screens.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace {

using dosbox::TempDir;

const std::string menuPath = "C:\\MIRSANT\\MIRSANT.COM";
// The same path for the host machine.
const std::vector<std::string> programOption = {"--program", menuPath};

// A file of the demo set-up, for the skip checks.
const std::string demoSettings = (support::DemoDrive() / "MIRSANT/MIRSANT.CFG").string();

// A copy of the demo set-up with MIRSANT.COM in its program directory, the
// list removed unless withList, and test COM files in the root.
void PrepareDrive(const TempDir& d, bool withList, std::initializer_list<const char*> testComs = {}) {
    support::CopyDemo(d.path);
    if (!withList) std::remove(d.File("MIRSANT/MIRSANT.DAT").c_str());
    d.CopyIn(dosbox::ProgramCom("MIRSANT"), "MIRSANT/MIRSANT.COM");
    for (const char* com : testComs) d.CopyIn(dosbox::TestCom(com), std::string(com) + ".COM");
}

using dosbox::InClock;
using dosbox::MainScreenShown;

// Every pixel outside the clock field alike; names the first that is not.
void ExpectSamePicture(const dosbox::Picture& dos, const dosbox::Picture& host) {
    ASSERT_EQ(dos.width, host.width);
    ASSERT_EQ(dos.height, host.height);
    ASSERT_TRUE(MainScreenShown(dos)) << "a black or cut picture proves nothing";
    int differing = 0;
    std::string first;
    for (int y = 0; y < dos.height; ++y)
        for (int x = 0; x < dos.width; ++x)
            if (!InClock(x, y) && dos.Pixel(x, y) != host.Pixel(x, y) && differing++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + ") dos " + std::to_string(dos.Pixel(x, y)) +
                        " host " + std::to_string(host.Pixel(x, y));
    EXPECT_EQ(differing, 0) << "first: " << first;
}

struct Step {
    std::string xdotool;  // key name for xdotool
    std::string host;     // the same key in the host script
};

class MenuSession : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing = dosbox::Missing(
            {dosbox::ProgramCom("MIRSANT"), dosbox::HostProgram("mirsant"), (support::DemoDrive() / "MIRSANT/MIRSANT.DAT").string()},
            true);
        if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
        bool probe = dosbox::Missing({dosbox::TestCom("MEMPROBE")}, false).empty();
        PrepareDrive(dos, true, probe ? std::initializer_list<const char*>{"MEMPROBE"} : std::initializer_list<const char*>{});
        support::CopyDemo(host.path);
    }

    // Runs the keys in DOSBox once the main screen shows, and in the host
    // build; both exit codes. mainShot receives DOSBox's first main screen.
    // probe: under MEMPROBE.COM (which ends with the menu's code).
    void Run(const std::vector<Step>& steps, int& dosCode, int& hostCode, std::string* hostShot = nullptr,
             dosbox::Picture* dosShot = nullptr, bool probe = false) {
        dosbox::Session session(dos, {probe ? "MEMPROBE " + menuPath : menuPath});
        ASSERT_TRUE(session.Started()) << "no DOSBox window";
        std::string shot = session.ScreenshotWhen(MainScreenShown, 30000);
        ASSERT_FALSE(shot.empty()) << "the main screen never showed";
        if (dosShot) {
            ASSERT_TRUE(dosShot->Load(shot));
        }
        std::string script = "wait 2000\n";
        if (hostShot) script += "screenshot " + *hostShot + "\n";
        for (size_t i = 0; i < steps.size(); ++i) {
            // The last key ends the menu: nothing to wait for.
            if (i + 1 < steps.size())
                EXPECT_TRUE(session.KeyAndWait(steps[i].xdotool)) << "no answer to " << steps[i].xdotool;
            else
                session.Key(steps[i].xdotool);
            script += "key " + steps[i].host + "\nwait 800\n";
        }
        dosCode = session.Finish(60);
        hostCode = dosbox::RunHost("mirsant", {"--program", menuPath, "--max-time", "120"}, script, host);
    }

    void ExpectSameFile(const std::string& name) {
        ASSERT_TRUE(dos.Exists(name)) << name;
        ASSERT_TRUE(host.Exists(name)) << name;
        EXPECT_EQ(dos.Read(name), host.Read(name)) << name;
    }

    TempDir dos, host;
};

// Under MEMPROBE, which also says how deep the stack went through the
// switch, its report and the warm start.
TEST_F(MenuSession, SwitchToFourThenWarmStartWritesWhatTheHostWrites) {
    if (!dos.Exists("MEMPROBE.COM")) GTEST_SKIP() << "no MEMPROBE.COM";
    std::string before = dos.Read("AUTOEXEC.BAT");
    int dosCode = -1, hostCode = -1;
    Run({{"4", "4"}, {"Return", "Enter"}, {"j", "j"}, {"Return", "Enter"}, {"w", "w"}, {"j", "j"}}, dosCode, hostCode,
        nullptr, nullptr, true);
    EXPECT_EQ(dosCode, 1);
    std::string report = dos.Read("MEMPROBE.TXT");
    std::cout << report;
    size_t at = report.find("stack used ");
    ASSERT_NE(at, std::string::npos) << report;
    // Half the linker script's 6 KB: room for what this run missed.
    EXPECT_LT(atol(report.c_str() + at + 11), 3072) << report;
    EXPECT_EQ(hostCode, 1);
    EXPECT_NE(dos.Read("AUTOEXEC.BAT"), before) << "the switch did not happen";
    ExpectSameFile("AUTOEXEC.BAT");
    ExpectSameFile("CONFIG.SYS");
}

TEST_F(MenuSession, EditorWritesTheHostsBatchFile) {
    int dosCode = -1, hostCode = -1;
    Run({{"e", "e"}, {"j", "j"}}, dosCode, hostCode);
    EXPECT_EQ(dosCode, 3);
    EXPECT_EQ(hostCode, 3);
    ExpectSameFile("MIRSANT/M_EDIT.BAT");
}

TEST_F(MenuSession, ColdStartAndQuitEndWithTheirCodes) {
    struct Case {
        const char* key;
        int code;
    };
    for (Case c : {Case{"k", 2}, Case{"Escape", 0}}) {
        int dosCode = -1, hostCode = -1;
        Run({{c.key, std::string(c.key) == "Escape" ? "Esc" : c.key}, {"j", "j"}}, dosCode, hostCode);
        EXPECT_EQ(dosCode, c.code) << c.key;
        EXPECT_EQ(hostCode, c.code) << c.key;
    }
}

// DOSBox draws the pointer into picture memory and the host draws it over the
// picture; both place it where the menu put it, so it is part of the match.
TEST_F(MenuSession, MainScreenMatchesTheHostsOutsideTheClock) {
    dosbox::Picture dosPicture, hostPicture;
    std::string hostShot = host.File("main.png");
    int dosCode = -1, hostCode = -1;
    Run({{"Escape", "Esc"}, {"j", "j"}}, dosCode, hostCode, &hostShot, &dosPicture);
    ASSERT_EQ(dosCode, 0);
    ASSERT_TRUE(hostPicture.Load(hostShot)) << hostShot;
    ASSERT_EQ(hostPicture.width, 640);
    ASSERT_EQ(hostPicture.height, 480);
    ExpectSamePicture(dosPicture, hostPicture);
}

// The quit question over the main screen, with button 5 drawn pressed below
// it; then "Nein": the saved background (read back from the VGA planes) put
// back. Both pictures as the host shows them.
TEST_F(MenuSession, QuitDialogAndRestoredScreenMatchTheHosts) {
    dosbox::Picture dosDialog, dosRestored, hostDialog, hostRestored;
    {
        dosbox::Session session(dos, {menuPath});
        ASSERT_TRUE(session.Started()) << "no DOSBox window";
        ASSERT_FALSE(session.ScreenshotWhen(MainScreenShown, 30000).empty()) << "the main screen never showed";
        ASSERT_TRUE(session.KeyAndWait("Escape"));
        ASSERT_TRUE(dosDialog.Load(session.Screenshot()));
        ASSERT_TRUE(session.KeyAndWait("n"));
        ASSERT_TRUE(dosRestored.Load(session.Screenshot()));
        ASSERT_TRUE(session.KeyAndWait("Escape"));
        session.Key("j");
        ASSERT_EQ(session.Finish(60), 0);
    }
    std::string dialogShot = host.File("quit.png"), restoredShot = host.File("restored.png");
    ASSERT_EQ(dosbox::RunHost("mirsant", programOption,
                              "wait 2000\nkey Esc\nwait 800\nscreenshot " + dialogShot + "\nkey n\nwait 800\nscreenshot " +
                                  restoredShot + "\nkey Esc\nwait 800\nkey j\n",
                              host),
              0);
    ASSERT_TRUE(hostDialog.Load(dialogShot)) << dialogShot;
    ASSERT_TRUE(hostRestored.Load(restoredShot)) << restoredShot;
    ExpectSamePicture(dosDialog, hostDialog);
    ExpectSamePicture(dosRestored, hostRestored);
    EXPECT_NE(dosDialog.rgb, dosRestored.rgb);
}

// "I": the insect crawls over the information dialog (a later shot of the
// whole dialog differs from the first inside the dialog and nowhere else),
// Enter closes it, and the menu still answers.
TEST_F(MenuSession, InformationDialogDriftsAndCloses) {
    dosbox::Session session(dos, {menuPath});
    ASSERT_TRUE(session.Started()) << "no DOSBox window";
    ASSERT_FALSE(session.ScreenshotWhen(MainScreenShown, 30000).empty()) << "the main screen never showed";
    session.Key("i");
    dosbox::Picture a, b;
    ASSERT_TRUE(dosbox::InsectCrawls(session, a, b)) << "no information dialog, or the insect did not move";
    // The pointer's 16x16 shape may reach past the dialog it is confined to.
    auto nearDialog = [](int x, int y) { return x >= 160 - 16 && x <= 480 + 16 && y >= 136 - 16 && y <= 310 + 16; };
    int outside = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) outside += a.Pixel(x, y) != b.Pixel(x, y) && !InClock(x, y) && !nearDialog(x, y);
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(session.KeyAndWait("Return"));
    ASSERT_TRUE(session.KeyAndWait("Escape"));
    session.Key("j");
    EXPECT_EQ(session.Finish(60), 0);
}

// Without the list the start-up stops with its report and the fatal error's
// code 97, before any key is read: headless, and the text screen is the
// host's.
TEST(MenuStart, MissingListEndsWith97AndTheHostsReport) {
    std::string missing = dosbox::Missing({dosbox::ProgramCom("MIRSANT"), dosbox::TestCom("SCRDUMP"),
                                           dosbox::HostProgram("mirsant"), demoSettings},
                                          false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir dos;
    PrepareDrive(dos, false, {"SCRDUMP"});
    ASSERT_EQ(dosbox::RunHeadless(dos, {"CLS", menuPath, "IF NOT ERRORLEVEL 97 GOTO END", "IF ERRORLEVEL 98 GOTO END",
                                        "SCRDUMP", ":END"}),
              0);

    TempDir host;
    support::CopyDemo(host.path);
    std::remove(host.File("MIRSANT/MIRSANT.DAT").c_str());
    int status = -1;
    std::vector<std::string> hostScreen = dosbox::HostScreen("mirsant", programOption, "", &status, &host);
    EXPECT_EQ(status, 97);
    std::vector<std::string> dosScreen = dosbox::DosScreen(dos);
    ASSERT_EQ(dosScreen.size(), 51u);
    ASSERT_EQ(hostScreen.size(), 51u);
    for (size_t i = 0; i < dosScreen.size(); ++i) EXPECT_EQ(dosScreen[i], hostScreen[i]) << "dump line " << i + 1;
}

// MEMPROBE.COM runs the menu and adds up, at its exit, the memory it holds:
// its own block (code, data, stack), its environment and its nine buffers,
// each rounded up to whole paragraphs by DOS. The list is missing, so the
// menu stops right after its reservations; it never frees or adds any later.
TEST(MenuStart, HoldsItsBlockAndNineBuffers) {
    std::string missing = dosbox::Missing({dosbox::ProgramCom("MIRSANT"), dosbox::TestCom("MEMPROBE"),
                                           demoSettings},
                                          false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir dos;
    PrepareDrive(dos, false, {"MEMPROBE"});
    ASSERT_EQ(dosbox::RunHeadless(dos, {"MEMPROBE " + menuPath}), 97);  // MEMPROBE ends with the menu's code
    std::string report = dos.Read("MEMPROBE.TXT");
    std::cout << report;
    auto figure = [&](const std::string& label) {
        size_t at = report.find("\n" + label + " ");
        return at == std::string::npos ? -1L : atol(report.c_str() + at + label.size() + 2);
    };
    EXPECT_EQ(figure("exit code"), 97) << report;
    // 6000 + 2512 + 30000 + 6 * 608 bytes.
    EXPECT_EQ(figure("reserved"), 42160) << report;
    EXPECT_EQ(figure("reserved blocks"), 9) << report;
    // The block holds the PSP, the file, BSS and the 6 KB stack, in one segment.
    long block = figure("program block");
    EXPECT_GE(block, 256 + figure("file") + 6144) << report;
    EXPECT_LE(block, 64 * 1024) << report;
}

// Short of memory: with less free than its block, the start-up code refuses
// with DOS error 8; with the block but not its buffers, the menu's own check
// stops it with its report and code 97.
TEST(MenuStart, ShortOfMemory) {
    std::string missing = dosbox::Missing({dosbox::ProgramCom("MIRSANT"), dosbox::TestCom("MEMPROBE"),
                                           demoSettings},
                                          false);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    // Sizes from the COM file's, so that the cases keep their meaning as it
    // grows: room to load it but not for its stack; room for its block (file,
    // BSS and 6 KB stack, about 18 KB beyond the file) but not its buffers.
    std::ifstream com(dosbox::ProgramCom("MIRSANT"), std::ios::binary | std::ios::ate);
    const long file = long(com.tellg());
    ASSERT_GT(file, 0);
    struct Case {
        long free;
        int code;
        const char* report;
    };
    for (Case c : {Case{file + 256 + 2048, 8, "Nicht genug Speicher."}, Case{file + 24000, 97, "Nicht genug freier Speicher"}}) {
        TempDir dos;
        PrepareDrive(dos, true, {"MEMPROBE", "SCRDUMP"});
        EXPECT_EQ(dosbox::RunHeadless(dos, {"CLS", "MEMPROBE /F=" + std::to_string(c.free) + " " + menuPath, "SCRDUMP"}), 0);
        std::string screen;
        for (const std::string& l : dosbox::DosScreen(dos)) screen += l + "\n";
        EXPECT_NE(screen.find(c.report), std::string::npos) << c.free << "\n" << screen;
        EXPECT_NE(dos.Read("MEMPROBE.TXT").find("exit code " + std::to_string(c.code) + "\r\n"), std::string::npos)
            << c.free << "\n" << dos.Read("MEMPROBE.TXT");
    }
}

}  // namespace

namespace {

// The report's "OK" button is drawn only once both pairs are copied: its
// black top edge over its white highlight where the dialog face was.
bool CopyReportDone(const dosbox::Picture& p) {
    return MainScreenShown(p) && p.Pixel(320, 273) == 0x000000 && p.Pixel(320, 274) == 0xFFFFFF;
}

}  // namespace

// A 10 MB start file through the COM build's copy: the 64 KB program holds a
// block of it at a time, and the whole file arrives byte for byte, its line
// feeds alone, lines over 255 characters and Ctrl-Z characters too.
TEST(DosboxBigCopy, TenMegabyteStartFileArrivesWhole) {
    std::string missing = dosbox::Missing({dosbox::ProgramCom("MIRSANT"), demoSettings}, true);
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    TempDir dos;
    PrepareDrive(dos, true);
    std::string big;
    big.reserve(10 * 1024 * 1024 + 100);
    for (int line = 0; big.size() < 10u * 1024 * 1024; ++line)
        big += "REM Zeile " + std::to_string(line) + " einer sehr langen Startdatei" +
               std::string(line % 97 == 0 ? 300 : 0, 'x') + (line % 5 ? "\r\n" : line % 3 ? "\n" : "\x1A\n");
    dos.Write("MIRSANT/AUTOEXEC.004", big);

    dosbox::Session session(dos, {menuPath});
    ASSERT_TRUE(session.Started()) << "no DOSBox window";
    ASSERT_FALSE(session.ScreenshotWhen(MainScreenShown, 30000).empty()) << "the main screen never showed";
    EXPECT_TRUE(session.KeyAndWait("4"));
    EXPECT_TRUE(session.KeyAndWait("Return"));
    session.Key("j");
    ASSERT_FALSE(session.ScreenshotWhen(CopyReportDone, 200000).empty()) << "the copy did not finish";
    EXPECT_TRUE(session.KeyAndWait("Return"));
    EXPECT_TRUE(session.KeyAndWait("Escape"));
    session.Key("j");
    EXPECT_EQ(session.Finish(60), 0);
    std::string copied = dos.Read("AUTOEXEC.BAT");
    EXPECT_EQ(copied.size(), big.size());
    EXPECT_TRUE(copied == big) << "AUTOEXEC.BAT differs from the 10 MB AUTOEXEC.004";
    EXPECT_EQ(dos.Read("CONFIG.SYS"), dos.Read("MIRSANT/CONFIG.004"));
}

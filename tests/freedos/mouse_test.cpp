// The menu with a real mouse driver: CuteMouse under JemmEx on the FreeDOS
// hard disk draws the pointer itself, and QEMU's pictures, pointer
// included, are held against the host build's with the same moves (the
// host's pictures are taken after QEMU's run, outside its clock). WAITKEY
// before the menu must end on a click alone.
#include "hard_disk.h"
#include "menu/pointer/pointer.h"
#include "menu_pictures.h"
#include "pointer_finder.h"

namespace {

using freedos::Machine;
using freedos::Picture;
using freedos::Point;

const int bootMs = 120000;

// QEMU's picture of a moment of the session, and the host script's steps
// that lead to the same moment.
struct Moment {
    std::string name;
    Picture qemu;
};

// A picture in which the shape is drawn; where its hot spot is.
bool ShotWithPointer(Machine& m, int shape, Picture& shot, Point& at) {
    return m.ScreenshotWhen([&](const Picture& p) { return freedos::FindPointer(p, shape, at.x, at.y); }, 20000, &shot);
}

TEST(FreedosMouse, PointerPicturesMatchTheHostsAndWaitkeyEndsOnAClick) {
    std::string missing = freedos::HardDiskMissing({dosbox::ProgramCom("MIRSANT"), dosbox::ProgramCom("WAITKEY"),
                                                    std::string(MIRSANT_DEMO_DIR_PATH) + "/MIRSANT/MIRSANT.DAT"});
    if (!missing.empty()) GTEST_SKIP() << "missing:" << missing;
    freedos::HardDisk disk;
    ASSERT_EQ(disk.error, "");
    ASSERT_TRUE(disk.MakeDir("MIRSANT"));
    ASSERT_TRUE(disk.PutDirectory(std::string(MIRSANT_DEMO_DIR_PATH) + "/MIRSANT", "MIRSANT"));
    ASSERT_TRUE(disk.Put(dosbox::ProgramCom("MIRSANT"), "MIRSANT\\MIRSANT.COM"));
    ASSERT_TRUE(disk.Put(dosbox::ProgramCom("WAITKEY"), "WAITKEY.COM"));
    ASSERT_TRUE(disk.PutText("CONFIG.SYS", "SWITCHES=/N\nDOS=HIGH,UMB\nDEVICE=C:\\JEMMEX.EXE\nFILES=20\n"
                                           "SHELL=C:\\COMMAND.COM /E:512 /P\n"));
    // The session runs from a batch file of its own: the copy below
    // replaces AUTOEXEC.BAT, which the shell would read on in.
    ASSERT_TRUE(disk.PutText("AUTOEXEC.BAT", "@ECHO OFF\nCTMOUSE\nC:\\MAUS.BAT\n"));
    ASSERT_TRUE(disk.PutText("MAUS.BAT", "@ECHO OFF\nCLS\nWAITKEY\nECHO WAITKEY-ENDE\nC:\\MIRSANT\\MIRSANT.COM C:\n"
                                         "ECHO MENUE-ENDE\n"));
    freedos::Floppy floppy;

    std::vector<Moment> moments;
    std::string hostScript = "wait 2000\n";
    auto take = [&](const std::string& name, const Picture& p, const std::string& stepsAfter) {
        moments.push_back({name, p});
        hostScript += "screenshot " + name + ".png\n" + stepsAfter;
    };
    Picture shot, info;
    Point at{}, infoAt{};
    {
        Machine m(disk, floppy);
        ASSERT_TRUE(m.Started()) << "QEMU did not start";
        ASSERT_TRUE(m.TextShown("Mausklick", bootMs)) << m.ScreenText();
        m.Pause(1000);
        const std::string waiting = m.ScreenText();
        ASSERT_NE(waiting.find("Mausklick"), std::string::npos) << "WAITKEY did not wait\n" << waiting;
        ASSERT_EQ(waiting.find("WAITKEY-ENDE"), std::string::npos) << "WAITKEY did not wait";
        // Held until WAITKEY has ended, which does not wait for the release:
        // however late the guest polls, it sees the button down. The batch
        // file's line after it may already be gone under the menu's start.
        m.MouseButtons(1);
        bool ended = false;
        for (int waited = 0; waited < 20000 && !ended; waited += 100) {
            ended = m.ScreenText().find("WAITKEY-ENDE") != std::string::npos || m.VideoMode() == 0x12;
            m.Pause(100);
        }
        m.MouseButtons(0);
        ASSERT_TRUE(ended) << "WAITKEY did not end on the click\n" << m.ScreenText();

        ASSERT_TRUE(freedos::MenuShows(m, freedos::MainScreenShown, bootMs)) << m.ScreenText();
        ASSERT_TRUE(ShotWithPointer(m, PointerArrow, shot, at)) << "no pointer on the main screen";
        freedos::ExpectPointerAt(shot, PointerArrow, freedos::pointerStart, "start");
        take("start", shot, "press right\nwait 500\n");

        m.MouseButtons(2);
        ASSERT_TRUE(ShotWithPointer(m, PointerTile, shot, at)) << "no tile pointer with the right button held";
        freedos::ExpectPointerAt(shot, PointerTile, freedos::pointerStart, "tile");
        take("tile", shot, "release right\nwait 500\nkey Esc\nwait 1000\n");
        m.MouseButtons(0);
        ASSERT_TRUE(ShotWithPointer(m, PointerArrow, shot, at)) << "no arrow after the right button";

        // The quit question puts the pointer on "Ja"; long moves then end
        // at each edge of the dialog's range.
        ASSERT_TRUE(m.KeyAndWait("esc", freedos::InClock));
        shot = m.Screenshot();
        freedos::ExpectPointerAt(shot, PointerArrow, freedos::onYes, "question");
        take("yes", shot, "mouse 0 266\nwait 500\n");
        const freedos::Rect& range = freedos::dialogRange;
        // Each move's end; the host's step after its picture leads to the next.
        const struct {
            const char* name;
            int dx, dy;
            Point end;
            const char* host;
        } edges[] = {{"left", -2000, 0, {range.x1, freedos::onYes.y}, "mouse 0 0"},
                     {"top", 0, -2000, {range.x1, range.y1}, "mouse 639 0"},
                     {"right", 2000, 0, {range.x2, range.y1}, "mouse 639 479"},
                     {"bottom", 0, 2000, {range.x2, range.y2}, "key n\nwait 1000\nkey Enter\nwait 1000\nkey j\nwait 4000"}};
        for (const auto& e : edges) {
            ASSERT_TRUE(m.ActAndWait([&] { m.MouseMove(e.dx, e.dy); }, freedos::InClock)) << e.name;
            shot = m.Screenshot();
            freedos::ExpectPointerAt(shot, PointerArrow, e.end, e.name);
            take(e.name, shot, std::string(e.host) + "\nwait 500\n");
        }

        // The copy's report puts it on "OK"; a click there closes it.
        ASSERT_TRUE(m.KeyAndWait("n", freedos::InClock));
        ASSERT_TRUE(m.KeyAndWait("ret", freedos::InClock));
        m.Key("j");
        ASSERT_TRUE(freedos::MenuShows(m, freedos::CopyReportDone, bootMs)) << "no copy report";
        ASSERT_TRUE(ShotWithPointer(m, PointerArrow, shot, at));
        freedos::ExpectPointerAt(shot, PointerArrow, freedos::onOk, "report");
        take("ok", shot, "click left\nwait 1500\n");
        ASSERT_TRUE(m.ActAndWait([&] { m.Click(); }, freedos::InClock)) << "the report stayed";

        // A click on the header's picture opens the information dialog.
        ASSERT_TRUE(freedos::PointInto(m, freedos::headerPicture)) << "the pointer did not reach the header";
        ASSERT_TRUE(freedos::FindPointer(m.Screenshot(), PointerArrow, at.x, at.y));
        hostScript += "mouse " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nwait 300\nclick left\nwait 2000\n";
        m.Click();
        ASSERT_TRUE(ShotWithPointer(m, PointerInsect, info, infoAt)) << "no insect: the dialog did not open";
        hostScript += "screenshot info.png\nkey Enter\nwait 1000\nkey Esc\nwait 1000\nkey j\n";
        ASSERT_TRUE(m.KeyAndWait("ret", freedos::InClock));
        ASSERT_TRUE(m.KeyAndWait("esc", freedos::InClock));
        m.Key("j");
        ASSERT_TRUE(m.TextShown("MENUE-ENDE", bootMs)) << "the menu did not end\n" << m.ScreenText();
    }

    freedos::TempDir host;
    host.CopyTreeIn(std::string(MIRSANT_DEMO_DIR_PATH));
    ASSERT_EQ(dosbox::RunHost("mirsant", {"--program", "C:\\MIRSANT\\MIRSANT.COM", "C:"}, hostScript, host), 0)
        << hostScript;
    for (const Moment& moment : moments) {
        Picture p;
        ASSERT_TRUE(p.Load(host.File(moment.name + ".png"))) << moment.name;
        freedos::ExpectSamePicture(moment.qemu, p, moment.name);
    }
    // The insect crawls by itself in both: its box in either picture is left out.
    Picture hostInfo;
    ASSERT_TRUE(hostInfo.Load(host.File("info.png")));
    Point hostAt{};
    ASSERT_TRUE(freedos::FindPointer(hostInfo, PointerInsect, hostAt.x, hostAt.y)) << "no insect on the host";
    freedos::ExpectSamePicture(info, hostInfo, "information dialog", [&](int x, int y) {
        return freedos::InPointerBox(PointerInsect, infoAt.x, infoAt.y, x, y) ||
               freedos::InPointerBox(PointerInsect, hostAt.x, hostAt.y, x, y);
    });
}

}  // namespace

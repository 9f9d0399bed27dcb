/*
 * Checks window placement at two levels. The first test calls the fitting function with plain
 * rectangles. The others start the real program on a private X display with a window manager, let
 * it read a prepared settings file, close it and compare the place it wrote back. The display is
 * started once for the suite and shared, while each test has its own folder with a copy of the
 * program, a catalogue and the settings. Without a working display these tests are skipped.
 */
#include "app/WindowPlacement.h"
#include "catalog/NewCatalog.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(WindowPlacement, FitsTheFrameOntoTheAvailableArea)
{
    const QRect screen(0, 0, 1280, 800);
    // In the order left, top, right, bottom: the frame adds 2 to the width and 21 to the height.
    const QMargins frame(1, 20, 1, 1);
    const struct {
        // The position is that of the frame's corner, but the size is the window's without its
        // frame.
        QRect Bounds;
        // For the bottom right case the left edge is 1280 - 2 - 625 = 653 and the top is 800 - 21
        // - 479 = 300. The oversized window shrinks to 1280 - 2 = 1278 by 800 - 21 = 779.
        QRect Fitted;
    } cases[] = {
        {{99, 80, 625, 479}, {99, 80, 625, 479}},       // already on the screen: unchanged
        {{-300, -20, 625, 479}, {0, 0, 625, 479}},      // off the top left
        {{1000, 700, 625, 479}, {653, 300, 625, 479}},  // off the bottom right
        {{0, 0, 2000, 1500}, {0, 0, 1278, 779}},        // larger than the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitOntoArea(c.Bounds, screen, frame), c.Fitted) << c.Bounds.x() << "," << c.Bounds.y();
    // The area need not begin at 0, 0: a window stored there moves to the area's own corner, 1280,
    // 30, and keeps its size because it fits.
    EXPECT_EQ(FitOntoArea({0, 0, 625, 479}, QRect(1280, 30, 1024, 738), frame), QRect(1280, 30, 625, 479))
        << "a second screen, below a panel";
}

// An X server and a window manager of their own, on a display number the
// server chooses itself, so that other programs' displays are never touched.
class WindowManagerDisplay {
public:
    // Each failed step leaves display_ empty, which is how the tests learn that there is no
    // display.
    WindowManagerDisplay()
    {
        server_.setProgram(QStringLiteral("Xvfb"));
        // With -displayfd 1 the server writes the number it picked to its standard output, where
        // the loop below reads it.
        server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
        server_.start();
        if (!server_.waitForStarted(5000))
            return;
        QByteArray number;
        // The number may arrive in pieces, so reading goes on to the line end. A server that exits
        // or stays silent for 20 seconds ends the loop.
        while (!number.contains('\n') && server_.state() == QProcess::Running && server_.waitForReadyRead(20000))
            number += server_.readAllStandardOutput();
        if (!number.contains('\n'))
            return;
        display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        manager_.setProcessEnvironment(env);
        manager_.start(QStringLiteral("openbox"), {});
        if (!manager_.waitForStarted(5000))
            display_.clear();
        // openbox has taken the screen once it announces itself on the root window.
        for (int i = 0; i < 100 && !display_.isEmpty() && !ManagerReady(); ++i)
            QThread::msleep(50);
    }
    ~WindowManagerDisplay()
    {
        // The window manager is a client of the server and is stopped first. Each process gets 5
        // seconds to end by itself before it is killed, and the last wait collects it.
        for (QProcess* p : {&manager_, &server_}) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(5000);
        }
    }
    // Empty when the server or the window manager could not start.
    const QString& Display() const { return display_; }

private:
    bool ManagerReady()
    {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        probe.waitForFinished(5000);
        // xprop prints "window id" only when the root window has the property. No output, as when
        // xprop cannot start, counts as not ready.
        return probe.readAllStandardOutput().contains("window id");
    }

    QProcess server_;
    QProcess manager_;
    QString display_;
};

// The program started in a folder of its own, with its settings file and
// catalogue beside it, until its main window is on screen; then closed as a
// logout closes it.
class PlacedProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display = std::make_unique<WindowManagerDisplay>(); }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so a machine without these tools
        // reports no failure.
        if (display->Display().isEmpty())
            GTEST_SKIP() << "Xvfb or openbox could not start";
        program = dir.filePath(QStringLiteral("JukoraCataloger"));
        // The program is copied so that its settings file and catalogue are looked for in this
        // test's folder.
        ASSERT_TRUE(QFile::copy(QStringLiteral(JUKORA_APP), program));
        CreateEmptyCatalog(dir.filePath(QStringLiteral("FileCatalog.mdb")));
    }

    QString IniPath() const { return dir.filePath(QStringLiteral("JukoraCataloger.INI")); }

    void WriteSettings(const QString& text)
    {
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

    // Starts the program, waits for its window, ends it and returns once the process is gone, so
    // the settings file can be read straight away. A scale, if given, goes to Qt through the
    // environment.
    void RunOnce(const QString& scale = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display->Display());
        // Forces the X11 platform, whatever the surrounding environment asks for; otherwise no
        // window might appear on the private display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        if (!scale.isEmpty())
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(program, {});
        ASSERT_TRUE(app.waitForStarted(10000));
        QProcess wait;
        wait.setProcessEnvironment(env);
        // With --sync the search blocks until a visible window matches. The name is a regular
        // expression, hence the escaped bracket.
        wait.start(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), QStringLiteral("Jukora Cataloger - \\[")});
        // The result is kept and asserted only after the program has been stopped, so a window
        // that never appears does not leave the process running.
        const bool shown = wait.waitForFinished(60000) && wait.exitCode() == 0;
        if (!shown)
            wait.kill();
        // The window manager's frame and the first paint settle.
        QThread::msleep(300);
        app.terminate();
        ASSERT_TRUE(app.waitForFinished(30000));
        ASSERT_TRUE(shown) << "the main window did not appear";
    }

    QRect Stored() const
    {
        const IniFile ini(IniPath());
        // A missing key yields -9999, which none of the expected places contains.
        auto value = [&](const char* key) { return ini.ReadInteger("Settings", key, -9999); };
        return {value("FormL"), value("FormT"), value("FormW"), value("FormH")};
    }

    static std::unique_ptr<WindowManagerDisplay> display;
    QTemporaryDir dir;
    QString program;
};

// Empty until SetUpTestSuite fills it, before the first test of the suite.
std::unique_ptr<WindowManagerDisplay> PlacedProgram::display;

TEST_F(PlacedProgram, KeepsItsPlaceFromStartToStart)
{
    WriteSettings("[Settings]\nFormL=99\nFormT=80\nFormW=625\nFormH=479\n");
    // The second start reads what the first one wrote. A shift by the size of the frame would
    // therefore show up after one of the runs.
    for (int run = 1; run <= 2; ++run) {
        RunOnce();
        EXPECT_EQ(Stored(), QRect(99, 80, 625, 479)) << "after start " << run;
        EXPECT_EQ(IniFile(IniPath()).ReadString("Settings", "FormMax", ""), "0");
    }
}

TEST_F(PlacedProgram, ComesBackMaximisedWithItsNormalPlace)
{
    WriteSettings("[Settings]\nFormL=99\nFormT=80\nFormW=625\nFormH=479\nFormMax=1\n");
    RunOnce();
    // The stored place must be the normal one, not the size of the maximised window, or there
    // would be nothing to return to.
    EXPECT_EQ(Stored(), QRect(99, 80, 625, 479));
    EXPECT_EQ(IniFile(IniPath()).ReadString("Settings", "FormMax", ""), "1");
}

TEST_F(PlacedProgram, IsFittedOntoAScaledScreen)
{
    // 1280 by 800 pixels at scale 1.5 leave 853 by 533 for the window and its frame.
    WriteSettings("[Settings]\nFormL=0\nFormT=0\nFormW=1000\nFormH=700\n");
    // The stored 1000 by 700 exceeds the scaled screen in both directions, so width and height
    // both have to shrink.
    RunOnce(QStringLiteral("1.5"));
    const QRect stored = Stored();
    EXPECT_GE(stored.left(), 0);
    EXPECT_GE(stored.top(), 0);
    // Left plus width is used because QRect::right() is one less than that sum.
    EXPECT_LE(stored.left() + stored.width(), 853);
    EXPECT_LE(stored.top() + stored.height(), 533);
    EXPECT_GT(stored.width(), 600) << "shrunk only as far as needed";
}

}  // namespace

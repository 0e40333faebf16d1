// Start-up: the second copy, the splash, errors during the load, and the one hand-over.
#include "core/ErrorGuard.h"
#include "core/FrmStart.h"
#include "core/HomePageLink.h"
#include "core/LocalClock.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "formats/Cp936.h"
#include "formats/DigitPacked.h"
#include "formats/UserRecords.h"
#include "formats/FileSet.h"
#include "platform/Registry.h"
#include "platform/SingleInstance.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <QDir>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>

using testsupport::TempFolder;

namespace {

class FakeRegistry : public Registry {
public:
    int writeValue(const QString& keyPath, const QString& valueName, const QVariant& data) override
    {
        values[keyPath + "|" + valueName] = data.toString();
        return 0;
    }
    std::map<QString, QString> values;
};

class CountingHomePage : public HomePageLink {
public:
    void show() override
    {
        ++shows;
        if (endsProgram)
            endProgram();
    }
    int shows = 0;
    bool endsProgram = false;
};

struct Report {
    QString key;
    int number;
};

// Every file below a folder with its bytes.
std::map<QString, QByteArray> snapshot(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        QFile f(p);
        files[p] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
    }
    return files;
}

class FrmStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        errors::setReportHook([this](const QString& key, int number, const QString&) { reports.push_back({key, number}); });
        setEndProgramHandler([this] { ++ends; });
        setHomePageLink(&home);
        setLocalClock([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });

        program.writeLines(QStringLiteral("ver.txt"),
                           digitpacked::packLines({QStringLiteral("网页制作"), QStringLiteral("网页制作考试练习系统"),
                                                   QStringLiteral("wydata"), QStringLiteral("12")}));
        program.writeLines(QStringLiteral("wydata/288892.mxy"), {QStringLiteral("0")});
        program.writeLines(QStringLiteral("wydata/288891.mxy"), {QStringLiteral("0102"), QStringLiteral("0504")});
        QStringList info(41);
        info[8] = QStringLiteral("考生甲");
        program.writeLines(QStringLiteral("wydata/288901.mxy"), digitpacked::packLines(info));
        program.mkdir(QStringLiteral("ksdata"));

        platform.anotherCopyRunning = [] { return false; };
        platform.showInfo = [this](const QString& title, const QString& text) { messages.push_back({title, text}); };
        platform.osVersion = [] { return QStringLiteral("6.1"); };
        platform.registry = &registry;
        platform.programFolder = program.path();
        platform.exeName = QStringLiteral("trainer");
    }

    void TearDown() override
    {
        WindowInstance<FrmStart>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrmStart::setPlatform({});
        setHomePageLink(nullptr);
        setEndProgramHandler({});
        setLocalClock({});
        errors::setReportHook({});
    }

    // Writes a picture in the data folder (a PNG under the bank's own name).
    void writePicture(const QString& name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(program.file(QStringLiteral("wydata/") + name), "PNG"));
    }

    FrmStart* startWindow()
    {
        FrmStart::setPlatform(platform);
        FrmStart* w = WindowInstance<FrmStart>::get();
        w->start();
        return w;
    }

    // Plants files in a folder as a kill would leave them, starts, and checks that the start
    // removed the stale ones and kept the others.
    void startOver(const TempFolder& where, const QStringList& stale, const QStringList& kept)
    {
        for (const QString& name : stale + kept)
            where.writeBytes(name, "half");
        startWindow();
        for (const QString& name : stale)
            EXPECT_FALSE(QFile::exists(where.file(name))) << name.toStdString();
        for (const QString& name : kept)
            EXPECT_TRUE(QFile::exists(where.file(name))) << name.toStdString();
    }

    int reportsUnder(const QString& key) const
    {
        int n = 0;
        for (const Report& r : reports)
            n += r.key == key;
        return n;
    }

    TempFolder program;
    FakeRegistry registry;
    CountingHomePage home;
    FrmStart::Platform platform;
    std::vector<Report> reports;
    std::vector<std::pair<QString, QString>> messages;
    int ends = 0;
};

} // namespace

TEST_F(FrmStartTest, ASecondCopyShowsTheMessageAndEndsWithoutReadingOrWriting)
{
    // The first copy holds the real lock file.
    const QString lockPath = program.file(QStringLiteral("trainer.lock"));
    SingleInstanceLock firstCopy(lockPath);
    ASSERT_TRUE(firstCopy.tryAcquire());
    auto mine = std::make_shared<SingleInstanceLock>(lockPath);
    platform.anotherCopyRunning = [mine] { return !mine->tryAcquire(); };
    const auto before = snapshot(program.path());

    FrmStart* w = startWindow();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, QStringLiteral("系统提示"));
    EXPECT_EQ(messages[0].second,
              QStringLiteral("考试练习系统已在运行。如果你没有找到，请关闭其它窗口和程序，或者注销或重启。"));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->Timer1->isEnabled());
    const SessionState& s = sessionState();
    EXPECT_TRUE(s.moduleName.isEmpty());
    EXPECT_TRUE(s.programFolder.isEmpty());
    EXPECT_EQ(s.scaleX, 0.0);
    EXPECT_TRUE(registry.values.empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(snapshot(program.path()), before);
    EXPECT_TRUE(firstCopy.isHeld());
}

TEST_F(FrmStartTest, TheSplashIsFourHundredByTwoHundredWithItsTextCentred)
{
    writePicture(QStringLiteral("l20059.mxy"), {400, 200}, QColor(30, 60, 140));
    writePicture(QStringLiteral("l62011.mxy"), {32, 32}, Qt::red);
    SessionState& s = sessionState();
    s.fileOffset = 7;
    s.demoRunning = true;

    FrmStart* w = startWindow();

    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->size(), QSize(400, 200));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Dorvan练习系统"));
    // The program names itself to the desktop by its window class, from the application name:
    // the desktop file's name, Latin-1 as a window class must be, not the Chinese title. Its
    // display name stays unset (it follows the application name): on X11 the toolkit appends
    // a display name to every window title.
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("webeditor-trainer"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("webeditor-trainer"));
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(QStringLiteral("webeditor-trainer"));
    // A window shown without a title of its own (the question panel, the picture) takes the
    // program's title.
    QWidget untitled(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    untitled.show();
    EXPECT_EQ(untitled.windowTitle(), s.programTitle);
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_EQ(w->Label1->text(), QStringLiteral("正在启动网页制作考试练习系统，请稍候..."));
    EXPECT_EQ(w->Label1->font().pointSizeF(), 11.0);
    EXPECT_EQ(w->Label1->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(w->Label1->y(), 144);
    EXPECT_LE(std::abs(2 * w->Label1->x() + w->Label1->width() - 400), 1);
    EXPECT_EQ(s.scaleX, 1.0);
    EXPECT_EQ(s.scaleY, 1.0);
    EXPECT_EQ(s.fileOffset, 0);
    EXPECT_FALSE(s.demoRunning);
    EXPECT_EQ(s.candidateName, QStringLiteral("考生甲"));
    EXPECT_EQ(s.osVersion, QStringLiteral("6.1"));
    EXPECT_TRUE(w->Timer1->isEnabled());
    EXPECT_EQ(w->Timer1->interval(), 100);
    EXPECT_TRUE(s.logFilePath.isEmpty());

    // The background picture is painted under the text.
    const QImage shot = w->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(30, 60, 140));
}

TEST_F(FrmStartTest, TheTextStaysCentredWhateverTheTitlesLength)
{
    for (const QString& title : {QStringLiteral("甲"), QStringLiteral("一个很长很长很长很长很长很长的产品名称练习系统")}) {
        program.writeLines(QStringLiteral("ver.txt"), digitpacked::packLines({QStringLiteral("网页制作"), title,
                                                                              QStringLiteral("wydata"), QStringLiteral("12")}));
        FrmStart* w = startWindow();
        EXPECT_LE(std::abs(2 * w->Label1->x() + w->Label1->width() - w->width()), 1) << title.toStdString();
        WindowInstance<FrmStart>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmStartTest, ScaleFactorsFollowTheScreensTwipsPerPixel)
{
    platform.twipsPerPixelX = 12;
    platform.twipsPerPixelY = 12;
    startWindow();
    EXPECT_DOUBLE_EQ(sessionState().scaleX, 0.8);
    EXPECT_DOUBLE_EQ(sessionState().scaleY, 0.8);
}

TEST_F(FrmStartTest, MissingOrBrokenFilesAreReportedAndStartUpGoesOn)
{
    struct Case {
        bool withVerTxt;
        QByteArray icon; // empty: no icon file
        int readInfoReports;
        std::vector<int> startloadNumbers;
    };
    const std::vector<Case> cases = {
        // No splash picture and no icon.
        {true, QByteArray(), 0, {53, 53}},
        // No splash picture; an icon that is no picture.
        {true, QByteArray("not a picture"), 0, {53, 481}},
    };
    for (const Case& c : cases) {
        reports.clear();
        if (!c.withVerTxt)
            QFile::remove(program.file(QStringLiteral("ver.txt")));
        if (!c.icon.isEmpty())
            program.writeBytes(QStringLiteral("wydata/l62011.mxy"), c.icon);

        FrmStart* w = startWindow();

        std::vector<int> numbers;
        int readInfoReports = 0;
        for (const Report& r : reports) {
            if (r.key == QStringLiteral("startload"))
                numbers.push_back(r.number);
            readInfoReports += r.key == QStringLiteral("readInfo");
        }
        EXPECT_EQ(numbers, c.startloadNumbers);
        EXPECT_GE(readInfoReports, c.readInfoReports);
        EXPECT_TRUE(w->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey());
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->Timer1->isEnabled());
        EXPECT_TRUE(w->Label1->text().startsWith(QStringLiteral("正在启动")));

        WindowInstance<FrmStart>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        program.writeLines(QStringLiteral("ver.txt"),
                           digitpacked::packLines({QStringLiteral("网页制作"), QStringLiteral("网页制作考试练习系统"),
                                                   QStringLiteral("wydata"), QStringLiteral("12")}));
    }
}

// Without its product file, data folder or bank index the program would end silently, show an
// empty home page or read a bank outside its folder: it names the file and ends instead,
// before the splash, and nothing is written.
TEST_F(FrmStartTest, AMissingOrDamagedStartFileIsNamedAndEndsTheProgram)
{
    const auto packedVer = [](const QString& dataFolder) {
        return digitpacked::packLines({QStringLiteral("网页制作"), QStringLiteral("网页制作考试练习系统"), dataFolder,
                                       QStringLiteral("12")});
    };
    struct Case {
        const char* name;
        std::function<void(TempFolder&)> damage;
        QString named; // the message names this file or folder
    };
    const std::vector<Case> cases = {
        {"no ver.txt", [](TempFolder& p) { QFile::remove(p.file("ver.txt")); }, "ver.txt"},
        {"garbage ver.txt", [](TempFolder& p) { p.writeBytes("ver.txt", "\x01\xff garbage 99999999\r\n12345\r\n"); },
         "ver.txt"},
        {"data folder outside", [&](TempFolder& p) { p.writeLines("ver.txt", packedVer("../elsewhere")); }, "ver.txt"},
        {"data folder absolute", [&](TempFolder& p) { p.writeLines("ver.txt", packedVer("/tmp")); }, "ver.txt"},
        {"data folder with a drive", [&](TempFolder& p) { p.writeLines("ver.txt", packedVer("C:wydata")); }, "ver.txt"},
        {"data folder with a control character",
         [&](TempFolder& p) { p.writeLines("ver.txt", packedVer(QStringLiteral("wy\tdata"))); }, "ver.txt"},
        {"no data folder", [](TempFolder& p) { QDir(p.file("wydata")).removeRecursively(); }, "wydata"},
        {"no bank index", [](TempFolder& p) { QFile::remove(p.file("wydata/288891.mxy")); }, "wydata/288891.mxy"},
        {"bank index without units", [](TempFolder& p) { p.writeLines("wydata/288891.mxy", {"xx"}); },
         "wydata/288891.mxy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder outside;
        TempFolder p;
        p.writeLines("ver.txt", packedVer("wydata"));
        p.writeLines("wydata/288892.mxy", {"0"});
        p.writeLines("wydata/288891.mxy", {"0102", "0504"});
        p.mkdir("ksdata");
        c.damage(p);
        const auto before = snapshot(p.path());
        messages.clear();
        ends = 0;
        platform.programFolder = p.path();
        FrmStart::setPlatform(platform);
        FrmStart* w = WindowInstance<FrmStart>::get();
        w->start();

        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->Timer1->isEnabled());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].second.contains(QStringLiteral("“") + c.named + QStringLiteral("”")))
            << messages[0].second.toStdString();
        EXPECT_EQ(snapshot(p.path()), before);
        EXPECT_TRUE(registry.values.empty());
        WindowInstance<FrmStart>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrmStartTest, TwoTicksHandOverOnceNameTheLogAndUnloadTheWindow)
{
    FrmStart* w = startWindow();
    w->Timer1->onTick();
    w->Timer1->onTick();

    EXPECT_EQ(home.shows, 1);
    EXPECT_FALSE(w->Timer1->isEnabled());
    EXPECT_EQ(sessionState().logFilePath, program.path() + QStringLiteral("/ksdata/20240102030405.txt"));
    EXPECT_FALSE(WindowInstance<FrmStart>::isLoaded());
    // The log file itself waits for its first entry.
    EXPECT_FALSE(QFile::exists(sessionState().logFilePath));
}

TEST_F(FrmStartTest, TheTimerHandsOverAbout100MsAfterTheLoad)
{
    const int interval = startWindow()->Timer1->interval();
    EXPECT_EQ(home.shows, 0);
    EXPECT_TRUE(QTest::qWaitFor([] { return !WindowInstance<FrmStart>::isLoaded(); }, testsupport::LongWaitMs));
    EXPECT_EQ(home.shows, 1);
    testsupport::waitPastTimers(interval); // a tick that would come next has come
    EXPECT_EQ(home.shows, 1);
}

TEST_F(FrmStartTest, AHomePageThatEndsTheProgramStopsTheHandOverThere)
{
    home.endsProgram = true;
    FrmStart* w = startWindow();
    w->Timer1->onTick();

    EXPECT_EQ(home.shows, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(sessionState().logFilePath.isEmpty());
    EXPECT_TRUE(WindowInstance<FrmStart>::isLoaded());
}

// A save or an update killed half-way leaves temporaries of records, of a book pair's side
// files, of bank files and of the program folder's own files (the product file); the start
// removes them all from every folder the program writes, and keeps the files and whatever
// else those folders hold.
TEST_F(FrmStartTest, TheStartRemovesTheTemporariesOfAKilledSaveOrUpdate)
{
    program.writeBytes(QStringLiteral("ksdata/288862.mxy"), "0101");
    program.writeBytes(QStringLiteral("ksdata/288872.mxy"), "T");
    const QStringList stale{QStringLiteral("ksdata/288862.mxy.Ab12Cd"), QStringLiteral("ksdata/288872.mxy.pair.AbC123"),
                            QStringLiteral("ksdata/288862.mxy.pair.x9Y8z7"), QStringLiteral("wydata/288892.mxy.Qw3Er4"),
                            QStringLiteral("ksdata/288893.mxy.wtmp-Ab12Cd"), QStringLiteral("wydata/l20001.mxy.wtmp-Qw3Er4"),
                            QStringLiteral("ver.txt.wtmp-DkuoXm"), QStringLiteral("uprun.dll.wtmp-a1b2c3"),
                            QStringLiteral("examdata/paper.doc.wtmp-Zz9Yy8")};
    const QStringList unrelated{QStringLiteral("notes.txt"), QStringLiteral("ver.txt.backup"), QStringLiteral("ksdata/288862.mxy.keep"),
                                QStringLiteral("examdata/paper.doc"), QStringLiteral("wydata/photo.wtmp-12345")};
    const QByteArray ver = program.readBytes(QStringLiteral("ver.txt"));
    startOver(program, stale, unrelated);
    EXPECT_EQ(program.readBytes(QStringLiteral("ksdata/288862.mxy")), QByteArray("0101"));
    EXPECT_EQ(program.readBytes(QStringLiteral("ksdata/288872.mxy")), QByteArray("T"));
    EXPECT_EQ(program.readBytes(QStringLiteral("ver.txt")), ver);
}

// A set of files that a kill stopped half-way is settled by the start in the folder of its
// journal: a committed one (the records of a draw) completed, a pending one (an update's
// files still downloading) dropped with its side files, the files it named kept.
TEST_F(FrmStartTest, TheStartCompletesACommittedSetAndDropsAPendingOne)
{
    for (const char* name : {"ksdata/288891.mxy", "ksdata/288892.mxy", "wydata/l20001.mxy"})
        program.writeBytes(QString::fromLatin1(name), "old");
    program.writeBytes(QStringLiteral("ksdata/288891.mxy.pair"), "new 1");
    program.writeBytes(QStringLiteral("ksdata/") + fileset::journalName(), "replace\r\n288891.mxy\r\n288892.mxy\r\nend\r\n");
    program.writeBytes(QStringLiteral("wydata/l20001.mxy.pair"), "downloading");
    program.writeBytes(fileset::journalName(), "pending\r\nwydata/l20001.mxy\r\nwydata/288895.mxy\r\nend\r\n");
    startWindow();
    EXPECT_EQ(program.readBytes(QStringLiteral("ksdata/288891.mxy")), QByteArray("new 1"));
    EXPECT_EQ(program.readBytes(QStringLiteral("ksdata/288892.mxy")), QByteArray("old")); // replaced before the kill
    EXPECT_EQ(program.readBytes(QStringLiteral("wydata/l20001.mxy")), QByteArray("old"));
    for (const QString& gone : {QStringLiteral("ksdata/288891.mxy.pair"), QStringLiteral("ksdata/") + fileset::journalName(),
                                QStringLiteral("wydata/l20001.mxy.pair"), fileset::journalName()})
        EXPECT_FALSE(QFile::exists(program.file(gone))) << gone.toStdString();
}

// A kill while the settings file was written leaves its temporaries beside it, in the user's
// settings folder: the start removes them and leaves the settings file and anything else there.
TEST_F(FrmStartTest, TheStartRemovesTheSettingsFilesTemporaries)
{
    program.writeLines(QStringLiteral("wydata/288892.mxy"), {QStringLiteral("1")}); // not the first run: nothing written
    TempFolder settings;
    IniRegistry ini(settings.file(QStringLiteral("registry.ini")));
    settings.writeBytes(QStringLiteral("registry.ini"), "[Software]\nProPath12=x\n");
    const QStringList stale{QStringLiteral("registry.ini.ghlsLt"), QStringLiteral("registry.ini.AGltLq"),
                            QStringLiteral("registry.ini.wtmp-Ab12Cd")};
    const QStringList kept{QStringLiteral("registry.ini.lock"), QStringLiteral("registry.ini.bak"), QStringLiteral("other.ini.ghlsLt")};
    platform.registry = &ini;
    startOver(settings, stale, kept);
    EXPECT_EQ(settings.readBytes(QStringLiteral("registry.ini")), QByteArray("[Software]\nProPath12=x\n"));
}

// Files planted in the program folder that the program did not write (a user's, a neighbour's
// on a shared folder, a copied-in records folder): whatever they say, the start writes, renames,
// removes and re-modes nothing outside the program folder, reads no journal that is not a plain
// file of a size the program writes, applies no journal cut short, removes the side files and
// journals that no set accounts for, reaches the home page, and logs what it did. A set that
// cannot be completed stays and is named (its journal and the file that stops it) for the box
// the home page shows.
TEST_F(FrmStartTest, FilesPlantedInTheProgramFolderAreNeverFollowedOutOfIt)
{
    const QString journal = fileset::journalName();
    const QString kj = QStringLiteral("ksdata/") + journal;
    using Plant = std::function<void(const TempFolder& p, const QString& outside)>;
    const auto link = [](const QString& target, const QString& at) { ASSERT_TRUE(QFile::link(target, at)); };
    const struct {
        const char* what;
        Plant plant;
        std::map<QString, const char*> after; // a file's content after the start; nullptr: gone
        QString stuckAt;                      // the file that stops a set left standing
    } rows[] = {
        {"a committed journal naming a file through a linked folder",
         [&](const TempFolder& p, const QString& outside) {
             link(outside, p.file("ksdata/lnk"));
             p.writeBytes(kj, "replace\r\nlnk/victim\r\nend\r\n");
         },
         {{kj, nullptr}}, {}},
        {"a pending journal naming a file through a linked folder",
         [&](const TempFolder& p, const QString& outside) {
             link(outside, p.file("lnk2"));
             p.writeBytes(journal, "pending\r\nlnk2/notes.txt\r\nend\r\n");
         },
         {{journal, nullptr}}, {}},
        {"a side file that is a link",
         [&](const TempFolder& p, const QString& outside) {
             p.writeBytes("ksdata/288890.mxy", "1\r\n");
             QFile::setPermissions(p.file("ksdata/288890.mxy"), QFileDevice::Permissions(0x6666));
             link(outside + "/victim", p.file("ksdata/288890.mxy.pair"));
             p.writeBytes(kj, "replace\r\n288890.mxy\r\nend\r\n");
         },
         {{"ksdata/288890.mxy", "1\r\n"}, {"ksdata/288890.mxy.pair", nullptr}, {kj, nullptr}}, {}},
        {"a book's side file that is a link, with no journal",
         [&](const TempFolder& p, const QString& outside) {
             p.writeBytes("ksdata/288862.mxy", "0101\r\n");
             link(outside + "/victim", p.file("ksdata/288862.mxy.pair"));
             p.writeBytes("ksdata/288872.mxy.pair", "F\r\n");
         },
         {{"ksdata/288862.mxy", "0101\r\n"}, {"ksdata/288862.mxy.pair", nullptr}, {"ksdata/288872.mxy.pair", nullptr}}, {}},
        {"a pending journal naming the folder itself",
         [&](const TempFolder& p, const QString&) { p.writeBytes(journal, "pending\r\n.\r\nend\r\n"); }, {{journal, nullptr}}, {}},
        {"a committed journal naming the folder itself",
         [&](const TempFolder& p, const QString&) { p.writeBytes(journal, "replace\r\n.\r\nend\r\n"); }, {{journal, nullptr}}, {}},
        {"a FIFO as journal",
         [&](const TempFolder& p, const QString&) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(p.file(kj)).constData(), 0600), 0);
         },
         {{kj, nullptr}}, {}},
        {"a 50 MB journal",
         [&](const TempFolder& p, const QString&) {
             p.writeBytes("ksdata/288891.mxy", "old");
             p.writeBytes("ksdata/288891.mxy.pair", "planted");
             p.writeBytes(kj, "replace\r\n288891.mxy\r\n" + QByteArray(50 * 1024 * 1024, 'x') + "\r\nend\r\n");
         },
         {{"ksdata/288891.mxy", "old"}, {"ksdata/288891.mxy.pair", nullptr}, {kj, nullptr}}, {}},
        {"a journal of the largest size, every line another name",
         [&](const TempFolder& p, const QString&) {
             QByteArray bytes = "replace\r\n";
             for (int i = 0; bytes.size() < fileset::MaxJournalBytes - 32; ++i)
                 bytes += "n" + QByteArray::number(i) + "\r\n";
             p.writeBytes(kj, bytes + "end\r\n");
         },
         {{kj, nullptr}}, {}},
        {"a journal cut short",
         [&](const TempFolder& p, const QString&) {
             p.writeBytes("ksdata/288891.mxy", "old 1");
             p.writeBytes("ksdata/288892.mxy", "old 2");
             p.writeBytes("ksdata/288891.mxy.pair", "new 1");
             p.writeBytes("ksdata/288892.mxy.pair", "new 2");
             p.writeBytes(kj, "replace\r\n288891.mxy\r\n2888");
         },
         {{"ksdata/288891.mxy", "old 1"}, {"ksdata/288892.mxy", "old 2"}, {"ksdata/288891.mxy.pair", nullptr},
          {"ksdata/288892.mxy.pair", nullptr}, {kj, nullptr}},
         {}},
        {"side files with no journal",
         [&](const TempFolder& p, const QString&) {
             p.writeBytes("ksdata/288891.mxy.pair", "left");
             p.writeBytes("ksdata/182420.mxy.pair", "left");
             p.writeBytes("wydata/288870.mxy.pair", "left");
         },
         {{"ksdata/288891.mxy.pair", nullptr}, {"ksdata/182420.mxy.pair", nullptr}, {"wydata/288870.mxy.pair", nullptr}}, {}},
        {"a folder as journal", [&](const TempFolder& p, const QString&) { p.mkdir(kj); }, {}, kj},
        {"a committed set with a folder in a member's place",
         [&](const TempFolder& p, const QString&) {
             p.writeBytes("ksdata/288891.mxy", "old 1");
             p.mkdir("ksdata/288892.mxy");
             p.writeBytes("ksdata/288891.mxy.pair", "new 1");
             p.writeBytes("ksdata/288892.mxy.pair", "new 2");
             p.writeBytes("ksdata/182420.mxy.pair", "no member");
             p.writeBytes(kj, "replace\r\n288891.mxy\r\n288892.mxy\r\nend\r\n");
         },
         {{"ksdata/288891.mxy", "new 1"}, {"ksdata/288892.mxy.pair", "new 2"}, {"ksdata/182420.mxy.pair", nullptr}},
         QStringLiteral("ksdata/288892.mxy")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TempFolder outer;
        const QString outside = outer.file("outside");
        outer.writeBytes("outside/victim", "precious-old");
        QFile::setPermissions(outer.file("outside/victim"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        outer.writeBytes("outside/victim.pair", "attacker-new");
        outer.writeBytes("outside/notes.txt.pair", "planted");
        outer.writeBytes("program.pair", "beside the program folder");
        TempFolder p;
        for (const char* name : {"ver.txt", "wydata/288892.mxy", "wydata/288891.mxy", "wydata/288901.mxy"})
            p.writeBytes(QString::fromLatin1(name), program.readBytes(QString::fromLatin1(name)));
        p.mkdir("ksdata");
        r.plant(p, outside);
        const auto before = testsupport::lookOf(outer.path());
        // "." names the folder, whose side file lies beside it.
        const QString beside = p.path() + QStringLiteral(".pair");
        QFile::copy(outer.file("program.pair"), beside);
        (void)records::unsavedAtStartToTell();
        resetSessionState();
        platform.programFolder = p.path();
        home.shows = 0;

        startWindow()->Timer1->onTick();

        EXPECT_EQ(home.shows, 1);
        EXPECT_EQ(testsupport::lookOf(outer.path()), before);
        {
            QFile besideFile(beside);
            EXPECT_TRUE(besideFile.open(QIODevice::ReadOnly));
            EXPECT_EQ(besideFile.readAll(), outer.readBytes("program.pair"));
        }
        QFile::remove(beside);
        for (const auto& [name, bytes] : r.after) {
            if (bytes)
                EXPECT_EQ(p.readBytes(name), QByteArray(bytes)) << name.toStdString();
            else
                EXPECT_FALSE(QFileInfo(p.file(name)).exists() || QFileInfo(p.file(name)).isSymLink()) << name.toStdString();
        }
        const std::vector<records::UnsavedAtStart> named = records::unsavedAtStartToTell();
        if (r.stuckAt.isEmpty()) {
            EXPECT_TRUE(named.empty());
        } else {
            ASSERT_EQ(named.size(), 1u);
            EXPECT_EQ(named.front().path, p.file(r.stuckAt));
            EXPECT_EQ(named.front().error.setJournal, p.file(kj));
            EXPECT_TRUE(QFileInfo::exists(p.file(kj)));
        }
        // What the start did is in the session log.
        EXPECT_TRUE(p.readBytes("ksdata/20240102030405.txt").contains(cp936::encode(QStringLiteral("启动时"))));
        WindowInstance<FrmStart>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

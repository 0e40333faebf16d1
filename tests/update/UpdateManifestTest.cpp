// The manifest logic of the bank update: paths, the version check and the plan of listed files.

#include "update/UpdateManifest.h"

#include <QMap>
#include <functional>
#include <gtest/gtest.h>

using namespace bankupdate;

TEST(UpdateManifest, ServerPathsAndDataFolderName)
{
    EXPECT_EQ(dataFolderName(QStringLiteral("/opt/app/wydata/"), QStringLiteral("/opt/app")), QStringLiteral("wydata"));
    EXPECT_EQ(updateBase(QStringLiteral("网页")), QStringLiteral("/up/dorvn/网页/"));
    EXPECT_EQ(manifestPath(QStringLiteral("wy"), QStringLiteral("wydata")), QStringLiteral("/up/dorvn/wy/wydata/288895.txt"));
    EXPECT_EQ(noticePath(QStringLiteral("site7")), QStringLiteral("/up/ad/site7/170100.rar"));
    EXPECT_EQ(noticePath(QString()), QStringLiteral("/up/ad//170100.rar"));
}

TEST(UpdateManifest, VersionCheckOfTheFirstReading)
{
    struct Case {
        const char* answer;
        const char* installed;
        Verdict verdict;
        const char* remote;
    };
    const Case cases[] = {
        {"error-timeout，网络状况不好，请重试！", "201001010000", Verdict::NoAnswer, ""},
        {"Error page", "", Verdict::NoStamp, ""},
        {"", "", Verdict::NoStamp, ""},
        {"<html>404</html>", "201001010000", Verdict::NoStamp, ""},
        {"201205061200", "201205061200", Verdict::NotNewer, "201205061200"},
        {"201205061159\r\nD201205061159l20001.mxy", "201205061200", Verdict::NotNewer, "201205061159"},
        {"201205061201\r\nD201205061159l20001.mxy", "201205061200", Verdict::Newer, "201205061201"},
        {"201205061200", "", Verdict::Newer, "201205061200"},   // no bank version file
        {"20", "", Verdict::Newer, "20"},                        // any "20" answer beats an empty version
        {"2012 ", "201205061200", Verdict::NotNewer, "2012"},
    };
    for (const Case& c : cases) {
        const Check got = checkAnswer(QString::fromUtf8(c.answer), QString::fromUtf8(c.installed));
        EXPECT_EQ(got.verdict, c.verdict) << c.answer << " vs " << c.installed;
        EXPECT_EQ(got.remote, QString::fromUtf8(c.remote)) << c.answer;
    }
}

TEST(UpdateManifest, FileNames)
{
    EXPECT_EQ(localNameOf(QStringLiteral("l20059")), QStringLiteral("l20059.mxy"));
    EXPECT_EQ(localNameOf(QStringLiteral("l20059.mxy")), QStringLiteral("l20059.mxy"));
    EXPECT_EQ(serverNameOf(QStringLiteral("l20059")), QStringLiteral("l20059.rar"));
    EXPECT_EQ(serverNameOf(QStringLiteral("l20059.mxy")), QStringLiteral("l20059.rar"));
    EXPECT_EQ(serverNameOf(QStringLiteral("prog.exe")), QStringLiteral("prog.rar"));

    EXPECT_TRUE(isOwnExecutable(QStringLiteral("prog.exe"), QStringLiteral("prog")));
    EXPECT_TRUE(isOwnExecutable(QStringLiteral("PROG.EXE"), QStringLiteral("prog.exe")));
    EXPECT_FALSE(isOwnExecutable(QStringLiteral("prog"), QStringLiteral("prog")));
    EXPECT_FALSE(isOwnExecutable(QStringLiteral("prog.exe"), QStringLiteral("other")));
    EXPECT_FALSE(isOwnExecutable(QStringLiteral(".exe"), QString()));

    EXPECT_EQ(stampOf(QDateTime(QDate(2012, 5, 6), QTime(7, 8, 59))), QStringLiteral("201205060708"));
}

namespace {

PlanInputs inputs()
{
    PlanInputs in;
    in.programFolder = QStringLiteral("/p");
    in.dataFolderName = QStringLiteral("wydata");
    in.moduleName = QStringLiteral("wy");
    in.executableName = QStringLiteral("prog");
    return in;
}

} // namespace

TEST(UpdateManifest, PlanPlacesNamesAndStamps)
{
    const QMap<QString, QString> present{
        {QStringLiteral("/p/wydata/l20001.mxy"), QStringLiteral("201205061200")},
        {QStringLiteral("/p/wydata/l20002.mxy"), QStringLiteral("201205061300")},
        {QStringLiteral("/p/prog.exe"), QStringLiteral("201301010000")},
    };
    const QStringList lines{
        QStringLiteral("201206010000"),
        QStringLiteral("x201206010000first1"),          // other code before any place: program folder
        QStringLiteral("  D201205061200l20001.mxy  "), // equal stamps: current
        QStringLiteral("D201205061201l20002.mxy"),     // local is later: current
        QStringLiteral("K201206010000170100"),           // no dot: .mxy locally, .rar on the server
        QStringLiteral("e201206010000182405.mxy"),     // lower case: stays in ksdata
        QStringLiteral("E201206010000ex1.mxy"),
        QStringLiteral("D20120601000"),                // 12 characters: no file
        QStringLiteral("D201206010000l"),              // 14 characters: no file
        QStringLiteral("D20120601000l2"),              // 14 characters, shorter than 19
        QStringLiteral("D2012060100001234"),           // 17 characters
        QStringLiteral("D201206010000abcde"),          // 18 characters: no file
        QStringLiteral("D201206010000abcdef"),         // 19 characters: a file
        QStringLiteral("2012060100001234567890"),      // later line beginning with "20"
        QStringLiteral("M201212120000prog.exe"),       // the executable, current
    };
    const Plan plan = planFiles(lines, inputs(), [&](const QString& path) {
        return present.value(path, MissingFileStamp);
    });

    struct Want {
        const char* target;
        const char* address;
        bool outOfDate;
    };
    const Want want[] = {
        {"/p/first1.mxy", "/up/dorvn/wy/first1.rar", true},
        {"/p/wydata/l20001.mxy", "/up/dorvn/wy/wydata/l20001.rar", false},
        {"/p/wydata/l20002.mxy", "/up/dorvn/wy/wydata/l20002.rar", false},
        {"/p/ksdata/170100.mxy", "/up/dorvn/wy/ksdata/170100.rar", true},
        {"/p/ksdata/182405.mxy", "/up/dorvn/wy/ksdata/182405.rar", true},
        {"/p/examdata/ex1.mxy", "/up/dorvn/wy/examdata/ex1.rar", true},
        {"/p/wydata/abcdef.mxy", "/up/dorvn/wy/wydata/abcdef.rar", true},
        {"/p/prog.exe_bak", "/up/dorvn/wy/prog.rar", false},
    };
    ASSERT_EQ(plan.files.size(), qsizetype(std::size(want)));
    for (size_t i = 0; i < std::size(want); ++i) {
        const PlannedFile& f = plan.files[qsizetype(i)];
        EXPECT_EQ(f.target, QString::fromUtf8(want[i].target)) << i;
        EXPECT_EQ(f.address, QString::fromUtf8(want[i].address)) << i;
        EXPECT_EQ(f.outOfDate, want[i].outOfDate) << i;
    }
    EXPECT_EQ(plan.files[1].serverStamp, QStringLiteral("201205061200"));
    EXPECT_EQ(plan.files[3].localStamp, MissingFileStamp);
    // The executable's stamp is that of the executable itself, not of the "_bak" file.
    EXPECT_EQ(plan.files[7].localStamp, QStringLiteral("201301010000"));
    EXPECT_TRUE(plan.selfUpdatePending);
    EXPECT_TRUE(plan.files[7].selfUpdate);
    EXPECT_EQ(plan.upRunTarget, QStringLiteral("/p/prog.exe_bak"));
}

TEST(UpdateManifest, LastExecutableLineWinsAndUnsafeNamesAreRefused)
{
    const QStringList lines{
        QStringLiteral("201206010000"),
        QStringLiteral("M201206010000prog.exe"),
        QStringLiteral("E201206010000prog.exe"),
        QStringLiteral("D201206010000../../etc/passwd"),
        QStringLiteral("D201206010000..\\x.mxy"),
        QStringLiteral("M201206010000/etc/x.mxy"),
        // A NUL would cut the name when the file is created: "prog.exe" with a tail, or a
        // name losing its ".mxy".
        QStringLiteral("M201206010000prog.exe") + QChar(0) + QStringLiteral(".txt"),
        QStringLiteral("D201206010000l2000") + QChar(0) + QStringLiteral("1"),
        QStringLiteral("D201206010000tab\there.mxy"),
        QStringLiteral("D201206010000sub\\pic.mxy"),
    };
    const Plan plan = planFiles(lines, inputs(), [](const QString&) { return MissingFileStamp; });
    ASSERT_EQ(plan.files.size(), 3);
    EXPECT_EQ(plan.refusedNames.size(), 6);
    EXPECT_EQ(plan.refusedNames.at(0), QStringLiteral("../../etc/passwd"));
    EXPECT_EQ(plan.upRunTarget, QStringLiteral("/p/examdata/prog.exe_bak"));
    EXPECT_EQ(plan.files[2].target, QStringLiteral("/p/wydata/sub/pic.mxy"));
    EXPECT_EQ(plan.files[2].address, QStringLiteral("/up/dorvn/wy/wydata/sub/pic.rar"));
    for (const PlannedFile& f : plan.files) {
        EXPECT_FALSE(f.target.contains(QStringLiteral(".."))) << f.target.toStdString();
        for (const QChar c : f.target)
            EXPECT_GE(c.unicode(), 0x20) << f.target.toStdString();
    }
}

TEST(UpdateManifest, AFileListedAgainIsPlannedOnce)
{
    const QStringList lines{
        QStringLiteral("201206010000"),
        QStringLiteral("D201206010000l20001.mxy"),
        QStringLiteral("E201206010000l20001.mxy"),  // another folder: another file
        QStringLiteral("D201207010000l20001.mxy"),  // the same file again
        QStringLiteral("D201206010000l20001"),      // stored under the same name
        QStringLiteral("M201206010000prog.exe"),
        QStringLiteral("M201206010000PROG.EXE"),    // another name on a case-sensitive disk
    };
    const Plan plan = planFiles(lines, inputs(), [](const QString&) { return MissingFileStamp; });
    QStringList targets;
    for (const PlannedFile& f : plan.files)
        targets << f.target;
    EXPECT_EQ(targets, (QStringList{"/p/wydata/l20001.mxy", "/p/examdata/l20001.mxy", "/p/prog.exe_bak", "/p/PROG.EXE_bak"}));
    EXPECT_EQ(plan.files[0].serverStamp, QStringLiteral("201206010000")); // the first line stands
}

// A name is judged where it resolves: the set writer's own files are refused in every folder
// (the next start would carry a planted journal through), ksdata takes only records whatever
// the letter that leads there, "." parts name the same file, and the bank version is the
// update's own to write.
TEST(UpdateManifest, NamesAreJudgedByWhereTheyResolve)
{
    struct Case {
        const char* line;
        const char* target; // "" = refused, "-" = dropped without a word
    };
    const Case cases[] = {
        {"D201206010000288870.mxy", "/p/wydata/288870.mxy"},
        {"D201206010000./288870.mxy", "-"},                         // the same file again
        {"D201206010000sub/./pic.mxy", "/p/wydata/sub/pic.mxy"},
        {"D201206010000replacing.wset", ""},
        {"D201206010000288891.mxy.pair", ""},
        {"D201206010000288891.mxy.wtmp-abc123", ""},
        {"D201206010000replacing.wset/x.mxy", ""},
        {"E201206010000REPLACING.WSET", ""},
        {"M201206010000ksdata/288893.mxy", "/p/ksdata/288893.mxy"}, // a record: held to its rule
        {"M201206010000ksdata/notarecord.mxy", ""},
        {"D201206010000./../ksdata/288893.mxy", ""},
        {"M201206010000ksdata/sub/288893.mxy", ""},
        {"M201206010000./././.", ""},                               // the program folder itself
        {"D201206010000288895.mxy", "-"},                           // the version: written by the update
        {"M201206010000wydata/288895", "-"},
    };
    QStringList lines{QStringLiteral("201206010000")};
    for (const Case& c : cases)
        lines << QString::fromUtf8(c.line);
    const Plan plan = planFiles(lines, inputs(), [](const QString&) { return MissingFileStamp; });
    QStringList want, refused;
    for (const Case& c : cases) {
        const QString target = QString::fromUtf8(c.target);
        if (target.isEmpty())
            refused << QString::fromUtf8(c.line).mid(13);
        else if (target != QLatin1String("-"))
            want << target;
    }
    QStringList targets;
    for (const PlannedFile& f : plan.files) {
        targets << f.target;
        EXPECT_EQ(f.record.has_value(), f.target.startsWith(QStringLiteral("/p/ksdata/"))) << f.target.toStdString();
    }
    EXPECT_EQ(targets, want);
    EXPECT_EQ(plan.refusedNames, refused);
}

// The file's time stamp still fetches a file older than the server's, and a file the server
// changed after the installed version is fetched whatever its local time: the version is
// installed whole after a copy gave every file the copy's time.
TEST(UpdateManifest, AFileChangedAfterTheInstalledVersionIsFetchedWhateverItsLocalTime)
{
    struct Case {
        const char* local;
        const char* server;
        const char* installed;
        bool outOfDate;
    };
    const Case cases[] = {
        {"201101010000", "201206010000", "201201010000", true},  // older locally
        {"203001010000", "201206010000", "201201010000", true},  // newer locally, changed after the version
        {"203001010000", "201112010000", "201201010000", false}, // newer locally, in the installed version
        {"201101010000", "201112010000", "201201010000", true},  // older locally, whatever the version
        {"203001010000", "201201010000", "201201010000", false}, // the installed version's own
        {"203001010000", "201206010000", "", false},             // no version known: the time alone
    };
    for (const Case& c : cases) {
        PlanInputs in = inputs();
        in.installedVersion = QString::fromUtf8(c.installed);
        const Plan plan = planFiles({QStringLiteral("201206010000"), QStringLiteral("D") + QString::fromUtf8(c.server) + "abc.mxy"},
                                    in, [&](const QString&) { return QString::fromUtf8(c.local); });
        ASSERT_EQ(plan.files.size(), 1);
        EXPECT_EQ(plan.files[0].outOfDate, c.outOfDate) << c.local << " " << c.server << " " << c.installed;
    }
}

TEST(UpdateManifest, ResultMessage)
{
    EXPECT_EQ(resultMessage(3, 3), QStringLiteral("已更新3/3文件。请重新打开软件！"));
    EXPECT_EQ(resultMessage(0, 0), QStringLiteral("已更新0/0文件。请重新打开软件！"));
    // Failures are counted and the user told the update will be offered again.
    EXPECT_EQ(resultMessage(3, 5), QStringLiteral("已更新3/5文件，2个文件未能更新，下次检查时将再次提供升级。请重新打开软件！"));
    EXPECT_EQ(resultMessage(0, 1), QStringLiteral("已更新0/1文件，1个文件未能更新，下次检查时将再次提供升级。请重新打开软件！"));
    // Nothing replaced: no restart is asked for; the bank is as it was.
    EXPECT_EQ(resultMessage(0, 1, false),
              QStringLiteral("已更新0/1文件，1个文件未能更新，下次检查时将再次提供升级。题库仍是原来的版本，可以继续使用。"));
}

// Each file not downloaded is named with its cause; files of one cause share a line, in the
// order the causes were met; a long list names its first five files and counts them all.
TEST(UpdateManifest, MissedFilesAreNamedWithTheirCause)
{
    using Failure = DownloadResult::Failure;
    auto failed = [](Failure why, int status = 0) {
        DownloadResult r;
        r.failure = why;
        r.status = status;
        return r;
    };
    struct Case {
        const char* name;
        DownloadResult result;
        QString line; // for one file named "wydata/a.mxy"; "" when not told here
    };
    const Case cases[] = {
        {"not found", failed(Failure::Status, 404), QStringLiteral("升级服务器上没有这个文件：“wydata/a.mxy”。")},
        {"gone", failed(Failure::Status, 410), QStringLiteral("升级服务器上没有这个文件：“wydata/a.mxy”。")},
        {"server error", failed(Failure::Status, 503), QStringLiteral("升级服务器答复出错（503），这个文件未能下载：“wydata/a.mxy”。")},
        {"refused connection", failed(Failure::Network), QStringLiteral("无法连接升级服务器，这个文件未能下载：“wydata/a.mxy”。")},
        {"cut off", failed(Failure::CutOff), QStringLiteral("连接中途断开，这个文件没有下载完整：“wydata/a.mxy”。")},
        {"too slow", failed(Failure::TooSlow), QStringLiteral("下载太慢，这个文件未能下载完：“wydata/a.mxy”。")},
        {"deadline", failed(Failure::TimedOut), QStringLiteral("下载太慢，这个文件未能下载完：“wydata/a.mxy”。")},
        {"too large", failed(Failure::TooLarge), QStringLiteral("升级服务器给出的文件过大，这个文件未能下载：“wydata/a.mxy”。")},
        {"cancelled", failed(Failure::Cancelled), QStringLiteral("升级已取消，这个文件没有下载：“wydata/a.mxy”。")},
        {"raised an error", failed(Failure::None), QStringLiteral("下载出错，这个文件未能下载：“wydata/a.mxy”。")},
        // Arrived but not stored: told with the storage failures, not here.
        {"disk full", failed(Failure::Write), QString()},
        {"start would refuse", failed(Failure::Refused), QString()},
    };
    for (const Case& c : cases) {
        MissedFiles missed;
        missed.addFailed(QStringLiteral("wydata/a.mxy"), c.result);
        EXPECT_EQ(missed.isEmpty(), c.line.isEmpty()) << c.name;
        EXPECT_EQ(missed.message(), c.line) << c.name;
    }

    MissedFiles missed;
    for (int i = 1; i <= 7; ++i)
        missed.addFailed(QStringLiteral("wydata/u%1.mxy").arg(i), failed(Failure::Status, 404));
    missed.addBadName(QStringLiteral("../x.mxy"));
    missed.addFailed(QStringLiteral("ksdata/k.mxy"), failed(Failure::Status, 404));
    missed.addOutOfTime(QStringLiteral("examdata/e1.mxy"));
    missed.addOutOfTime(QStringLiteral("examdata/e2.mxy"));
    EXPECT_EQ(missed.message(),
              QStringLiteral("升级服务器上没有这些文件：“wydata/u1.mxy”、“wydata/u2.mxy”、“wydata/u3.mxy”、“wydata/u4.mxy”、"
                             "“wydata/u5.mxy”等8个文件。\n"
                             "升级清单中的文件名不能使用，这个文件没有下载：“../x.mxy”。\n"
                             "升级用时已到，这些文件没有下载：“examdata/e1.mxy”、“examdata/e2.mxy”。"));
}

// Texts that name files speak of one file as one and of several as several.
TEST(UpdateManifest, FileTextsCountTheirFiles)
{
    struct Case {
        const char* name;
        std::function<QString(const QStringList&)> text;
        QString one;
        QString several;
    };
    const Case cases[] = {
        {"name too long", unstorableNameMessage, QStringLiteral("。\n这个文件没有更新。"), QStringLiteral("。\n这些文件没有更新。")},
        {"folder in place", folderInPlaceMessage, QStringLiteral("把这个文件夹移走或改名后"), QStringLiteral("把这些文件夹移走或改名后")},
        {"start would refuse", unusableFileMessage, QStringLiteral("。\n这个文件没有更新，原来的文件保持不变。"),
         QStringLiteral("。\n这些文件没有更新，原来的文件保持不变。")},
    };
    for (const Case& c : cases) {
        const QString one = c.text({QStringLiteral("a.mxy")});
        const QString several = c.text({QStringLiteral("a.mxy"), QStringLiteral("b.mxy")});
        EXPECT_TRUE(one.contains(c.one)) << c.name << ": " << one.toStdString();
        EXPECT_TRUE(several.contains(c.several)) << c.name << ": " << several.toStdString();
        EXPECT_TRUE(several.contains(QStringLiteral("“a.mxy”、“b.mxy”"))) << c.name;
    }
}

TEST(UpdateManifest, ProgressAndStorageTexts)
{
    EXPECT_EQ(progressText(1, 2, 0, -1), QStringLiteral("正在下载第1/2个文件")); // nothing heard yet
    EXPECT_EQ(progressText(1, 2, 0, 1000), QStringLiteral("正在下载第1/2个文件，已完成0%"));
    EXPECT_EQ(progressText(2, 2, 999, 1000), QStringLiteral("正在下载第2/2个文件，已完成99%"));
    // Never over 100 %.
    EXPECT_EQ(progressText(3, 7, 5000, 1000), QStringLiteral("正在下载第3/7个文件，已完成100%"));
    // Without an announced length: how much has come.
    EXPECT_EQ(progressText(1, 1, 3000, -1), QStringLiteral("正在下载第1/1个文件，已收到2KB"));
    EXPECT_EQ(storageFailureMessage({QStringLiteral("/p/ksdata"), QStringLiteral("/p/wydata")}),
              QStringLiteral("升级文件无法保存到文件夹“/p/ksdata”、“/p/wydata”。\n磁盘可能已满，或文件夹不能写入。原来的文件保持不变。"));
}

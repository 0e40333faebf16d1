// What arrives from the update server is held to the rule of its kind before the version is
// installed: on a copy of the sample bank, a version of four files (unit 12's step and question
// files, the step texts, a picture) is served whole or with one fault. A body that is not what
// its name says (empty, cut by a short Content-Length, a page in a picture's place), a list
// naming the set writer's own files, or an empty record reached through another place letter
// or a folder that links out of the program folder installs nothing and names the file; a file
// whose local time is after its stamp is fetched
// with the rest, so the version is installed whole.
#include "BankUpdateFixture.h"

#include "formats/FileSet.h"
#include "update/UpdateManifest.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QImage>

namespace {

const QString kStamp = QStringLiteral("201206010000");

QByteArray md5Of(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "missing";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex();
}

class BankUpdateArrival : public BankUpdateTest {
protected:
    // A fresh copy of the sample program, every bank file dated before the stamps, the version
    // installed before them; the new version's files made from the installed ones.
    void freshProgram()
    {
        QDir(program).removeRecursively();
        ASSERT_FALSE(copySampleProgram(folder).isEmpty()) << "the sample program folder is not known";
        QDir().mkpath(program + QStringLiteral("/examdata"));
        folder.writeLines(QStringLiteral("app/wydata/288895.mxy"), {QStringLiteral("201201010000")});
        QDirIterator it(program, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.setFileTime(QDateTime(QDate(2011, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
        }
        sessionState().dataPath = program + QStringLiteral("/wydata/");
        folder.writeLines(QStringLiteral("app/ksdata/288893.mxy"), {QStringLiteral("TTTTT")});

        newFiles.clear();
        // Unit 12: its first question's text changes, its step file stays as it is.
        QByteArray questions = bytes("app/wydata/288881.mxy");
        questions.insert(questions.indexOf("\r\n"), "(new)");
        newFiles["288881.mxy"] = questions;
        newFiles["288831.mxy"] = bytes("app/wydata/288831.mxy");
        newFiles["288890.mxy"] = bytes("app/wydata/288890.mxy") + "999(new)\r\n";
        QImage picture;
        ASSERT_TRUE(picture.loadFromData(bytes("app/wydata/dg0003.mxy")));
        picture.setPixel(0, 0, qRgb(1, 2, 3));
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        picture.save(&png, "PNG");
        newFiles["dg0003.mxy"] = png.data();
        for (auto it = newFiles.begin(); it != newFiles.end(); ++it)
            serve(it.key(), HttpAnswer::ok(it.value()));
    }
    void serve(const QString& name, HttpAnswer answer)
    {
        server.serve("/up/dorvn/wy/wydata/" + bankupdate::serverNameOf(name).toUtf8(), std::move(answer));
    }
    QStringList manifest(const QStringList& extra = {}) const
    {
        QStringList lines{kStamp};
        for (auto it = newFiles.begin(); it != newFiles.end(); ++it)
            lines << QStringLiteral("D") + kStamp + it.key();
        return lines + extra;
    }
    // md5 of every file the version or a case may touch.
    QMap<QString, QByteArray> state() const
    {
        QMap<QString, QByteArray> s;
        for (const QString& name : {"wydata/288881.mxy", "wydata/288831.mxy", "wydata/288890.mxy", "wydata/dg0003.mxy",
                                    "wydata/288895.mxy", "wydata/288891.mxy", "ksdata/288893.mxy"})
            s[name] = md5Of(program + QLatin1Char('/') + name);
        return s;
    }
    // No journal, side file or temporary anywhere in the program folder.
    QStringList leftBehind() const
    {
        QStringList left;
        QDirIterator it(program, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (fileset::isBookkeepingName(path))
                left << path;
        }
        return left;
    }

    QMap<QString, QByteArray> newFiles; // name in the data folder -> the new version's bytes
};

} // namespace

TEST_F(BankUpdateArrival, AFileNotWhatItsNameSaysInstallsNothingAndIsNamedWhileAGoodVersionInstallsWhole)
{
    const QByteArray page = "<html><head><title>404 Not Found</title></head><body>Not Found</body></html>\r\n";
    struct Case {
        const char* name;
        std::function<void()> arrange;  // after the fresh copy: the fault
        QStringList extraLines;         // more lines of the list
        bool installed;
        QStringList told;               // parts of the box, each of which must be there
    };
    const Case cases[] = {
        {"good, one file listed twice under two names", [] {}, {QStringLiteral("D") + kStamp + "./288881.mxy"}, true,
         {QStringLiteral("已更新4/4文件。请重新打开软件！")}},
        {"empty 200 for the step file", [&] { serve("288831.mxy", HttpAnswer::ok({})); }, {}, false,
         {QStringLiteral("“wydata/288831.mxy”（文件是空的）"), QStringLiteral("下次检查时将再次提供升级"),
          QStringLiteral("其余文件也没有更新")}},
        {"short Content-Length for the step file",
         [&] {
             const QByteArray steps = newFiles["288831.mxy"];
             serve("288831.mxy", HttpAnswer::announcing(steps.size() / 2, steps));
         },
         {}, false, {QStringLiteral("“wydata/288831.mxy”（第12单元第")}},
        {"a page in the question file's place", [&] { serve("288881.mxy", HttpAnswer::ok(page)); }, {}, false,
         {QStringLiteral("“wydata/288881.mxy”（第12单元")}},
        {"a picture that does not decode", [&] { serve("dg0003.mxy", HttpAnswer::ok(page)); }, {}, false,
         {QStringLiteral("“wydata/dg0003.mxy”（不是能显示的图片）")}},
        {"the step file dated after its stamp",
         [&] { setStamp("app/wydata/288831.mxy", QDateTime(QDate(2030, 1, 1), QTime(0, 0))); }, {}, true,
         {QStringLiteral("已更新4/4文件。请重新打开软件！")}},
        {"a journal and a side file listed", [] {},
         {QStringLiteral("D") + kStamp + "replacing.wset", QStringLiteral("D") + kStamp + "288891.mxy.pair"}, false,
         {QStringLiteral("升级清单中的文件名不能使用"), QStringLiteral("replacing.wset"), QStringLiteral("288891.mxy.pair")}},
        {"a file into a folder that links out of the program folder",
         [&] {
             folder.mkdir(QStringLiteral("outside"));
             ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("outside")), program + QStringLiteral("/wydata/out")));
             serve("out/x.mxy", HttpAnswer::ok("planted"));
         },
         {QStringLiteral("D") + kStamp + "out/x.mxy"}, false,
         {QStringLiteral("升级清单中的文件名不能使用"), QStringLiteral("“wydata/out/x.mxy”")}},
        {"an empty record through the program folder's letter",
         [&] { server.serve("/up/dorvn/wy/ksdata/288893.rar", HttpAnswer::ok({})); },
         {QStringLiteral("M") + kStamp + "ksdata/288893.mxy"}, false,
         {QStringLiteral("“ksdata/288893.mxy”（记录文件是空的或已损坏）")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshProgram();
        c.arrange();
        serveManifest(manifest(c.extraLines));
        messages.clear();
        const QMap<QString, QByteArray> before = state();

        const Outcome outcome = run();

        const QMap<QString, QByteArray> after = state();
        ASSERT_EQ(messages.size(), 1);
        for (const QString& part : c.told)
            EXPECT_TRUE(messages[0].contains(part)) << messages[0].toStdString();
        EXPECT_TRUE(leftBehind().isEmpty()) << leftBehind().join(' ').toStdString();
        EXPECT_TRUE(QDir(folder.file(QStringLiteral("outside"))).isEmpty()) << "nothing written outside";
        EXPECT_EQ(after["ksdata/288893.mxy"], before["ksdata/288893.mxy"]);
        EXPECT_EQ(after["wydata/288891.mxy"], before["wydata/288891.mxy"]);
        if (c.installed) {
            EXPECT_EQ(outcome, Outcome::Ended);
            for (auto it = newFiles.begin(); it != newFiles.end(); ++it)
                EXPECT_EQ(bytes(("app/wydata/" + it.key()).toUtf8().constData()), it.value()) << it.key().toStdString();
            EXPECT_EQ(installedVersion(), crlf(manifest(c.extraLines)));
        } else {
            EXPECT_EQ(outcome, Outcome::Unchanged);
            EXPECT_EQ(after, before) << "nothing installed, the version not recorded";
        }
    }
}

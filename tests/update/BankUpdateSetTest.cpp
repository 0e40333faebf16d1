// A version of the bank is installed whole or not at all: every file is downloaded before any
// is replaced, then all are replaced as one set with the version last. A file that the server
// fails (500) or cuts replaces nothing and the next update installs the whole version; a kill
// at any step of the replacement leaves, once the next start has settled it, every file and
// the version all old or all new.
#include "BankUpdateFixture.h"

#include "core/StartCheck.h"
#include "formats/FileSet.h"

#include <QDirIterator>

namespace {

constexpr int Files = 6;

QString nameOf(int k)
{
    return QStringLiteral("28880%1.mxy").arg(k);
}

QStringList manifestOfSix()
{
    QStringList lines{QStringLiteral("201206010000")};
    for (int k = 1; k <= Files; ++k)
        lines << QStringLiteral("D201206010000") + nameOf(k);
    return lines;
}

// Every file below a folder, by its path from there, with its bytes.
QMap<QString, QByteArray> contentOf(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(root).relativeFilePath(path), f.readAll());
    }
    return files;
}

void copyFolder(const QString& from, const QString& to)
{
    const QMap<QString, QByteArray> files = contentOf(from);
    QDir().mkpath(to);
    for (const QString& sub : {"wydata", "ksdata", "examdata"})
        QDir().mkpath(to + QLatin1Char('/') + sub);
    for (auto it = files.begin(); it != files.end(); ++it) {
        QDir().mkpath(QFileInfo(to + QLatin1Char('/') + it.key()).absolutePath());
        QFile f(to + QLatin1Char('/') + it.key());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
}

class BankUpdateSet : public BankUpdateTest {
protected:
    void SetUp() override
    {
        BankUpdateTest::SetUp();
        serveManifest(manifestOfSix());
        for (int k = 1; k <= Files; ++k) {
            const QString file = QStringLiteral("app/wydata/") + nameOf(k);
            folder.writeBytes(file, "old " + QByteArray::number(k));
            setStamp(file.toUtf8().constData(), QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
            serveFile(k, HttpAnswer::ok("new " + QByteArray::number(k) + QByteArray(3000, 'n')));
        }
    }
    void serveFile(int k, HttpAnswer answer)
    {
        server.serve("/up/dorvn/wy/wydata/28880" + QByteArray::number(k) + ".rar", std::move(answer));
    }
    // "o" or "N" per file, then the version's: the state of the bank in a program folder.
    static QString stateOf(const QString& app)
    {
        QString state;
        for (int k = 1; k <= Files; ++k) {
            QFile f(app + QStringLiteral("/wydata/") + nameOf(k));
            state += f.open(QIODevice::ReadOnly) && f.readAll().startsWith("new") ? QLatin1Char('N') : QLatin1Char('o');
        }
        QFile v(app + QStringLiteral("/wydata/288895.mxy"));
        state += v.open(QIODevice::ReadOnly) && v.readAll() == crlf(manifestOfSix()) ? QLatin1Char('N') : QLatin1Char('o');
        return state;
    }
};

const QString kAllOld(Files + 1, QLatin1Char('o'));
const QString kAllNew(Files + 1, QLatin1Char('N'));

} // namespace

// The third file answered with 500 or cut short: nothing is replaced, the program goes on with
// the old bank, and the next update (the file served again) installs the whole version.
TEST_F(BankUpdateSet, AFailedDownloadReplacesNothingAndTheNextUpdateInstallsAll)
{
    const struct {
        const char* name;
        HttpAnswer answer;
        const char* cause;
    } faults[] = {
        {"500", HttpAnswer::withStatus(500, "error"), "升级服务器答复出错（500）"},
        {"cut", HttpAnswer::cutOff(QByteArray(5148, 'n'), 2574), "连接中途断开"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        messages.clear();
        serveFile(3, f.answer);
        EXPECT_EQ(run(), Outcome::Unchanged);
        EXPECT_EQ(stateOf(program), kAllOld);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("已更新0/6文件"))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(f.cause))) << messages[0].toStdString();
        EXPECT_EQ(filesIn("app/wydata").size(), Files + 1) << "no side file or temporary left";
        EXPECT_FALSE(exists("app/" + fileset::journalName().toUtf8()));
    }
    serveFile(3, HttpAnswer::ok("new 3"));
    EXPECT_EQ(run(), Outcome::Ended);
    EXPECT_EQ(stateOf(program), kAllNew);
    EXPECT_EQ(messages.last(), QStringLiteral("已更新6/6文件。请重新打开软件！"));
}

// The folder as a kill at each step of the replacement would leave it (copied at that step),
// settled as the next start settles it: the six files and the version all old before the
// commit, all new from it on. From an old one, the next update installs the whole version.
TEST_F(BankUpdateSet, AKillAtAnyStepOfTheReplacementLeavesTheBankAllOldOrAllNew)
{
    QStringList copies;
    fileset::setStageHook([&](fileset::Stage, int) {
        const QString copy = folder.file(QStringLiteral("kill-%1").arg(copies.size()));
        copyFolder(program, copy);
        copies << copy;
    });
    EXPECT_EQ(run(), Outcome::Ended);
    fileset::setStageHook({});
    // The journal, two side files given whole (the hand-off has none here: the version's copy),
    // the commit and a rename per file and the version's.
    ASSERT_GE(copies.size(), 2 + 1 + Files + 1);

    QString states;
    for (const QString& copy : copies) {
        startcheck::settleInterruptedWrites(copy, copy + QStringLiteral("/wydata/"));
        const QString state = stateOf(copy);
        EXPECT_TRUE(state == kAllOld || state == kAllNew) << copy.toStdString() << ": " << state.toStdString();
        states += state == kAllNew ? QLatin1Char('N') : QLatin1Char('o');
        const QStringList left = contentOf(copy).keys();
        for (const QString& name : left)
            EXPECT_FALSE(name.endsWith(QStringLiteral(".pair")) || name.endsWith(fileset::journalName())) << name.toStdString();
    }
    const qsizetype firstNew = states.indexOf(QLatin1Char('N'));
    ASSERT_GT(firstNew, 0) << states.toStdString();
    EXPECT_EQ(states.mid(firstNew), QString(states.size() - firstNew, QLatin1Char('N'))) << states.toStdString();

    // The last copy left old: the next update installs the whole version.
    const QString old = copies.at(firstNew - 1);
    for (int k = 1; k <= Files; ++k) {
        QFile f(old + QStringLiteral("/wydata/") + nameOf(k)); // copied now: its stamp as it was
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2011, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }
    sessionState().programFolder = old;
    sessionState().dataPath = old + QStringLiteral("/wydata/");
    EXPECT_EQ(run(), Outcome::Ended);
    EXPECT_EQ(stateOf(old), kAllNew);
}

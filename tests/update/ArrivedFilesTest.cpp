// The rules a downloaded file is held to before an update installs it: every file of the
// sample bank passes as it stands (no good bank is refused), and each kind fails on what a
// network can make of it.
#include "update/ArrivedFiles.h"

#include "TestSupport.h"

#include <QDirIterator>
#include <gtest/gtest.h>

using namespace bankupdate;
using testsupport::TempFolder;

namespace {

// A missing file gives an empty array, which a case would then feed as an empty body.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ArrivedFiles, EveryFileOfAWholeBankPasses)
{
    // Each file outside ksdata arrives as itself: the relative name is listed, and both target and
    // stored copy are the file in place.
    const QString program = testsupport::sampleProgramFolder();
    ASSERT_FALSE(program.isEmpty());
    const QString dataPath = testsupport::sampleDataPath();
    QList<ArrivedFile> arrived;
    QDirIterator it(program, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // ksdata is left out, since it holds user records rather than bank files.
        if (!path.startsWith(program + QStringLiteral("/ksdata/")))
            arrived.append({QDir(program).relativeFilePath(path), path, path});
    }
    // Requiring more than 300 files stops a near-empty sample folder from passing with nothing
    // checked.
    ASSERT_GT(arrived.size(), 300);
    QStringList unfit;
    for (const UnfitFile& f : unfitFiles(program, dataPath, arrived))
        unfit << f.listed + QLatin1Char(' ') + f.why;
    EXPECT_TRUE(unfit.isEmpty()) << unfit.join(QLatin1Char('\n')).toStdString();
}

TEST(ArrivedFiles, EachKindFailsOnWhatANetworkMakesOfIt)
{
    const QString program = testsupport::sampleProgramFolder();
    const QString dataPath = testsupport::sampleDataPath();
    ASSERT_FALSE(dataPath.isEmpty());
    // The step, question and index files of the sample bank are the bodies the faulty cases are
    // cut or edited from.
    const QByteArray steps = read(dataPath + QStringLiteral("288820.mxy"));
    const QByteArray questions = read(dataPath + QStringLiteral("288870.mxy"));
    const QByteArray menus = read(program + QStringLiteral("/sMenu.sys"));
    const QByteArray index = read(dataPath + QStringLiteral("288891.mxy"));
    const QByteArray page = "<html><body>Please log on</body></html>\r\n";
    struct Case {
        const char* name;
        QString target;
        QByteArray body;
        const char* why; // "" = passes
    };
    // The index case replaces the two characters after the first CRLF with "06", so unit 1 claims
    // six questions.
    const Case cases[] = {
        {"step file cut before its last question", dataPath + "288820.mxy", steps.left(steps.size() / 2), "第1单元第"},
        {"question file cut", dataPath + "288870.mxy", questions.left(questions.indexOf("\r\n") + 2), "第1单元应有"},
        {"question file as a page", dataPath + "288870.mxy", page, "第1单元应有5道题，题目文件中只有1道"},
        {"empty step texts", dataPath + "288890.mxy", {}, "文件是空的"},
        {"help page", dataPath + "l38181.mxy", page, ""},
        {"empty help page", dataPath + "l38181.mxy", {}, "文件是空的"},
        {"picture as a page", dataPath + "dg0003.mxy", page, "不是能显示的图片"},
        {"picture cut", dataPath + "dg0003.mxy", read(dataPath + "dg0003.mxy").left(200), "不是能显示的图片"},
        {"menus cut", program + "/sMenu.sys", menus.left(menus.size() / 2), "菜单文件不完整"},
        {"index counting one more question in unit 1", dataPath + "288891.mxy",
         QByteArray(index).replace(index.indexOf("\r\n") + 2, 2, "06"), "第1单元应有6道题"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        // Each case overwrites the same stored file and is checked alone under the listed name
        // "listed", its target choosing the rule applied.
        folder.writeBytes(QStringLiteral("stored"), c.body);
        const QList<UnfitFile> unfit =
            unfitFiles(program, dataPath, {{QStringLiteral("listed"), c.target, folder.file(QStringLiteral("stored"))}});
        if (*c.why == 0) {
            EXPECT_TRUE(unfit.isEmpty()) << c.name;
            continue;
        }
        // ASSERT ends the test at the first case that gives other than one unfit file, so later
        // cases are not run.
        ASSERT_EQ(unfit.size(), 1) << c.name;
        EXPECT_EQ(unfit[0].listed, QStringLiteral("listed")) << c.name;
        // The reason is matched by containment, so an expected text can be just its start, such as
        // the unit and step.
        EXPECT_TRUE(unfit[0].why.contains(QString::fromUtf8(c.why))) << c.name << ": " << unfit[0].why.toStdString();
    }
}

// Update files that cannot be stored for a reason of their own are told by that reason, each
// named: a folder that has a file's name, a name from the server longer than the file system
// takes, a folder the list names that is not there. None is told as a full disk; nothing is
// recorded and nothing replaced. A set that cannot be begun at all still counts every file due;
// one stopped by an unfinished set in the program folder names that set's journal and file.
#include "BankUpdateFixture.h"
#include "update/UpdateManifest.h"

namespace {

const QString kLongName = QString(300, QLatin1Char('a')) + QStringLiteral(".mxy");

} // namespace

TEST_F(BankUpdateTest, AFolderInAFilesPlaceAndANameTooLongAreToldAsSuch)
{
    struct Case {
        const char* name;
        QStringList manifest;
        std::function<void()> prepare;
        Outcome outcome;
        QString told;      // a part of the message
        QString namedFile; // the file the message names
        bool storageTold = false; // the folder could not be written: told as the disk's fault
    };
    const Case cases[] = {
        {"bank file's place taken by a folder",
         {QStringLiteral("201206010000"), QStringLiteral("D201206010000288801.mxy")},
         [this] { folder.mkdir(QStringLiteral("app/wydata/288801.mxy")); }, Outcome::Unchanged,
         QStringLiteral("位置上有一个同名的文件夹"), QDir::toNativeSeparators(folder.file(QStringLiteral("app/wydata/288801.mxy")))},
        {"manifest copy's place taken by a folder",
         {QStringLiteral("201206010000"), QStringLiteral("D201206010000288801.mxy")},
         [this] { folder.mkdir(QStringLiteral("app/ksdata/288895.mxy")); }, Outcome::NotStored,
         QStringLiteral("位置上有一个同名的文件夹"), QDir::toNativeSeparators(folder.file(QStringLiteral("app/ksdata/288895.mxy")))},
        {"name too long for the file system",
         {QStringLiteral("201206010000"), QStringLiteral("D201206010000") + kLongName}, [] {}, Outcome::Unchanged,
         QStringLiteral("文件名太长"), kLongName.left(40)},
        {"a folder that is not there",
         {QStringLiteral("201206010000"), QStringLiteral("D201206010000nosuchdir/288801.mxy")}, [] {}, Outcome::Unchanged,
         QStringLiteral("文件夹不存在"), QDir::toNativeSeparators(folder.file(QStringLiteral("app/wydata/nosuchdir")))},
        {"the set cannot be begun (its journal's place is taken)",
         {QStringLiteral("201206010000"), QStringLiteral("D201206010000288801.mxy")},
         [this] { folder.mkdir(QStringLiteral("app/replacing.wset")); }, Outcome::Unchanged,
         QStringLiteral("记下的一组文件替换没有完成"), QDir::toNativeSeparators(folder.file(QStringLiteral("app/replacing.wset")))},
        {"an unfinished set stands in the program folder (a member's place is a folder)",
         {QStringLiteral("201206010000"), QStringLiteral("D201206010000288801.mxy")},
         [this] {
             // A committed set a kill left, which cannot be completed while a folder stands
             // where its file goes.
             folder.mkdir(QStringLiteral("app/notes.txt"));
             folder.writeBytes(QStringLiteral("app/notes.txt.pair"), "new notes");
             folder.writeBytes(QStringLiteral("app/replacing.wset"), "replace\r\nnotes.txt\r\nend\r\n");
         },
         Outcome::Unchanged, QStringLiteral("记下的一组文件替换没有完成"),
         QDir::toNativeSeparators(folder.file(QStringLiteral("app/notes.txt")))},
    };
    for (const Case& c : cases) {
        // Each case on a fresh program folder.
        QDir(program).removeRecursively();
        SetUp();
        messages.clear();
        serveManifest(c.manifest);
        server.serve("/up/dorvn/wy/wydata/288801.rar", HttpAnswer::ok("new1"));
        server.serve(("/up/dorvn/wy/wydata/" + kLongName.chopped(4) + ".rar").toUtf8(), HttpAnswer::ok("new long"));
        c.prepare();
        EXPECT_EQ(run(), c.outcome) << c.name;
        ASSERT_EQ(messages.size(), 1) << c.name;
        const QString m = messages.first();
        EXPECT_TRUE(m.contains(c.told)) << c.name << ": " << m.toStdString();
        EXPECT_TRUE(m.contains(c.namedFile)) << c.name << ": " << m.toStdString();
        EXPECT_EQ(m.contains(QStringLiteral("磁盘可能已满")), c.storageTold) << c.name << ": " << m.toStdString();
        if (c.outcome == Outcome::Unchanged) {
            EXPECT_TRUE(m.startsWith(QStringLiteral("已更新0/1文件，1个文件未能更新"))) << c.name;
        }
        EXPECT_EQ(ended, 0) << c.name;
        EXPECT_EQ(installedVersion(), kOldVersion) << c.name;
    }
}

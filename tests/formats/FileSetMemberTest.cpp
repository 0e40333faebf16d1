// The members a file set takes: files below its home folder, each once. The home folder
// itself, a path outside it (also through a folder that links out) and the set writer's own files (journal, side files, temporaries)
// are refused, so no set can plant a journal or a side file that the next settling would carry
// out; two spellings of one file are one member.
#include "formats/FileSet.h"
#include "formats/RunError.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testsupport::TempFolder;

TEST(FileSetMember, OnlyFilesBelowTheHomeFolderOnceAndNoneOfTheWritersOwn)
{
    TempFolder folder;
    const QString home = folder.file(QStringLiteral("home"));
    folder.mkdir(QStringLiteral("home/sub"));
    folder.mkdir(QStringLiteral("outside"));
    // A folder of the home that links out of it, and one that links back into it.
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("outside")), folder.file(QStringLiteral("home/out"))));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("home/sub")), folder.file(QStringLiteral("home/in"))));
    struct Case {
        QString path;
        bool taken;
    };
    const Case cases[] = {
        {home + "/a.mxy", true},
        {home + "/./a.mxy", false}, // the same file
        {home + "/sub/../a.mxy", false},
        {home + "/sub/b.mxy", true},
        {home, false},
        {home + "/.", false},
        {home + "/sub/..", false},
        {home + "/../outside.mxy", false},
        {folder.file(QStringLiteral("elsewhere.mxy")), false},
        {home + "/replacing.wset", false},
        {home + "/sub/replacing.wset", false},
        {home + "/c.mxy.pair", false},
        {home + "/c.mxy.wtmp-abc123", false},
        {home + "/c.mxy.Ab12Cd", false},
        {home + "/out/d.mxy", false},
        {home + "/out/../d.mxy", true}, // cleaned as written: the home's own d.mxy
        {home + "/in/e.mxy", true},
        {home + "/c.mxy", true},
    };
    fileset::Replacement set(home);
    for (const Case& c : cases) {
        int error = 0;
        try {
            set.add(c.path, "x");
        } catch (const RunError& e) {
            error = e.number;
        }
        EXPECT_EQ(error, c.taken ? 0 : int(RunError::InvalidCall)) << c.path.toStdString();
    }
    set.commit();
    EXPECT_EQ(folder.readBytes(QStringLiteral("home/a.mxy")), QByteArray("x"));
    EXPECT_EQ(folder.readBytes(QStringLiteral("home/sub/b.mxy")), QByteArray("x"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("elsewhere.mxy"))));
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("outside"))).isEmpty());
}

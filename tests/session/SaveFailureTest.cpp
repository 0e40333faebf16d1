// What the user is told when records cannot be saved on leaving a session: a folder that has
// taken a record file's name is named with that file (not told as a full disk), and a damaged
// record other than a book says how to start it again (its file removed), not the books' way.
#include "TestSupport.h"
#include "core/SessionState.h"
#include "formats/RunError.h"
#include "formats/UserRecords.h"
#include "session/LeavePlan.h"
#include "session/SaveFailure.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::TempFolder;

TEST(SaveFailureMessage, AFolderInARecordsPlaceIsNamedWithItsFile)
{
    for (const char* record : {"288862", "288893"}) {
        TempFolder t;
        const QString name = QStringLiteral("ksdata/%1.mxy").arg(QLatin1String(record));
        t.mkdir(name);
        if (QLatin1String(record) != QLatin1String("288893"))
            t.writeBytes("ksdata/288893.mxy", "FF\r\n");
        const QStringList unsaved = leave::saveSession(testsupport::markedUnitPractice(), t.path(), [] { return true; });
        const QString message = savefailure::message(unsaved);
        EXPECT_TRUE(message.contains(QStringLiteral("位置上有一个同名的文件夹"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(t.file(name)))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("磁盘可能已满"))) << message.toStdString();
        EXPECT_TRUE(QFileInfo(t.file(name)).isDir());
    }
}

TEST(SaveFailureMessage, ADamagedRecordThatIsNotABookSaysToRemoveItsFile)
{
    TempFolder t;
    t.writeBytes("ksdata/288893.mxy", "TTxF\r\n");
    const QStringList unsaved = leave::saveSession(testsupport::markedUnitPractice(), t.path(), [] { return true; });
    const QString file = t.file("ksdata/288893.mxy");
    EXPECT_EQ(unsaved, QStringList{savefailure::damaged(savefailure::progress(), file)});
    EXPECT_EQ(t.readBytes("ksdata/288893.mxy"), QByteArray("TTxF\r\n"));
    const QString message = savefailure::message(unsaved);
    EXPECT_TRUE(message.startsWith(QStringLiteral("下列记录的文件已损坏，新的内容没有写入：学习进度（“") + QDir::toNativeSeparators(file) +
                                   QStringLiteral("”）。\n删除或移走损坏的记录文件")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(savefailure::howToClearBook())) << message.toStdString();
    records::damagedRecordsToTell();
}

TEST(SaveFailureMessage, NamesTheCauseOfEachFailedSave)
{
    // A full disk is told as one only when the error says so; each cause gets its own sentence.
    struct Case {
        int error;
        const char* told;
    };
    const Case cases[] = {
        {RunError::DiskFull, "下列记录没有保存成功：学习进度。\n磁盘可能已满"},
        {RunError::PermissionDenied, "下列记录没有保存成功：学习进度。\n记录文件或ksdata文件夹不允许写入。"},
        {RunError::PathNotFound, "下列记录没有保存成功：学习进度。\n程序文件夹中没有ksdata文件夹"},
        {RunError::PathFileAccess, "下列记录没有保存成功：学习进度。\n写入记录文件时出错。"},
        {RunError::InvalidCall, "下列记录没有保存成功：学习进度。\n写入记录文件时出错。"},
    };
    for (const Case& c : cases) {
        const QString message = savefailure::message({savefailure::nameFor(savefailure::progress(), RunError(c.error, QString(), "/p/ksdata/288893.mxy"))});
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.told))) << c.error << ": " << message.toStdString();
        EXPECT_EQ(message.contains(QStringLiteral("磁盘")), c.error == RunError::DiskFull) << message.toStdString();
    }
    // Two causes at once: two sentences, each record under its own.
    const QString both = savefailure::message({savefailure::nameFor(savefailure::score(), RunError(RunError::DiskFull)),
                                               savefailure::nameFor(savefailure::marks(), RunError(RunError::PermissionDenied))});
    EXPECT_TRUE(both.contains(QStringLiteral("没有保存成功：考试成绩。\n磁盘可能已满"))) << both.toStdString();
    EXPECT_TRUE(both.contains(QStringLiteral("没有保存成功：标记题。\n记录文件或ksdata文件夹不允许写入"))) << both.toStdString();
}

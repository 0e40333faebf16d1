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

namespace {

// A unit practice of unit 0 whose first question was completed and second marked.
SessionState unitSession()
{
    SessionState s;
    s.sessionMode = unitPractice;
    s.questionCount = 2;
    s.questionCodes[0] = 1;
    s.questionCodes[1] = 2;
    s.questionStatus[0] = 4;
    s.questionStatus[1] = 6;
    s.unitCount = 1;
    return s;
}

} // namespace

TEST(SaveFailureMessage, AFolderInARecordsPlaceIsNamedWithItsFile)
{
    for (const char* record : {"288862", "288893"}) {
        TempFolder t;
        const QString name = QStringLiteral("ksdata/%1.mxy").arg(QLatin1String(record));
        t.mkdir(name);
        if (QLatin1String(record) != QLatin1String("288893"))
            t.writeBytes("ksdata/288893.mxy", "FF\r\n");
        const QStringList unsaved = leave::saveSession(unitSession(), t.path(), [] { return true; });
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
    const QStringList unsaved = leave::saveSession(unitSession(), t.path(), [] { return true; });
    EXPECT_EQ(unsaved, QStringList{savefailure::damaged(savefailure::progress())});
    EXPECT_EQ(t.readBytes("ksdata/288893.mxy"), QByteArray("TTxF\r\n"));
    const QString message = savefailure::message(unsaved);
    EXPECT_TRUE(message.startsWith(QStringLiteral("下列记录的文件已损坏，新的内容没有写入：学习进度。\n删除或移走损坏的记录文件")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(savefailure::howToClearBook())) << message.toStdString();
    records::damagedRecordsToTell();
}

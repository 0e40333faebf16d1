#pragma once
// A save of the user's records that failed (a full disk, a ksdata folder that cannot be
// written, a record that cannot be read) is named to the user: which records were not saved,
// and that their old content stands. Each failing record is named once.
#include <QString>
#include <QStringList>

namespace savefailure {

// The names the savers give their records.
inline QString progress() { return QStringLiteral("学习进度"); }
inline QString marks() { return QStringLiteral("标记题"); }
inline QString wrongAnswers() { return QStringLiteral("错题"); }
inline QString reviewFlags() { return QStringLiteral("错题复习标记"); }
inline QString paperWrongList() { return QStringLiteral("本套试卷的错题"); }
inline QString score() { return QStringLiteral("考试成绩"); }
inline QString randomPapers() { return QStringLiteral("随机试卷"); }

QString title();
// "下列记录没有保存成功：学习进度、标记题。…"
QString message(const QStringList& records);

// Shows the message in the system's message box; nothing when records is empty.
void tell(const QStringList& records);

} // namespace savefailure

#pragma once
// The user's records other than the books that the home page found damaged while it read them
// (formats/UserRecords.h, damagedRecord): told once in the program's run, each by its name and
// its file, as soon as the home page is up. Nothing is written over them; removing the file
// starts the record again.
#include <QString>
#include <QStringList>

namespace damagedrecords {

// The record's name for the user, from its file ("学习进度" for ksdata 288893.mxy).
QString recordName(const QString& path);
QString title();
QString message(const QStringList& paths);

// Tells the damaged records found so far and not yet told, then the records the start-up could
// not write (with the cause), once the caller's turn is over.
void tellLater();

} // namespace damagedrecords

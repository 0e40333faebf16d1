#pragma once
// The user's records that the home page found damaged while it read them, or found a folder
// in their place (formats/UserRecords.h, damagedRecord): told once in the program's run, each
// by its name (savefailure::recordName, the name every box gives it) and its file name under
// its folder, named once, as soon as the home page is up.
// Nothing is written over them; removing the file starts the record again (a book can be
// cleared on its panel as well).
#include <QString>
#include <QStringList>

namespace damagedrecords {

QString title();
QString message(const QStringList& paths);

// Tells the damaged records found so far and not yet told, then the records the start-up could
// not write (with the cause), once the caller's turn is over.
void tellLater();

} // namespace damagedrecords

#pragma once
// Fixtures shared by the tests.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <vector>

namespace testsupport {

// A temporary folder removed at the end of the test.
class TempFolder {
public:
    TempFolder();
    QString path() const { return dir_.path(); }
    // Absolute path of a file inside the folder.
    QString file(const QString& name) const { return dir_.filePath(name); }
    // Writes raw bytes / CP936 lines with CRLF (parent folders created).
    void writeBytes(const QString& name, const QByteArray& bytes) const;
    void writeLines(const QString& name, const QStringList& lines) const;
    QByteArray readBytes(const QString& name) const;
    void mkdir(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// The staged program folder with the sample bank (set by CTest).
QString sampleProgramFolder();

// The sample program folder's data folder (ver.txt line 3), ending in "/"; empty without one.
QString sampleDataPath();

// Question-set numbers NN of a data folder whose step and question files both exist.
std::vector<int> questionSetsIn(const QString& dataPath);

// Copies the sample program folder into folder/app, with a ksdata that holds only the notice
// banner the bank comes with: a user who has no record yet (whatever a run from the build
// folder may have left there). Returns the copy's path, or "" when the sample folder is not
// known.
QString copySampleProgram(const TempFolder& folder);

// The number of the RunError that f throws; 0 when it throws none.
int errorNumberOf(const std::function<void()>& f);

} // namespace testsupport

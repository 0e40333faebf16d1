#pragma once
// The update manifest of a question bank and what the update makes of it, without windows or
// network: the server paths, the version check of the manifest's answer, and the plan of the
// listed files (where each is stored, where it is fetched, whether it is out of date).
//
// Manifest: line 1 the bank's version stamp YYYYMMDDHHMM; every other line that, trimmed, is
// longer than 18 characters and does not begin with "20" names a file: column 1 the place code
// (D data folder, K ksdata, E examdata, M program folder, anything else: the previous line's
// folder), columns 2-13 the server's time stamp, column 14 on the file name.

#include "formats/RecordRules.h"
#include "platform/Downloader.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace bankupdate {

// Stamp of a local file that does not exist: older than every stamp beginning with "20".
extern const QString MissingFileStamp; // "190011011030"

// The data folder's name: dataPath without the program folder's path and without separators.
QString dataFolderName(const QString& dataPath, const QString& programFolder);
// "/up/dorvn/" + moduleName + "/": the start of every bank path on the update server.
QString updateBase(const QString& moduleName);
// updateBase + dataFolderName + "/288895.txt".
QString manifestPath(const QString& moduleName, const QString& dataFolderName);
// "/up/ad/" + siteTag + "/170100.rar": the notice banner.
QString noticePath(const QString& siteTag);

// What the first reading of the manifest says.
enum class Verdict {
    NoAnswer,  // the answer begins with "error" (the GET's time-out text)
    NoStamp,   // the answer does not begin with "20" (an error page, nothing)
    NotNewer,  // the server's stamp is not later than the installed one
    Newer,     // a strictly later stamp: the update goes on
};
struct Check {
    Verdict verdict = Verdict::NoAnswer;
    QString remote; // the server's stamp (first 12 characters, trimmed) once read
};
Check checkAnswer(const QString& answer, const QString& bankVersion);

// Names of a listed file: stored with ".mxy" appended when it has no "."; fetched with ".rar"
// in place of its last four characters (a "." name) or appended (a name without ".").
QString localNameOf(const QString& name);
QString serverNameOf(const QString& name);
// Whether a local name is the program's own executable: compared, in lower case, with the
// executable's name followed by ".exe" (a name already ending in ".exe" is not doubled).
bool isOwnExecutable(const QString& localName, const QString& executableName);

// The local file's last-modified time as YYYYMMDDHHMM (local time).
QString stampOf(const QDateTime& modified);

struct PlannedFile {
    QString placeFolder;  // "wydata/", "ksdata/", "examdata/" or "" (program folder)
    QString localName;
    QString target;       // full local path; the executable's ends in "_bak"
    QString address;      // server path below the host: updateBase + placeFolder + server name
    QString serverStamp;
    QString localStamp;
    bool selfUpdate = false;
    bool outOfDate = false; // the local stamp is earlier than the server's: to be downloaded
    // A file of ksdata: the user's record it replaces, held to the record's rule when it arrives
    // (records::mayReplaceWith).
    std::optional<records::RecordKind> record;
};

struct Plan {
    QList<PlannedFile> files;    // every file in manifest order, each target once
    QString upRunTarget;         // the last replacement path of the executable ("" when none)
    bool selfUpdatePending = false;
    QStringList refusedNames;    // names refused: they would leave the program folder or hold a control
                                 // character, or name no record the program keeps in ksdata
};

struct PlanInputs {
    QString programFolder;   // without a closing "/"
    QString dataFolderName;
    QString moduleName;
    QString executableName;  // the running program's file name
    QString installedVersion; // the bank version installed now ("" = judge by file times only)
};

// The files that the manifest lines name. localStampOf(path) gives a file's stamp or
// MissingFileStamp. A name with a ".." part, an absolute name, a name with a control
// character, a name of the file sets' own files (journal, side file, temporary) and a name in
// ksdata that is no record the program keeps there (judged by the folder the name resolves
// to, whatever its place letter) are refused (listed, not planned): downloads never write
// outside the program folder nor plant a set. A line naming a target already planned (after
// "." parts are resolved) and a line naming the bank version are dropped. A file is out of
// date when its local stamp is older than the server's, or the server's is newer than the
// installed version.
Plan planFiles(const QStringList& manifestLines, const PlanInputs& in,
               const std::function<QString(const QString& path)>& localStampOf);

// "已更新" ok "/" tried "文件。请重新打开软件！"; when some failed, how many, and that the next
// check offers the update again, before "。请重新打开软件！". When no file was replaced the
// program goes on: the restart is not asked for, the message says the bank is as it was.
QString resultMessage(int ok, int tried, bool replaced = true);
// The update was cancelled: no file was replaced, the bank stays as it was.
QString cancelledMessage();

// Files of the update that arrived but could not be stored: the folders named (native
// separators), as the records' save failures do, and that the old files stand.
QString storageFailureMessage(const QStringList& folders);
QString storageFailureTitle();

// Files of the update that could not be stored for a reason of their own, each named: a folder
// has the file's name (full paths), or the server named a file too long for the file system
// (names as listed, a long one shortened in its middle).
QString folderInPlaceMessage(const QStringList& paths);
QString unstorableNameMessage(const QStringList& names);
// Files the server gave that would leave the program unable to start (the start's own check
// refuses them): named as listed; the old files stand.
QString unusableFileMessage(const QStringList& names);
// Folders the list puts files in that do not exist (full paths).
QString missingFolderMessage(const QStringList& folders);
// A set of file replacements left unfinished in a folder, which stops every write there: its
// journal and the file that cannot be replaced (full paths).
QString stuckSetMessage(const QString& journal, const QString& file);

// What of an update could not be stored, gathered as the files come, told in one message.
struct StorageFailures {
    QStringList folders;        // folders the disk refused (full, not writable)
    QStringList foldersInPlace; // files in whose place a folder stands
    QStringList longNames;      // names the file system does not take
    QStringList unusable;       // files the start would refuse (place folder and name)
    QStringList missingFolders; // folders the list puts files in that are not there
    QString stuckJournal;       // an unfinished set that stopped the update: its journal,
    QString stuckFile;          // and the file it cannot replace

    bool isEmpty() const
    {
        return folders.isEmpty() && foldersInPlace.isEmpty() && longNames.isEmpty() && unusable.isEmpty() &&
               missingFolders.isEmpty() && stuckJournal.isEmpty();
    }
    QString message() const;
};

// Files of the update that were not downloaded, each named (place folder and name, as listed)
// with why: the server has no such file or answered with an error, could not be reached, cut
// the answer off, sent too slowly or too much; the update's time ran out or it was cancelled
// before the file's turn; the list gave a name no file may have. Told grouped by cause, in the
// order met. Files that arrived but could not be stored are StorageFailures'.
class MissedFiles {
public:
    // A download that failed; one whose answer arrived but was not stored is not added.
    void addFailed(const QString& name, const DownloadResult& result);
    void addOutOfTime(const QString& name);
    void addCancelled(const QString& name);
    void addBadName(const QString& name);

    bool isEmpty() const { return groups_.isEmpty(); }
    QString message() const;

private:
    struct Group {
        QString cause; // "{files}" stands for 这个文件 or 这些文件
        QStringList names;
    };
    void add(const QString& cause, const QString& name);

    QList<Group> groups_;
};

// What the update window waits for while the home page cannot be used or the check runs.
enum class Waiting {
    Notice,   // the notice banner's download
    Version,  // the server's answer on the newest bank
    FileList, // the download of the manifest's copy
};
QString waitingText(Waiting what);

// The update window's line while the files download: which file of how many, and how far
// (the share when the length is known, the bytes so far otherwise, nothing before either).
QString progressText(int file, int files, qint64 received, qint64 total);

} // namespace bankupdate

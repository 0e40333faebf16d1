#pragma once
// A file replaced whole, the one way the system replaces a file (records, bank files, the
// program's own files): the new content goes to a temporary file beside it, which is flushed
// to disk and renamed over the file only when complete. A reader, or a kill at any moment,
// finds the old file or the new one, never a part; a write that fails or is dropped removes
// its temporary and leaves the old file as it was.
//
// A temporary is named after its file: the file's name, ".wtmp-" and six letters or digits
// (the file's part of it shortened where the whole would pass the file system's limit on a
// name), so that the start-up can remove the temporaries a killed write left
// (isTemporaryName) and nothing else.

#include <QString>

class AtomicFile {
public:
    // Why a replacement failed.
    enum class Fault {
        None,
        FolderMissing,    // the file's folder does not exist
        FolderInPlace,    // a folder has the file's name
        NameTooLong,      // the file system takes no name that long
        PermissionDenied, // the folder or the file cannot be written
        DiskFull,         // no room (or over the size the process may write)
        Other,            // any other failure of the file system
    };

    explicit AtomicFile(QString path);
    ~AtomicFile(); // drops a temporary that was not committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary. False, with the fault, when it cannot be.
    bool open();
    // Appends to the temporary; false (with the fault) when not all of it was written.
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Puts the temporary on disk and renames it over the file; false (with the fault, the
    // temporary removed, the old file kept) when that fails.
    bool commit();
    // Removes the temporary; the old file stays.
    void cancel();

    Fault fault() const { return fault_; }
    const QString& path() const { return path_; }
    // The temporary while it is open (empty before open and after commit or cancel); what was
    // written can be read there before the commit.
    const QString& temporaryPath() const { return temporary_; }

    // Whether a file name is that of a temporary of this class.
    static bool isTemporaryName(const QString& fileName);

private:
    bool fail(Fault fault);
    bool failWithErrno(int error);

    QString path_;
    QString temporary_;
    int fd_ = -1;
    Fault fault_ = Fault::None;
};

// The user's records under the faults a user meets: a full disk while a record is rewritten,
// the program killed at any instant while a book and its flags are replaced, and the
// temporary files such a kill leaves behind (of any file the program replaces).
#include "formats/AtomicFile.h"
#include "formats/DataPaths.h"
#include "formats/FileSet.h"
#include "formats/ReviewedBook.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::TempFolder;

namespace {

using testsupport::errorNumberOf;

// A small file system of its own (tmpfs) where the test may mount one; empty otherwise.
class SmallDisk {
public:
    explicit SmallDisk(const QString& where) : path_(where)
    {
        QDir().mkpath(path_);
        mounted_ = ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

    // Fills the disk to the last byte.
    void fill() const
    {
        QFile f(path_ + "/filler");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        while (f.write(block) == block.size()) {
        }
        while (f.write("x", 1) == 1) {
        }
    }

private:
    QString path_;
    bool mounted_ = false;
};

QStringList ksdataFiles(const QString& program)
{
    return QDir(datapaths::userFolder(program)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// A record rewritten on a full disk: the write reports the full disk and the old record stays
// byte for byte, with no temporary file left. On a real full file system where the test can
// mount one, and always with the failure injected where the disk fills.
TEST(FullDisk, ARewriteThatDoesNotFitKeepsTheOldRecordAndSaysSo)
{
    TempFolder t;
    SmallDisk disk(t.file("disk"));
    const QString program = disk.mounted() ? t.file("disk") : t.file("plain");
    QDir().mkpath(program + "/ksdata");
    if (!disk.mounted())
        std::fprintf(stderr, "[note] no tmpfs could be mounted: the full disk is injected only\n");

    // The marked book of a user with a long history, and a change that needs more room.
    QString codes;
    for (int u = 0; u < 10; ++u)
        for (int q = 1; q <= 30; ++q)
            codes += QStringLiteral("%1%2").arg(u, 2, 10, QLatin1Char('0')).arg(q, 2, 10, QLatin1Char('0'));
    ReviewedBook book;
    book.addCodes({"0101", "0102"});
    records::writeBook(program, BookKind::Marked, book);
    const QString list = datapaths::userFilePath(program, UserFile::MarkedBook);
    const QString flags = datapaths::userFilePath(program, UserFile::MarkedFlags);
    const QByteArray oldList = textfile::encodeLines({book.codes});
    const QByteArray oldFlags = textfile::encodeLines({book.flags});
    const QStringList filesBefore = ksdataFiles(program);

    // arm makes the next rewrite meet the full disk.
    const auto check = [&](const char* how, const std::function<void()>& arm) {
        SCOPED_TRACE(how);
        ReviewedBook bigger = records::readBook(program, BookKind::Marked);
        for (int k = 0; k < codes.size(); k += 4)
            bigger.addCodes({codes.mid(k, 4)});
        arm();
        EXPECT_EQ(errorNumberOf([&] { records::writeBook(program, BookKind::Marked, bigger); }), RunError::DiskFull);
        QFile l(list), f(flags);
        ASSERT_TRUE(l.open(QIODevice::ReadOnly) && f.open(QIODevice::ReadOnly));
        EXPECT_EQ(l.readAll(), oldList);
        EXPECT_EQ(f.readAll(), oldFlags);
        EXPECT_EQ(ksdataFiles(program), filesBefore) << "a temporary file was left behind";
        // A record that did not exist yet is not created half.
        arm();
        const QString notice = datapaths::userFilePath(program, UserFile::NoticeRecord);
        EXPECT_EQ(errorNumberOf([&] { records::writeRecord(notice, records::RecordKind::Notice, {codes, codes}); }), RunError::DiskFull);
        EXPECT_FALSE(QFile::exists(notice));
        EXPECT_EQ(ksdataFiles(program), filesBefore);
        // A downloaded bank file goes through the same writer.
        arm();
        EXPECT_EQ(errorNumberOf([&] { textfile::writeBytes(list, QByteArray(8000, 'x')); }), RunError::DiskFull);
        QFile again(list);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), oldList);
    };

    if (disk.mounted()) {
        disk.fill();
        check("on a full tmpfs", [] {});
        QFile::remove(program + "/filler");
    }
    // Injected: the rewrite fails once part of its temporary file is written.
    check("injected", [] { textfile::failNextWriteAfter(5); });
    textfile::failNextWriteAfter(-1);
}

// The pair stays whole: a child process replaces a book's list and flags again and again and
// is killed, at random instants and at each stage of the replacement; afterwards every book
// reads as one whole save.
TEST(KilledWhileSaving, ABooksListAndFlagsAreAlwaysFromTheSameSave)
{
    TempFolder t;
    t.mkdir("ksdata");
    const QString program = t.path();

    // Save v of a book: 1 + v % 9 codes that carry v, and flags that follow from v and the
    // position, so a list and flags of different saves never pass the check.
    const auto saveOf = [](int v) {
        ReviewedBook b;
        for (int k = 1; k <= 1 + v % 9; ++k)
            b.codes += QStringLiteral("%1%2").arg(v % 100, 2, 10, QLatin1Char('0')).arg(k, 2, 10, QLatin1Char('0'));
        for (int k = 1; k <= 1 + v % 9; ++k)
            b.flags += ((k + v) % 3 == 0) ? QLatin1Char('T') : QLatin1Char('F');
        return b;
    };
    // Saves v and v + 900 are alike; the children never get that far.
    const auto wholeSave = [&](const ReviewedBook& b) {
        for (int v = b.codes.left(2).toInt(); v < 900; v += 100) {
            const ReviewedBook save = saveOf(v);
            if (save.codes == b.codes && save.flags == b.flags)
                return true;
        }
        return false;
    };
    for (BookKind kind : {BookKind::Marked, BookKind::Wrong})
        records::writeBook(program, kind, saveOf(1));

    std::mt19937 rng(20261212);
    constexpr int Rounds = 320;
    int stagesKilled = 0;
    for (int round = 0; round < Rounds; ++round) {
        // A third of the rounds stop the child at a chosen stage of the replacement, the rest
        // kill it from outside after a random while.
        // The steps of a pair's replacement: the journal, two side files, the commit, two renames.
        const int stage = round % 3 == 0 ? int(rng() % 6) : -1;
        const unsigned delayMicros = rng() % 4000;
        const int first = 1 + int(rng() % 50);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (stage >= 0) {
                fileset::setStageHook([stage, step = 0](fileset::Stage, int) mutable {
                    if (step++ == stage)
                        ::raise(SIGKILL);
                });
            }
            for (int v = first;; ++v)
                records::writeBook(program, (v % 2) ? BookKind::Marked : BookKind::Wrong, saveOf(v));
        }
        if (stage < 0)
            ::usleep(delayMicros);
        else
            ++stagesKilled;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        // Read as the next start reads them, once it has settled the folder.
        records::settleRecords(program);
        for (BookKind kind : {BookKind::Marked, BookKind::Wrong}) {
            const ReviewedBook b = records::readBook(program, kind);
            ASSERT_TRUE(wholeSave(b)) << "round " << round << " stage " << stage << ": codes " << b.codes.toStdString()
                                      << " flags " << b.flags.toStdString();
            ASSERT_EQ(b.flags.size(), b.count());
        }
    }
    EXPECT_GT(stagesKilled, 50);
    // Nothing is left but the four files and what a kill left of a temporary file.
    textfile::removeStaleTemporaries(datapaths::userFolder(program));
    EXPECT_EQ(ksdataFiles(program), QStringList({"288862.mxy", "288863.mxy", "288872.mxy", "288873.mxy"}));
}

// A book pair that an earlier version of the program left half-replaced, with no journal: its
// list's side file was written last, so with it the pair is carried through; the flags' side
// file alone is dropped. A set under way in the folder has the say over side files.
TEST(KilledWhileSaving, APairLeftByAnEarlierVersionIsSettledByItsOwnRule)
{
    const struct {
        const char* what;
        const char* listSide;  // nullptr: none
        const char* flagsSide; // nullptr: none
        bool journal;          // a pending set of this version names both files
        const char* list;      // after the settling
        const char* flags;
    } rows[] = {
        {"both side files", "01010102\r\n", "TF\r\n", false, "01010102\r\n", "TF\r\n"},
        {"the flags replaced, the list's side file left", "01010102\r\n", nullptr, false, "01010102\r\n", "F\r\n"},
        {"the flags' side file alone", nullptr, "TF\r\n", false, "0101\r\n", "F\r\n"},
        {"a pending set of this version", "01010102\r\n", "TF\r\n", true, "0101\r\n", "F\r\n"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        TempFolder t;
        t.writeBytes("ksdata/288862.mxy", "0101\r\n");
        t.writeBytes("ksdata/288872.mxy", "F\r\n");
        if (r.listSide)
            t.writeBytes("ksdata/288862.mxy.pair", r.listSide);
        if (r.flagsSide)
            t.writeBytes("ksdata/288872.mxy.pair", r.flagsSide);
        if (r.journal)
            t.writeBytes("ksdata/" + fileset::journalName(), "pending\r\n288872.mxy\r\n288862.mxy\r\n");
        records::settleRecords(t.path());
        EXPECT_EQ(t.readBytes("ksdata/288862.mxy"), QByteArray(r.list));
        EXPECT_EQ(t.readBytes("ksdata/288872.mxy"), QByteArray(r.flags));
        EXPECT_EQ(ksdataFiles(t.path()), QStringList({"288862.mxy", "288872.mxy"}));
    }
}

// Reading a book writes nothing, whatever a kill left in the folder: the start settles it, once.
TEST(KilledWhileSaving, ReadingABookLeavesTheFolderAsItIs)
{
    TempFolder t;
    t.writeBytes("ksdata/288862.mxy", "0101\r\n");
    t.writeBytes("ksdata/288872.mxy", "F\r\n");
    t.writeBytes("ksdata/288862.mxy.pair", "01010102\r\n");
    t.writeBytes("ksdata/288872.mxy.pair", "TF\r\n");
    t.writeBytes("ksdata/" + fileset::journalName(), "replace\r\n288872.mxy\r\n288862.mxy\r\nend\r\n");
    const auto before = testsupport::lookOf(t.path());
    for (BookKind kind : {BookKind::Marked, BookKind::Wrong})
        (void)records::readBook(t.path(), kind);
    EXPECT_EQ(testsupport::lookOf(t.path()), before);
}

// A kill while any file is replaced (a record, a pair's side file, the product file, a bank
// file, a name near the file system's limit) leaves a temporary beside it; the clean-up of the
// start removes it and keeps the file.
TEST(KilledWhileSaving, TheTemporaryOfAnyReplacedFileIsRemovedAndTheFileKept)
{
    const QString longName = QString(250, QLatin1Char('a')) + QStringLiteral(".mxy");
    for (const QString& name : {QStringLiteral("288893.mxy"), QStringLiteral("288862.mxy.pair"), QStringLiteral("ver.txt"),
                                QStringLiteral("vqitpk.rar"), longName}) {
        TempFolder t;
        const QString path = t.file(name);
        textfile::writeBytes(path, "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            AtomicFile f(path);
            if (f.open() && f.write(QByteArray(100000, 'n')))
                ::raise(SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << name.toStdString();
        const QStringList left = QDir(t.path()).entryList(QDir::Files);
        ASSERT_EQ(left.size(), 2) << name.toStdString();
        EXPECT_EQ(textfile::removeStaleTemporaries(t.path()), 1) << name.toStdString();
        EXPECT_EQ(QDir(t.path()).entryList(QDir::Files), QStringList{name});
        EXPECT_EQ(t.readBytes(name), QByteArray("old"));
    }
}

// Temporary files of replacements that a kill stopped are removed at start, and those that
// earlier versions left beside records; nothing else is.
TEST(KilledWhileSaving, StaleTemporaryFilesAreRemoved)
{
    TempFolder t;
    for (const char* name : {"288862.mxy", "288862.mxy.Ab12Cd", "288893.mxy.x9Y8z7", "288891.mxy.pair", "288872.mxy.pair.AbC123",
                             "288862.mxy.pair.short", "notes.txt.Ab12Cd", "288893.mxy.short", "20260101120000.txt",
                             "ver.txt.wtmp-Dk9oXm", "vqitpk.rar.wtmp-a1B2c3", "288862.mxy.pair.wtmp-ZZZZZZ", "ver.txt",
                             "ver.txt.backup", "ver.txt.wtmp-Dk9oXm.keep", "photo.wtmp-12345", "photo.wtmp_123456",
                             "notes.wtmp-1234567"})
        t.writeBytes(QString::fromLatin1(name), "x");
    EXPECT_EQ(textfile::removeStaleTemporaries(t.path()), 6);
    EXPECT_EQ(QDir(t.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"20260101120000.txt", "288862.mxy", "288862.mxy.pair.short", "288891.mxy.pair",
                           "288893.mxy.short", "notes.txt.Ab12Cd", "notes.wtmp-1234567", "photo.wtmp-12345",
                           "photo.wtmp_123456", "ver.txt", "ver.txt.backup", "ver.txt.wtmp-Dk9oXm.keep"}));
}

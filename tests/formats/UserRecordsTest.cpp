// The user's records in ksdata and the bank's index files: layouts, update rules, and the
// guarantee that a record is never lost: an unreadable record is not rewritten, an interrupted
// write leaves the old file.
#include "formats/BankIndex.h"
#include "formats/DataPaths.h"
#include "formats/ExamHistory.h"
#include "formats/QuestionList.h"
#include "formats/ReviewedBook.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {

using testsupport::errorNumberOf;

QString ksdata(const QString& name)
{
    return QStringLiteral("ksdata/") + name + QStringLiteral(".mxy");
}

// A program folder with an empty ksdata.
struct ProgramFolder {
    TempFolder t;
    ProgramFolder() { t.mkdir("ksdata"); }
    QString path() const { return t.path(); }
    void put(const QString& name, const QByteArray& bytes) const { t.writeBytes(ksdata(name), bytes); }
    QByteArray bytes(const QString& name) const { return t.readBytes(ksdata(name)); }
    bool exists(const QString& name) const { return QFile::exists(t.file(ksdata(name))); }
    // Files in ksdata, to see that no temporary file is left behind.
    QStringList files() const { return QDir(t.file("ksdata")).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System); }
};

} // namespace

TEST(DataPaths, SameNamesInTheTwoFoldersStayApart)
{
    const QString dp = "/p/wydata/";
    EXPECT_EQ(datapaths::bankFilePath(dp, BankFile::StepTexts), "/p/wydata/288890.mxy");
    EXPECT_EQ(datapaths::userFilePath("/p", UserFile::ImeSetting), "/p/ksdata/288890.mxy");
    EXPECT_EQ(datapaths::bankFilePath(dp, BankFile::BankIndex), "/p/wydata/288891.mxy");
    EXPECT_EQ(datapaths::userFilePath("/p", UserFile::RandomPapers), "/p/ksdata/288891.mxy");
    EXPECT_EQ(datapaths::bankFilePath(dp, BankFile::FirstRunFlag), "/p/wydata/288892.mxy");
    EXPECT_EQ(datapaths::userFilePath("/p", UserFile::ExamHistory), "/p/ksdata/288892.mxy");
    EXPECT_EQ(datapaths::bankFilePath(dp, BankFile::BankVersion), "/p/wydata/288895.mxy");
    EXPECT_EQ(datapaths::userFilePath("/p", UserFile::Manifest), "/p/ksdata/288895.mxy");
    EXPECT_EQ(datapaths::paperWrongListPath("/p", 7), "/p/ksdata/182407.mxy");
    EXPECT_EQ(datapaths::paperWrongListPath("/p", 25), "/p/ksdata/182425.mxy");
}

TEST(ReviewedBook, AddingCodesKeepsOneFlagPerCode)
{
    struct Case {
        const char* what;
        QString codes, flags;
        QStringList add;
        QString wantCodes, wantFlags;
    };
    const Case cases[] = {
        {"short flags line: old flags keep their places, the rest F", "00010002000300040005", "TFT", {"0101", "0102"},
         "000100020003000400050101" "0102", "TFTFFFF"},
        {"missing flags file", "", "", {"0101", "0102", "0103"}, "010101020103", "FFF"},
        {"code already present keeps its flag", "01010102", "TF", {"0101"}, "01010102", "TF"},
        {"code given twice in one run is added once", "0101", "T", {"0305", "0305"}, "01010305", "TF"},
        {"flags longer than the book are cut", "0101", "TTFT", {}, "0101", "T"},
        {"a text that is not a code is never added", "0101", "T", {"01", "", "01x2", "0203"}, "01010203", "TF"},
    };
    for (const Case& c : cases) {
        ReviewedBook b{c.codes, c.flags};
        b.addCodes(c.add);
        EXPECT_EQ(b.codes, c.wantCodes) << c.what;
        EXPECT_EQ(b.flags, c.wantFlags) << c.what;
    }

    // More than forty codes at once: every code still gets its flag.
    ReviewedBook big{"0001", "T"};
    QStringList many;
    for (int q = 1; q <= 60; ++q)
        many << QString("01%1").arg(q, 2, 10, QChar('0'));
    EXPECT_EQ(big.addCodes(many), 60);
    EXPECT_EQ(big.count(), 61);
    EXPECT_EQ(big.flags, "T" + QString(60, 'F'));
}

TEST(ReviewedBook, RemovingAndReviewingByPosition)
{
    ReviewedBook b{"010102030305", "FTF"};
    b.removeAt(2);
    EXPECT_EQ(b.codes, "01010305");
    EXPECT_EQ(b.flags, "FF");

    ReviewedBook shortFlags{"010102030305", "F"};
    EXPECT_TRUE(shortFlags.removeCode("0305")); // no flag at position 3: none removed
    EXPECT_EQ(shortFlags.codes, "01010203");
    EXPECT_EQ(shortFlags.flags, "F");
    EXPECT_FALSE(shortFlags.removeCode("0102"));

    ReviewedBook r{"0101020303050401", "T"};
    r.setReviewed(3);
    EXPECT_EQ(r.flags, "TFT");
    EXPECT_TRUE(r.isReviewed(1));
    EXPECT_FALSE(r.isReviewed(2));
    EXPECT_FALSE(r.isReviewed(4));
}

TEST(ReviewedBook, SplitByFlags)
{
    struct Case { QString codes, flags, notReviewed, reviewed; };
    const Case cases[] = {
        {"aaaabbbbcccc", "TFF", "bbbbcccc", "aaaa"},
        {"aaaabbbbcccc", "FT", "aaaacccc", "bbbb"},      // cccc has no flag: not reviewed
        {"aaaa", "FTT", "aaaa", ""},                     // flags past the list add nothing
        {"", "", "", ""},
        {"aaaabbbb", "XT", "aaaa", "bbbb"},               // anything but T is not reviewed
    };
    for (const Case& c : cases) {
        const ReviewSplit s = splitByReviewFlags(c.codes, c.flags);
        EXPECT_EQ(s.notReviewed, c.notReviewed) << c.codes.toStdString() << "/" << c.flags.toStdString();
        EXPECT_EQ(s.reviewed, c.reviewed) << c.codes.toStdString() << "/" << c.flags.toStdString();
    }
}

TEST(ReviewedBook, FilesAreOneTrimmedLineEach)
{
    ProgramFolder pf;
    pf.put("288863", "  01010203 \r\n99999999\r\n");
    pf.put("288873", " TF\r\n");
    const ReviewedBook b = records::readBook(pf.path(), BookKind::Wrong);
    EXPECT_EQ(b.codes, "01010203");
    EXPECT_EQ(b.flags, "TF");

    records::addToBook(pf.path(), BookKind::Wrong, {"0203", "0305"});
    EXPECT_EQ(pf.bytes("288863"), "010102030305\r\n");
    EXPECT_EQ(pf.bytes("288873"), "TFF\r\n");

    // The marked book lives in its own pair of files.
    records::addToBook(pf.path(), BookKind::Marked, {"0007"});
    EXPECT_EQ(pf.bytes("288862"), "0007\r\n");
    EXPECT_EQ(pf.bytes("288872"), "F\r\n");
    EXPECT_EQ(pf.bytes("288863"), "010102030305\r\n");
}

// A book's two files are held to one rule together: the list is whole four-digit codes, the
// flags "T"/"F", one per code (or none at all: nothing reviewed). Anything else is damaged in
// the file that breaks it: refused by the reader, noted for the user, and kept byte for byte
// by the writers that would build on it (adding codes, writing the flags). A paper's wrong
// list keeps its own rule (a cut last code is what the score report writes).
TEST(ReviewedBook, TheBookPairIsReadAsAWholeOrIsDamaged)
{
    struct Case {
        const char* what;
        QByteArray list, flags; // a null array: a folder in the file's place
        const char* damagedFile; // nullptr: a sound book
    } cases[] = {
        {"whole codes and their flags", "01010102", "TF", nullptr},
        {"whole codes without flags", "01010102", "", nullptr},
        {"no book", "", "", nullptr},
        {"junk after whole codes", "01010102xyz", "FF", "288862"},
        {"readable junk", "xyz", "", "288862"},
        {"a code cut short", "0101010", "FF", "288862"},
        {"a letter in a code", "01010X02", "FF", "288862"},
        {"a blank between codes", "0101 0102", "FF", "288862"},
        {"flags longer than the codes", "01010102", "FFT", "288872"},
        {"flags shorter than the codes", "01010102", "T", "288872"},
        {"flags without codes", "", "T", "288872"},
        {"a folder in the list's place", QByteArray(), "FF", "288862"},
        {"a folder in the flags' place", "01010102", QByteArray(), "288872"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        records::damagedRecordsToTell();
        ProgramFolder pf;
        const auto put = [&](const QString& name, const QByteArray& bytes) {
            if (bytes.isNull())
                pf.t.mkdir("ksdata/" + name + ".mxy");
            else
                pf.put(name, bytes + "\r\n");
        };
        put("288862", c.list);
        put("288872", c.flags);
        if (!c.damagedFile) {
            const ReviewedBook b = records::readBook(pf.path(), BookKind::Marked);
            EXPECT_EQ(b.codes, QString::fromLatin1(c.list));
            records::addToBook(pf.path(), BookKind::Marked, {"1299"});
            EXPECT_EQ(pf.bytes("288862"), c.list + "1299\r\n");
            EXPECT_EQ(records::readBook(pf.path(), BookKind::Marked).flags.size(), b.count() + 1);
            continue;
        }
        const bool folder = (c.damagedFile == QLatin1String("288862") ? c.list : c.flags).isNull();
        const int error = folder ? RunError::FolderInPlace : RunError::BadFileFormat;
        EXPECT_EQ(errorNumberOf([&] { records::readBook(pf.path(), BookKind::Marked); }), error);
        EXPECT_EQ(records::damagedRecordsToTell(), QStringList{pf.t.file("ksdata/" + QString::fromLatin1(c.damagedFile) + ".mxy")});
        EXPECT_EQ(errorNumberOf([&] { records::addToBook(pf.path(), BookKind::Marked, {"1299"}); }), error);
        // The writer reads the pair it replaces: a damaged one is never written over.
        EXPECT_EQ(errorNumberOf([&] { records::writeBook(pf.path(), BookKind::Marked, {"01010102", "FF"}); }), error);
        for (const auto& [name, bytes] : {std::pair{"288862", c.list}, std::pair{"288872", c.flags}}) {
            if (bytes.isNull())
                EXPECT_TRUE(QFileInfo(pf.t.file(QStringLiteral("ksdata/") + name + ".mxy")).isDir());
            else
                EXPECT_EQ(pf.bytes(name), bytes + "\r\n") << name;
        }
    }
    // The paper's wrong list of the same text as a book with junk after its codes reads.
    ProgramFolder pf;
    pf.put("182405", "01010102010\r\n");
    EXPECT_EQ(records::readPaperWrongList(pf.path(), 5), "01010102010");
    // The writers' rule: whole codes and one flag for every code, so that a writer that loses
    // the flags (every code back to not reviewed) is refused like any other broken pair.
    const struct {
        const char* what;
        const char* codes;
        const char* flags;
        int error;
    } writes[] = {
        {"flags of their own", "01010102", "TF", 0},
        {"an emptied book", "", "", 0},
        {"a partial code", "0101010", "FF", RunError::InvalidCall},
        {"a flag too many", "01010102", "FFT", RunError::InvalidCall},
        {"every flag dropped", "01010102", "", RunError::InvalidCall},
        {"a code added and every flag dropped", "010101020103", "", RunError::InvalidCall},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        pf.put("288863", "01010102\r\n");
        pf.put("288873", "FF\r\n");
        EXPECT_EQ(errorNumberOf([&] { records::writeBook(pf.path(), BookKind::Wrong, {w.codes, w.flags}); }), w.error);
        EXPECT_EQ(pf.bytes("288863"), w.error ? QByteArray("01010102\r\n") : QByteArray(w.codes) + "\r\n");
        EXPECT_EQ(pf.bytes("288873"), w.error ? QByteArray("FF\r\n") : QByteArray(w.flags) + "\r\n");
    }
    records::damagedRecordsToTell();
}

TEST(ExamHistory, SlotsDefaultsAndBestScore)
{
    ExamHistory h;
    EXPECT_EQ(h.line(1), "您还未考试！");
    EXPECT_EQ(h.line(2), "0");
    EXPECT_EQ(h.line(3), "E");
    EXPECT_EQ(h.line(100), "您还未考试！");

    // Slot 7 is lines 22 to 24.
    h.recordExam(7, "2026-01-02 03:04:05", 72.5, "2026-09-09 09:09:09");
    EXPECT_EQ(h.line(22), "2026-01-02 03:04:05");
    EXPECT_EQ(h.line(23), "72.5");
    EXPECT_EQ(h.line(24), "E");
    EXPECT_EQ(h.line(21), "E");
    EXPECT_EQ(h.line(25), "您还未考试！");

    struct Case { QString oldBest, start; double score; QString wantTime, wantBest; };
    const Case cases[] = {
        {"60", "2026-03-01 10:00:00", 57.5, "2026-03-01 10:00:00", "60"},  // lower keeps the best
        {"60", "2026-03-01 10:00:00", 60, "2026-03-01 10:00:00", "60"},    // equal keeps it too
        {"60", "2026-03-01 10:00:00", 97.5, "2026-03-01 10:00:00", "97.5"},
        {"80", "-1", 100, "NOW", "80"},                                      // score not counted
        {"", "2026-03-01 10:00:00", 2.5, "2026-03-01 10:00:00", "2.5"},     // no number reads as 0
        {"0", "2026-03-01 10:00:00", 0, "2026-03-01 10:00:00", "0"},
    };
    for (const Case& c : cases) {
        ExamHistory x;
        x.setLine(2, c.oldBest);
        x.setLine(3, "kept");
        x.recordExam(0, c.start, c.score, "NOW");
        EXPECT_EQ(x.time(0), c.wantTime) << c.oldBest.toStdString() << " " << c.score;
        EXPECT_EQ(x.bestScore(0), c.wantBest) << c.oldBest.toStdString() << " " << c.score;
        EXPECT_EQ(x.line(3), "kept");
    }
    EXPECT_EQ(scoreText(100), "100");
    EXPECT_EQ(scoreText(0), "0");
    EXPECT_EQ(scoreText(97.5), "97.5");
    EXPECT_EQ(errorNumberOf([&] { h.recordExam(33, "x", 1, "y"); }), RunError::SubscriptOutOfRange);
}

TEST(ExamHistory, ReadOverDefaultsAndWriteWholeSlots)
{
    ProgramFolder pf;
    // 90 lines (30 slots) with slot 2 holding an exam.
    QStringList ninety;
    for (int n = 1; n <= 90; ++n)
        ninety << ExamHistory::defaultLine(n);
    ninety[6] = "2025-05-05 05:05:05";
    ninety[7] = "85";
    pf.t.writeLines(ksdata("288892"), ninety);

    ExamHistory h = records::readExamHistory(pf.path());
    EXPECT_EQ(h.time(2), "2025-05-05 05:05:05");
    EXPECT_EQ(h.bestScore(30), "0");
    records::writeExamHistory(pf.path(), h, ExamHistory::ReportSlots);

    const QStringList back = textfile::read(pf.t.file(ksdata("288892"))).lines;
    ASSERT_EQ(back.size(), 94); // 93 lines and the final empty line
    EXPECT_EQ(back.at(90), "您还未考试！");
    EXPECT_EQ(back.at(93), "");
    EXPECT_TRUE(pf.bytes("288892").endsWith("E\r\n\r\n"));

    // No writer writes more than 94 lines, nor lines other than times, scores and "E": a
    // longer file is damaged.
    QStringList many;
    for (int n = 1; n <= 150; ++n)
        many << ExamHistory::defaultLine(n);
    pf.t.writeLines(ksdata("288892"), many);
    EXPECT_EQ(errorNumberOf([&] { records::readExamHistory(pf.path()); }), RunError::BadFileFormat);
    records::damagedRecordsToTell();

    // A history far longer than any the system writes is damaged: it is not read.
    QByteArray longHistory;
    for (int n = 1; n <= 30000; ++n)
        longHistory += "L" + QByteArray::number(n) + "\r\n";
    pf.t.writeBytes(ksdata("288892"), longHistory);
    EXPECT_EQ(errorNumberOf([&] { records::readExamHistory(pf.path()); }), RunError::BadFileFormat);

    // A missing file gives the defaults.
    QFile::remove(pf.t.file(ksdata("288892")));
    EXPECT_EQ(records::readExamHistory(pf.path()).time(5), "您还未考试！");
}

TEST(UserRecords, UnitProgressImeSettingAndPaperWrongList)
{
    ProgramFolder pf;
    EXPECT_TRUE(records::readUnitProgress(pf.path()).isEmpty());
    records::writeUnitProgress(pf.path(), {"TTF", "", "FFFT"});
    EXPECT_EQ(pf.bytes("288893"), "TTF\r\n\r\nFFFT\r\n\r\n");
    EXPECT_EQ(records::readUnitProgress(pf.path()), (QStringList{"TTF", "", "FFFT", ""}));

    struct Ime { QString line; bool byValue, exactly; };
    for (const Ime& c : {Ime{"1", true, true}, Ime{"0", false, false}, Ime{"", false, false}, Ime{"2", true, false},
                         Ime{" 1", true, false}})
    {
        EXPECT_EQ(records::imeSettingOnByValue(c.line), c.byValue) << c.line.toStdString();
        EXPECT_EQ(records::imeSettingOnExactly(c.line), c.exactly) << c.line.toStdString();
    }
    EXPECT_EQ(records::readImeSettingLine(pf.path()), "");
    records::writeImeSetting(pf.path(), true);
    EXPECT_EQ(pf.bytes("288890"), "1\r\n");
    records::writeImeSetting(pf.path(), false);
    EXPECT_EQ(records::readImeSettingLine(pf.path()), "0");

    EXPECT_EQ(records::readPaperWrongList(pf.path(), 3), "");
    records::writePaperWrongList(pf.path(), 3, "");
    EXPECT_EQ(pf.bytes("182403"), "\r\n");
    pf.put("182425", " 01010203 \r\nignored\r\n");
    EXPECT_EQ(records::readPaperWrongList(pf.path(), 25), " 01010203 "); // untrimmed
}

TEST(UserRecords, RandomPapersCountAndLines)
{
    ProgramFolder pf;
    EXPECT_EQ(records::readRandomPapers(pf.path()).count(), 0);

    // Papers of 40 codes each, as the draw writes them.
    const auto paper = [](int k) {
        QString p;
        for (int q = 1; q <= 40; ++q)
            p += QStringLiteral("%1%2").arg(k, 2, 10, QLatin1Char('0')).arg(q, 2, 10, QLatin1Char('0'));
        return p;
    };
    pf.t.writeLines(ksdata("288891"), {paper(1), paper(2), paper(3), "", paper(4)});
    records::RandomPapers p = records::readRandomPapers(pf.path());
    EXPECT_EQ(p.count(), 3);
    EXPECT_EQ(p.paper(20), paper(1));
    EXPECT_EQ(p.paper(22), paper(3));

    // More papers than the draw keeps, or lines that are no paper: damaged, no paper read.
    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << paper(i + 1);
    for (const QStringList& damaged : {twelve, QStringList{"A", "B"}, QStringList{" " + paper(1) + " "}}) {
        pf.t.writeLines(ksdata("288891"), damaged);
        EXPECT_EQ(errorNumberOf([&] { records::readRandomPapers(pf.path()); }), RunError::BadFileFormat);
    }
    records::damagedRecordsToTell();

    // A file shorter than the slot's line gives its last line.
    pf.t.writeLines(ksdata("288891"), {paper(1), paper(2)});
    EXPECT_EQ(records::readRandomPapers(pf.path()).paper(25), paper(2));
    EXPECT_EQ(records::readRandomPapers(pf.path()).paper(20), paper(1));
}

TEST(BankIndex, HeaderUnitsAndPapers)
{
    struct Case { QString header; int papers, units; };
    for (const Case& c : {Case{"0520", 5, 20}, Case{"05 7", 5, 7}, Case{" 0412 ", 4, 12}, Case{"", 0, 0}, Case{"ab", 0, 0}}) {
        BankIndex b{{c.header}};
        EXPECT_EQ(b.paperCount(), c.papers) << c.header.toStdString();
        EXPECT_EQ(b.unitCount(), c.units) << c.header.toStdString();
    }
    BankIndex b{{"0203", "050712", "P0", "P1"}};
    EXPECT_EQ(b.unitQuestionCount(0), 5);
    EXPECT_EQ(b.unitQuestionCount(2), 12);
    EXPECT_EQ(b.unitQuestionCount(3), 0);
    EXPECT_EQ(b.paper(0), "P0");
    EXPECT_EQ(b.paper(1), "P1");
    EXPECT_EQ(b.paper(3), "P1"); // beyond the bank's papers: the last line

    TempFolder t;
    EXPECT_EQ(errorNumberOf([&] { bankfiles::readBankIndex(t.path() + "/"); }), RunError::FileNotFound);
    t.writeBytes("288895.mxy", " 2026.12 \r\n");
    EXPECT_EQ(bankfiles::readBankVersionLine(t.path() + "/"), " 2026.12 ");
    t.writeBytes("288899.mxy", "");
    EXPECT_EQ(bankfiles::readBankModuleLine(t.path() + "/"), "");
}

// --- Records survive faults -------------------------------------------------------------------

namespace {

// Makes a record that exists but cannot be read. A folder in the record's place can be neither
// read nor replaced; a link to a file whose reading fails (the process's own memory at address
// 0) can be replaced by a rename, so it shows that an unreadable record is not rewritten.
enum class Unreadable { Folder, FailingFile };

// A folder in a record's place is told as such; any other failure to read as an access error.
int expectedError(Unreadable how)
{
    return how == Unreadable::Folder ? RunError::FolderInPlace : RunError::PathFileAccess;
}

void makeUnreadable(const ProgramFolder& pf, const QString& name, Unreadable how)
{
    const QString path = pf.t.file(ksdata(name));
    if (how == Unreadable::Folder)
        QDir().mkpath(path);
    else
        QFile::link(QStringLiteral("/proc/self/mem"), path);
}

bool stillUnreadable(const ProgramFolder& pf, const QString& name, Unreadable how)
{
    const QFileInfo info(pf.t.file(ksdata(name)));
    return how == Unreadable::Folder ? info.isDir() : info.isSymLink() && info.symLinkTarget() == "/proc/self/mem";
}

struct Update {
    const char* what;
    QString record;  // the record the update reads and rewrites
    QString partner; // another record the update writes, or empty
    std::function<void(const QString&)> run;
};

std::vector<Update> updates()
{
    return {
        {"add to the marked book (book unreadable)", "288862", "288872",
         [](const QString& p) { records::addToBook(p, BookKind::Marked, {"0909"}); }},
        {"add to the marked book (flags unreadable)", "288872", "288862",
         [](const QString& p) { records::addToBook(p, BookKind::Marked, {"0909"}); }},
        {"add to the wrong book (flags unreadable)", "288873", "288863",
         [](const QString& p) { records::addToBook(p, BookKind::Wrong, {"0909"}); }},
        {"record an exam", "288892", "",
         [](const QString& p) {
             ExamHistory h = records::readExamHistory(p);
             h.recordExam(3, "2026-01-01 00:00:00", 50, "now");
             records::writeExamHistory(p, h, ExamHistory::ReportSlots);
         }},
        {"set a unit's progress", "288893", "",
         [](const QString& p) {
             QStringList l = records::readUnitProgress(p);
             l << "TTT";
             records::writeUnitProgress(p, l);
         }},
    };
}

} // namespace

TEST(RecordFaults, ReaderTellsUnreadableFromMissing)
{
    ProgramFolder pf;
    EXPECT_EQ(errorNumberOf([&] { records::readBook(pf.path(), BookKind::Marked); }), 0);
    for (Unreadable how : {Unreadable::Folder, Unreadable::FailingFile}) {
        makeUnreadable(pf, "288892", how);
        EXPECT_EQ(errorNumberOf([&] { records::readExamHistory(pf.path()); }), expectedError(how));
        QFile::remove(pf.t.file(ksdata("288892")));
        QDir().rmdir(pf.t.file(ksdata("288892")));
    }
}

TEST(RecordFaults, AnUnreadableRecordIsNeverRewritten)
{
    for (Unreadable how : {Unreadable::Folder, Unreadable::FailingFile}) {
        for (const Update& u : updates()) {
            ProgramFolder pf;
            const QByteArray partnerBytes = "01010202\r\n";
            if (!u.partner.isEmpty())
                pf.put(u.partner, partnerBytes);
            makeUnreadable(pf, u.record, how);

            EXPECT_EQ(errorNumberOf([&] { u.run(pf.path()); }), expectedError(how)) << u.what;
            EXPECT_TRUE(stillUnreadable(pf, u.record, how)) << u.what;
            if (!u.partner.isEmpty()) {
                EXPECT_EQ(pf.bytes(u.partner), partnerBytes) << u.what;
            }
        }
    }
}

TEST(RecordFaults, AnInterruptedWriteLeavesTheOldRecord)
{
    QByteArray paper; // a drawn paper: 40 different codes
    for (int q = 1; q <= 40; ++q)
        paper += QByteArray::number(100 + q).rightJustified(4, '0');
    struct Writer {
        const char* what;
        QString record;
        std::function<void(const QString&)> run;
    };
    const std::vector<Writer> writers = {
        {"book", "288863", [](const QString& p) { records::addToBook(p, BookKind::Wrong, {"0909"}); }},
        {"paper wrong list", "182407", [](const QString& p) { records::writePaperWrongList(p, 7, "09090808"); }},
        {"unit progress", "288893", [](const QString& p) { records::writeUnitProgress(p, {"TTTTTTTT"}); }},
        {"exam history", "288892",
         [](const QString& p) { records::writeExamHistory(p, ExamHistory(), ExamHistory::ReportSlots); }},
        {"input-method setting", "288890", [](const QString& p) { records::writeImeSetting(p, true); }},
        {"random papers", "288891", [&paper](const QString& p) { records::writeRandomPapers(p, {QString::fromLatin1(paper), ""}); }},
    };
    // Valid old records of each kind.
    const QMap<QString, QByteArray> olds{{"288893", "TTFF\r\n\r\n"},
                                         {"288892", "2026-01-01 08:00:00\r\n95\r\nE\r\n\r\n"},
                                         {"288890", "0\r\n"},
                                         {"288891", paper + "\r\n\r\n"}};
    for (const Writer& w : writers) {
        const QByteArray old = olds.value(w.record, "0101020203030404\r\n");
        for (qint64 after : {0, 3}) {
            ProgramFolder pf;
            pf.put(w.record, old);
            const QStringList before = pf.files();
            textfile::failNextWriteAfter(after);
            EXPECT_EQ(errorNumberOf([&] { w.run(pf.path()); }), RunError::DiskFull) << w.what;
            EXPECT_EQ(pf.bytes(w.record), old) << w.what;
            EXPECT_EQ(pf.files(), before) << w.what << ": a temporary file was left behind";
        }
    }
}

TEST(RecordFaults, WithoutKsdataNothingIsWrittenAndNothingCreated)
{
    TempFolder t;
    EXPECT_EQ(errorNumberOf([&] { records::addToBook(t.path(), BookKind::Marked, {"0101"}); }), RunError::PathNotFound);
    EXPECT_FALSE(QDir(t.file("ksdata")).exists());
}

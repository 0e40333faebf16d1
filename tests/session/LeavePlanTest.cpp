// What leaving a session saves: the rules by session mode, the record updates, and the run
// against a ksdata folder (unit progress, review flags, the marked book, a paper's wrong list),
// including records that cannot be read.
#include "TestSupport.h"
#include "core/SessionState.h"
#include "formats/ReviewedBook.h"
#include "formats/RunError.h"
#include "session/LeavePlan.h"
#include "session/SaveFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using testsupport::TempFolder;

namespace {

// A session of the given codes; statuses from a string of digits ("0406" = q1 0, q2 4 ...).
SessionState session(int16_t mode, const QList<int>& codes, const QString& statuses)
{
    SessionState s;
    beginSession(s, mode, practice);
    s.questionCount = int16_t(codes.size());
    for (int i = 0; i < codes.size(); ++i) {
        s.questionCodes[i] = int16_t(codes[i]);
        s.questionStatus[i] = int16_t(statuses.at(i).digitValue());
    }
    return s;
}

class KsFolder {
public:
    KsFolder() { t.mkdir(QStringLiteral("ksdata")); }
    QString path() const { return t.path(); }
    QString file(const QString& name) const { return t.file(QStringLiteral("ksdata/") + name + QStringLiteral(".mxy")); }
    void put(const QString& name, const QByteArray& bytes) const
    {
        t.writeBytes(QStringLiteral("ksdata/") + name + QStringLiteral(".mxy"), bytes);
    }
    QByteArray bytes(const QString& name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A record that exists but whose reading fails; a rename could still replace it.
    void makeUnreadable(const QString& name) const { QFile::link(QStringLiteral("/proc/self/mem"), file(name)); }
    bool stillUnreadable(const QString& name) const { return QFileInfo(file(name)).isSymLink(); }

    TempFolder t;
};

int asked = 0;
std::function<bool()> answer(bool yes)
{
    return [yes] {
        ++asked;
        return yes;
    };
}

} // namespace

TEST(LeaveRules, ReturnButtonAndWhatEachModeSaves)
{
    struct Row {
        int mode;
        int returnButton;
        leave::Progress progress;
        bool addsMarks;
    };
    using P = leave::Progress;
    const Row rows[] = {
        {fixedPaper, 0, P::None, true},          {paperWrongReview, 0, P::None, true},
        {unitDone, 16, P::None, true},           {unitNotDone, 16, P::UnitNotDone, true},
        {randomPaper, 0, P::None, true},         {markedAll, 18, P::FlagsByPosition, false},
        {markedNotReviewed, 18, P::FlagsByWalking, false}, {markedReviewed, 18, P::None, false},
        {wrongAll, 19, P::FlagsByPosition, true}, {wrongNotReviewed, 19, P::FlagsByWalking, true},
        {wrongReviewed, 19, P::None, true},      {unitPractice, 16, P::WholeUnit, true},
    };
    for (const Row& r : rows) {
        const leave::ModeRules rules = leave::rulesFor(r.mode);
        EXPECT_EQ(rules.returnButton, r.returnButton) << r.mode;
        EXPECT_EQ(rules.progress, r.progress) << r.mode;
        EXPECT_EQ(rules.addsMarks, r.addsMarks) << r.mode;
        EXPECT_EQ(rules.asksPaperList, r.mode == paperWrongReview) << r.mode;
    }
    EXPECT_EQ(leave::rulesFor(wrongAll).flagsBook, BookKind::Wrong);
    EXPECT_EQ(leave::rulesFor(markedNotReviewed).flagsBook, BookKind::Marked);
}

TEST(LeaveUnitProgress, WholeUnitIsRebuiltAndOtherUnitsKept)
{
    // Questions 2 and 5 completed now, 3 in an earlier session (started completed).
    SessionState s = session(unitPractice, {201, 202, 203, 204, 205, 206}, "144050");
    s.fileOffset = 2;
    s.unitCount = 4;
    const QStringList after = leave::unitProgressAfter(s, {"TT", "FFF", "FFTFFF", "TFT", ""});
    EXPECT_EQ(after, QStringList({"TT", "FFF", "FTTFTF", "TFT"}));
}

TEST(LeaveUnitProgress, NotDoneSessionSetsOnlyTheCompletedQuestionsPlaces)
{
    // The session holds questions 3 and 7 of unit 1; only 7 is completed.
    SessionState s = session(unitNotDone, {103, 107}, "15");
    s.sourceIndex = 1;
    s.fileOffset = 19;
    s.unitCount = 3;
    EXPECT_EQ(leave::unitProgressAfter(s, {"TTTT", "TTFTTFFFT", "FF"}), QStringList({"TTTT", "TTFTTFTFT", "FF"}));

    // A line cut short during the session: padded with "F", so the "T" lands on question 7.
    EXPECT_EQ(leave::unitProgressAfter(s, {"TTTT", "TT", "FF"}).at(1), "TTFFFFT");
}

TEST(LeaveUnitProgress, LinesFollowTheBanksUnitCount)
{
    SessionState s = session(unitPractice, {1, 2}, "40");
    s.fileOffset = 0;
    s.unitCount = 5;
    // Three lines read: units 3 and 4 are written empty.
    EXPECT_EQ(leave::unitProgressAfter(s, {"FF", "T", "FFF"}), QStringList({"TF", "T", "FFF", "", ""}));

    // Every line is kept however many units the bank has (none is lost past the 26th).
    QStringList many;
    for (int u = 0; u < 30; ++u)
        many << QStringLiteral("T%1").arg(u);
    s.unitCount = 30;
    const QStringList after = leave::unitProgressAfter(s, many);
    ASSERT_EQ(after.size(), 30);
    EXPECT_EQ(after.at(0), "TF");
    EXPECT_EQ(after.at(29), "T29");

    // A session unit beyond the bank's count still gets its line.
    s.fileOffset = 6;
    s.unitCount = 2;
    EXPECT_EQ(leave::unitProgressAfter(s, {"F", "F"}), QStringList({"F", "F", "", "", "", "", "TF"}));
}

// Progress the bank does not hold (questions past a unit's count, units the index no longer
// lists) is the user's work on another bank: a leave keeps it where it is.
TEST(LeaveUnitProgress, WhatTheBankDoesNotHoldIsKeptInPlace)
{
    struct Case {
        const char* what;
        int16_t mode;
        int unit, unitCount;
        QList<int> codes;
        const char* statuses;
        QStringList read, written;
    } cases[] = {
        {"a whole unit of 3 keeps its questions 4 and 5", unitPractice, 0, 2, {1, 2, 3}, "040",
         {"FFFFT", "TT", "", "FFTFF", ""}, {"FTFFT", "TT", "", "FFTFF"}},
        {"the not-done questions of unit 2, unit 4 gone from the index", unitNotDone, 1, 2, {101, 102}, "40",
         {"FFFFT", "FF", "", "FFTFF", ""}, {"FFFFT", "TF", "", "FFTFF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SessionState s = session(c.mode, c.codes, c.statuses);
        s.fileOffset = int16_t(c.unit);
        s.sourceIndex = int16_t(c.unit);
        s.unitCount = int16_t(c.unitCount);
        EXPECT_EQ(leave::unitProgressAfter(s, c.read), c.written);
    }
}

// Session questions find their places in the book by code: the places that the session skipped
// (reviewed ones in a walk, codes that the bank no longer held at the start) keep their flags.
TEST(LeaveReviewFlags, ByPositionAndByWalking)
{
    struct Row {
        const char* what;
        bool walking;
        QString bookCodes;
        QString flags;
        QList<int> session;
        const char* statuses;
        QString expected;
    };
    const Row rows[] = {
        {"whole list, 1 and 3 completed", false, "0101010201030104", "FFFF", {101, 102, 103}, "405", "TFTF"},
        {"whole list, short flags padded", false, "010101020103", "T", {101, 102, 103}, "004", "TFT"},
        {"walk: session = places 2 and 4, q2 completed", true, "0901010109020102", "TFTF", {101, 102}, "04", "TFTT"},
        {"walk: both completed", true, "0901090201010102", "TTFF", {101, 102}, "44", "TTTT"},
        {"walk: any flag other than T is a session place", true, "010109010102", "XTF", {101, 102}, "54", "TTT"},
        {"walk: none completed changes nothing", true, "0101010209010103", "FXTF", {101, 102}, "13", "FXTF"},
        {"walk: places beyond the session stay", true, "0101090101020103", "FTFF", {101}, "4", "TTFF"},
        {"walk: codes beyond the flags follow the flagged places", true, "09010101010201030104", "TF",
         {101, 102, 103, 104}, "0404", "TFTFT"},
        // 0199 names a question that the bank lost after it was listed: the session left it out.
        {"whole list, a lost code keeps its place", false, "010101990102", "FFF", {101, 102}, "04", "FFT"},
        {"whole list, a lost code keeps its flag", false, "019901010102", "TFF", {101, 102}, "44", "TTT"},
        {"walk: a lost code among the not reviewed", true, "0101090101990102", "FTFF", {101, 102}, "04", "FTFT"},
        {"walk: a lost code beyond the flags", true, "010101990102", "F", {101, 102}, "44", "TFT"},
    };
    for (const Row& r : rows) {
        const SessionState s = session(r.walking ? markedNotReviewed : markedAll, r.session, r.statuses);
        const ReviewedBook book{r.bookCodes, r.flags};
        const QString got = r.walking ? leave::flagsByWalking(s, book) : leave::flagsByPosition(s, book);
        EXPECT_EQ(got, r.expected) << r.what;
    }
}

TEST(LeaveMarks, AddAndRemoveKeepOneFlagPerCode)
{
    // 0105 newly marked; 0203 (listed second of three) unmarked; 0301, neither listed nor
    // marked, changes nothing.
    const SessionState s = session(wrongAll, {105, 203, 301}, "241");
    ReviewedBook book{"010102030401", "TTF"};
    leave::addMarks(s, book);
    leave::removeDroppedMarks(s, book);
    EXPECT_EQ(book.codes, "010104010105");
    EXPECT_EQ(book.flags, "TFF");

    // A code that the session holds twice and marks twice is added once.
    const SessionState twice = session(wrongAll, {707, 707}, "26");
    ReviewedBook empty;
    leave::addMarks(twice, empty);
    EXPECT_EQ(empty.codes, "0707");
    EXPECT_EQ(empty.flags, "F");
}

TEST(LeavePaperList, CompletedQuestionsLeaveTheList)
{
    const SessionState s = session(paperWrongReview, {101, 203, 305}, "514");
    EXPECT_EQ(leave::paperWrongListAfter(s, "010102030305"), "0203");
    EXPECT_EQ(leave::paperWrongListAfter(session(paperWrongReview, {101, 203}, "44"), "01010203"), "");
    // Codes beyond the session are kept; a broken tail that is no whole code is dropped.
    EXPECT_EQ(leave::paperWrongListAfter(session(paperWrongReview, {101}, "4"), "0101020303"), "0203");
    // A code the bank no longer held was left out of the review: it stays, and the completed
    // question after it leaves.
    EXPECT_EQ(leave::paperWrongListAfter(session(paperWrongReview, {101, 203}, "04"), "010101990203"), "01010199");
}

// ---- The run against the ksdata folder -------------------------------------------------------

TEST(LeaveSave, UnitPracticeWritesItsLineAndTheMarkedBook)
{
    KsFolder k;
    k.put("288893", "TT\r\nFFF\r\nFFTFFF\r\n\r\n");
    k.put("288862", "0101\r\n");
    k.put("288872", "T\r\n");
    SessionState s = session(unitPractice, {201, 202, 203, 204, 205, 206}, "146050");
    s.fileOffset = 2;
    s.unitCount = 3;
    leave::saveSession(s, k.path(), answer(true));
    EXPECT_EQ(k.bytes("288893"), "TT\r\nFFF\r\nFTTFTF\r\n\r\n");
    // Question 3 was marked: it joins the book, not reviewed.
    EXPECT_EQ(k.bytes("288862"), "01010203\r\n");
    EXPECT_EQ(k.bytes("288872"), "TF\r\n");
}

TEST(LeaveSave, NothingCompletedWritesNoProgressButStillTheMarkedBook)
{
    KsFolder k;
    k.put("288893", "FFFF\r\n");
    k.put("288862", "00010002\r\n");
    k.put("288872", "TF\r\n");
    SessionState s = session(unitPractice, {1, 2, 3, 4}, "1300");
    s.unitCount = 1;
    leave::saveSession(s, k.path(), answer(true));
    EXPECT_EQ(k.bytes("288893"), "FFFF\r\n");
    // 0001 is not marked any more: it leaves the book with its flag; 0002 stays marked.
    EXPECT_EQ(k.bytes("288862"), "0002\r\n");
    EXPECT_EQ(k.bytes("288872"), "F\r\n");

    k.put("288862", "00010002\r\n");
    k.put("288872", "TF\r\n");
    s = session(unitPractice, {1, 2, 3}, "300");
    s.unitCount = 1;
    leave::saveSession(s, k.path(), answer(true));
    EXPECT_EQ(k.bytes("288862"), "0001\r\n");
    EXPECT_EQ(k.bytes("288872"), "T\r\n");
}

TEST(LeaveSave, ThreeLineProgressWithFiveUnits)
{
    KsFolder k;
    k.put("288893", "FF\r\nFF\r\nFF\r\n");
    SessionState s = session(unitPractice, {101, 102}, "04");
    s.fileOffset = 1;
    s.unitCount = 5;
    leave::saveSession(s, k.path(), answer(true));
    EXPECT_EQ(k.bytes("288893"), "FF\r\nFT\r\nFF\r\n\r\n\r\n\r\n");
}

TEST(LeaveSave, WrongListSessionUpdatesItsFlagsAndTheMarkedBook)
{
    KsFolder k;
    k.put("288863", " 01050203 \r\n");
    k.put("288873", "FF\r\n");
    k.put("288862", "010102030401\r\n");
    k.put("288872", "TTF\r\n");
    // The whole wrong list: 0105 completed and newly marked, 0203 unmarked.
    const SessionState s = session(wrongAll, {105, 203}, "60");
    leave::saveSession(s, k.path(), answer(true));
    EXPECT_EQ(k.bytes("288873"), "TF\r\n");
    EXPECT_EQ(k.bytes("288863"), " 01050203 \r\n") << "the wrong list itself is not rewritten";
    EXPECT_EQ(k.bytes("288862"), "010104010105\r\n");
    EXPECT_EQ(k.bytes("288872"), "TFF\r\n");
}

TEST(LeaveSave, MarkedListSessionNeverAddsAndCanEmptyTheBook)
{
    KsFolder k;
    k.put("288862", "01010202\r\n");
    k.put("288872", "FF\r\n");
    // Not-reviewed walk: both listed questions are the session; the first completed and kept
    // marked, the second unmarked.
    leave::saveSession(session(markedNotReviewed, {101, 202}, "60"), k.path(), answer(true));
    EXPECT_EQ(k.bytes("288862"), "0101\r\n");
    EXPECT_EQ(k.bytes("288872"), "T\r\n");

    // A marked question that the book does not list is not added by a marked-list session.
    leave::saveSession(session(markedAll, {101, 909}, "22"), k.path(), answer(true));
    EXPECT_EQ(k.bytes("288862"), "0101\r\n");

    // Unmarking every question of the whole list empties the book and its flags.
    leave::saveSession(session(markedAll, {101}, "4"), k.path(), answer(true));
    EXPECT_EQ(k.bytes("288862"), "\r\n");
    EXPECT_EQ(k.bytes("288872"), "\r\n");
}

TEST(LeaveSave, PaperReviewAsksOnlyWhenSomethingIsCompleted)
{
    KsFolder k;
    k.put("182403", "01010203\r\n");
    SessionState s = session(paperWrongReview, {101, 203}, "11");
    s.sourceIndex = 3;
    asked = 0;
    leave::saveSession(s, k.path(), answer(true));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(k.bytes("182403"), "01010203\r\n");

    s = session(paperWrongReview, {101, 203}, "44");
    s.sourceIndex = 3;
    leave::saveSession(s, k.path(), answer(false));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(k.bytes("182403"), "01010203\r\n") << "No keeps the list";

    leave::saveSession(s, k.path(), answer(true));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(k.bytes("182403"), "\r\n") << "Yes with every question completed empties it";
}

TEST(LeaveSave, UnreadableRecordsAreNotRewrittenAndTheRestIsSaved)
{
    KsFolder k;
    k.makeUnreadable("288893");
    k.makeUnreadable("288872");
    k.makeUnreadable("182400");
    k.put("288862", "0101\r\n");
    SessionState s = session(unitPractice, {1, 2}, "44");
    s.unitCount = 1;
    leave::saveSession(s, k.path(), answer(true));
    EXPECT_TRUE(k.stillUnreadable("288893"));
    EXPECT_TRUE(k.stillUnreadable("288872"));
    EXPECT_EQ(k.bytes("288862"), "0101\r\n") << "the book is not written without its flags";

    SessionState review = session(paperWrongReview, {1}, "4");
    leave::saveSession(review, k.path(), answer(true));
    EXPECT_TRUE(k.stillUnreadable("182400"));

    // Wrong-book flags unreadable: the marked book is still saved.
    KsFolder w;
    w.makeUnreadable("288873");
    leave::saveSession(session(wrongAll, {105}, "6"), w.path(), answer(true));
    EXPECT_TRUE(w.stillUnreadable("288873"));
    EXPECT_EQ(w.bytes("288862"), "0105\r\n");
    EXPECT_EQ(w.bytes("288872"), "F\r\n");
}

// A book that is not a code list (text that is not codes, a code with a letter or a blank, a
// list or flags far longer than any bank) is never built upon: leaving a session that marked
// a question or reviewed one, and a score report's additions, leave its files byte for byte
// as they were and name the book as damaged; the other records are still saved. A leave that
// has nothing of its own for the damaged marked book says nothing of it.
TEST(LeaveSave, DamagedBooksAreNamedAndNeverAppendedTo)
{
    const QByteArray huge = QByteArray(4 * 1024 * 1024, '1') + "\r\n";
    struct Case {
        const char* what;
        QByteArray list, flags;
    } cases[] = {
        {"text that is not codes", "OUTSIDE\r\n", "F\r\n"},
        {"a code with a letter", "01010X02\r\n", "FF\r\n"},
        {"a huge list", huge, "F\r\n"},
        {"huge flags", "0101\r\n", QByteArray(4 * 1024 * 1024, 'F') + "\r\n"},
        {"a blank inside the list", "  0101 0102 \r\n", "FF\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const BookKind kind : {BookKind::Marked, BookKind::Wrong}) {
            const bool marked = kind == BookKind::Marked;
            const QString list = marked ? "288862" : "288863", flags = marked ? "288872" : "288873";
            KsFolder k;
            k.put(list, c.list);
            k.put(flags, c.flags);
            k.put("288893", "FF\r\n");

            // A unit practice that completed and marked question 2 (marked book), or a review
            // of the whole wrong book that completed its first question (its flags).
            SessionState s = marked ? session(unitPractice, {1, 2}, "06") : session(wrongAll, {101}, "4");
            s.unitCount = 1;
            const QStringList unsaved = leave::saveSession(s, k.path(), answer(true));
            // Named as the start's box names either file of the book.
            EXPECT_EQ(unsaved, QStringList{savefailure::damaged(savefailure::recordName(k.file(list)))});
            EXPECT_EQ(savefailure::recordName(k.file(flags)), savefailure::recordName(k.file(list)));
            EXPECT_EQ(k.bytes(list), c.list);
            EXPECT_EQ(k.bytes(flags), c.flags);
            if (marked) {
                EXPECT_EQ(k.bytes("288893"), "FT\r\n\r\n") << "the unit progress is still saved";
            }

            // The same session without a mark loses nothing of the marked book: no word of it.
            SessionState unmarked = marked ? session(unitPractice, {1, 2}, "04") : s;
            unmarked.unitCount = 1;
            const QStringList unsavedUnmarked = leave::saveSession(unmarked, k.path(), answer(true));
            if (marked) {
                EXPECT_EQ(unsavedUnmarked, QStringList());
            }
            EXPECT_EQ(k.bytes(list), c.list);
            EXPECT_EQ(k.bytes(flags), c.flags);

            // The score report adds to both books the same way; nothing to add is no failure.
            EXPECT_EQ(testsupport::errorNumberOf([&] { records::addToBook(k.path(), kind, {}); }), 0);
            try {
                records::addToBook(k.path(), kind, {"0102"});
                ADD_FAILURE() << "a damaged book was added to";
            } catch (const RunError& e) {
                EXPECT_EQ(e.number, RunError::BadFileFormat);
            }
            EXPECT_EQ(k.bytes(list), c.list);
            EXPECT_EQ(k.bytes(flags), c.flags);
        }
    }
    EXPECT_EQ(savefailure::message({savefailure::progress(), savefailure::damaged(savefailure::marks())}),
              "下列记录没有保存成功：学习进度。\n写入记录文件时出错。原来的记录保持不变。\n"
              "下列记录的文件已损坏，新的内容没有写入：标记题。\n"
              "在“标记题”或“错题本”中同时选中“未复习”和“已复习”，再点“清除”，可以重新记录。");
}

TEST(LeaveSave, NoKsdataFolderSavesNothingAndDoesNotFail)
{
    TempFolder t;
    SessionState s = session(unitPractice, {1}, "6");
    s.unitCount = 1;
    leave::saveSession(s, t.path(), answer(true));
    EXPECT_FALSE(QFileInfo::exists(t.file("ksdata")));
}

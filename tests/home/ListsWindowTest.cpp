// The home page's marked-question and wrong-answer panels, driven through the window (the help
// panel, the notice banner and the links: HelpPanelWindowTest).
#include "ListsFixture.h"
#include "SessionFixture.h"

#include "core/FrmVQMSGBOX.h"
#include "core/ProductInfo.h"
#include "core/ProgramEnd.h"
#include "core/WindowInstance.h"
#include "core/WrappedLabel.h"
#include "formats/TextLines.h"
#include "formats/Cp936.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "home/HelpBrowser.h"
#include "home/HelpPages.h"
#include "home/ListPanels.h"
#include "platform/LinkOpener.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

using namespace sessionfixture;
using namespace listsfixture;


TEST(ListsWindowTest, BuildCountsFlagsAndStartsOnTheNotReviewedGroup)
{
    ListsFixture f;
    f.books(A + B + C, "TFF");
    FrmFengmian* p = f.page();
    EXPECT_EQ(p->LblBiaoZhiWei->text(), "2");
    EXPECT_EQ(p->LblBiaoZhiYI->text(), "1");
    EXPECT_EQ(p->LblCuoTiWei->text(), "0"); // no wrong-answer book
    EXPECT_EQ(p->LblCuoTiYI->text(), "0");
    EXPECT_EQ(p->markedFilter, 1);
    EXPECT_EQ(p->wrongFilter, 1);
    EXPECT_EQ(p->ClickBotn[size_t(listpanels::reviewList(BookKind::Marked).notReviewedToggle)]->geometry(), QRect(385, 149, 80, 30));
    EXPECT_EQ(p->LblBiaoZhiYI->geometry(), QRect(476, 189, 16, 13));

    // Opening the marked panel: its tab disabled, the banner shown, nothing recounted.
    p->ClickBotn_Click(commandtable::MarkedTab);
    EXPECT_TRUE(p->PicBiaoZhi->isVisibleTo(p));
    EXPECT_FALSE(p->PicCuoTi->isVisibleTo(p));
    EXPECT_FALSE(p->ClickBotn[commandtable::MarkedTab]->isEnabled());
    EXPECT_TRUE(p->PicAd->isVisibleTo(p));
}

TEST(ListsWindowTest, TogglesAndANoFilterStartOrClearDoNothing)
{
    ListsFixture f;
    f.books(A + B + C, "TFF");
    FrmFengmian* p = f.page();
    const QByteArray before = f.bank.t.readBytes("ksdata/288862.mxy");
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).notReviewedToggle); // not reviewed off: filter 0
    EXPECT_EQ(p->markedFilter, 0);
    MessageBoxAnswer none(1);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).startButton);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).clearButton);
    EXPECT_FALSE(none.shown) << "a box would have been answered inside its click";
    EXPECT_TRUE(f.windows.calls.isEmpty());
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288862.mxy"), before);

    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).reviewedToggle);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).notReviewedToggle);
    EXPECT_EQ(p->markedFilter, 3);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Wrong).reviewedToggle);
    EXPECT_EQ(p->wrongFilter, 3);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Wrong).notReviewedToggle);
    EXPECT_EQ(p->wrongFilter, 2);
}

TEST(ListsWindowTest, StartPractisesTheChosenGroup)
{
    ListsFixture f;
    f.books(A + B + C, "TFF");
    FrmFengmian* p = f.page();
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).startButton);
    const SessionState& s = sessionState();
    EXPECT_EQ(s.sessionMode, 10);
    EXPECT_EQ(s.fileOffset, 9);
    EXPECT_EQ(s.panelMode.value(), practice);
    ASSERT_EQ(s.questionCount, 2);
    EXPECT_EQ(s.questionCodes[0], 2);
    EXPECT_EQ(s.questionCodes[1], 3);
    EXPECT_EQ(s.questionDone[0], "F");
    EXPECT_EQ(s.questionStatus[0], 2); // the marked flag of the MarkedBook
    EXPECT_EQ(s.questionStatus[1], 2);
    EXPECT_FALSE(WindowInstance<FrmFengmian>::isLoaded());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.windows.calls, QStringList{"panelAndEditor"});
}

TEST(ListsWindowTest, StartAllGivesDoneFlagsFromTheReviewFlags)
{
    ListsFixture f;
    f.books(A + B + C, "TFF");
    FrmFengmian* p = f.page();
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).reviewedToggle);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).startButton);
    const SessionState& s = sessionState();
    EXPECT_EQ(s.sessionMode, 9);
    ASSERT_EQ(s.questionCount, 3);
    EXPECT_EQ(s.questionDone[0], "T");
    EXPECT_EQ(s.questionDone[1], "F");
    EXPECT_EQ(s.questionStatus[0], 6);
    EXPECT_EQ(s.questionStatus[2], 2);
    QCoreApplication::processEvents(); // the hand-over runs before the fake windows go
    EXPECT_EQ(f.windows.calls, QStringList{"panelAndEditor"});
}

TEST(ListsWindowTest, StartWithoutFlagsSaysThereIsNoList)
{
    ListsFixture f;
    f.books(A + B, "");
    FrmFengmian* p = f.page();
    MessageBoxAnswer answer(1);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).startButton);
    EXPECT_EQ(answer.title, "收藏题目练习");
    EXPECT_EQ(answer.prompt, "\n\n\n您还没有已收藏题目！"); // the label keeps the line breaks
    EXPECT_TRUE(f.windows.calls.isEmpty());
}

// A book kept from a bank that had a fourth question: the practice tells once, with a box of
// one button, which question it leaves out, then starts with the others in list order.
TEST(ListsWindowTest, StartLeavesOutAQuestionTheBankNoLongerHoldsAndSaysSo)
{
    ListsFixture f;
    f.books(A + "0004" + C, "FFF");
    FrmFengmian* p = f.page();
    MessageBoxAnswer answer(1);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).startButton);
    EXPECT_EQ(answer.title, "收藏题目练习");
    EXPECT_EQ(answer.prompt, "\n\n本次练习的3道题中，有1道题题库中已经没有了：\n第1单元第4题（0104）。\n"
                             "这些题目跳过不练，它们的记录仍然保留；其余2道题照常练习。");
    EXPECT_FALSE(answer.cancelShown);
    const SessionState& s = sessionState();
    ASSERT_EQ(s.questionCount, 2);
    EXPECT_EQ(s.questionCodes[0], 1);
    EXPECT_EQ(s.questionCodes[1], 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.windows.calls, QStringList{"panelAndEditor"});
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288862.mxy"), "000100040003\r\n");
}

TEST(ListsWindowTest, ClearAfterConfirmationOnly)
{
    ListsFixture f;
    f.books(A + B + C, "TFF");
    FrmFengmian* p = f.page();
    const QByteArray list = f.bank.t.readBytes("ksdata/288862.mxy");
    const QByteArray flags = f.bank.t.readBytes("ksdata/288872.mxy");
    {
        MessageBoxAnswer decline(0);
        p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).clearButton);
        EXPECT_EQ(decline.prompt, "\n\n\n您确实要清除未复习的收藏题目吗？");
    }
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288862.mxy"), list);
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288872.mxy"), flags);
    EXPECT_EQ(p->LblBiaoZhiWei->text(), "2");

    MessageBoxAnswer confirm(1);
    p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).clearButton);
    EXPECT_EQ(confirm.title, "清除收藏的题目");
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288862.mxy"), (A + "\r\n").toLatin1());
    EXPECT_EQ(f.bank.t.readBytes("ksdata/288872.mxy"), QByteArray("T\r\n"));
    EXPECT_EQ(p->LblBiaoZhiWei->text(), "0");
    EXPECT_EQ(p->LblBiaoZhiYI->text(), "1");
}

// A marked book that is not a code list: the panel counts nothing and says under its counters
// that the record is damaged and how to clear it, the start says so too and starts nothing, a
// clear of one group names the damage and writes nothing, and a clear of both groups empties
// the book so that it can be used again (the note goes).
TEST(ListsWindowTest, ADamagedBookIsNamedAndOnlyAClearOfAllRewritesIt)
{
    struct Case {
        const char* what;
        QByteArray list, flags;
        const char* named; // the file the start names
    } cases[] = {
        {"a huge list", QByteArray(4 * 1024 * 1024, '1'), "F", "标记题（288862.mxy）"},
        {"text that is not codes", "OUTSIDE", "F", "标记题（288862.mxy）"},
        {"a letter in a code", "00010X02", "FF", "标记题（288862.mxy）"},
        {"junk after whole codes", "00010002xyz", "FF", "标记题（288862.mxy）"},
        {"flags longer than the codes", "00010002", "FFT", "标记题（288872.mxy）"},
        {"flags shorter than the codes", "000100020003", "T", "标记题（288872.mxy）"},
    };
    const QString howToClear = "同时选中“未复习”和“已复习”，再点“清除”，可以重新记录。";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListsFixture f;
        f.bank.t.writeBytes("ksdata/288862.mxy", c.list);
        f.bank.t.writeBytes("ksdata/288872.mxy", c.flags);
        FrmFengmian* p = nullptr;
        {
            // The start names the damaged file once the page is up.
            MessageBoxAnswer boxes(1, MessageBoxAnswer::Every);
            p = f.page();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.prompts.isEmpty(); }, testsupport::LongWaitMs));
            EXPECT_TRUE(boxes.prompts[0].contains(QString::fromUtf8(c.named))) << boxes.prompts[0].toStdString();
        }
        EXPECT_EQ(p->LblBiaoZhiWei->text(), "0");
        EXPECT_EQ(p->LblBiaoZhiYI->text(), "0");
        EXPECT_TRUE(p->LblBiaoZhiDamaged->isVisibleTo(p->PicBiaoZhi));
        EXPECT_EQ(p->LblBiaoZhiDamaged->text(), "收藏题目的记录已损坏，题数无法读出。" + howToClear);
        EXPECT_FALSE(p->LblCuoTiDamaged->isVisibleTo(p->PicCuoTi)) << "the wrong-answer book is sound";

        {
            MessageBoxAnswer boxes(1, MessageBoxAnswer::Every);
            p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).startButton);
            EXPECT_EQ(boxes.prompts, QStringList{"\n\n\n收藏题目的记录已损坏，无法开始练习。\n" + howToClear});
        }
        EXPECT_TRUE(f.windows.calls.isEmpty());

        {
            MessageBoxAnswer boxes(1, MessageBoxAnswer::Every); // confirms the clear of the not-reviewed group
            p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).clearButton);
            ASSERT_EQ(boxes.prompts.size(), 2);
            EXPECT_TRUE(boxes.prompts[1].contains("下列记录的文件已损坏，新的内容没有写入：标记题")) << boxes.prompts[1].toStdString();
        }
        EXPECT_EQ(f.bank.t.readBytes("ksdata/288862.mxy"), c.list);
        EXPECT_EQ(f.bank.t.readBytes("ksdata/288872.mxy"), c.flags);

        p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).reviewedToggle); // both groups chosen
        {
            MessageBoxAnswer boxes(1, MessageBoxAnswer::Every);
            p->ClickBotn_Click(listpanels::reviewList(BookKind::Marked).clearButton);
            EXPECT_EQ(boxes.prompts, QStringList{"\n\n\n您确实要清除全部收藏题目吗？"});
        }
        EXPECT_EQ(f.bank.t.readBytes("ksdata/288862.mxy"), QByteArray("\r\n"));
        EXPECT_EQ(f.bank.t.readBytes("ksdata/288872.mxy"), QByteArray("\r\n"));
        EXPECT_FALSE(p->LblBiaoZhiDamaged->isVisibleTo(p->PicBiaoZhi));
    }
}

// A folder in the place of a book's file (its list or its flags) is named at the start and by
// the panel's note in place of the counts, which read nothing.
TEST(ListsWindowTest, AFolderInABookFilesPlaceIsNamedAtStartAndInThePanel)
{
    for (const char* file : {"ksdata/288863.mxy", "ksdata/288873.mxy"}) {
        SCOPED_TRACE(file);
        ListsFixture f;
        f.bank.t.writeBytes("ksdata/288863.mxy", "00010002\r\n");
        f.bank.t.writeBytes("ksdata/288873.mxy", "TF\r\n");
        QFile::remove(f.bank.t.file(file));
        f.bank.t.mkdir(file);
        FrmFengmian* p = nullptr;
        {
            MessageBoxAnswer boxes(1, MessageBoxAnswer::Every);
            p = f.page();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.prompts.isEmpty(); }, testsupport::LongWaitMs));
            EXPECT_TRUE(boxes.prompts[0].contains("同名的文件夹")) << boxes.prompts[0].toStdString();
            EXPECT_TRUE(boxes.prompts[0].contains(QFileInfo(file).fileName() + "）")) << boxes.prompts[0].toStdString();
        }
        EXPECT_EQ(p->LblCuoTiWei->text(), "0");
        EXPECT_EQ(p->LblCuoTiYI->text(), "0");
        EXPECT_TRUE(p->LblCuoTiDamaged->isVisibleTo(p->PicCuoTi));
        EXPECT_EQ(p->LblCuoTiDamaged->text(), "错题记录文件的位置上有一个同名的文件夹，题数无法读出。把文件夹移走或改名后，可以重新记录。");
        EXPECT_TRUE(QFileInfo(f.bank.t.file(file)).isDir());
    }
}

// The notes of damaged books are wrapped by the program's rule at every size the page takes:
// the button names “未复习”, “已复习” and “清除” each stay on one line ("再点“清 / 除”" before),
// the last line is no stray, and every line fits the note.
TEST(ListsWindowTest, TheDamagedNotesKeepTheButtonNamesWhole)
{
    ListsFixture f;
    f.bank.t.writeBytes("ksdata/288862.mxy", "OUTSIDE");
    f.bank.t.writeBytes("ksdata/288872.mxy", "F");
    f.bank.t.writeBytes("ksdata/288863.mxy", "OUTSIDE");
    f.bank.t.writeBytes("ksdata/288873.mxy", "F");
    FrmFengmian* p = f.page();
    for (QLabel* note : {p->LblBiaoZhiDamaged, p->LblCuoTiDamaged}) {
        ASSERT_TRUE(note->isVisibleTo(note->parentWidget()));
        auto* wrapped = dynamic_cast<WrappedLabel*>(note);
        ASSERT_NE(wrapped, nullptr);
        const QFontMetricsF fm(note->font());
        // The note's own width, and narrower ones where the names fall elsewhere.
        const int full = note->width();
        for (int width = full; width > full / 2; width -= 7) {
            SCOPED_TRACE(width);
            note->resize(width, note->height());
            const QStringList lines = wrapped->shownLines();
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.join(QString()), note->text());
            for (const QString& l : lines) {
                EXPECT_EQ(l.count(u'“'), l.count(u'”')) << "a button name split: " << l.toStdString();
                EXPECT_LE(fm.horizontalAdvance(l), width);
            }
            if (lines.size() > 1) {
                EXPECT_FALSE(textlines::isStrayLastLine(lines.last())) << lines.last().toStdString();
            }
        }
        note->resize(full, note->height());
    }
}

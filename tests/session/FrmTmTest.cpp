// The question panel as a window, offscreen, on a small bank in a temporary folder and a fake
// editor: set-up, question load, commands, picker, timers and window handling.
#include "EventCounter.h"
#include "TestSupport.h"
#include "core/ErrorGuard.h"
#include "core/FrmPicture.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "formats/TextLines.h"
#include "session/EditorLink.h"
#include "session/FrmTm.h"
#include "session/PanelForDemo.h"
#include "session/PanelForEditor.h"
#include "session/PanelHooks.h"
#include "session/PanelSessionStart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

class FakeEditor : public EditorLink {
public:
    bool isLoaded() const override { return true; }
    QRect frame() override { return rect; }
    void showRememberedPictures() override { ++picturesShown; }
    void armLayout() override { ++layoutsArmed; }
    void bringToFront() override { ++broughtToFront; }
    void setVisible(bool visible) override { this->visible = visible; }
    void showGuides() override { ++guidesShown; }
    void focusAnswerBox() override {}

    QRect rect{112, 84, 800, 600};
    int picturesShown = 0;
    int layoutsArmed = 0;
    int broughtToFront = 0;
    int guidesShown = 0;
    bool visible = true;
};

// A four-frame button strip of one colour, so a face can be told by its pixels.
void writeStrip(const QString& path, QColor colour, QSize frame = {20, 10})
{
    QImage img(frame.width() * 4, frame.height(), QImage::Format_RGB32);
    img.fill(colour);
    img.save(path, "PNG");
}

QColor faceColour(const VemoButton* b)
{
    return b->picture().isNull() ? QColor() : QColor(b->picture().toImage().pixel(0, 0));
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Ticks a form timer by hand, as its interval would (nothing happens while it is disabled).
void tick(FormTimer& t)
{
    if (t.isEnabled() && t.onTick)
        t.onTick();
}

class PanelWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        panelHooks() = PanelHooks{};
        panelHooks().showMessage = [this](const QString& title, const QString& text) {
            messages << title + QStringLiteral("|") + text;
            clockRunningAtMessage = FrmTm::get()->TimeKS.isEnabled();
            clockAtMessage = FrmTm::get()->LblTime->text() + QStringLiteral(", bar ")
                + QString::number(FrmTm::get()->LblTimeJD->width()) + QStringLiteral(" of ")
                + QString::number(FrmTm::get()->PTime->width());
        };
        panelHooks().showHandIn = [this] { ++handIns; };
        panelHooks().showDemoPlayer = [this] { ++players; };
        panelHooks().showAnswerPeek = [this] { ++peeks; };
        panelHooks().exitLianXi = [this] { ++leaves; };
        errors::setReportHook([this](const QString& key, int number, const QString&) {
            reports << key + QStringLiteral(":") + QString::number(number);
        });
        setEditorLink(&editor);

        data.mkdir(QStringLiteral("bank"));
        s.dataPath = data.file(QStringLiteral("bank")) + QStringLiteral("/");
        s.scaleX = s.scaleY = 1.0;
        s.moduleName = QStringLiteral("网页制作");
        s.candidateName = QStringLiteral("张三");
        for (int i = 0; i <= 11; ++i)
            writeStrip(pic(QStringLiteral("l010%1").arg(i, 2, 10, QLatin1Char('0'))), QColor(10 * i, 100, 100));
        writeStrip(pic(QStringLiteral("l01053")), Qt::red);
        writeStrip(pic(QStringLiteral("l01054")), Qt::green);
        writeStrip(pic(QStringLiteral("l01030")), QColor(200, 200, 200), {30, 30});
        writeStrip(pic(QStringLiteral("l01031")), QColor(100, 200, 100), {30, 30});
        writeStrip(pic(QStringLiteral("l01032")), QColor(250, 200, 0), {30, 30});
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        photo.save(pic(QStringLiteral("l30001")), "PNG");

        s.questionFilePath = data.file(QStringLiteral("bank/288870.mxy"));
        data.writeLines(QStringLiteral("bank/288870.mxy"),
                        {QStringLiteral("0001 3新建站点|命名为mysite"), QStringLiteral("0002 4picturel30001按图|设置背景"),
                         QStringLiteral("0003 2Picture开头的普通题"), QStringLiteral("0004 5第四题")});
        startSession(unitPractice, practice, 4);
    }

    void TearDown() override
    {
        s.panelCloseAllowed = true;
        FrmTm::unload();
        if (WindowInstance<FrmPicture>::isLoaded())
            WindowInstance<FrmPicture>::unload();
        settle();
        setEditorLink(nullptr);
        errors::setReportHook({});
        panelHooks() = PanelHooks{};
        resetSessionState();
    }

    QString pic(const QString& name) const { return s.dataPath + name + QStringLiteral(".mxy"); }

    // The session state a home-page start leaves before the panel is created.
    void startSession(int16_t mode, PanelMode panelMode, int count)
    {
        beginSession(s, mode, panelMode);
        s.questionCount = int16_t(count);
        s.currentQuestion = 1;
        s.fileOffset = 2;
        s.questionStatus.fill(0);
        for (int i = 0; i < count; ++i) {
            s.questionCodes[i] = int16_t(200 + i + 1);
            s.questionDone[i] = QStringLiteral("F");
        }
    }

    FrmTm* open()
    {
        FrmTm* p = FrmTm::openForSession();
        p->show();
        return p;
    }

    SessionState& s = sessionState();
    testsupport::TempFolder data;
    FakeEditor editor;
    QStringList messages;
    QStringList reports;
    bool clockRunningAtMessage = true;
    QString clockAtMessage;
    int handIns = 0, players = 0, peeks = 0, leaves = 0;
};

} // namespace

TEST_F(PanelWindow, SetUpGivesTheDesignState)
{
    s.savedStep[7] = 5;
    s.seatNumber = QStringLiteral("07");
    FrmTm* p = FrmTm::openForSession();

    EXPECT_EQ(p->size(), QSize(332, 242));
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(p->isVisible()); // the starter shows it
    EXPECT_TRUE(p->TimerREDO.isEnabled());
    // The practice set of the bottom row from the set-up on.
    EXPECT_TRUE(p->PicUnit->isVisibleTo(p));
    EXPECT_TRUE(p->button(panel::Command::Leave)->isVisibleTo(p));
    EXPECT_FALSE(p->button(panel::Command::HandIn)->isVisibleTo(p));
    EXPECT_FALSE(p->TimeKS.isEnabled()); // no clock outside papers
    EXPECT_FALSE(p->TimStartYS.isEnabled());

    for (int i = 0; i < MaxQuestions; ++i)
        ASSERT_EQ(s.savedStep[i], 1) << i;
    EXPECT_EQ(s.minutesLeft, 50);
    EXPECT_EQ(p->LblTime->text(), QStringLiteral("剩余50分钟"));
    EXPECT_EQ(p->LblTimeJD->width(), 0);
    EXPECT_EQ(p->LblName->text(), QStringLiteral("张三"));
    EXPECT_EQ(p->FrmKSXX->KsName1->text(), QStringLiteral("张三"));
    EXPECT_EQ(p->FrmKSXX->KsZWH1->text(), QStringLiteral("07"));
    EXPECT_EQ(p->FrmKSXX->KsKM1->text(), QStringLiteral("网页制作"));
    EXPECT_EQ(p->FrmKSXX->KsSFZ1->text(), QString());
    EXPECT_TRUE(p->FrmSelect->isHidden());
    EXPECT_TRUE(p->FrmKSXX->isHidden());
    EXPECT_TRUE(p->FrmZXH->isHidden());
    EXPECT_EQ(s.questionStatus[0], 1);

    // The first question load ran: title, task, list, editor armed and brought forward.
    EXPECT_EQ(p->LblBiao->text(), QStringLiteral("网页 3单元1/4题(未完成)"));
    EXPECT_EQ(p->RtbTM->toPlainText(), QStringLiteral("新建站点\n命名为mysite"));
    EXPECT_EQ(p->LblUnit->text(), QStringLiteral("未完成的题目 1 2 3 4"));
    EXPECT_EQ(editor.layoutsArmed, 1);
    EXPECT_GE(editor.broughtToFront, 1);

    // Practice faces on the mark buttons; the picker shows 4 buttons and no paging.
    EXPECT_EQ(faceColour(p->button(panel::Command::Mark)), QColor(30, 100, 100));
    EXPECT_EQ(faceColour(p->button(panel::Command::Unmark)), QColor(110, 100, 100));
    EXPECT_FALSE(p->CmTNO[4]->isHidden());
    EXPECT_TRUE(p->CmTNO[5]->isHidden());
    EXPECT_TRUE(p->CmdSelNext->isHidden());
    EXPECT_EQ(p->pickerLastPage, 0);

    // Places at scale 1: buttons, task text, clock row.
    EXPECT_EQ(p->button(panel::Command::Picker)->geometry(), QRect(274, 1, 48, 22));
    EXPECT_EQ(p->button(panel::Command::AnswerPeek)->geometry(), p->button(panel::Command::Demonstration)->geometry());
    EXPECT_EQ(p->FrmZhuYa->geometry().topLeft(), QPoint(0, 30));
    EXPECT_EQ(p->RtbTM->geometry(), QRect(6, 30, 318, 121));
    EXPECT_EQ(p->PTime->geometry(), QRect(91, 184, 137, 19));
    EXPECT_EQ(p->CmdEn->geometry().right(), p->LblIME->geometry().right());
    EXPECT_EQ(p->CmTNO[40]->geometry(), QRect(292, 106, 30, 30));
}

TEST_F(PanelWindow, ExamSetUpAndScaledLayout)
{
    startSession(fixedPaper, exam, 41);
    s.scaleX = s.scaleY = 0.8;
    s.questionStatus[0] = 1; // visited already: not counted twice
    FrmTm* p = FrmTm::openForSession();
    EXPECT_EQ(s.questionStatus[0], 1);
    EXPECT_EQ(p->size(), QSize(332, 242)); // the pixel layout is kept at any density
    EXPECT_EQ(faceColour(p->button(panel::Command::Mark)), QColor(Qt::red));
    EXPECT_EQ(faceColour(p->button(panel::Command::Unmark)), QColor(Qt::green));
    EXPECT_TRUE(p->TimeKS.isEnabled());
    EXPECT_EQ(p->LblBiao->text(), QStringLiteral("网页 3套第1题(0301)"));
    EXPECT_FALSE(p->CmdSelLast->isHidden());
    EXPECT_FALSE(p->CmdSelNext->isHidden());
    EXPECT_FALSE(p->CmTNO[40]->isHidden());
    EXPECT_EQ(p->pickerLastPage, 1);
    EXPECT_DOUBLE_EQ(p->RtbTM->font().pointSizeF(), 11 * 0.8);
    EXPECT_EQ(p->button(panel::Command::Picker)->geometry(), QRect(274, 1, 48, 22));
}

TEST_F(PanelWindow, QuestionLoad)
{
    FrmTm* p = open();
    s.savedStep[1] = 3;
    s.guidesShown = true;
    s.questionStatus[1] = 6; // marked and completed, not yet visited
    s.questionDone[1] = QStringLiteral("T");
    s.currentQuestion = 2;
    const int armed = editor.layoutsArmed;
    const int pictures = editor.picturesShown;
    p->DqExam();

    // Picture form: the text as stored, the picture button shown, the pop-up holding the picture.
    EXPECT_EQ(p->RtbTM->toPlainText(), QStringLiteral("按图|设置背景"));
    EXPECT_FALSE(p->Image2->isHidden());
    EXPECT_EQ(p->Image2->caption(), QStringLiteral("显示图片"));
    ASSERT_TRUE(WindowInstance<FrmPicture>::isLoaded());
    EXPECT_FALSE(WindowInstance<FrmPicture>::get()->isVisible());
    // The editor gets the question's remembered pictures and its layout is armed once.
    EXPECT_EQ(editor.picturesShown, pictures + 1);
    EXPECT_EQ(editor.layoutsArmed, armed + 1);
    EXPECT_TRUE(p->button(panel::Command::Previous)->isEnabled());
    EXPECT_TRUE(p->button(panel::Command::Next)->isEnabled());
    EXPECT_EQ(p->LblBiao->text(), QStringLiteral("网页 3单元2/4题(已完成)"));
    EXPECT_EQ(p->LblUnit->text(), QStringLiteral("未完成的题目 1 3 4"));
    EXPECT_EQ(s.questionStatus[1], 7);
    EXPECT_EQ(s.currentStep, 3);
    EXPECT_FALSE(s.guidesShown);
    EXPECT_TRUE(p->button(panel::Command::Mark)->isHidden());
    EXPECT_FALSE(p->button(panel::Command::Unmark)->isHidden());

    // Loaded again, the picture button stays shown: hiding it on the way would repaint the
    // panel behind it.
    {
        testsupport::EventCounter hidden({p->Image2}, QEvent::Hide);
        p->DqExam();
        EXPECT_EQ(hidden.count(), 0);
        EXPECT_FALSE(p->Image2->isHidden());
    }

    // "Picture" in another case is plain text; the picture button goes away.
    s.currentQuestion = 3;
    p->DqExam();
    EXPECT_EQ(p->RtbTM->toPlainText(), QStringLiteral("Picture开头的普通题"));
    EXPECT_TRUE(p->Image2->isHidden());
    EXPECT_FALSE(p->button(panel::Command::Mark)->isHidden());
    EXPECT_TRUE(p->button(panel::Command::Unmark)->isHidden());

    // The last question disables next; a number beyond the session is brought back into it.
    s.currentQuestion = 9;
    p->DqExam();
    EXPECT_EQ(s.currentQuestion, 4);
    EXPECT_EQ(p->RtbTM->toPlainText(), QStringLiteral("第四题"));
    EXPECT_TRUE(p->button(panel::Command::Previous)->isEnabled());
    EXPECT_FALSE(p->button(panel::Command::Next)->isEnabled());
    EXPECT_TRUE(reports.isEmpty());
}

// The task box shows a long task in the lines of the program's wrapping rule: no quoted name
// split, no stray last line ("…（输入后按回车 / 键）。" before), every line within the box's
// text width, so the box's own wrapping breaks none again. The player reads the task as stored.
TEST_F(PanelWindow, ALongTaskIsWrappedByTheProgramsRule)
{
    FrmTm* p = open();
    p->TimerREDO.setEnabled(false); // the test sets the text: the panel's own first load does not come between
    const QString task = QStringLiteral("编辑站点“我的站点”：在站点定义对话框的“高级”选项卡中，将默认图像文件夹设置为“D:\\mysite\\images\\”（输入后按回车键）。");
    for (const QString& text : {task, task + QStringLiteral("\n第二段“确定”。"), QString(task).replace(QStringLiteral("“高级”"), QStringLiteral("“高级选项”"))}) {
        SCOPED_TRACE(text.toStdString());
        p->setTaskText(text);
        EXPECT_EQ(panelfordemo::taskText(), text);
        // The box shows or hides its scroll bar when its events are next handled.
        QScrollBar* bar = p->RtbTM->verticalScrollBar();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible() == (bar->maximum() > 0); }));
        const QStringList lines = p->RtbTM->toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')).remove(QLatin1Char('\n')));
        EXPECT_GE(lines.size(), 3);
        const QFontMetricsF fm(p->RtbTM->font());
        for (const QString& l : lines) {
            EXPECT_EQ(l.count(u'“'), l.count(u'”')) << "a quoted name split: " << l.toStdString();
            EXPECT_LE(fm.horizontalAdvance(l), p->RtbTM->viewport()->width()) << l.toStdString();
        }
        EXPECT_FALSE(textlines::isStrayLastLine(lines.last())) << lines.last().toStdString();
        // The box lays the text out in as many lines as it was given.
        EXPECT_EQ(p->RtbTM->document()->lineCount(), lines.size());
    }
}

TEST_F(PanelWindow, ExamModeStaysAndAPeekedPaperGetsThePracticeSetAtItsNextLoad)
{
    startSession(fixedPaper, exam, 4);
    FrmTm* p = open();
    p->DqExam();
    EXPECT_TRUE(isExam(s));
    EXPECT_FALSE(p->button(panel::Command::Leave)->isVisible());
    EXPECT_TRUE(p->button(panel::Command::HandIn)->isVisible());
    EXPECT_EQ(faceColour(p->button(panel::Command::Mark)), QColor(Qt::red));
    turnExamIntoPractice(s); // the answer peek
    p->showMarkFaces();
    EXPECT_EQ(faceColour(p->button(panel::Command::Mark)), QColor(30, 100, 100)) << "l01003";
    EXPECT_EQ(faceColour(p->button(panel::Command::Unmark)), QColor(110, 100, 100)) << "l01011";
    p->DqExam();
    EXPECT_TRUE(p->PicUnit->isVisible());
    EXPECT_TRUE(p->button(panel::Command::Leave)->isVisible());
    EXPECT_FALSE(p->button(panel::Command::HandIn)->isVisible());

    startSession(randomPaper, practice, 4);
    s.sourceIndex = 20;
    p = open();
    p->DqExam();
    EXPECT_EQ(p->LblBiao->text(), QStringLiteral("网页 随1-1(0301)"));
}

TEST_F(PanelWindow, UnreadableQuestionFileShowsAMessageNotTheLastTask)
{
    FrmTm* p = open();
    ASSERT_EQ(p->RtbTM->toPlainText(), QStringLiteral("新建站点\n命名为mysite"));
    s.questionFilePath = data.file(QStringLiteral("bank/288899.mxy")); // missing
    s.currentQuestion = 2;
    p->DqExam();
    EXPECT_FALSE(p->RtbTM->toPlainText().contains(QStringLiteral("新建站点")));
    EXPECT_TRUE(p->RtbTM->toPlainText().contains(QStringLiteral("第2题")));
    EXPECT_TRUE(s.currentQuestionLine.isEmpty());
    EXPECT_TRUE(p->Image2->isHidden());
    EXPECT_EQ(reports, QStringList{QStringLiteral("dqexam:53")});
    // The rest of the load still runs.
    EXPECT_EQ(p->LblBiao->text(), QStringLiteral("网页 3单元2/4题(未完成)"));
    EXPECT_EQ(s.questionStatus[1], 1);

    // An empty file is no better.
    data.writeBytes(QStringLiteral("bank/288898.mxy"), {});
    s.questionFilePath = data.file(QStringLiteral("bank/288898.mxy"));
    p->DqExam();
    EXPECT_TRUE(p->RtbTM->toPlainText().contains(QStringLiteral("第2题")));
    EXPECT_EQ(reports.size(), 2);
}

TEST_F(PanelWindow, NavigationRedoAndMarks)
{
    FrmTm* p = open();
    EXPECT_FALSE(p->button(panel::Command::Previous)->isEnabled());
    p->CmdGN_Click(panel::Command::Previous); // previous on question 1 reloads question 1
    EXPECT_EQ(s.currentQuestion, 1);
    p->CmdGN_Click(panel::Command::Next);
    p->CmdGN_Click(panel::Command::Next);
    EXPECT_EQ(s.currentQuestion, 3);
    EXPECT_EQ(s.questionStatus[2], 1);

    // Redo: back to step 1, completion kept.
    s.savedStep[2] = 4;
    s.questionStatus[2] = 5;
    p->CmdGN_Click(panel::Command::Redo);
    EXPECT_EQ(s.currentStep, 1);
    EXPECT_EQ(s.savedStep[2], 1);
    EXPECT_EQ(s.questionStatus[2], 5);
    EXPECT_EQ(p->LblUnit->text(), QStringLiteral("未完成的题目 1 2 4"));

    // Mark and unmark swap the two buttons and touch only the marked flag.
    p->CmdGN_Click(panel::Command::Mark);
    EXPECT_EQ(s.questionStatus[2], 7);
    EXPECT_TRUE(p->button(panel::Command::Mark)->isHidden());
    EXPECT_FALSE(p->button(panel::Command::Unmark)->isHidden());
    p->CmdGN_Click(panel::Command::Unmark);
    EXPECT_EQ(s.questionStatus[2], 5);
    EXPECT_FALSE(p->button(panel::Command::Mark)->isHidden());
    EXPECT_TRUE(p->button(panel::Command::Unmark)->isHidden());

    // A real click on the next button goes through the image button.
    QTest::mouseClick(p->button(panel::Command::Next), Qt::LeftButton);
    EXPECT_EQ(s.currentQuestion, 4);
    QTest::mouseClick(p->button(panel::Command::Next), Qt::LeftButton); // disabled on the last question
    EXPECT_EQ(s.currentQuestion, 4);
}

TEST_F(PanelWindow, HintLastsUntilTheNextLoad)
{
    FrmTm* p = open();
    p->CmdGN_Click(panel::Command::Hint);
    EXPECT_TRUE(s.guidesShown);
    EXPECT_EQ(editor.guidesShown, 1);
    p->CmdGN_Click(panel::Command::Next);
    EXPECT_FALSE(s.guidesShown);
}

TEST_F(PanelWindow, PictureButtonToggles)
{
    FrmTm* p = open();
    s.currentQuestion = 2;
    p->DqExam();
    p->Image2_Click();
    FrmPicture* popup = WindowInstance<FrmPicture>::get();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(p->Image2->caption(), QStringLiteral("隐藏图片"));
    EXPECT_EQ(popup->Image1->pixmap().size(), QSize(40, 30));
    p->Image2_Click();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(p->Image2->caption(), QStringLiteral("显示图片"));
    // Shown, then another question: hidden again, caption reset.
    p->Image2_Click();
    p->CmdGN_Click(panel::Command::Next);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(p->Image2->caption(), QStringLiteral("显示图片"));
    EXPECT_TRUE(p->Image2->isHidden());
}

TEST_F(PanelWindow, HandInAnswerPeekLeaveAndCandidateInformation)
{
    startSession(fixedPaper, exam, 4);
    FrmTm* p = open();
    EXPECT_TRUE(p->PicUnit->isHidden());
    for (int i = 5; i <= 7; ++i)
        EXPECT_TRUE(p->CmdGN[i]->isHidden()) << i;
    for (int i = 8; i <= 10; ++i)
        EXPECT_FALSE(p->CmdGN[i]->isHidden()) << i;

    bool hiddenAtConfirmation = false;
    QPoint placeAtConfirmation;
    panelHooks().showHandIn = [&] {
        ++handIns;
        hiddenAtConfirmation = !p->isVisible();
        placeAtConfirmation = p->pos();
    };
    p->CmdGN_Click(panel::Command::HandIn);
    EXPECT_EQ(handIns, 1);
    EXPECT_TRUE(hiddenAtConfirmation);
    EXPECT_EQ(placeAtConfirmation, QPoint(0, 0));

    p->show();
    s.currentQuestion = 2;
    p->DqExam();
    p->Image2_Click();
    p->CmdGN_Click(panel::Command::AnswerPeek);
    EXPECT_EQ(peeks, 1);
    EXPECT_FALSE(WindowInstance<FrmPicture>::get()->isVisible());
    EXPECT_EQ(p->Image2->caption(), QStringLiteral("显示图片"));

    p->CmdGN_Click(panel::Command::CandidateInfo);
    EXPECT_TRUE(p->FrmKSXX->isVisible());
    QTest::mouseClick(p->FrmKSXX->CmdKSFH, Qt::LeftButton);
    EXPECT_FALSE(p->FrmKSXX->isVisible());

    p->CmdGN_Click(12); // no such button
    p->CmdGN_Click(-1);
}

TEST_F(PanelWindow, DemonstrationHandOver)
{
    data.writeLines(QStringLiteral("bank/288870.mxy"), {QStringLiteral("0001 3第一步|第二步")});
    startSession(unitPractice, practice, 1);
    FrmTm* p = open();
    EXPECT_EQ(p->taskText(), QStringLiteral("第一步\n第二步"));
    p->CmdGN_Click(panel::Command::Demonstration);
    EXPECT_TRUE(s.demoRunning);
    EXPECT_EQ(p->taskText(), QStringLiteral("第一步|第二步")); // the player gets the text as stored
    EXPECT_TRUE(p->TimStartYS.isEnabled());

    // While the demonstration is being started, a click on 重做本题 does not change the question.
    s.savedStep[0] = 3;
    ASSERT_TRUE(p->button(panel::Command::Redo)->isVisible());
    QTest::mouseClick(p->button(panel::Command::Redo), Qt::LeftButton);
    EXPECT_EQ(s.savedStep[0], 3);

    p->CmdGN_Click(panel::Command::Demonstration); // a second request before the hand-over
    tick(p->TimStartYS);
    EXPECT_EQ(players, 0);
    EXPECT_TRUE(p->isVisible());
    tick(p->TimStartYS);
    EXPECT_EQ(players, 1);
    EXPECT_FALSE(p->TimStartYS.isEnabled());
    EXPECT_EQ(p->demoTickCount, 0);
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(editor.visible);
    tick(p->TimStartYS);
    EXPECT_EQ(players, 1);

    // The player's end: TimerREDO reloads the question with its formatted text.
    s.demoRunning = false;
    p->TimerREDO.setEnabled(true);
    tick(p->TimerREDO);
    EXPECT_FALSE(p->TimerREDO.isEnabled());
    EXPECT_EQ(p->taskText(), QStringLiteral("第一步\n第二步"));
    EXPECT_EQ(s.currentStep, 3);
}

TEST_F(PanelWindow, Picker)
{
    QStringList lines;
    for (int i = 1; i <= 87; ++i)
        lines << QStringLiteral("0001 3题目%1").arg(i);
    data.writeLines(QStringLiteral("bank/288870.mxy"), lines);
    startSession(unitPractice, practice, 87);
    s.questionStatus[41] = 2; // question 42 marked, never visited
    s.questionStatus[42] = 4; // question 43 completed (not visited)
    FrmTm* p = open();
    EXPECT_EQ(p->pickerLastPage, 2);
    p->CmdGN_Click(panel::Command::Picker);
    EXPECT_TRUE(p->FrmSelect->isVisible());
    EXPECT_EQ(p->CmTNO[1]->caption(), QStringLiteral("1"));
    EXPECT_EQ(faceColour(p->CmTNO[1]), QColor(100, 200, 100)); // visited by the first load
    EXPECT_EQ(faceColour(p->CmTNO[2]), QColor(200, 200, 200));
    EXPECT_TRUE(p->CmdSelLast->isVisible());

    QTest::mouseClick(p->CmdSelLast, Qt::LeftButton); // stays on page 0
    EXPECT_EQ(p->pickerPage, 0);
    QTest::mouseClick(p->CmdSelNext, Qt::LeftButton);
    EXPECT_EQ(p->pickerPage, 1);
    EXPECT_EQ(p->CmTNO[1]->caption(), QStringLiteral("41"));
    EXPECT_EQ(faceColour(p->CmTNO[2]), QColor(250, 200, 0));
    EXPECT_EQ(faceColour(p->CmTNO[3]), QColor(200, 200, 200)); // completed does not show
    p->CmdSelNext_Click();
    p->CmdSelNext_Click(); // not beyond the last page
    EXPECT_EQ(p->pickerPage, 2);
    EXPECT_EQ(p->CmTNO[7]->caption(), QStringLiteral("87"));
    EXPECT_TRUE(p->CmTNO[7]->isVisible());
    EXPECT_FALSE(p->CmTNO[8]->isVisible());

    QTest::mouseClick(p->CmTNO[7], Qt::LeftButton);
    EXPECT_EQ(s.currentQuestion, 87);
    EXPECT_FALSE(p->FrmSelect->isVisible());
    EXPECT_EQ(p->RtbTM->toPlainText(), QStringLiteral("题目87"));

    // The picker opens again on the page last shown; its close button hides it.
    p->CmdGN_Click(panel::Command::Picker);
    EXPECT_EQ(p->pickerPage, 2);
    QTest::mouseClick(p->CmdSelFH, Qt::LeftButton);
    EXPECT_FALSE(p->FrmSelect->isVisible());
}

TEST_F(PanelWindow, ExamClock)
{
    startSession(randomPaper, exam, 4);
    s.sourceIndex = 20;
    FrmTm* p = open();
    ASSERT_TRUE(p->TimeKS.isEnabled());
    EXPECT_EQ(p->TimeKS.interval(), 60000);
    tick(p->TimeKS);
    EXPECT_EQ(p->LblTime->text(), QStringLiteral("剩余50分钟"));
    EXPECT_EQ(p->LblTimeJD->width(), 0);
    tick(p->TimeKS);
    EXPECT_EQ(p->LblTime->text(), QStringLiteral("剩余49分钟"));
    EXPECT_EQ(p->LblTimeJD->width(), 3); // 137 x 1 / 50
    for (int k = 3; k <= 49; ++k)
        tick(p->TimeKS);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(s.minutesLeft, 1);
    tick(p->TimeKS);
    EXPECT_EQ(messages, QStringList{QStringLiteral("网页制作|时间已到，自动交卷！")});
    // Under the message the clock shows the time used up.
    EXPECT_EQ(clockAtMessage, QStringLiteral("剩余0分钟, bar 137 of 137"));
    EXPECT_FALSE(clockRunningAtMessage);
    EXPECT_EQ(handIns, 1);
    EXPECT_FALSE(p->TimeKS.isEnabled());
    tick(p->TimeKS);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(s.minutesLeft, 0);
}

TEST_F(PanelWindow, ClockStopsWhenTheHandedInPaperIsUnloadedAndANewSessionIsFresh)
{
    startSession(fixedPaper, exam, 41);
    FrmTm* p = open();
    p->CmdGN_Click(panel::Command::Picker);
    p->CmdSelNext_Click();
    p->CmdGN_Click(panel::Command::CandidateInfo);
    tick(p->TimeKS);
    // A refused unload leaves the session as it was, its clock running.
    EXPECT_FALSE(FrmTm::unload());
    EXPECT_TRUE(p->TimeKS.isEnabled());
    // The final hand-in stops the paper's timers and asks for an unload: refused, the panel
    // keeps its state, the clock stays stopped.
    p->paperHandedIn();
    EXPECT_FALSE(FrmTm::unload());
    EXPECT_TRUE(FrmTm::isLoaded());
    EXPECT_FALSE(p->TimeKS.isEnabled());
    EXPECT_EQ(p->pickerPage, 1);

    // The next session gets a panel set up afresh.
    s.candidateName = QStringLiteral("李四");
    startSession(unitPractice, practice, 4);
    FrmTm* fresh = open();
    settle();
    EXPECT_TRUE(FrmTm::isLoaded());
    EXPECT_EQ(FrmTm::get(), fresh);
    EXPECT_EQ(fresh->pickerPage, 0);
    EXPECT_TRUE(fresh->FrmKSXX->isHidden());
    EXPECT_TRUE(fresh->FrmSelect->isHidden());
    EXPECT_EQ(fresh->LblTime->text(), QStringLiteral("剩余50分钟"));
    EXPECT_EQ(fresh->LblName->text(), QStringLiteral("李四"));
    EXPECT_FALSE(fresh->TimeKS.isEnabled());
    EXPECT_EQ(faceColour(fresh->button(panel::Command::Mark)), QColor(30, 100, 100));
    EXPECT_TRUE(fresh->CmTNO[5]->isHidden());
}

TEST_F(PanelWindow, CloseGuard)
{
    FrmTm* p = open();
    EXPECT_FALSE(p->close());
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(FrmTm::isLoaded());
    s.panelCloseAllowed = true;
    EXPECT_TRUE(FrmTm::unload());
    EXPECT_FALSE(FrmTm::isLoaded());
}

TEST_F(PanelWindow, MinimiseRestoreAndDock)
{
    FrmTm* p = open();
    p->dock();
    EXPECT_EQ(p->geometry(), QRect(580, 442, 332, 242));
    p->move(10, 10); // dragged away
    p->minimise();
    EXPECT_TRUE(p->isMinimised());
    EXPECT_EQ(p->geometry(), QRect(112, 626, 54, 58));
    EXPECT_TRUE(p->FrmZXH->isVisible());

    // The pointer over the bar's middle shows the border, elsewhere on the bar it goes.
    QTest::mouseMove(p->FrmZXH->Command2, QPoint(5, 5));
    EXPECT_TRUE(p->FrmZXH->restoreBorderShown());
    QTest::mouseMove(p->FrmZXH, QPoint(2, 50));
    EXPECT_FALSE(p->FrmZXH->restoreBorderShown());

    editor.rect = QRect(50, 40, 800, 600); // the editor moved meanwhile
    const int front = editor.broughtToFront;
    QTest::mouseClick(p->FrmZXH->Command2, Qt::LeftButton);
    EXPECT_FALSE(p->isMinimised());
    EXPECT_EQ(p->geometry(), QRect(518, 398, 332, 242));
    EXPECT_EQ(editor.broughtToFront, front + 1);

    // Minimise through its button.
    QTest::mouseClick(p->LblZXH, Qt::LeftButton);
    EXPECT_EQ(p->geometry(), QRect(50, 582, 54, 58));
}

TEST_F(PanelWindow, FocusGoesBackToTheEditor)
{
    FrmTm* p = open();
    // The panel takes no activation from a click. Made the active window all the same (by a
    // window system that offers it), it hands the activation to the editor at once, and gives
    // the task box no focus: the focus entering it would lay its text out again and repaint it.
    int front = editor.broughtToFront;
    QApplication::setActiveWindow(p);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor.broughtToFront == front + 1; }, testsupport::LongWaitMs));
    EXPECT_FALSE(p->RtbTM->hasFocus());
    front = editor.broughtToFront;
    QTest::mouseClick(p->RtbTM->viewport(), Qt::LeftButton);
    EXPECT_EQ(editor.broughtToFront, front + 1);
    EXPECT_TRUE(p->RtbTM->hasFocus()) << "a click in the box gives it the focus";
    front = editor.broughtToFront;
    QTest::keyClick(p->RtbTM, Qt::Key_A);
    EXPECT_GE(editor.broughtToFront, front + 1);
    front = editor.broughtToFront;
    QTest::keyClick(p, Qt::Key_A);
    EXPECT_GE(editor.broughtToFront, front + 1);

    // A right press on the title strip does not move the panel, yet the editor comes forward.
    const QPoint place = p->pos();
    front = editor.broughtToFront;
    QTest::mousePress(p->lblMove, Qt::RightButton, {}, QPoint(100, 10));
    QTest::mouseRelease(p->lblMove, Qt::RightButton, {}, QPoint(100, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(p->pos(), place);
    EXPECT_EQ(editor.broughtToFront, front + 1);

    // The list of unfinished questions can be read in full in its tool tip.
    QTest::mouseMove(p->LblUnit, QPoint(5, 5));
    EXPECT_EQ(p->LblUnit->toolTip(), QStringLiteral("未完成的题目 1 2 3 4"));
}

// The panel is never the active window (the editor is kept in front of it), yet the whole list
// of unfinished questions shows in a tool tip when the pointer rests on it.
TEST_F(PanelWindow, UnfinishedListToolTipShowsWhileTheEditorIsActive)
{
    FrmTm* p = open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p->TimerREDO.isEnabled(); }, testsupport::LongWaitMs)); // first load
    const QString whole = QStringLiteral("未完成的题目 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 "
                                         "25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40");
    p->LblUnit->setText(whole);
    QWidget active;
    active.setGeometry(0, 0, 200, 100);
    active.show();
    active.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active, testsupport::LongWaitMs));
    ASSERT_FALSE(p->isActiveWindow());

    QTest::mouseMove(p->LblUnit, QPoint(20, 5));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, testsupport::LongWaitMs));
    EXPECT_EQ(QToolTip::text(), whole);
    QToolTip::hideText();
}

TEST_F(PanelWindow, TimerRedoLoadsOnceAfterItsInterval)
{
    FrmTm* p = open();
    const int armed = editor.layoutsArmed;
    s.currentQuestion = 4;
    p->TimerREDO.setEnabled(true);
    p->TimerREDO.setEnabled(true); // a second request before the tick gives one load
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p->TimerREDO.isEnabled(); }, testsupport::LongWaitMs));
    testsupport::waitPastTimers(p->TimerREDO.interval()); // no second load follows
    EXPECT_EQ(editor.layoutsArmed, armed + 1);
    EXPECT_FALSE(p->TimerREDO.isEnabled());
    EXPECT_EQ(p->RtbTM->toPlainText(), QStringLiteral("第四题"));
}

TEST_F(PanelWindow, DragByTheTitleStripAndByTheBar)
{
    FrmTm* p = open();
    p->move(300, 200);
    const int front = editor.broughtToFront;
    QTest::mousePress(p->lblMove, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseMove(p->lblMove, QPoint(150, 30));
    QTest::mouseRelease(p->lblMove, Qt::LeftButton, {}, QPoint(150, 30));
    QCoreApplication::processEvents();
    EXPECT_EQ(p->pos(), QPoint(350, 220));
    EXPECT_EQ(editor.broughtToFront, front + 1);

    // Minimised: the bar's top strip drags it; its middle then restores it docked.
    p->minimise();
    QTest::mousePress(p->FrmZXH->Label2, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseMove(p->FrmZXH->Label2, QPoint(40, 25));
    QTest::mouseRelease(p->FrmZXH->Label2, Qt::LeftButton, {}, QPoint(40, 25));
    QCoreApplication::processEvents();
    EXPECT_EQ(p->pos(), QPoint(142, 646));
    QTest::mouseClick(p->FrmZXH->Command2, Qt::LeftButton);
    EXPECT_EQ(p->geometry(), QRect(580, 442, 332, 242));
}

TEST_F(PanelWindow, WhatTheEditorUsesOfThePanel)
{
    PanelLink& link = panelForEditor();
    // The first use loads the panel with its set-up.
    EXPECT_FALSE(FrmTm::isLoaded());
    EXPECT_DOUBLE_EQ(link.Width(), 332 * 15.0);
    EXPECT_TRUE(FrmTm::isLoaded());
    FrmTm* p = FrmTm::get();
    EXPECT_DOUBLE_EQ(link.Height(), 242 * 15.0);
    EXPECT_EQ(link.LblBiaoCaption(), QStringLiteral("网页 3单元1/4题(未完成)"));
    link.setLblUnitCaption(QStringLiteral("未完成的题目 2"));
    EXPECT_EQ(p->LblUnit->text(), QStringLiteral("未完成的题目 2"));
    link.setLblBiaoCaption(QStringLiteral("网页 3单元1/4题(已完成)"));
    EXPECT_EQ(p->LblBiao->text(), QStringLiteral("网页 3单元1/4题(已完成)"));
    link.moveTo(1500, 750);
    EXPECT_EQ(p->pos(), QPoint(100, 50));
    link.keepTopmost();
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(PanelWindow, SessionStartShowsAFreshPanelAndTheEditor)
{
    FrmTm* old = open();
    old->FrmKSXX->show();
    const int front = editor.broughtToFront;
    showPanelAndEditorForSession();
    FrmTm* p = FrmTm::get();
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->FrmKSXX->isHidden());
    EXPECT_TRUE(p->TimerREDO.isEnabled());
    EXPECT_TRUE(p->button(panel::Command::Leave)->isVisible());
    EXPECT_GE(editor.broughtToFront, front + 1);
}

// The question panel on the sample bank: every picture it loads is there, the panel looks as
// designed in practice and in exams (screenshots when TRAINER_SHOT_DIR names a folder), and
// every task text reads in the lines of the wrapping rule.
#include "EventCounter.h"
#include "ShapedLines.h"
#include "TestSupport.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "core/FrmPicture.h"
#include "core/WrappedLabel.h"
#include "demo/DemoDetail.h"
#include "editor/SceneView.h"
#include "formats/QuestionSetNames.h"
#include "formats/TextFile.h"
#include "session/FrmTm.h"
#include "session/PanelHooks.h"
#include "session/TaskBox.h"
#include "session/UnfinishedListLabel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class PanelOnSampleBank : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        panelHooks() = PanelHooks{};
        const QString program = testsupport::sampleProgramFolder();
        ASSERT_FALSE(program.isEmpty());
        s.dataPath = program + QStringLiteral("/wydata/");
        s.scaleX = s.scaleY = 1.0;
        s.moduleName = QStringLiteral("网页制作");
        s.candidateName = QStringLiteral("Veqo1");
    }
    void TearDown() override
    {
        s.panelCloseAllowed = true;
        FrmTm::unload();
        if (WindowInstance<FrmPicture>::isLoaded())
            WindowInstance<FrmPicture>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetSessionState();
    }

    // Unit practice on a unit of the sample bank, as the home page starts it.
    void startUnit(int unit, PanelMode panelMode, int16_t mode = unitPractice)
    {
        // The unit's own question set, whatever mode the panel is told (papers are built at
        // their start; their questions are the same kind of lines).
        beginSession(s, unitPractice, practice);
        s.fileOffset = int16_t(unit);
        buildSessionPaths(s);
        beginSession(s, mode, panelMode);
        const QStringList lines = textfile::read(s.questionFilePath).lines;
        ASSERT_FALSE(lines.isEmpty()) << s.questionFilePath.toStdString();
        s.questionCount = int16_t(lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            s.questionCodes[i] = int16_t(unit * 100 + i + 1);
            s.questionDone[i] = QStringLiteral("F");
        }
        const std::vector<int16_t> first = questionset::firstStepLines(lines);
        for (size_t i = 0; i < first.size() && i < size_t(MaxQuestions); ++i)
            s.firstStepLine[i] = first[i];
        s.currentQuestion = 1;
        s.currentStep = 1;
    }

    void shot(QWidget* w, const QString& name)
    {
        const QByteArray dir = qgetenv("TRAINER_SHOT_DIR");
        if (!dir.isEmpty())
            w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name);
    }

    SessionState& s = sessionState();
};

} // namespace

TEST_F(PanelOnSampleBank, EveryFaceLoads)
{
    startUnit(0, practice);
    FrmTm* p = FrmTm::openForSession();
    p->show();
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(p->CmdGN[i]->picture().isNull()) << i;
    for (VemoButton* b : {p->LblZXH, p->LblClose, p->Image2, p->CmdEn, p->CmdSelFH, p->CmdSelLast, p->CmdSelNext,
                          p->FrmKSXX->CmdKSFH, p->CmTNO[1]})
        EXPECT_FALSE(b->picture().isNull()) << b->objectName().toStdString();
    EXPECT_FALSE(p->ImgLogo1->pixmap().isNull());
    EXPECT_FALSE(p->windowIcon().isNull());
    // Each face strip holds four frames as wide as the button it sits on.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(p->CmdGN[i]->picture().size(), QSize(p->CmdGN[i]->width() * 4, p->CmdGN[i]->height())) << i;
    EXPECT_EQ(p->CmTNO[1]->picture().size(), QSize(120, 30));
    EXPECT_FALSE(p->RtbTM->toPlainText().isEmpty());
    shot(p, QStringLiteral("panel-practice.png"));
    p->CmdGN_Click(panel::Command::Picker);
    shot(p, QStringLiteral("panel-picker.png"));
    p->minimise();
    shot(p, QStringLiteral("panel-minimised.png"));

    // The exam faces.
    startUnit(0, exam, fixedPaper);
    s.seatNumber = QStringLiteral("08");
    s.examSitting = QStringLiteral("18");
    s.archiveNumber = QStringLiteral("888888");
    s.idCardNumber = QStringLiteral("110101199001011234");
    p = FrmTm::openForSession();
    p->show();
    EXPECT_FALSE(p->button(panel::Command::Mark)->picture().isNull());
    EXPECT_FALSE(p->button(panel::Command::Unmark)->picture().isNull());
    p->TimeKS.onTick();
    p->TimeKS.onTick();
    shot(p, QStringLiteral("panel-exam.png"));
    p->CmdGN_Click(panel::Command::CandidateInfo);
    shot(p, QStringLiteral("panel-candidate.png"));
}

// A wrong-question review of a full paper lists up to 40 unfinished questions, more than the
// list's box holds: the box shows the heading and the numbers that fit whole, then "…", never
// a number cut at the box's edge. The caption (and the tool tip) keeps the whole list.
TEST_F(PanelOnSampleBank, UnfinishedListShowsWholeNumbersOrEndsVisibly)
{
    startUnit(0, practice);
    FrmTm* p = FrmTm::openForSession();
    p->show();
    auto* list = dynamic_cast<UnfinishedListLabel*>(p->LblUnit);
    ASSERT_NE(list, nullptr);
    ASSERT_LE(p->PicUnit->geometry().right(), p->LblIME->x()) << "the list's box runs under the EN button";

    for (const int count : {3, 14, 37, 40}) {
        SCOPED_TRACE(count);
        QString caption = QStringLiteral("未完成的题目");
        for (int i = 1; i <= count; ++i)
            caption += QLatin1Char(' ') + QString::number(i);
        p->LblUnit->setText(caption);
        EXPECT_EQ(p->LblUnit->text(), caption);

        // What shows is the whole caption, or a cut of it where a blank begins, then " …".
        const QString shown = list->shownText();
        const QFontMetrics fm(p->LblUnit->font());
        EXPECT_LE(fm.horizontalAdvance(shown), p->LblUnit->contentsRect().width());
        if (shown != caption) {
            ASSERT_TRUE(shown.endsWith(QStringLiteral(" …"))) << shown.toStdString();
            const QString kept = shown.chopped(2);
            EXPECT_TRUE(caption.startsWith(kept + QLatin1Char(' '))) << "a number is cut: " << shown.toStdString();
            EXPECT_GE(kept.count(QLatin1Char(' ')), 5) << "the box holds more numbers than that";
        }
        if (count >= 37) {
            EXPECT_NE(shown, caption) << "40 numbers cannot fit";
        }

        // On the screen: the ink is that of the text shown and ends clear of the box's right
        // edge, so nothing is cut there.
        const QImage img = p->LblUnit->grab().toImage();
        const QColor back = img.pixelColor(img.width() - 1, 0);
        int lastInk = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixelColor(x, y) != back)
                    lastInk = std::max(lastInk, x);
        EXPECT_GT(lastInk, 0);
        EXPECT_LE(lastInk, p->LblUnit->contentsRect().left() + fm.horizontalAdvance(shown) + 1);
        EXPECT_LT(lastInk, img.width() - 2) << "the text runs to the edge of its box";
    }
}

// Every task text of the sample bank as the task box shows it at the width it has for text (no
// room kept for a scroll bar that does not show), and as the player's caption box shows it at
// its own: the lines are those of the wrapping rule done the plain way, every candidate line
// measured whole in the box's type.
TEST_F(PanelOnSampleBank, EveryTaskTextReadsInTheLinesOfWholeLinesMeasured)
{
    const QFontMetricsF captionType(demo::detail::captionFont(1.0));
    const auto inCaption = [&](QStringView piece) { return captionType.horizontalAdvance(piece.toString()); };
    int texts = 0;
    for (int nn : testsupport::questionSetsIn(s.dataPath)) {
        beginSession(s, unitPractice, practice);
        s.fileOffset = int16_t(nn);
        buildSessionPaths(s);
        if (!QFileInfo::exists(s.questionFilePath))
            continue; // a set of the bank that is not a unit's (its questions are the units')
        startUnit(nn, practice);
        FrmTm* p = FrmTm::openForSession();
        p->show();
        p->TimerREDO.setEnabled(false); // the test loads each question itself
        const QFontMetricsF boxType(p->RtbTM->font());
        const auto inBox = [&](QStringView piece) { return boxType.horizontalAdvance(piece.toString()); };
        for (int q = 1; q <= s.questionCount; ++q) {
            s.currentQuestion = int16_t(q);
            p->DqExam();
            const QString task = p->taskText();
            if (task.isEmpty())
                continue; // a line of the set without a task: nothing shows
            SCOPED_TRACE(QStringLiteral("set %1 question %2: %3").arg(nn).arg(q).arg(task).toStdString());
            QScrollBar* bar = p->RtbTM->verticalScrollBar();
            ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible() == (bar->maximum() > 0); }));
            const bool scrolls = bar->isVisible();
            EXPECT_FALSE(scrolls) << "every task of the sample bank fits the box";
            EXPECT_EQ(p->RtbTM->toPlainText().split(QLatin1Char('\n')),
                      shapedlines::lines(task, taskbox::textWidth(p->RtbTM, scrolls), inBox));

            // The player's caption box, where the demonstration puts it.
            SceneControl box;
            box.setRect({9420, 7620, 2535, 180});
            box.caption = task.trimmed();
            box.visible = true;
            const QString shown = QString(box.caption).replace(QLatin1Char('\n'), QLatin1Char(' '));
            EXPECT_EQ(demo::detail::captionLines(box, 1.0), shapedlines::lines(shown, sceneview::rectPx(box).width(), inCaption));
            ++texts;
        }
    }
    EXPECT_GT(texts, 40);
}

// The task box keeps room for its scroll bar only when the bar shows: a text that fits is
// wrapped on the whole width of the box's text area, a longer one on the width the bar leaves;
// either way every line fits the area the box really has and the box breaks none again.
TEST_F(PanelOnSampleBank, TheTaskBoxKeepsRoomForItsScrollBarOnlyWhenItShows)
{
    startUnit(0, practice);
    FrmTm* p = FrmTm::openForSession();
    p->show();
    // The test sets the box's text itself: the panel's own first question load, due on its
    // timer, must not come in between on a busy machine.
    p->TimerREDO.setEnabled(false);
    QPlainTextEdit* box = p->RtbTM;
    const QFontMetricsF fm(box->font());
    const int margins = 2 * int(std::ceil(box->document()->documentMargin()));
    const QString sentence = QStringLiteral("在站点定义对话框的“高级”选项卡中，将默认图像文件夹设置为“D:\\mysite\\images\\”。");
    bool seen[2] = {};
    for (int n = 1; n <= 8; ++n) {
        const QString text = sentence.repeated(n);
        SCOPED_TRACE(n);
        p->setTaskText(text);
        // The box shows or hides its bar when its events are next handled.
        QScrollBar* bar = box->verticalScrollBar();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible() == (bar->maximum() > 0); }));
        const bool scrolls = bar->isVisible();
        seen[scrolls] = true;
        const QStringList lines = box->toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(lines, wrappedLines(text, box->font(), taskbox::textWidth(box, scrolls)));
        EXPECT_EQ(box->document()->lineCount(), lines.size());
        for (const QString& l : lines)
            EXPECT_LE(fm.horizontalAdvance(l) + taskbox::kLastGlyphOverhang, box->viewport()->width() - margins) << l.toStdString();
        // The same text again (a question redone) keeps the lines as laid out, whether they
        // were wrapped for the bar or not.
        const int revision = box->document()->revision();
        p->setTaskText(text);
        EXPECT_EQ(box->document()->revision(), revision) << "laid out again";
        EXPECT_EQ(box->toPlainText().split(QLatin1Char('\n')), lines);
    }
    EXPECT_TRUE(seen[false] && seen[true]);
}

// A question loaded again (重做本题) shows the same lines: the box keeps them as laid out, with
// no text shaped again for them, and shows them from their start.
TEST_F(PanelOnSampleBank, AQuestionLoadedAgainKeepsItsTaskTextLaidOut)
{
    startUnit(0, practice);
    FrmTm* p = FrmTm::openForSession();
    p->show();
    p->DqExam();
    const QString shown = p->RtbTM->toPlainText();
    const int revision = p->RtbTM->document()->revision();
    QTextCursor selected = p->RtbTM->textCursor();
    selected.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    p->RtbTM->setTextCursor(selected);
    p->DqExam();
    EXPECT_EQ(p->RtbTM->toPlainText(), shown);
    EXPECT_EQ(p->RtbTM->document()->revision(), revision);
    EXPECT_EQ(p->RtbTM->textCursor().position(), 0);
    EXPECT_FALSE(p->RtbTM->textCursor().hasSelection());

    // Loaded again with the box already at its start: nothing in the box is drawn again.
    QCoreApplication::processEvents();
    testsupport::EventCounter paints({p->RtbTM, p->RtbTM->viewport()}, QEvent::Paint);
    p->DqExam();
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count(), 0);

    s.currentQuestion = 2;
    p->DqExam();
    EXPECT_NE(p->RtbTM->toPlainText(), shown);
}

// The question panel on the sample bank: every picture it loads is there, and the panel looks
// as designed in practice and in exams (screenshots when TRAINER_SHOT_DIR names a folder).
#include "TestSupport.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "core/FrmPicture.h"
#include "formats/QuestionSetNames.h"
#include "formats/TextFile.h"
#include "session/FrmTm.h"
#include "session/PanelHooks.h"
#include "session/UnfinishedListLabel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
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
        s.sessionMode = unitPractice;
        s.fileOffset = int16_t(unit);
        buildSessionPaths(s);
        s.sessionMode = mode;
        beginSession(s, panelMode);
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

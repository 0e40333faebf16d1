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
    void startUnit(int unit, int16_t panelMode, int16_t mode = unitPractice)
    {
        // The unit's own question set, whatever mode the panel is told (papers are built at
        // their start; their questions are the same kind of lines).
        s.sessionMode = unitPractice;
        s.fileOffset = int16_t(unit);
        buildSessionPaths(s);
        s.sessionMode = mode;
        s.panelMode = panelMode;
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
    p->TimKsModel.onTick();
    shot(p, QStringLiteral("panel-practice.png"));
    p->CmdGN_Click(4);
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
    EXPECT_FALSE(p->CmdGN[3]->picture().isNull());
    EXPECT_FALSE(p->CmdGN[11]->picture().isNull());
    p->TimKsModel.onTick();
    p->TimeKS.onTick();
    p->TimeKS.onTick();
    shot(p, QStringLiteral("panel-exam.png"));
    p->CmdGN_Click(9);
    shot(p, QStringLiteral("panel-candidate.png"));
}

#include "ReviewLaunch.h"

#include "EditorLink.h"
#include "FrmTm.h"
#include "PanelClock.h"
#include "formats/QuestionSetFiles.h"
#include "formats/QuestionSetNames.h"
#include "formats/ReviewedBook.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"

namespace review {

namespace {
constexpr int ScratchSet = 19;
}

void preparePaperReview(SessionState& s)
{
    beginSession(s, s.sessionMode, practice);
    s.panelCloseAllowed = false;
    for (int q = 1; q <= 40; ++q)
        s.questionDone[q - 1] = QStringLiteral("F");
    s.currentQuestion = 1;
}

bool prepareWrongReview(SessionState& s)
{
    const QString list = records::readPaperWrongList(s.programFolder, s.sourceIndex);
    if (list.trimmed().size() < 4)
        return false;
    // Checks every code and unit file before writing anything; throws on a fault.
    const std::vector<int16_t> codes = questionset::build(s.dataPath, list, ScratchSet, s.unitCount);
    // The marked book decides the marks; an unreadable book leaves the questions unmarked.
    ReviewedBook marked;
    try {
        marked = records::readBook(s.programFolder, BookKind::Marked);
    } catch (...) {
    }

    beginSession(s, paperWrongReview, practice);
    s.fileOffset = int16_t(ScratchSet - paperWrongReview);
    buildSessionPaths(s);
    s.questionCount = int16_t(codes.size());
    for (size_t k = 0; k < codes.size(); ++k)
        s.questionCodes[k] = codes[k];
    s.currentQuestion = 1;
    s.currentStep = 1;
    s.minutesLeft = panel::ExamMinutes;
    const std::vector<int16_t> first = questionset::readFirstStepLines(s.questionFilePath);
    for (size_t k = 0; k < first.size() && k < size_t(MaxQuestions); ++k)
        s.firstStepLine[k] = first[k];
    for (int k = 1; k <= s.questionCount; ++k) {
        s.questionDone[k - 1] = QStringLiteral("F");
        s.questionStatus[k - 1] = marked.contains(codeText(s.questionCodes[k - 1])) ? int16_t(QuestionStatus::marked) : 0;
    }
    return true;
}

void showReviewWindows()
{
    const SessionState& s = sessionState();
    FrmTm* panel = FrmTm::get();
    for (int k = s.questionCount + 1; k <= 40; ++k)
        if (k >= 1)
            panel->CmTNO[k]->setVisible(false);
    panel->FrmSelect->hide();
    panel->FrmKSXX->hide();
    // The review's practice buttons from the moment the panel is shown again: the panel still
    // holds the exam's set from before the hand-in.
    panel->showButtonSet();
    if (EditorLink* editor = editorLink())
        editor->bringToFront();
    panel->show();
    panel->LblUnit->setText(QString());
    panel->TimerREDO.setEnabled(true);
    panel->dock();
    panel->stopExamClock();
}

} // namespace review

#pragma once
// A question panel on a small session in a temporary program folder (a bank folder with a
// question file, an empty ksdata folder) with a fake editor: the ground of the leave and
// input-method window tests.
#include "TestSupport.h"
#include "core/FrmPicture.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "session/EditorLink.h"
#include "session/FrmTm.h"
#include "session/PanelHooks.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

class FakeEditor : public EditorLink {
public:
    bool isLoaded() const override { return true; }
    QRect frame() override { return rect; }
    void showRememberedPictures() override {}
    void armLayout() override {}
    void bringToFront() override { calls << QStringLiteral("front"); }
    void setVisible(bool) override {}
    void showGuides() override {}
    void focusAnswerBox() override { calls << QStringLiteral("focus"); }

    QRect rect{112, 84, 800, 600};
    QStringList calls;
};

// The bottom row's buttons that only an exam shows: hand in, candidate information and the
// answer peek.
inline bool examOnly(panel::Command c)
{
    return c == panel::Command::HandIn || c == panel::Command::CandidateInfo || c == panel::Command::AnswerPeek;
}

inline void settleEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class PanelSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        panelHooks() = PanelHooks{};
        setEditorLink(&editor);
        folder.mkdir(QStringLiteral("ksdata"));
        folder.mkdir(QStringLiteral("bank"));
        s.programFolder = folder.path();
        s.dataPath = folder.file(QStringLiteral("bank")) + QStringLiteral("/");
        s.scaleX = s.scaleY = 1.0;
        s.questionFilePath = folder.file(QStringLiteral("bank/288870.mxy"));
        folder.writeLines(QStringLiteral("bank/288870.mxy"),
                          {QStringLiteral("0001 3第一题"), QStringLiteral("0002 4第二题"), QStringLiteral("0003 2第三题")});
        startSession(unitPractice, {201, 202, 203});
    }

    void TearDown() override
    {
        s.panelCloseAllowed = true;
        FrmTm::unload();
        if (WindowInstance<FrmPicture>::isLoaded())
            WindowInstance<FrmPicture>::unload();
        settleEvents();
        setEditorLink(nullptr);
        panelHooks() = PanelHooks{};
        resetSessionState();
    }

    void startSession(int16_t mode, const QList<int>& codes)
    {
        beginSession(s, mode, practice);
        s.questionCount = int16_t(codes.size());
        s.currentQuestion = 1;
        s.fileOffset = 2;
        s.unitCount = 3;
        s.questionStatus.fill(0);
        for (int i = 0; i < codes.size(); ++i) {
            s.questionCodes[i] = int16_t(codes[i]);
            s.questionDone[i] = QStringLiteral("F");
        }
    }

    // A fixed paper of 40 questions as an exam: the clock at 30 minutes, nothing done.
    void startExamPaper()
    {
        startSession(fixedPaper, {});
        s.questionCount = 40;
        for (int i = 0; i < 40; ++i) {
            s.questionCodes[i] = int16_t(i + 1);
            s.questionDone[i] = QStringLiteral("F");
        }
        beginSession(s, s.sessionMode, exam);
        s.fileOffset = 0;
        s.panelCloseAllowed = false;
        s.minutesLeft = 30;
        s.examStartTime = QStringLiteral("2026-01-02 03:04:05");
    }

    // The review of a paper's wrong questions (101 and 202, paper 4 of the fixed papers), with
    // the paper's wrong list on disk: leaving it asks whether to trim that list.
    void startPaperWrongReview()
    {
        startSession(paperWrongReview, {101, 202});
        s.fileOffset = 19;
        s.sourceIndex = 4;
        folder.writeLines(QStringLiteral("ksdata/182404.mxy"), {QStringLiteral("01010202")});
    }

    FrmTm* openPanel()
    {
        FrmTm* p = FrmTm::openForSession();
        p->show();
        return p;
    }

    QByteArray record(const QString& name) const { return folder.readBytes(QStringLiteral("ksdata/") + name + QStringLiteral(".mxy")); }

    SessionState& s = sessionState();
    testsupport::TempFolder folder;
    FakeEditor editor;
};

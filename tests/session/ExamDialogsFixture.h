#pragma once
// The exam dialogs on a question panel with a fake editor and a fake home page: an exam paper
// started, a candidate and a fixed local clock. Each test program includes it once.
#include "LeavePanelFixture.h"
#include "ModalWatcher.h"
#include "TimedPresses.h"
#include "core/ErrorGuard.h"
#include "core/FrmVQMSGBOX.h"
#include "core/HomePageLink.h"
#include "core/LocalClock.h"
#include "core/PressGuard.h"
#include "core/ProgramEnd.h"
#include "core/WindowPlacement.h"
#include "platform/SingleInstance.h"
#include "session/ExitLianXi.h"
#include "session/FrmCZTS.h"
#include "session/FrmChengji.h"
#include "session/FrmEnd1.h"
#include "session/FrmEnd2.h"
#include "session/FrmLogon.h"
#include "session/PanelGeometry.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

namespace {

class FakeHome : public HomePageLink {
public:
    void show() override { ++shown; }
    int shown = 0;
};

class ExamDialogs : public PanelSession {
protected:
    void SetUp() override
    {
        PanelSession::SetUp();
        setHomePageLink(&home);
        leaveHooks() = LeaveHooks{};
        startExamPaper();
        s.candidateName = QStringLiteral("张三");
        s.moduleName = QStringLiteral("网页制作");
        setLocalClock([] { return QDateTime(QDate(2026, 12, 12), QTime(15, 0)); });
    }
    void TearDown() override
    {
        FrmLogon::setAskQuit(nullptr);
        FrmLogon::setStartExam(nullptr);
        FrmCZTS::setAskPeek(nullptr);
        setLocalClock({});
        if (FrmLogon::isLoaded())
            FrmLogon::unload();
        FrmChengji::unload();
        setHomePageLink(nullptr);
        leaveHooks() = LeaveHooks{};
        PanelSession::TearDown();
    }
    FakeHome home;
};

} // namespace

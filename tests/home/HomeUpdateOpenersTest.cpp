// The home page's openers of the update window (button 8) and of the About box (the version
// line LblInfo(0) and the link area LblInfo(21)), on the sample program.
#define QTEST_QPA_MOUSE_HANDLING
#include "core/Endpoints.h"
#include "core/ErrorGuard.h"
#include "core/ProductInfo.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "platform/Registry.h"
#include "update/FrmAbout.h"
#include "update/FrmUpdata.h"
#include "LocalHttpServer.h"
#include "MessageBoxAnswer.h"
#include "SampleProgram.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

TEST(HomeUpdateOpenersTest, UpdateButtonAndVersionLineOpenTheirWindows)
{
    testsupport::TempFolder dir;
    ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
    SessionState& s = sessionState();
    // The update window is pointed at the local server's refused address, and the two hooks below
    // replace error reports and the program's end with no-ops; all three are restored at the end
    // of the test.
    endpoints::setUpdateServer(testsupport::LocalHttpServer::refusedUrl());
    errors::setReportHook([](const QString&, int, const QString&) {});
    setEndProgramHandler([] {});

    FrmFengmian* p = WindowInstance<FrmFengmian>::get();
    p->ClickBotn_Click(commandtable::UpdateButton);
    ASSERT_TRUE(WindowInstance<FrmUpdata>::isLoaded());
    EXPECT_TRUE(WindowInstance<FrmUpdata>::get()->isVisible());
    EXPECT_EQ(s.updateWindowVisible, 1);

    // The page is shown before the loop so that the mouse clicks reach its labels.
    p->show();
    for (int i : {0, 21}) {
        QString versionLine;
        // The helper answers the next FrmAbout once; as it does, it copies that box's Label1[0]
        // text for the checks below.
        BoxAnswer<FrmAbout> answer(1, BoxAnswer<FrmAbout>::Once, [&](FrmAbout& box) { versionLine = box.Label1[0]->text(); });
        QTest::mouseClick(p->LblInfo[size_t(i)], Qt::LeftButton);
        // Both openers, 0 and 21, must show a non-empty line equal to the home page's own version
        // line.
        EXPECT_EQ(versionLine, p->LblInfo[0]->text()) << i;
        EXPECT_FALSE(versionLine.isEmpty()) << i;
    }

    WindowInstance<FrmUpdata>::unload();
    WindowInstance<FrmFengmian>::unload();
    // Delivers the deferred deletions queued by the two unloads before the globals are reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    endpoints::setUpdateServer({});
    errors::setReportHook(nullptr);
    setEndProgramHandler({});
    resetSessionState();
}

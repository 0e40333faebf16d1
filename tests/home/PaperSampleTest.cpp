// The paper panel on the sample bank: every picture it loads is there, and a picture of the
// panel in each category for a look (written to PAPER_PANEL_SHOTS when that is set).
#include "core/ErrorGuard.h"
#include "core/ProductInfo.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "formats/UserRecords.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "home/PaperPanel.h"
#include "platform/Registry.h"
#include "SampleProgram.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(PaperSampleTest, PanelOnTheSampleBank)
{
    testsupport::TempFolder dir;
    ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
    SessionState& s = sessionState();
    QString paper; // 40 different codes, as a draw stores them
    for (int q = 1; q <= 40; ++q)
        paper += QStringLiteral("00%1").arg(q, 2, 10, QLatin1Char('0'));
    records::writeRandomPapers(s.programFolder, {paper, ""});
    records::writePaperWrongList(s.programFolder, 0, "01020103");

    QStringList reports;
    errors::setReportHook([&](const QString& key, int n, const QString& d) {
        reports << QStringLiteral("%1 %2 %3").arg(key).arg(n).arg(d);
    });
    setEndProgramHandler([] {});

    FrmFengmian* p = WindowInstance<FrmFengmian>::get();
    p->ClickBotn_Click(commandtable::PaperTab);
    const QString shots = qEnvironmentVariable("PAPER_PANEL_SHOTS");
    for (int i : {28, 29, 30, 31}) {
        p->ClickBotn_Click(i);
        if (!shots.isEmpty())
            p->grab().save(QStringLiteral("%1/papers_%2.png").arg(shots).arg(i));
    }
    EXPECT_EQ(reports, QStringList());
    EXPECT_FALSE(p->ImgShiJuan[0]->pixmap().isNull());
    EXPECT_FALSE(p->ImgSuiJi->pixmap().isNull());
    EXPECT_FALSE(p->ClickBotn[paperpanel::FirstStartButton]->picture().isNull());
    EXPECT_FALSE(p->ClickBotn[paperpanel::DrawButton]->picture().isNull());
    EXPECT_EQ(p->LblShiJuanCuoTi[0]->text(), "(2)");

    WindowInstance<FrmFengmian>::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    errors::setReportHook(nullptr);
    setEndProgramHandler({});
    resetSessionState();
}

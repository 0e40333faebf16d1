// The home page on the sample bank: every picture it loads is there and loads.
#include "core/ErrorGuard.h"
#include "core/ProductInfo.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "home/FrmFengmian.h"
#include "platform/Registry.h"
#include "SampleProgram.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(FrmFengmianSampleTest, EveryPictureOfThePageLoads)
{
    testsupport::TempFolder dir;
    ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
    SessionState& s = sessionState();

    QStringList reports;
    errors::setReportHook([&](const QString& key, int n, const QString& d) {
        reports << QStringLiteral("%1 %2 %3").arg(key).arg(n).arg(d);
    });
    int ended = 0;
    setEndProgramHandler([&] { ++ended; });

    FrmFengmian* p = WindowInstance<FrmFengmian>::get();
    p->ClickBotn_Click(16);
    p->ClickBotn_Click(51);
    p->ClickBotn_Click(38);
    p->ClickBotn_Click(15);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(reports, QStringList());
    for (int i : {2, 3, 4, 5, 8, 11, 12, 13, 16, 20, 37, 47, 48, 49, 50})
        EXPECT_FALSE(p->ClickBotn[size_t(i)]->picture().isNull()) << i;
    EXPECT_GE(s.unitCount, 12);
    EXPECT_FALSE(p->picShouYe->pixmap().isNull());

    WindowInstance<FrmFengmian>::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    errors::setReportHook(nullptr);
    setEndProgramHandler({});
    resetSessionState();
}

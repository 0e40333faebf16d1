// The sample bank's version is a time stamp: the update orders it against a server's stamp by
// time, so an older server bank is never taken for a newer one.
#include "TestSupport.h"

#include "formats/TextFile.h"
#include "update/UpdateManifest.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace bankupdate;

TEST(SampleVersion, IsAStampThatTheUpdateOrdersByTime)
{
    const QString dataPath = testsupport::sampleDataPath();
    ASSERT_FALSE(dataPath.isEmpty()) << "TRAINER_SAMPLE_DIR names the sample program";
    const TextFile version = textfile::read(dataPath + "288895.mxy");
    ASSERT_TRUE(version.ok());
    const QString installed = version.line(1).trimmed();
    ASSERT_TRUE(QRegularExpression("^20\\d{10}$").match(installed).hasMatch()) << installed.toStdString();

    const QString year = installed.left(4);
    const struct {
        QString server;
        Verdict verdict;
    } cases[] = {
        {year + "01010000", Verdict::NotNewer}, // the first minute of the version's own year
        {installed, Verdict::NotNewer},
        {QString::number(year.toInt() - 1) + "12312359", Verdict::NotNewer},
        {QString::number(year.toInt() + 1) + "01010000", Verdict::Newer},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkAnswer(c.server, installed).verdict, c.verdict) << c.server.toStdString();
}

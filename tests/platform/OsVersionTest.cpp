// The OS version reported with errors: major.minor of the kernel release, or "Unknown".
#include "platform/OsVersion.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(OsVersionTest, MajorAndMinorOfTheKernelRelease)
{
    // Each row is a kernel release and what is reported for it. Text after the minor number is
    // dropped. "01" gives "1", so the numbers are read as numbers. A missing minor, a leading
    // letter, an empty string or an eleven-digit major each give "Unknown".
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("6.1.0-18-amd64"), QStringLiteral("6.1")},
        {QStringLiteral("5.15.133.1-microsoft-standard-WSL2"), QStringLiteral("5.15")},
        {QStringLiteral("4.19"), QStringLiteral("4.19")},
        {QStringLiteral("6.01.2"), QStringLiteral("6.1")},
        {QStringLiteral("6"), QStringLiteral("Unknown")},
        {QStringLiteral("6."), QStringLiteral("Unknown")},
        {QStringLiteral("v6.1"), QStringLiteral("Unknown")},
        {QStringLiteral(""), QStringLiteral("Unknown")},
        {QStringLiteral("99999999999.1"), QStringLiteral("Unknown")},
    };
    for (const auto& [release, expected] : cases)
        EXPECT_EQ(osversion::fromKernelRelease(release), expected) << release.toStdString();
}

// This runs on whatever kernel the test machine has, and it must give two numbers joined by a dot,
// never "Unknown".
TEST(OsVersionTest, TheRunningKernelGivesTwoNumbers)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+$")).match(osversion::current()).hasMatch())
        << osversion::current().toStdString();
}

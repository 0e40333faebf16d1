// Product information: defaults, ver.txt, the data folder's override, derived settings and the
// first-run registry entry.
#include "core/ErrorGuard.h"
#include "core/ProductInfo.h"
#include "core/SessionState.h"
#include "formats/DigitPacked.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"
#include "platform/Registry.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>
#include <map>

using testsupport::TempFolder;

namespace {

// Registry that records each write under the key path and value name joined by '|', and answers
// with result, so a test can make writes fail.
class FakeRegistry : public Registry {
public:
    int writeValue(const QString& keyPath, const QString& valueName, const QVariant& data) override
    {
        values[keyPath + "|" + valueName] = data.toString();
        return result;
    }
    std::map<QString, QString> values;
    int result = 0;
};

// One error report as the hook receives it: the procedure key and the error number.
struct Report {
    QString key;
    int number;
};

class ProductInfoTest : public ::testing::Test {
protected:
    // Each test starts from a fresh session state whose program folder is the temporary folder
    // with a bank subfolder, and error reports are collected instead of shown.
    void SetUp() override
    {
        resetSessionState();
        sessionState().programFolder = dir.path();
        sessionState().exeName = QStringLiteral("trainer");
        dir.mkdir("bank");
        errors::setReportHook([this](const QString& key, int number, const QString&) { reports.push_back({key, number}); });
    }
    // The hook captures this, so it is cleared before the fixture is destroyed.
    void TearDown() override { errors::setReportHook({}); }

    // Files read as packed text are written through packLines so the reader can unpack them.
    void writePacked(const QString& name, const QStringList& lines) { dir.writeLines(name, digitpacked::packLines(lines)); }

    static QStringList verLines(int count)
    {
        QStringList l = {QStringLiteral(" 网页制作 "), QStringLiteral("网页练习"), QStringLiteral(" bank "), QStringLiteral("12abc")};
        for (int i = 5; i <= count; ++i)
            l << QStringLiteral("单元%1").arg(i - 5);
        return l;
    }

    TempFolder dir;
    FakeRegistry registry;
    std::vector<Report> reports;
};

} // namespace

TEST_F(ProductInfoTest, VerTxtThenDataFolderOverride)
{
    // 26 lines give units 0 to 21.
    writePacked("ver.txt", verLines(26));
    QStringList info;
    for (int i = 0; i < 41; ++i)
        info << QStringLiteral("i%1").arg(i);
    info[9] = QStringLiteral(" 标题 ");
    info[1] = QStringLiteral("other module"); // does not change moduleName
    writePacked("bank/288901.mxy", info);
    // A flag of 1 marks no first run, so no registry writes are expected.
    dir.writeLines("bank/288892.mxy", {"1"});

    readInfo(registry);
    const SessionState& s = sessionState();
    EXPECT_EQ(s.moduleName, QStringLiteral("网页制作"));
    EXPECT_EQ(s.productTitle, QStringLiteral("网页练习"));
    // The data path is the program folder, then ver.txt's third line trimmed, then a slash.
    EXPECT_EQ(s.dataPath, dir.path() + "/bank/");
    // Only the leading digits of 12abc count.
    EXPECT_EQ(s.productNumber, 12);
    EXPECT_EQ(s.unitTable[0][1], QStringLiteral("单元0"));
    EXPECT_EQ(s.unitTable[20][1], QStringLiteral("单元20"));
    // 288901 line k is entry k - 1, trimmed.
    EXPECT_EQ(s.productInfo[0], QStringLiteral("i0"));
    EXPECT_EQ(s.productInfo[9], QStringLiteral("标题"));
    EXPECT_EQ(s.productInfo[40], QStringLiteral("i40"));
    // The title joins entry 0, entry 9, a double dash, the module name and 模块: i0 + 标题 + —— + 网页制作
    // + 模块.
    EXPECT_EQ(s.programTitle, QStringLiteral("i0标题——网页制作模块"));
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(registry.values.empty());
}

TEST_F(ProductInfoTest, ShortFilesKeepDefaultsAndEmptyLinesEmptyTheirEntry)
{
    writePacked("ver.txt", verLines(4));
    writePacked("bank/288901.mxy", {QStringLiteral("品牌"), QString(), QString()}); // entries 0..2
    dir.writeLines("bank/288892.mxy", {"1"});

    readInfo(registry);
    const SessionState& s = sessionState();
    const auto d = productinfo::defaults();
    EXPECT_EQ(s.productInfo[0], QStringLiteral("品牌"));
    EXPECT_EQ(s.productInfo[1], QString());               // emptied by the override
    EXPECT_EQ(s.productInfo[3], QStringLiteral("bank"));  // ver.txt's, trimmed
    // Entries past the override's last line and past ver.txt keep their built-in values.
    EXPECT_EQ(s.productInfo[9], d[9]);
    EXPECT_EQ(s.productInfo[29], QStringLiteral("&H666666"));
    // Units without a ver.txt line take the built-in texts of entries 5..25.
    EXPECT_EQ(s.unitTable[0][1], d[5]);
    // Unit i falls back to built-in entry 5 + i, so unit 2 takes entry 7.
    EXPECT_EQ(s.unitTable[2][1], d[7]);
}

TEST_F(ProductInfoTest, MissingFilesAndExtraLinesAreReportedAndSkipped)
{
    // No ver.txt: defaults stand, dataPath from the default entry 3.
    readInfo(registry);
    // With no ver.txt the missing file is reported under readInfo as 53, the built-in entries
    // stay, and errProcName names the procedure.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().key, QStringLiteral("readInfo"));
    EXPECT_EQ(reports.front().number, 53);
    EXPECT_EQ(sessionState().productInfo[0], QStringLiteral("Vemora"));
    EXPECT_EQ(sessionState().errProcName, QStringLiteral("readInfo"));

    // 42 lines in ver.txt: lines 41 and 42 reported and dropped, the rest read.
    reports.clear();
    // Forty lines are read and each line beyond them is reported, so 42 lines give two reports.
    QStringList lines = verLines(42);
    writePacked("ver.txt", lines);
    writePacked("bank/288901.mxy", {QStringLiteral("x")});
    dir.writeLines("bank/288892.mxy", {"1"});
    readInfo(registry);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(sessionState().moduleName, QStringLiteral("网页制作"));
}

TEST_F(ProductInfoTest, InvalidGroupIsReportedAndTheLineStillRead)
{
    QStringList packed = digitpacked::packLines(verLines(4));
    packed[1] = digitpacked::packLine(QStringLiteral("网页")) + "999999" + digitpacked::packLine(QStringLiteral("练习"));
    dir.writeLines("ver.txt", packed);
    readInfo(registry);
    EXPECT_EQ(sessionState().productTitle, QStringLiteral("网页练习"));
    ASSERT_GE(reports.size(), 1u);
    EXPECT_EQ(reports.front().number, 5);
}

TEST_F(ProductInfoTest, ProductNumberOverflowLeavesZero)
{
    QStringList l = verLines(4);
    // 70000 is expected to overflow the product number, leaving it 0 with error 6 reported once.
    l[3] = QStringLiteral("70000");
    writePacked("ver.txt", l);
    dir.writeLines("bank/288892.mxy", {"1"});
    writePacked("bank/288901.mxy", {});
    readInfo(registry);
    EXPECT_EQ(sessionState().productNumber, 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().number, 6);
}

TEST_F(ProductInfoTest, FirstRunFlag)
{
    struct Case {
        const char* name;
        QByteArray flagBytes; // empty name => missing file
        bool missing;
        bool writes;
    };
    // Only a file holding exactly 0, with or without CRLF, marks a first run; blanks around it, 1
    // or an empty file do not, and a missing file is reported once.
    const Case cases[] = {
        {"exactly 0", "0\r\n", false, true},
        {"0 without line end", "0", false, true},
        {"blank before", " 0\r\n", false, false},
        {"blank after", "0 \r\n", false, false},
        {"already 1", "1\r\n", false, false},
        {"empty file", "", false, false},
        {"missing", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registry.values.clear();
        reports.clear();
        // Removed first, so the missing case really has no flag file.
        QFile::remove(dir.file("bank/288892.mxy"));
        QStringList l = verLines(4);
        // Product number 7 gives the value suffix 07.
        l[3] = QStringLiteral("7");
        writePacked("ver.txt", l);
        writePacked("bank/288901.mxy", {});
        if (!c.missing)
            dir.writeBytes("bank/288892.mxy", c.flagBytes);

        readInfo(registry);
        // The '|' after the key path is the separator FakeRegistry puts before the value name.
        const QString key = QStringLiteral("Software\\vemo|");
        if (c.writes) {
            ASSERT_EQ(registry.values.size(), 2u);
            // The program folder in native separators padded with 72 asterisks, and the program
            // name padded with 36.
            EXPECT_EQ(registry.values[key + "ProPath07"], QDir::toNativeSeparators(dir.path()) + QString(72, '*'));
            EXPECT_EQ(registry.values[key + "ProName07"], QStringLiteral("trainer") + QString(36, '*'));
            // After the registry writes, the flag is rewritten as 1 with CRLF, so later starts
            // skip them.
            EXPECT_EQ(dir.readBytes("bank/288892.mxy"), QByteArray("1\r\n"));
        } else {
            EXPECT_TRUE(registry.values.empty());
            if (!c.missing) {
                // A file that does not mark a first run is left byte for byte.
                EXPECT_EQ(dir.readBytes("bank/288892.mxy"), c.flagBytes);
            }
        }
        EXPECT_EQ(reports.size(), c.missing ? 1u : 0u);
    }
}

TEST_F(ProductInfoTest, FailingRegistryStillSetsTheFlag)
{
    writePacked("ver.txt", verLines(4));
    writePacked("bank/288901.mxy", {});
    dir.writeLines("bank/288892.mxy", {"0"});
    // A nonzero registry result is not reported and does not stop the flag turning to 1.
    registry.result = 5;
    readInfo(registry);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(dir.readBytes("bank/288892.mxy"), QByteArray("1\r\n"));
}

// A first run on a full disk: the flag stays "0" (the next start tries again), the error goes
// to the error report, and the flag is noted for the home page to name with its cause.
TEST_F(ProductInfoTest, AFirstRunFlagTheDiskCannotTakeIsNotedForTheHomePage)
{
    // Called once to empty the list of noted files, which each call hands out and clears.
    records::unsavedAtStartToTell();
    writePacked("ver.txt", verLines(4));
    writePacked("bank/288901.mxy", {});
    dir.writeLines("bank/288892.mxy", {"0"});
    // Makes a write during readInfo fail as a full disk; -1 turns this off again, so the second
    // readInfo below writes normally.
    textfile::failNextWriteAfter(1);
    readInfo(registry);
    textfile::failNextWriteAfter(-1);
    EXPECT_EQ(dir.readBytes("bank/288892.mxy"), QByteArray("0\r\n"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front().number, int(RunError::DiskFull));
    const auto noted = records::unsavedAtStartToTell();
    ASSERT_EQ(noted.size(), 1u);
    EXPECT_EQ(noted.front().path, dir.file("bank/288892.mxy"));
    EXPECT_EQ(noted.front().error.number, RunError::DiskFull);
    EXPECT_TRUE(records::unsavedAtStartToTell().empty()) << "noted once";

    // A flag written as ever notes nothing.
    readInfo(registry);
    EXPECT_EQ(dir.readBytes("bank/288892.mxy"), QByteArray("1\r\n"));
    EXPECT_TRUE(records::unsavedAtStartToTell().empty());
}

TEST(ProductInfoNumbers, RegistryValueSuffix)
{
    // The suffix is the number's last two digits, padded with a zero: 123 gives 23 and 7 gives 07.
    EXPECT_EQ(productinfo::registryNumber(7), QStringLiteral("07"));
    EXPECT_EQ(productinfo::registryNumber(12), QStringLiteral("12"));
    EXPECT_EQ(productinfo::registryNumber(123), QStringLiteral("23"));
    EXPECT_EQ(productinfo::registryNumber(0), QStringLiteral("00"));
}

TEST(SetRegValue, TypesAndSizes)
{
    FakeRegistry reg;
    int32_t size = 0;
    QVariant text = QStringLiteral("网页");
    // RegSz stores the text and reports its byte size through size.
    EXPECT_EQ(SetRegValue(reg, HKEY_CURRENT_USER_ROOT, "Software\\k", "A", RegSz, text, size), 0);
    EXPECT_EQ(size, 5); // two double-byte characters and the NUL
    QVariant num = QStringLiteral("42");
    // RegDword stores 4 bytes and leaves the variant holding the number 42.
    EXPECT_EQ(SetRegValue(reg, HKEY_CURRENT_USER_ROOT, "Software\\k", "B", RegDword, num, size), 0);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(num.toInt(), 42);
    QVariant other = QStringLiteral("x");
    // An unhandled type 7 still returns 0 but writes nothing.
    EXPECT_EQ(SetRegValue(reg, HKEY_CURRENT_USER_ROOT, "Software\\k", "C", 7, other, size), 0);
    EXPECT_EQ(reg.values.count("Software\\k|C"), 0u);
}

TEST(IniRegistry, WritesIntoItsFile)
{
    TempFolder dir;
    // The file sits in a subfolder that does not exist yet.
    IniRegistry reg(dir.file("cfg/registry.ini"));
    EXPECT_EQ(reg.writeValue("Software\\vemo", "ProName12", QStringLiteral("trainer***")), 0);
    QSettings ini(dir.file("cfg/registry.ini"), QSettings::IniFormat);
    // Backslashes in the key path become the ini file's group separators.
    EXPECT_EQ(ini.value("Software/vemo/ProName12").toString(), QStringLiteral("trainer***"));
}

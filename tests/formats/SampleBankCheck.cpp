// Checks the staged sample program folder as a whole: every file the program reads is there
// and decodes, and every reference between the bank's files resolves: question lines to step
// lines, step lines to pictures, step texts, menu blocks and pointer files, the bank index to
// questions.

#include "TestSupport.h"

#include "formats/Columns.h"
#include "formats/DigitPacked.h"
#include "formats/NumericValue.h"
#include "formats/TextFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using columns::mid;

struct UnitFiles {
    QStringList questions;
    QStringList steps;
};

class SampleBank : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = testsupport::sampleProgramFolder();
        ASSERT_FALSE(program.isEmpty()) << "TRAINER_SAMPLE_DIR is not set";
        const TextFile ver = textfile::read(program + "/ver.txt");
        ASSERT_TRUE(ver.ok()) << "ver.txt missing";
        for (const QString& l : ver.lines)
            verLines << digitpacked::unpackLine(l, [&](const RunError& e) { ADD_FAILURE() << "ver.txt: " << e.what(); });
        ASSERT_GE(verLines.size(), 4);
        data = program + "/" + columns::trim(verLines.at(2)) + "/";
        const TextFile index = textfile::read(data + "288891.mxy");
        ASSERT_TRUE(index.ok()) << "bank index missing";
        indexLines = index.lines;
        const QString head = columns::trim(indexLines.value(0));
        paperCount = numeric::int16Of(mid(head, 1, 2));
        unitCount = numeric::int16Of(mid(head, 3, 2));
        for (int u = 0; u < unitCount; ++u) {
            UnitFiles f;
            f.questions = textfile::read(data + QStringLiteral("2888%1.mxy").arg(70 + u)).lines;
            f.steps = textfile::read(data + QStringLiteral("2888%1.mxy").arg(20 + u)).lines;
            units << f;
        }
        stepTexts = textfile::read(data + "288890.mxy").lines;
        menu = textfile::read(program + "/sMenu.sys").lines;
    }

    bool pictureLoads(const QString& id) const
    {
        QImageReader r(data + id + ".mxy");
        r.setDecideFormatFromContent(true);
        return !r.read().isNull();
    }

    // Every step line with the question that holds it.
    template <typename F>
    void forEachStep(F f) const
    {
        for (int u = 0; u < units.size(); ++u) {
            int line = 0;
            for (int q = 0; q < units.at(u).questions.size(); ++q) {
                const int n = numeric::int16Of(mid(units.at(u).questions.at(q), 5, 2));
                for (int s = 0; s < n; ++s)
                    f(QStringLiteral("unit %1 question %2 step %3").arg(u).arg(q + 1).arg(s + 1),
                      units.at(u).steps.value(line + s), s + 1 == n);
                line += n;
            }
        }
    }

    QString program;
    QString data;
    QStringList verLines;
    QStringList indexLines;
    int paperCount = 0;
    int unitCount = 0;
    QList<UnitFiles> units;
    QStringList stepTexts;
    QStringList menu;
};

TEST_F(SampleBank, ProductFilesDecodeAndMatchTheBank)
{
    EXPECT_FALSE(columns::trim(verLines.at(0)).isEmpty());
    EXPECT_TRUE(QDir(data).exists());
    EXPECT_TRUE(QDir(program + "/ksdata").exists());
    const TextFile info = textfile::read(data + "288901.mxy");
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info.count(), 41);
    for (const QString& l : info.lines)
        digitpacked::unpackLine(l, [&](const RunError& e) { ADD_FAILURE() << "288901.mxy: " << e.what(); });
    EXPECT_EQ(numeric::value(textfile::read(data + "288899.mxy").line(1)), numeric::value(verLines.at(3)));
    EXPECT_EQ(textfile::read(data + "288892.mxy").line(1), QStringLiteral("0"));
    EXPECT_FALSE(columns::trim(textfile::read(data + "288895.mxy").line(1)).isEmpty());
    // unit names of ver.txt lines 5.. for the bank's units
    for (int u = 0; u < unitCount && u <= 20; ++u)
        EXPECT_FALSE(columns::trim(verLines.value(4 + u)).isEmpty()) << "unit " << u << " has no name";
}

TEST_F(SampleBank, IndexNamesUnitsAndPapersOfExistingQuestions)
{
    EXPECT_EQ(paperCount, 4);
    EXPECT_GE(unitCount, 12);
    int total = 0;
    for (int u = 0; u < unitCount; ++u) {
        const int count = numeric::int16Of(mid(indexLines.value(1), 2 * u + 1, 2));
        EXPECT_EQ(count, units.at(u).questions.size()) << "unit " << u;
        EXPECT_GE(count, 4) << "unit " << u;
        total += count;
    }
    EXPECT_GT(total, 40);
    for (int p = 0; p < paperCount; ++p) {
        const QString list = columns::trim(indexLines.value(2 + p));
        ASSERT_EQ(list.size(), 160) << "paper " << p;
        QSet<QString> seen;
        for (int i = 0; i < 40; ++i) {
            const QString code = list.mid(4 * i, 4);
            const int unit = code.left(2).toInt();
            const int q = code.mid(2).toInt();
            ASSERT_LT(unit, unitCount) << "paper " << p << " code " << code.toStdString();
            EXPECT_GE(q, 1);
            EXPECT_LE(q, units.at(unit).questions.size()) << "paper " << p << " code " << code.toStdString();
            EXPECT_FALSE(seen.contains(code)) << "paper " << p << " repeats " << code.toStdString();
            seen.insert(code);
        }
    }
}

TEST_F(SampleBank, StepCountsMatchTheStepFilesAndEveryQuestionEndsOnItsLastStep)
{
    for (int u = 0; u < units.size(); ++u) {
        int sum = 0;
        for (const QString& q : units.at(u).questions) {
            const int n = numeric::int16Of(mid(q, 5, 2));
            EXPECT_GE(n, 1);
            if (mid(q, 7, 7) == QLatin1String("picture"))
                EXPECT_TRUE(pictureLoads(mid(q, 14, 6))) << "question picture of " << q.toStdString();
            EXPECT_FALSE(columns::trim(mid(q, mid(q, 7, 7) == QLatin1String("picture") ? 20 : 7)).isEmpty());
            sum += n;
        }
        EXPECT_EQ(sum, units.at(u).steps.size()) << "unit " << u;
    }
    forEachStep([&](const QString& where, const QString& line, bool last) {
        EXPECT_GE(line.size(), 196) << where.toStdString();
        EXPECT_EQ(mid(line, 8, 4) == QLatin1String("9999"), last) << where.toStdString();
    });
}

TEST_F(SampleBank, StepsReferToPicturesAndTextsThatExist)
{
    const int layerColumns[] = {18, 34, 50, 135, 151};
    forEachStep([&](const QString& where, const QString& line, bool) {
        const std::string w = where.toStdString();
        const QString bg = mid(line, 12, 6);
        if (bg != QLatin1String("888888"))
            EXPECT_TRUE(pictureLoads(bg)) << w << " background " << bg.toStdString();
        for (int p : layerColumns) {
            if (mid(line, p, 10) == QLatin1String("0000000000"))
                continue;
            const QString id = mid(line, p + 10, 6);
            if (id != QLatin1String("888888"))
                EXPECT_TRUE(pictureLoads(id)) << w << " layer picture " << id.toStdString();
        }
        for (int c : {106, 109, 122}) {
            const QString f = mid(line, c, 3);
            if (f == QLatin1String("000"))
                continue;
            const int n = numeric::int16Of(f);
            EXPECT_GE(n, 1) << w;
            EXPECT_LE(n, stepTexts.size()) << w << " step text " << f.toStdString();
        }
        // text-entry codes have a text box and an expected text
        const QString code = mid(line, 8, 4);
        if (code == QLatin1String("0020") || code == QLatin1String("0021") || code == QLatin1String("0024")
            || code == QLatin1String("0025") || code == QLatin1String("0026")) {
            EXPECT_NE(numeric::value(mid(line, 86, 20)), 0.0) << w << " has no text box";
            EXPECT_NE(mid(line, 109, 3), QLatin1String("000")) << w << " has no expected text";
        }
        if (code == QLatin1String("0023"))
            EXPECT_NE(mid(line, 122, 3), QLatin1String("000")) << w << " names no text to select";
    });
    for (const QString& t : stepTexts)
        EXPECT_GE(t.size(), 3);
}

// The block lines of menu set g, menu n (the file's arithmetic).
QStringList block(const QStringList& menu, int g, int n)
{
    const int start = (g - 1) * 165 + (n - 1) * 15;
    QStringList b;
    for (int i = 0; i < 15; ++i)
        b << menu.value(start + i);
    return b;
}

// The entry that the digits x (item group) and y (position) name in a block, or "" when none.
QString entryOf(const QStringList& b, int x, int y)
{
    static const int entryLine[] = {0, 3, 4, 6, 7, 9, 10, 12, 14, 15};
    static const int captionLine[] = {0, 2, 0, 5, 0, 8, 0, 11, 13, 0};
    if (x < 1 || x > 9)
        return {};
    if (captionLine[x] && b.value(captionLine[x] - 1) == QLatin1String("0"))
        return {};
    const QString row = b.value(entryLine[x] - 1);
    if (!captionLine[x] && row == QLatin1String("0"))
        return {};
    const QStringList entries = row.split(QLatin1Char('|'));
    if (y < 0 || y >= entries.size() || y > 9)
        return {};
    return entries.at(y);
}

TEST_F(SampleBank, MenuCodesNameRealEntriesOfSMenu)
{
    ASSERT_EQ(menu.size(), 825);
    forEachStep([&](const QString& where, const QString& line, bool) {
        const std::string w = where.toStdString();
        auto check = [&](int g, int v) {
            const QString e = entryOf(block(menu, g, (v / 100) % 10), (v / 10) % 10, v % 10);
            EXPECT_FALSE(e.isEmpty() || e == QLatin1String("-")) << w << " names no menu entry (" << g << ", " << v << ")";
        };
        const QString code = mid(line, 8, 4);
        if (code.startsWith(QLatin1Char('A')) || code.startsWith(QLatin1Char('B')))
            check(code.startsWith(QLatin1Char('A')) ? 1 : 2, numeric::int32Of(code.mid(1)));
        const int v = numeric::int32Of(code);
        if (v / 1000 >= 3 && v / 1000 <= 5 && !code.at(0).isLetter())
            check(v / 1000, v);
        if (mid(line, 86, 1) == QLatin1String("R")) {
            const int alt = numeric::int32Of(mid(line, 87, 4));
            if (alt / 1000 >= 3 && alt / 1000 <= 5)
                check(alt / 1000, alt);
        }
    });
}

// The hot spot of a .CUR file's first image, or (-1, -1) when the file is no cursor.
QPoint curHotSpot(const QByteArray& b)
{
    if (b.size() < 22 || qFromLittleEndian<quint16>(b.constData()) != 0 || qFromLittleEndian<quint16>(b.constData() + 2) != 2)
        return {-1, -1};
    return {qFromLittleEndian<quint16>(b.constData() + 10), qFromLittleEndian<quint16>(b.constData() + 12)};
}

TEST_F(SampleBank, PointerFilesAreCursorsWithHotSpotsInside)
{
    QStringList names = {"ico01.CUR"};
    forEachStep([&](const QString&, const QString& line, bool) {
        if (numeric::value(mid(line, 86, 20)) != 0.0)
            return;
        for (int c : {101, 96})
            if (mid(line, c, 1) == QLatin1String("M"))
                names << "ico" + mid(line, c + 3, 2) + ".CUR";
    });
    names.removeDuplicates();
    for (const QString& n : names) {
        QFile f(program + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n.toStdString();
        const QByteArray bytes = f.readAll();
        const QPoint hot = curHotSpot(bytes);
        EXPECT_GE(hot.x(), 0) << n.toStdString() << " is no cursor file";
        const int w = quint8(bytes.at(6)) ? quint8(bytes.at(6)) : 256;
        EXPECT_LT(hot.x(), w);
        EXPECT_LT(hot.y(), w);
        QImageReader r(program + "/" + n);
        r.setDecideFormatFromContent(true);
        EXPECT_FALSE(r.read().isNull()) << n.toStdString() << " does not load";
    }
}

TEST_F(SampleBank, ProgramPicturesAndHelpPagesExist)
{
    for (const char* id : {"l20059", "l62011", "l20069", "l20067", "l20071", "l20072", "l20000", "l20001", "l20002",
                           "l20003"})
        EXPECT_TRUE(pictureLoads(QString::fromLatin1(id))) << id;
    for (const char* name : {"l62011.rar", "l62009.rar"}) {
        QImageReader r(data + name);
        r.setDecideFormatFromContent(true);
        EXPECT_FALSE(r.read().isNull()) << name;
    }
    // button faces: four frames of equal width side by side
    for (const char* id : {"l20000", "l20001", "l20002", "l20003"}) {
        QImageReader r(data + id + ".mxy");
        r.setDecideFormatFromContent(true);
        EXPECT_EQ(r.read().width() % 4, 0) << id;
    }
    for (int n = 0; n < 5; ++n) {
        const TextFile page = textfile::read(data + QStringLiteral("l3818%1.mxy").arg(n));
        ASSERT_TRUE(page.ok()) << n;
        EXPECT_TRUE(page.lines.join(QString()).contains(QLatin1String("charset=gb2312"))) << n;
    }
}

} // namespace

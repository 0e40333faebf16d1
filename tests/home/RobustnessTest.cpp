// The main road on a damaged copy of the sample program: one bank file, program file or user
// record damaged per case (missing, empty, cut short, garbage, huge numbers, a folder in its
// place), then start-up's product reading, the home page and its unit panel, a unit practice,
// the question panel's loads, the editor's layout and judging of steps, and leaving. Nothing may
// crash or hang; what goes wrong is reported or shown; a record that could not be read is left
// as it was.
#include "DamageRoad.h"

namespace {

class Robustness : public ::testing::TestWithParam<size_t> {};

TEST_P(Robustness, TheMainRoadSurvivesTheDamage)
{
    const Case& c = cases().at(GetParam());
    SCOPED_TRACE(c.name);
    testsupport::TempFolder dir;
    const QString app = testsupport::copySampleProgram(dir);
    ASSERT_FALSE(app.isEmpty());
    ASSERT_NO_FATAL_FAILURE(c.damage(app));
    const QByteArray keptBefore = c.keptRecord ? bytesOf(ks(app, c.keptRecord)) : QByteArray();
    const std::map<QString, QByteArray> besideBefore = besideProgram(app);

    Seen seen;
    {
        Watchdog watchdog(c.name);
        Road road(app);
        road.run();
        seen = road.seen;
    }
    const QString summary = seen.summary();
    switch (c.expect) {
    case Expect::Notice:
        EXPECT_TRUE(seen.noticed()) << qPrintable(summary);
        break;
    case Expect::Fallback:
        EXPECT_EQ(seen.ended, 0) << qPrintable(summary);
        break;
    case Expect::AnyOutcome:
        break;
    }
    if (c.roadCompletes) {
        EXPECT_TRUE(seen.practiceStarted) << qPrintable(summary);
        EXPECT_EQ(seen.questionsLoaded, 3) << qPrintable(summary);
        EXPECT_TRUE(seen.left) << qPrintable(summary);
    }
    if (c.keptRecord) {
        EXPECT_TRUE(QFileInfo(ks(app, c.keptRecord)).isDir()) << c.keptRecord;
        EXPECT_EQ(bytesOf(ks(app, c.keptRecord)), keptBefore);
    }
    if (c.shows) {
        const QString all = (seen.messages + seen.refusals).join(QLatin1Char('\n'));
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.shows))) << c.shows << "\n" << qPrintable(summary);
    }
    EXPECT_EQ(besideProgram(app), besideBefore) << "nothing is written outside the program folder";
    // Every report names what failed.
    for (const QString& r : seen.reports)
        EXPECT_GT(r.section(' ', 2).trimmed().size(), 0) << qPrintable(r);
    std::fprintf(stderr, "[case] %s -> %s\n", c.name, qPrintable(summary));
}

INSTANTIATE_TEST_SUITE_P(Damage, Robustness, ::testing::Range<size_t>(0, cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string n = cases().at(info.param).name;
                             for (char& ch : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return n;
                         });

// The saved unit progress of a user who has worked in every unit, in the form the home page
// writes it for the sample bank's unit sizes (so an intact bank leaves it byte for byte).
QByteArray savedProgress(const QString& app)
{
    const QStringList index = textfile::read(app + "/wydata/288891.mxy").lines;
    QStringList lines;
    for (int u = 0; u < 26; ++u) {
        const int count = int(numeric::value(index.value(1).mid(2 * u, 2)));
        QString line(count, QLatin1Char('F'));
        for (int q = 0; q < count; q += 2)
            line[q] = QLatin1Char('T');
        lines << line;
    }
    lines << QString();
    return textfile::encodeLines(lines);
}

struct IndexDamage {
    const char* name;
    std::function<QByteArray(const QByteArray&)> damage;
    friend void PrintTo(const IndexDamage& d, std::ostream* os) { *os << d.name; }
};

class IndexAndProgress : public ::testing::TestWithParam<IndexDamage> {};

// Opening the unit panel fits the stored progress to the bank's unit sizes; a bank index whose
// sizes cannot be read must not cut the user's progress to nothing.
TEST_P(IndexAndProgress, ADamagedBankIndexLeavesTheSavedProgress)
{
    testsupport::TempFolder dir;
    const QString app = testsupport::copySampleProgram(dir);
    ASSERT_FALSE(app.isEmpty());
    const QByteArray progress = savedProgress(app);
    put(ks(app, "288893.mxy"), progress);
    const QString index = data(app, "288891.mxy");
    put(index, GetParam().damage(bytesOf(index)));

    Seen seen;
    {
        Watchdog watchdog(GetParam().name);
        Road road(app);
        road.openUnitPanel();
        seen = road.seen;
    }
    EXPECT_EQ(bytesOf(ks(app, "288893.mxy")), progress) << qPrintable(seen.summary());
    if (QByteArray(GetParam().name) != "intact") {
        EXPECT_FALSE(seen.reports.isEmpty()) << qPrintable(seen.summary());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damage, IndexAndProgress,
    ::testing::Values(
        IndexDamage{"intact", [](const QByteArray& b) { return b; }},
        IndexDamage{"non_numeric", [](const QByteArray& b) { return eachLine(b, nonNumeric); }},
        IndexDamage{"sizes_non_numeric",
                    [](const QByteArray& b) {
                        QList<QByteArray> l = b.split('\n');
                        l[1] = nonNumeric(l[1]);
                        return l.join('\n');
                    }},
        IndexDamage{"unit_count_non_numeric",
                    [](const QByteArray& b) {
                        QList<QByteArray> l = b.split('\n');
                        l[0] = nonNumeric(l[0]);
                        return l.join('\n');
                    }},
        IndexDamage{"cut_mid_line_2", [](const QByteArray& b) { return cutMidLine(b, 2); }},
        IndexDamage{"only_line_1", [](const QByteArray& b) { return cutMidLine(b, 2).left(b.indexOf('\n') + 1); }},
        IndexDamage{"empty", [](const QByteArray&) { return QByteArray(); }}),
    [](const ::testing::TestParamInfo<IndexDamage>& info) { return std::string(info.param.name); });

} // namespace

#include "RandomPapers.h"

#include "formats/Columns.h"
#include "formats/DataPaths.h"
#include "formats/UserRecords.h"
#include "session/SaveFailure.h"

#include <QFileInfo>
#include <chrono>
#include <cmath>
#include <random>
#include <set>

namespace randompapers {

namespace {

// Draws (pairs of numbers) allowed per place before the draw gives up: a uniform source over
// a bank of at least 40 questions needs a handful; only a broken source comes near this.
constexpr int MaxDrawsPerPlace = 100000;

int scaled(double r)
{
    return int(std::floor(r * 1000));
}

QString code(int unit, int question)
{
    return QStringLiteral("%1%2").arg(unit, 2, 10, QLatin1Char('0')).arg(question, 2, 10, QLatin1Char('0'));
}

} // namespace

RandomSource clockSeededSource()
{
    auto engine = std::make_shared<std::mt19937>(
        std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

QString drawPaper(const std::vector<int>& unitSizes, const RandomSource& random)
{
    const int unitCount = int(unitSizes.size());
    long available = 0;
    for (int n : unitSizes)
        available += std::max(n, 0);
    if (unitCount == 0 || available < PaperQuestions)
        return {};

    QString paper;
    std::set<QString> drawn;
    for (int place = 0; place < PaperQuestions; ++place) {
        bool placed = false;
        for (int attempt = 0; attempt < MaxDrawsPerPlace && !placed; ++attempt) {
            const int u = std::abs(scaled(random())) % unitCount;
            const int r2 = std::abs(scaled(random()));
            const int n = unitSizes[size_t(u)];
            if (n <= 0)
                continue;
            const QString c = code(u, r2 % n + 1);
            if (drawn.insert(c).second) {
                paper += c;
                placed = true;
            }
        }
        if (!placed)
            return {};
    }
    return paper;
}

QStringList papersAfterDraw(const QStringList& oldLines, const QString& paper)
{
    QStringList lines{paper};
    for (int k = 0; k < records::MaxRandomPapers - 1; ++k)
        lines << (k < oldLines.size() ? oldLines.at(k) : QString());
    return lines;
}

ExamHistory historyAfterDraw(const ExamHistory& old, const QString& now)
{
    ExamHistory h = old;
    // Slots 29 down to 21 take slots 28 down to 20; the old slot 29 is dropped.
    for (int s = 29; s >= 21; --s) {
        for (int k = 1; k <= 3; ++k)
            h.setLine(3 * s + k, old.line(3 * (s - 1) + k));
    }
    h.setLine(61, now);
    h.setLine(62, QStringLiteral("0"));
    h.setLine(63, QStringLiteral("E"));
    return h;
}

QStringList papersAfterDelete(const QStringList& oldLines, int slot, int count)
{
    // Entries 1-15 up to and including the first empty line.
    std::array<QString, 16> e{};
    for (int k = 1; k <= oldLines.size() && k <= 15; ++k) {
        e[size_t(k)] = oldLines.at(k - 1);
        if (columns::trim(e[size_t(k)]).isEmpty())
            break;
    }
    for (int i = slot - 19; i >= 1 && i <= count - 1 && i < 15; ++i)
        e[size_t(i)] = e[size_t(i + 1)];
    QStringList lines;
    for (int i = 1; i <= count - 1 && i <= 15; ++i)
        lines << e[size_t(i)];
    lines << QString();
    return lines;
}

ExamHistory historyAfterDelete(const ExamHistory& old, int slot, int count)
{
    ExamHistory h = old;
    for (int i = slot; i <= count + 18 && i + 1 < ExamHistory::PaperSlots; ++i) {
        for (int k = 1; k <= 3; ++k)
            h.setLine(3 * i + k, h.line(3 * (i + 1) + k));
    }
    return h;
}

namespace {

// The wrong list of slot `from` becomes that of slot `to`; a missing source gives an empty list.
// Every list is read as it is before the change: the set replaces them all at once.
void moveWrongList(records::RecordSet& set, const QString& programFolder, int from, int to)
{
    const QString source = datapaths::paperWrongListPath(programFolder, from);
    const QStringList lines = QFileInfo::exists(source) ? records::readRecord(source, records::RecordKind::PaperWrongList) : QStringList{};
    records::addPaperWrongList(set, programFolder, to, lines.value(0));
}

// The records of a change of the random papers, replaced as one set: they hang together by
// slot, so a record that cannot be read or written stops the whole change, named, with the
// others named as held back; nothing of the change is written then.
template <class Papers, class History, class Lists>
QStringList changeRandomSlots(const QString& programFolder, const QString& key, Papers&& papers, History&& history,
                              Lists&& lists)
{
    savefailure::SetSave save(datapaths::userFolder(programFolder), key);
    save.decide(savefailure::randomPapers(), [&](records::RecordSet& set) {
        records::addRandomPapers(set, programFolder, papers(records::readRandomPapers(programFolder).lines));
    });
    save.decide(savefailure::score(), [&](records::RecordSet& set) {
        records::addExamHistory(set, programFolder, history(records::readExamHistory(programFolder)), ExamHistory::PaperSlots);
    });
    save.decide(savefailure::paperWrongList(), lists);
    return save.write(true);
}

} // namespace

void addWrongListsForDraw(records::RecordSet& set, const QString& programFolder, int count)
{
    for (int i = std::min(count, records::MaxRandomPapers - 1); i >= 1; --i)
        moveWrongList(set, programFolder, 19 + i, 20 + i);
    records::addPaperWrongList(set, programFolder, 20, QString());
}

void addWrongListsForDelete(records::RecordSet& set, const QString& programFolder, int slot, int count)
{
    for (int i = slot; i <= count + 18 && i + 1 < ExamHistory::PaperSlots; ++i)
        moveWrongList(set, programFolder, i + 1, i);
}

QStringList storeDrawnPaper(const QString& programFolder, const QString& paper, int count, const QString& now)
{
    return changeRandomSlots(
        programFolder, QStringLiteral("clickbotn"), [&](const QStringList& old) { return papersAfterDraw(old, paper); },
        [&](const ExamHistory& old) { return historyAfterDraw(old, now); },
        [&](records::RecordSet& set) { addWrongListsForDraw(set, programFolder, count); });
}

QStringList deleteStoredPaper(const QString& programFolder, int slot, int count)
{
    return changeRandomSlots(
        programFolder, QStringLiteral("lblshijuandel"),
        [&](const QStringList& old) { return papersAfterDelete(old, slot, count); },
        [&](const ExamHistory& old) { return historyAfterDelete(old, slot, count); },
        [&](records::RecordSet& set) { addWrongListsForDelete(set, programFolder, slot, count); });
}

QString deleteTitle()
{
    return QStringLiteral("删除试卷");
}

QString deletePrompt()
{
    return QStringLiteral("\r\n\r\n\r\n您确实要删除本套随机试题吗？");
}

QString tooFewQuestionsTitle()
{
    return QStringLiteral("随机试卷");
}

QString tooFewQuestionsPrompt()
{
    return QStringLiteral("\r\n\r\n\r\n题库中可以抽取的题目不足40道，无法生成随机试卷。");
}

} // namespace randompapers

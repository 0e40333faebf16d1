/*
 * Loading steps of the home page. Each step reads one file through records or bankfiles and stores
 * the result in sessionState. Every read and every conversion runs in its own errors::guarded call
 * under one routine name. A failing step therefore leaves its default (an empty line, 0 or false),
 * and the next step still runs.
 */
#include "BankLoading.h"

#include "core/ErrorGuard.h"
#include "core/SessionState.h"
#include "formats/BankIndex.h"
#include "formats/Columns.h"
#include "formats/NumericValue.h"
#include "formats/UserRecords.h"

namespace bankloading {

namespace {

const QString kRoutine = QStringLiteral("fengmaincsh");

} // namespace

QString loadBankVersion()
{
    SessionState& s = sessionState();
    QString line;
    // The trimmed line is stored, while the raw line is returned to the caller.
    errors::guarded(kRoutine, [&] { line = bankfiles::readBankVersionLine(s.dataPath); });
    s.bankVersion = columns::trim(line);
    return line;
}

bool bankModuleMatches()
{
    const SessionState& s = sessionState();
    QString line;
    errors::guarded(kRoutine, [&] { line = bankfiles::readBankModuleLine(s.dataPath); });
    double value = 0;
    // If the conversion is reported, value stays 0. The module then matches only when
    // productNumber is 0.
    errors::guarded(kRoutine, [&] { value = numeric::value(line); });
    return value == double(s.productNumber);
}

void loadImeSetting()
{
    SessionState& s = sessionState();
    QString line;
    errors::guarded(kRoutine, [&] { line = records::readImeSettingLine(s.programFolder); });
    // A number too large for any type ("1e999") is reported; the switch stays off.
    bool on = false;
    // on starts false, so a value that fails to convert leaves the input method off.
    errors::guarded(kRoutine, [&] { on = records::imeSettingOnByValue(line); });
    s.useInputMethod = on;
}

void loadBankHeader()
{
    SessionState& s = sessionState();
    BankIndex index;
    errors::guarded(kRoutine, [&] { index = bankfiles::readBankIndex(s.dataPath); });
    // Both counts are reset before the reads, so a failed index read or count leaves 0 rather than
    // an earlier value.
    s.paperCount = 0;
    s.unitCount = 0;
    errors::guarded(kRoutine, [&] { s.paperCount = index.paperCount(); });
    errors::guarded(kRoutine, [&] { s.unitCount = index.unitCount(); });
}

RandomPaperTable loadRandomPapers()
{
    RandomPaperTable t;
    records::RandomPapers papers;
    errors::guarded(kRoutine, [&] { papers = records::readRandomPapers(sessionState().programFolder); });
    // Line k - 1 is copied to entries[k]; entries[0] stays empty. The first blank line is copied
    // before the loop stops. Lines "a", " ", "b" fill entries 1 and 2 only.
    for (int k = 1; k <= papers.lines.size() && k <= 15; ++k) {
        t.entries[size_t(k)] = papers.lines.at(k - 1);
        if (columns::trim(t.entries[size_t(k)]).isEmpty())
            break;
    }
    // count comes from RandomPapers::count, not from the loop, so it never counts the blank line
    // and is at most MaxRandomPapers.
    t.count = papers.count();
    return t;
}

} // namespace bankloading

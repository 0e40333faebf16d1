/*
 * Reads a card's question list or wrong list inside errors::guarded and hands it to a launch
 * builder. A slot below 20 takes the bank index and fixedPaper; any higher slot takes the stored
 * random papers and storedRandomPaper.
 */
#include "PaperStart.h"

#include "PaperPanel.h"
#include "core/ErrorGuard.h"
#include "core/SessionState.h"
#include "formats/BankIndex.h"
#include "formats/Columns.h"
#include "formats/UserRecords.h"

namespace paperstart {

QString paperList(int slot)
{
    const SessionState& s = sessionState();
    QString list;
    // A failure inside is reported under this tag, and list stays empty.
    errors::guarded(QStringLiteral("clickbotn"), [&] {
        if (slot < paperpanel::FirstRandomSlot)
            list = bankfiles::readBankIndex(s.dataPath).paper(slot);
        else
            list = records::readRandomPapers(s.programFolder).paper(slot);
    });
    return list;
}

launch::Plan paperPlan(int slot)
{
    const QString list = paperList(slot);
    return slot < paperpanel::FirstRandomSlot ? launch::fixedPaper(slot, list) : launch::storedRandomPaper(slot, list);
}

std::optional<launch::Plan> wrongReviewPlan(int slot)
{
    QString line;
    // A failed read is reported under this tag, and line stays empty, so no plan follows.
    errors::guarded(QStringLiteral("lblshijuancc"),
                    [&] { line = records::readPaperWrongList(sessionState().programFolder, slot); });
    // A line of only blanks counts as no wrong list.
    if (columns::trim(line).isEmpty())
        return std::nullopt;
    return launch::paperWrongReview(slot, line);
}

QString noWrongQuestionsTitle()
{
    return QStringLiteral("没有生成错题");
}

QString noWrongQuestionsPrompt()
{
    // The prompt opens with the same three line breaks as the panels' other messages.
    return QStringLiteral("\r\n\r\n\r\n你可能是还没有做本套试题，或者上次得分为0。\r\n请点“开始考试”做本套试题。");
}

} // namespace paperstart

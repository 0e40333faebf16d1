// Question files: every line as a question line, and the first-step table built from them,
// from memory and from the file.
#include "FuzzSupport.h"
#include "formats/Cp936.h"
#include "formats/QuestionLine.h"
#include "formats/QuestionSetNames.h"
#include "formats/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QStringList lines = textfile::splitLines(cp936::decode(bytes));
    volatile long long sink = 0;
    // Only the first 64 lines are parsed one at a time, which bounds the work per input; the
    // first-step table below is still built from every line.
    for (qsizetype i = 0; i < lines.size() && i < 64; ++i) {
        const QuestionLine q(lines.at(i));
        sink = sink + q.isBlank() + q.stepCount() + q.taskText().size();
        if (q.hasPicture())
            sink = sink + q.picture().text().size() + q.picture().fileIn(QStringLiteral("/d/")).has_value();
    }

    const std::vector<int16_t> table = questionset::firstStepLines(lines);
    // The table must start with 1 even for an empty input, so for no lines at all it holds just
    // that entry, and 1 <= 0 + 1 satisfies the per-line bound below.
    fuzz::require(!table.empty() && table.front() == 1, "the first question starts on line 1");
    fuzz::require(table.size() <= 500, "at most 500 entries");
    fuzz::require(qsizetype(table.size()) <= lines.size() + 1, "one entry per question line at most");
    const QString path = fuzz::putFile(QStringLiteral("288851.mxy"), bytes);
    // The file holds exactly the fuzzed bytes, so reading the table from disk must match the table
    // built from the decoded lines in memory.
    fuzz::require(questionset::readFirstStepLines(path) == table, "the file gives the same table");
    return 0;
}

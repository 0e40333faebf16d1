// The bank index (288891) with the question lists it holds: counts, unit sizes, fixed papers
// and every list operation on them.
#include "FuzzSupport.h"
#include "formats/BankIndex.h"
#include "formats/Cp936.h"
#include "formats/QuestionList.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"

#include <QSet>

using namespace questionlist;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::putFile(QStringLiteral("bank/288891.mxy"), bytes);
    fuzz::putFile(QStringLiteral("bank/288895.mxy"), bytes);
    fuzz::putFile(QStringLiteral("bank/288899.mxy"), bytes);
    const QString dataPath = fuzz::scratchFolder() + QStringLiteral("/bank/");
    // The bank files' readers read whatever a readable file holds: they refuse nothing.
    BankIndex b;
    fuzz::readsOrRefuses([&] {
        b = bankfiles::readBankIndex(dataPath);
        fuzz::require(b.lines == textfile::splitLines(cp936::decode(bytes)), "the index reads as its lines");
        const QString version = bankfiles::readBankVersionLine(dataPath);
        const QString module = bankfiles::readBankModuleLine(dataPath);
        fuzz::require(version == module && version == b.lines.value(0), "identity files read their first line");
    }, {}, "a readable bank file never throws");
    volatile long long sink = b.paperCount() + b.unitCount();
    for (int u = -1; u <= 40; ++u)
        sink = sink + b.unitQuestionCount(u);
    // Papers past the index's last line all give that line: each different list is checked
    // once (the checks cost the square of its length).
    QSet<QString> checked;
    for (int p = -1; p <= 32; ++p) {
        const QString list = b.paper(p);
        if (checked.contains(list))
            continue;
        checked.insert(list);
        const int n = listCount(list);
        fuzz::require(n == list.size() / 4, "count is length / 4");
        const ListSet set = listSet(list);
        for (int i = 0; i <= n + 1; ++i) {
            const QString code = listCode(list, i);
            sink = sink + codeValue(code) + isCodeText(code);
            if (i >= 1 && i <= n && isCodeText(code)) {
                fuzz::require(listHas(list, code), "a code of the list is in it");
                fuzz::require(setHas(set, codeValue(code)), "a code of the list is in its set");
                const int k = listIndexOf(list, code);
                fuzz::require(k >= 1 && k <= i && listCode(list, k) == code, "the index finds the code");
            }
        }
        fuzz::require(listCount(listRemoveAt(list, 1)) == std::max(0, n - 1) || n == 0, "removing drops one code");
        fuzz::require(listCut(list).size() <= MaxSessionChars, "a cut list fits a session");
        sink = sink + listAppend(list, QStringLiteral("0101")).size();
    }
    return 0;
}

/*
 * Maps the font families named by step files and designs to installed families. installedFamily
 * keeps a name the font database knows. Otherwise it walks that name's ordered substitute list and
 * takes the first installed entry; an unlisted name tries the sans CJK face, then the serif one.
 * If none is installed, the name itself is kept. Each result is memoised per name, so the database
 * is queried once per family in a run. font and scaledPoints build the QFont and its size on top
 * of this.
 */
#include "FontMap.h"

#include "core/SessionState.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace fontmap {

namespace {

const QString kSerifCjk = QStringLiteral("Noto Serif CJK SC");
const QString kSansCjk = QStringLiteral("Noto Sans CJK SC");
const QString kMonoCjk = QStringLiteral("Noto Sans Mono CJK SC");

// Stand-ins, best first, for the families the system's texts name.
QStringList standIns(const QString& family)
{
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("宋体"), {kSerifCjk, kSansCjk}},
        {QStringLiteral("新宋体"), {kSerifCjk, kSansCjk}},
        {QStringLiteral("SimSun"), {kSerifCjk, kSansCjk}},
        {QStringLiteral("NSimSun"), {kSerifCjk, kSansCjk}},
        {QStringLiteral("仿宋_GB2312"), {kSerifCjk, kSansCjk}},
        {QStringLiteral("楷体_GB2312"), {QStringLiteral("AR PL UKai CN"), kSerifCjk, kSansCjk}},
        {QStringLiteral("楷体"), {QStringLiteral("AR PL UKai CN"), kSerifCjk, kSansCjk}},
        {QStringLiteral("隶书"), {kSerifCjk, kSansCjk}},
        {QStringLiteral("黑体"), {kSansCjk, kSerifCjk}},
        {QStringLiteral("SimHei"), {kSansCjk, kSerifCjk}},
        {QStringLiteral("微软雅黑"), {kSansCjk, kSerifCjk}},
        {QStringLiteral("Times New Roman"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"), kSerifCjk}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), kSansCjk}},
        {QStringLiteral("Fixedsys"), {kMonoCjk, QStringLiteral("DejaVu Sans Mono")}},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"), kMonoCjk}},
    };
    const auto it = table.constFind(family);
    if (it != table.constEnd())
        return *it;
    // Names missing from the table, including the empty name, fall back to sans first, then serif.
    return {kSansCjk, kSerifCjk};
}

} // namespace

QString installedFamily(const QString& family)
{
    // Filled on first lookup and never cleared, so later calls return the first choice made for
    // that name.
    static QHash<QString, QString> cache;
    const auto hit = cache.constFind(family);
    if (hit != cache.constEnd())
        return *hit;
    QString chosen = family;
    // An empty name skips the database test and goes straight to the default list.
    if (family.isEmpty() || !QFontDatabase::hasFamily(family)) {
        for (const QString& candidate : standIns(family)) {
            if (QFontDatabase::hasFamily(candidate)) {
                chosen = candidate;
                break;
            }
        }
    }
    cache.insert(family, chosen);
    return chosen;
}

QFont font(const QString& family, double points)
{
    QFont f(installedFamily(family));
    // A size of 0 or below, for example an unset size, becomes 9 points.
    f.setPointSizeF(points > 0 ? points : 9.0);
    return f;
}

double scaledPoints(double designPoints)
{
    const double s = sessionState().scaleX;
    // With scaleX 1.25, 9 design points give 11.25; a scale of 0 or below leaves 9.
    return designPoints * (s > 0 ? s : 1.0);
}

} // namespace fontmap

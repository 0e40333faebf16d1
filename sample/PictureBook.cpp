/*
 * Turns picture references into drawn pictures, each drawn once and given a name that stays the
 * same from run to run. family() and fixed() register drawers, and alias() registers shorthand
 * references. get() expands aliases, parses the parameters into Params and rebuilds the reference
 * with sorted keys; it uses that reference as the cache key, so parameter order never makes a
 * second picture. New names come from per-prefix counters or from a family's fixed names, and
 * all() returns pictures in the order get() created them.
 */
#include "PictureBook.h"

#include <QStringList>
#include <stdexcept>

int Params::num(const QString& key, int fallback) const
{
    bool ok = false;
    // A missing key reads as an empty string, which fails toInt, so both a missing key and a
    // non-number give fallback.
    const int v = values.value(key).toInt(&ok);
    return ok ? v : fallback;
}

QString Params::canonical() const
{
    QStringList parts;
    // QMap iterates in key order, so "b=2&a=1" and "a=1&b=2" both give "a=1&b=2".
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value();
    return parts.join(QLatin1Char('&'));
}

Params parseParams(const QString& text)
{
    Params p;
    if (text.isEmpty())
        return p;
    for (const QString& part : text.split(QLatin1Char('&'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // A bare word is a flag with value "1"; a repeated key keeps its last value.
        if (eq < 0)
            p.values.insert(part, QStringLiteral("1"));
        else
            p.values.insert(part.left(eq), part.mid(eq + 1));
    }
    return p;
}

QRect Picture::region(const QString& name) const
{
    const auto it = regions.constFind(name);
    if (it == regions.cend())
        throw std::runtime_error(QStringLiteral("picture %1 (%2) has no region \"%3\"; it has: %4")
                                     .arg(ref, id, name, QStringList(regions.keys()).join(QLatin1Char(' ')))
                                     .toStdString());
    return *it;
}

void PictureBook::family(const QString& name, const QString& idPrefix, Drawer draw,
                         const QMap<QString, QString>& fixedIds)
{
    families_.insert(name, Family{idPrefix, std::move(draw), fixedIds});
}

void PictureBook::fixed(const QString& id, Drawer draw)
{
    // The fixed name is keyed by empty parameter text, so only a reference without parameters gets
    // it.
    family(id, QString(), std::move(draw), {{QString(), id}});
}

void PictureBook::alias(const QString& name, const QString& ref) { aliases_.insert(name, ref); }

QString PictureBook::expand(const QString& ref) const
{
    // An alias may be followed by more parameters: alias&key=value.
    const qsizetype amp = ref.indexOf(QLatin1Char('&'));
    const qsizetype q = ref.indexOf(QLatin1Char('?'));
    // The name ends at whichever of '&' or '?' comes first. E.g. with alias save ->
    // "dlg.file?mode=save", "save&x=1" gives "dlg.file?mode=save&x=1"; the joiner becomes '?' when
    // the target has no parameters yet.
    const QString head = (amp >= 0 && (q < 0 || amp < q)) ? ref.left(amp) : (q >= 0 ? ref.left(q) : ref);
    const QString rest = ref.mid(head.size());
    const auto it = aliases_.constFind(head);
    if (it == aliases_.cend())
        return ref;
    // The target may itself be an alias, so it is expanded in turn.
    QString base = expand(*it);
    if (rest.isEmpty())
        return base;
    const QString extra = rest.mid(1);
    return base + (base.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?")) + extra;
}

const Picture& PictureBook::get(const QString& rawRef)
{
    const QString ref = expand(rawRef);
    const qsizetype q = ref.indexOf(QLatin1Char('?'));
    const QString fam = q >= 0 ? ref.left(q) : ref;
    const Params params = parseParams(q >= 0 ? ref.mid(q + 1) : QString());
    const QString canonical = params.canonical().isEmpty() ? fam : fam + QLatin1Char('?') + params.canonical();
    // A cached picture returns before any name is allocated, so only the first reference uses up a
    // name.
    if (const auto it = byRef_.constFind(canonical); it != byRef_.cend())
        return **it;
    const auto f = families_.constFind(fam);
    if (f == families_.cend())
        throw std::runtime_error(QStringLiteral("unknown picture family \"%1\" in \"%2\"").arg(fam, rawRef).toStdString());

    auto pic = std::make_shared<Picture>();
    pic->ref = canonical;
    const QString fixedId = f->fixedIds.value(params.canonical());
    if (!fixedId.isEmpty()) {
        pic->id = fixedId;
    } else {
        // E.g. the third counted picture of prefix "ed" is named "ed0003".
        const int n = ++counters_[f->idPrefix];
        pic->id = f->idPrefix + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    }
    // Catches a counted name that equals a fixed name, or one fixed name reached by two
    // references.
    if (usedIds_.contains(pic->id))
        throw std::runtime_error(QStringLiteral("picture name %1 given twice (%2 and %3)")
                                     .arg(pic->id, usedIds_.value(pic->id), canonical)
                                     .toStdString());
    usedIds_.insert(pic->id, canonical);
    std::unique_ptr<art::Canvas> canvas = f->draw(params);
    pic->regions = canvas->regions();
    pic->kept = canvas->kept();
    pic->controls = canvas->keptControls();
    pic->texts = canvas->texts();
    pic->image = canvas->finish();
    // Shared pointers keep each Picture at one address, so references returned earlier stay valid
    // as more pictures are added.
    order_.append(pic);
    byRef_.insert(canonical, pic);
    return *pic;
}

QList<const Picture*> PictureBook::all() const
{
    QList<const Picture*> out;
    for (const auto& p : order_)
        out.append(p.get());
    return out;
}

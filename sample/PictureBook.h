#pragma once
// The bank's pictures. A family draws one kind of picture (the editor screen, a dialog, a tab
// page) from parameters; a reference "family?key=value&key=value" names one picture. Every
// picture gets a six-character picture name the first time it is referenced (in reference
// order, so the names are the same at every run) and remembers the named rectangles that its
// drawing recorded.

#include "Canvas.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

struct Params {
    QMap<QString, QString> values;

    QString get(const QString& key, const QString& fallback = {}) const { return values.value(key, fallback); }
    int num(const QString& key, int fallback = 0) const;
    bool has(const QString& key) const { return values.contains(key); }
    bool is(const QString& key, const QString& v) const { return values.value(key) == v; }
    // The values as "k=v&k2=v2", keys sorted.
    QString canonical() const;
};

struct Picture {
    QString ref;  // canonical reference
    QString id;   // six-character picture name
    QImage image;
    QMap<QString, QRect> regions; // pixels, relative to the picture
    QList<QRect> kept;            // what a hint must leave in sight (Canvas::keep)
    QList<QRect> controls;        // the screen's own controls: clear of a hint where a place lets it
    QList<QRect> texts;           // where the picture shows text
    QRect region(const QString& name) const; // throws std::runtime_error when missing
};

class PictureBook {
public:
    using Drawer = std::function<std::unique_ptr<art::Canvas>(const Params&)>;

    // idPrefix: two lower-case letters; the family's pictures are named idPrefix + four digits,
    // except those listed in fixedIds (canonical parameter text -> fixed picture name).
    void family(const QString& name, const QString& idPrefix, Drawer draw,
                const QMap<QString, QString>& fixedIds = {});
    // A picture with a fixed name drawn without parameters (icons, splash, dialog art).
    void fixed(const QString& id, Drawer draw);

    bool hasFamily(const QString& name) const { return families_.contains(name); }

    // The picture of a reference, drawn on first use; throws std::runtime_error for an unknown
    // family. "alias" names defined with alias() are expanded first.
    const Picture& get(const QString& ref);
    void alias(const QString& name, const QString& ref);
    QString expand(const QString& ref) const;

    // Every picture drawn so far, in the order of their names' allocation.
    QList<const Picture*> all() const;

private:
    struct Family {
        QString idPrefix;
        Drawer draw;
        QMap<QString, QString> fixedIds;
    };
    QMap<QString, Family> families_;
    QMap<QString, QString> aliases_;
    QMap<QString, int> counters_;
    QList<std::shared_ptr<Picture>> order_;
    QMap<QString, std::shared_ptr<Picture>> byRef_;
    QMap<QString, QString> usedIds_;
};

Params parseParams(const QString& text);

// Where a step's hint goes on the editor window (and on the player's replica).
#include "Bank.h"

#include "Screens.h"

#include <algorithm>

QPoint Bank::placeHint(const SourceLine& line, const QString& hint, const QString& code, const QString& hintAt,
                       const QString& spotSpec, const QRect& spotRect, const QRect& textRect, bool dragImage5) const
{
    Q_UNUSED(line);
    const Stage& stage = *stage_;
    QPoint at;
    if (!hintAt.isEmpty()) {
        const QStringList n = hintAt.split(QLatin1Char(','));
        at = QPoint(n.value(0).toInt(), n.value(1).toInt());
    } else {
        QRect anchor = textRect.isNull() ? spotRect : textRect;
        if (spotSpec == QLatin1String("off")) {
            const int n = MenuBook::menuDigit(code);
            anchor = QRect(screens::MenuBarLeftPx + (n - 1) * screens::MenuTitleStepPx, 27, 40, 22);
        }
        if (anchor.isNull() && dragImage5 && stage.layers[5].shown)
            anchor = QRect(QPoint(stage.layers[5].x, stage.layers[5].y),
                           pictures_.get(stage.layers[5].ref).image.size());
        for (int k = 5; k >= 1 && anchor.isNull(); --k)
            if (stage.layers[k].shown) // a step without a hot spot: under the topmost dialog
                anchor = QRect(QPoint(stage.layers[k].x, stage.layers[k].y),
                               pictures_.get(stage.layers[k].ref).image.size());
        if (anchor.isNull())
            anchor = QRect(160, 200, 10, 10);
        at = QPoint(anchor.left(), anchor.bottom() + 6);
        if (at.y() > 560)
            at.setY(anchor.top() - 24);
        // a text box: the prompt goes to its right when there is room, so it hides no label
        const int promptWidth = 14 * int(hint.size() + 4) + 8;
        if (!textRect.isNull() && textRect.right() + 8 + promptWidth < 800
            && !screens::mostlyUnderPanel(QRect(textRect.right() + 8, textRect.top(), promptWidth, 20)))
            at = QPoint(textRect.right() + 8, textRect.top());
        // an entry of an opened list or menu: the hint goes beside the list, not over it
        for (int k = 5; k >= 1; --k) {
            const Layer& l = stage.layers[k];
            if (!l.shown || !(l.ref.startsWith(QLatin1String("drop")) || l.ref.startsWith(QLatin1String("ctx"))))
                continue;
            const QRect box(QPoint(l.x, l.y), pictures_.get(l.ref).image.size());
            if (!box.contains(anchor.center()))
                continue;
            const int hintWidth = 14 * int(hint.size()) + 8;
            at = QPoint(box.right() + 8, anchor.top());
            if (at.x() + hintWidth > 800)
                at.setX(std::max(4, box.left() - hintWidth - 8));
            break;
        }
        at.setX(std::clamp(at.x(), 4, 700));
        at.setY(std::max(at.y(), 4));
    }
    return at;
}

/*
 * Draws simulated desktop screens into a QImage and records, beside the pixels, where things sit.
 * The constructor fills the image and opens a painter on it. Every helper draws through that
 * painter, and setOrigin translates it so nested panels can draw in local coordinates. Meanwhile
 * region, keep and text store rectangles shifted by origin_, so they stay in picture coordinates.
 * Controls open a ControlScope so their inner text is not taken as a dialog label, while kept_
 * collects named areas a hint must leave visible. finish must come last: it ends and drops the
 * painter, then writes the notes and the "Keep" list into the image's text.
 */
#include "Canvas.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>
#include <stdexcept>

namespace art {

// Sizes the interface font in pixels rather than points, so text measures the same on any screen
// density; full hinting is requested so glyphs snap to whole pixels.
QFont uiFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Same pixel sizing as uiFont but with the serif family and default hinting; icon uses it for its
// bold and italic letters.
QFont serifFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("Noto Serif CJK SC"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// RGB32 has no alpha channel, so the background fill makes every pixel opaque. The fill happens
// before the painter is opened on image_. Only text antialiasing is switched on here; helpers that
// want smooth shapes turn shape antialiasing on inside their own save/restore.
Canvas::Canvas(int width, int height, const QColor& background)
    : image_(width, height, QImage::Format_RGB32)
{
    image_.fill(background);
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
}

Canvas::~Canvas() = default;

// Ending and dropping the painter leaves image_ no longer being painted before its text keys are
// set. Text keys become PNG text chunks when the image is saved as PNG. Each kept entry becomes
// "name:x,y,w,h"; for example, ("title bar", QRect(1,1,398,24)) gives "title bar:1,1,398,24", and
// entries are joined with ';'.
QImage Canvas::finish()
{
    // The null check lets a second finish run without touching a painter that no longer exists;
    // that call only rewrites the text keys.
    if (painter_)
        painter_->end();
    painter_.reset();
    for (auto it = notes_.cbegin(); it != notes_.cend(); ++it)
        image_.setText(it.key(), it.value());
    QStringList kept;
    for (const auto& [name, r] : kept_)
        kept << QStringLiteral("%1:%2,%3,%4,%5").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    // With nothing kept, the image gets no "Keep" key at all rather than an empty one.
    if (!kept.isEmpty())
        image_.setText(QStringLiteral("Keep"), kept.join(QLatin1Char(';')));
    return image_;
}

// r is in the current local coordinates; adding origin_ turns it into picture coordinates before
// it is clipped to the image. Example: origin (100,50) and r (10,10,40,20) give (110,60,40,20).
// Entries are appended in call order and duplicates are not merged.
void Canvas::keep(const QString& name, const QRect& r)
{
    // Only what the picture shows: the part inside the clip that the drawing is held to.
    QRect shown = r.translated(origin_).intersected(QRect(QPoint(0, 0), image_.size()));
    // The clip's bounding rectangle is reported in the painter's logical, that is local,
    // coordinates because setOrigin works through the painter's translation, so it needs the same
    // origin_ shift.
    if (painter_->hasClipping())
        shown = shown.intersected(painter_->clipBoundingRect().toAlignedRect().translated(origin_));
    // An area lying wholly off the picture or outside the clip is dropped.
    if (!shown.isEmpty())
        kept_.append({name, shown});
}

namespace {
// The one name that splits kept_ into controls and everything else; kept() and keptControls() test
// against this same value.
const QString kControl = QStringLiteral("control");
} // namespace

// Returns the rectangles of every entry not named "control", in the order they were kept, without
// their names.
QList<QRect> Canvas::kept() const
{
    QList<QRect> out;
    for (const auto& entry : kept_)
        if (entry.first != kControl)
            out << entry.second;
    return out;
}

// Counterpart of kept(): only entries named "control". Together the two lists cover all of kept_.
QList<QRect> Canvas::keptControls() const
{
    QList<QRect> out;
    for (const auto& entry : kept_)
        if (entry.first == kControl)
            out << entry.second;
    return out;
}

// Takes effect only while keeping controls is on, and only for areas at most 320 wide and 60 tall.
// A 300 x 21 field is kept, but a 400 x 300 list box is not. r is still local; keep applies the
// origin.
void Canvas::keepControl(const QRect& r)
{
    if (keepingControls_ && r.width() <= 320 && r.height() <= 60)
        keep(kControl, r);
}

// An unnamed call records nothing, not even a kept control. That is why controls drawn without a
// name reach kept_ only through their text, if at all.
void Canvas::region(const QString& name, const QRect& r)
{
    if (name.isEmpty())
        return;
    // Inserting under an existing name replaces the earlier rectangle, so reusing a name keeps
    // only the last one.
    regions_.insert(name, r.translated(origin_));
    // Passes the local r, because keep adds origin_ itself; passing the translated rectangle would
    // shift it twice.
    keepControl(r);
}

// Origins are absolute, not cumulative: the painter is moved only by the difference. For example,
// from (0,0), setOrigin(100,50) translates by (100,50); a later setOrigin(120,50) translates by
// (20,0). This depends on the painter's translation still matching origin_.
void Canvas::setOrigin(int dx, int dy)
{
    painter_->translate(dx - origin_.x(), dy - origin_.y());
    origin_ = QPoint(dx, dy);
}

// No save/restore is needed, because fillRect does not change the painter's pen or brush.
void Canvas::fill(const QRect& r, const QColor& c) { painter_->fillRect(r, c); }

// A 1-pixel outline drawn with drawRect covers one pixel beyond the right and bottom edges.
// Shrinking by one keeps it inside r: r (0,0,10,10) is drawn as (0,0,9,9) and outlines pixels 0 to
// 9. save/restore stops the pen and the empty brush from leaking into later calls.
void Canvas::frame(const QRect& r, const QColor& c, int width)
{
    painter_->save();
    QPen pen(c);
    pen.setWidth(width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(r.adjusted(0, 0, -1, -1));
    painter_->restore();
}

// Wrapped in save/restore so the pen set here does not affect the next drawing.
void Canvas::line(int x1, int y1, int x2, int y2, const QColor& c, int width)
{
    painter_->save();
    QPen pen(c);
    pen.setWidth(width);
    painter_->setPen(pen);
    painter_->drawLine(x1, y1, x2, y2);
    painter_->restore();
}

// drawText reports the box its glyphs actually took. Intersecting that with r gives the rectangle
// used for keeping and for texts_, rather than the whole layout box.
void Canvas::text(const QRect& r, const QString& s, int flags, const QColor& c, const QFont& f)
{
    painter_->save();
    painter_->setFont(f);
    painter_->setPen(c);
    QRect drawn;
    painter_->drawText(r, flags, s, &drawn);
    painter_->restore();
    drawn = drawn.intersected(r);
    // Text that is only whitespace is still drawn but recorded nowhere.
    if (s.trimmed().isEmpty())
        return;
    // A dialog's own text (a field's caption, a question over a box, a note) labels what it
    // shows: a hint keeps it in sight. The text inside its controls is theirs.
    if (dialog_ && controlDepth_ == 0)
        keep(QStringLiteral("label"), drawn);
    else if (controlDepth_ == 0)
        keepControl(drawn);
    // keep and keepControl above were given the local rectangle and add origin_ themselves. Only
    // texts_ needs the shift here, so it comes after them to avoid applying the origin twice.
    drawn.translate(origin_);
    // Uses the same clip handling as keep, so texts_ holds only text that can actually be seen.
    if (painter_->hasClipping())
        drawn = drawn.intersected(painter_->clipBoundingRect().toAlignedRect().translated(origin_));
    if (!drawn.isEmpty())
        texts_ << drawn;
}

// Lays the string in a box as tall as the font and 2 pixels wider than its advance, aligned left
// and vertically centred. A string with an advance of 16 gets an 18-pixel box. Because the box
// height equals the font height, the baseline lands at y + ascent.
void Canvas::text(int x, int y, const QString& s, const QColor& c, const QFont& f)
{
    const QFontMetrics fm(f);
    text(QRect(x, y, fm.horizontalAdvance(s) + 2, fm.height()), s, Qt::AlignLeft | Qt::AlignVCenter, c, f);
}

// Returns the advance (how far the pen moves), not the ink bounding width, matching how text(x, y)
// sizes its box.
int Canvas::textWidth(const QString& s, const QFont& f) const { return QFontMetrics(f).horizontalAdvance(s); }

// Each '&' that has a following character is removed, and the position in shown of the next
// character is remembered. If there are several, the last one wins; a trailing '&' stays as
// literal text. Example: "&Open" is shown as "Open" with underlineAt 0, so 'O' is underlined.
void Canvas::accelText(int x, int y, const QString& s, const QColor& c, const QFont& f)
{
    const QFontMetrics fm(f);
    QString shown;
    int underlineAt = -1;
    for (int i = 0; i < s.size(); ++i) {
        if (s.at(i) == QLatin1Char('&') && i + 1 < s.size()) {
            underlineAt = int(shown.size());
            continue;
        }
        shown.append(s.at(i));
    }
    text(x, y, shown, c, f);
    if (underlineAt >= 0) {
        // The underline starts after the advance of the characters before the marked one and is as
        // wide as that character. It sits 2 pixels below the baseline, which text(x, y) places at
        // y + ascent.
        const int ux = x + fm.horizontalAdvance(shown.left(underlineAt));
        const int uw = fm.horizontalAdvance(shown.mid(underlineAt, 1));
        const int uy = y + fm.ascent() + 2;
        line(ux, uy, ux + uw - 1, uy, c);
    }
}

// A raised edge is white on top and left with shadow on bottom and right; a sunken edge swaps the
// two. The corners are drawn twice.
void Canvas::bevel(const QRect& r, bool raised)
{
    const QColor tl = raised ? QColor(Qt::white) : col::shadow;
    const QColor br = raised ? col::shadow : QColor(Qt::white);
    line(r.left(), r.top(), r.right(), r.top(), tl);
    line(r.left(), r.top(), r.left(), r.bottom(), tl);
    line(r.left(), r.bottom(), r.right(), r.bottom(), br);
    line(r.right(), r.top(), r.right(), r.bottom(), br);
}

// The scope marks the caption as control text, so it is neither a dialog label nor kept on its
// own. The button reaches kept_ only through region at the end, and only if it has a name.
void Canvas::button(const QRect& r, const QString& caption, const QString& name, bool isDefault, bool pressed)
{
    const ControlScope control(*this);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, pressed ? QColor(226, 223, 210) : QColor(255, 255, 255));
    g.setColorAt(1, pressed ? QColor(240, 238, 230) : QColor(226, 223, 210));
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setBrush(g);
    painter_->setPen(QPen(isDefault ? QColor(0, 60, 116) : QColor(0, 60, 116), isDefault ? 1.6 : 1.0));
    // Moving the rectangle in by half a pixel centres the 1-pixel antialiased pen on pixel rows,
    // so the rounded outline stays sharp within r.
    painter_->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    if (isDefault) {
        painter_->setPen(QPen(QColor(137, 173, 228), 1));
        painter_->drawRoundedRect(QRectF(r).adjusted(2, 2, -2, -2), 2, 2);
    }
    painter_->restore();
    // The width is measured with every '&' removed, to match what accelText shows for a single
    // marker. Only the default uiFont is used on this path. Example: r 75 wide, w 31 gives x =
    // left + 22.
    if (caption.contains(QLatin1Char('&'))) {
        const QFont f = uiFont();
        const int w = textWidth(QString(caption).remove(QLatin1Char('&')), f);
        const QFontMetrics fm(f);
        accelText(r.left() + (r.width() - w) / 2, r.top() + (r.height() - fm.height()) / 2, caption);
    } else {
        text(r, caption, Qt::AlignCenter);
    }
    region(name, r);
}

// The value is inset 4 pixels from the left and 2 from the right. A focused field has its frame in
// the selection colour instead of the border colour.
void Canvas::field(const QRect& r, const QString& value, const QString& name, bool focused)
{
    const ControlScope control(*this);
    fill(r, Qt::white);
    frame(r, focused ? col::select : col::border);
    text(r.adjusted(4, 0, -2, 0), value);
    region(name, r);
}

void Canvas::combo(const QRect& r, const QString& value, const QString& name)
{
    const ControlScope control(*this);
    fill(r, Qt::white);
    frame(r, col::border);
    // The value stops 18 pixels short of the right edge, clearing the 16-pixel drop button that
    // sits 1 pixel inside the frame at top and bottom.
    text(r.adjusted(4, 0, -18, 0), value);
    const QRect b(r.right() - 16, r.top() + 1, 16, r.height() - 2);
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, QColor(225, 234, 254));
    g.setColorAt(1, QColor(174, 200, 247));
    painter_->fillRect(b, g);
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setBrush(QColor(77, 97, 133));
    painter_->setPen(Qt::NoPen);
    // The arrow is a small downward triangle built around the button's centre in fractional
    // coordinates, so antialiasing keeps it symmetric.
    const QPointF c = QRectF(b).center();
    QPolygonF tri;
    tri << QPointF(c.x() - 4, c.y() - 2) << QPointF(c.x() + 4, c.y() - 2) << QPointF(c.x(), c.y() + 3);
    painter_->drawPolygon(tri);
    painter_->restore();
    region(name, r);
}

// The 13-pixel box sits 2 pixels below y and the caption starts 18 pixels right of x. The named
// area covers both the box and the caption: with a caption 50 pixels wide it is 72 x 17.
void Canvas::check(int x, int y, const QString& caption, bool checked, const QString& name)
{
    const ControlScope control(*this);
    const QRect box(x, y + 2, 13, 13);
    fill(box, Qt::white);
    frame(box, QColor(28, 81, 128));
    if (checked) {
        painter_->save();
        painter_->setRenderHint(QPainter::Antialiasing, true);
        painter_->setPen(QPen(QColor(33, 161, 33), 2));
        painter_->drawLine(QPointF(x + 3, y + 8), QPointF(x + 6, y + 11));
        painter_->drawLine(QPointF(x + 6, y + 11), QPointF(x + 10, y + 5));
        painter_->restore();
    }
    text(x + 18, y, caption);
    region(name, QRect(x, y, 18 + textWidth(caption) + 4, 17));
}

void Canvas::radio(int x, int y, const QString& caption, bool checked, const QString& name)
{
    const ControlScope control(*this);
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setPen(QColor(28, 81, 128));
    painter_->setBrush(Qt::white);
    // The half-pixel offsets centre the antialiased circle outline on pixels, as button does. The
    // named area uses the same size rule as check.
    painter_->drawEllipse(QRectF(x + 0.5, y + 2.5, 12, 12));
    if (checked) {
        painter_->setBrush(QColor(33, 161, 33));
        painter_->setPen(Qt::NoPen);
        painter_->drawEllipse(QRectF(x + 3.5, y + 5.5, 6, 6));
    }
    painter_->restore();
    text(x + 18, y, caption);
    region(name, QRect(x, y, 18 + textWidth(caption) + 4, 17));
}

// There is no ControlScope here, so after a dialog frame the title is kept as a label. The frame
// starts 7 pixels down so the title straddles its top line. The face-coloured fill hides the line
// under the title and leaves 4 pixels of gap on either side of the text.
void Canvas::group(const QRect& r, const QString& title)
{
    frame(r.adjusted(0, 7, 0, 0), QColor(208, 208, 191));
    const int w = textWidth(title) + 8;
    fill(QRect(r.left() + 8, r.top(), w, 15), col::face);
    text(QRect(r.left() + 12, r.top(), w, 15), title, Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 70, 213));
}

// Rows run 2 pixels inside the frame, one every rowHeight. The loop stops at the first row that
// would cross the bottom edge. Example: r 100 high (bottom 99) with 18-pixel rows puts row i's
// bottom at 19 + 18i; row 4 ends at 91 and row 5 would end at 109, so five rows are drawn. A
// selected index out of range highlights nothing.
void Canvas::listBox(const QRect& r, const QStringList& items, int selected, const QString& namePrefix,
                     int rowHeight, const QStringList& icons)
{
    const ControlScope control(*this);
    fill(r, Qt::white);
    frame(r, col::border);
    for (int i = 0; i < items.size(); ++i) {
        const QRect row(r.left() + 2, r.top() + 2 + i * rowHeight, r.width() - 4, rowHeight);
        if (row.bottom() > r.bottom())
            break;
        int tx = row.left() + 4;
        const bool sel = i == selected;
        if (sel)
            fill(row, col::select);
        // Icons are optional per row; a row with one moves its text 20 pixels right and centres
        // the 16-pixel icon vertically.
        if (i < icons.size() && !icons.at(i).isEmpty()) {
            icon(tx, row.top() + (rowHeight - 16) / 2, icons.at(i));
            tx += 20;
        }
        text(QRect(tx, row.top(), row.right() - tx, rowHeight), items.at(i), Qt::AlignLeft | Qt::AlignVCenter,
             sel ? QColor(Qt::white) : col::text);
        // Row areas are named with 1-based numbers, so the prefix "file" yields "file1", "file2",
        // and so on. Only drawn rows get names.
        if (!namePrefix.isEmpty())
            region(namePrefix + QString::number(i + 1), row);
    }
}

// The label is drawn outside any control scope, so in a dialog it is kept as a label. The field
// starts 4 pixels after the label column, and both are 21 pixels tall. The optional unit follows 6
// pixels after the field.
void Canvas::labelField(int x, int y, int labelWidth, int fieldWidth, const QString& label, const QString& value,
                        const QString& name, bool isCombo, const QString& unit)
{
    text(QRect(x, y, labelWidth, 21), label, Qt::AlignRight | Qt::AlignVCenter);
    const QRect f(x + labelWidth + 4, y, fieldWidth, 21);
    if (isCombo)
        combo(f, value, name);
    else
        field(f, value, name);
    if (!unit.isEmpty())
        text(f.right() + 6, y + 2, unit);
}

// The title bar is 24 pixels tall and inset by 1, and it is kept before anything is drawn over it.
// dialog_ is set only at the end, so in the first frame the title itself goes through keepControl
// rather than being kept as a label.
QRect Canvas::dialogFrame(const QRect& r, const QString& title, bool helpBox)
{
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setPen(QColor(0, 25, 207));
    painter_->setBrush(col::face);
    painter_->drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    painter_->restore();
    const QRect bar(r.left() + 1, r.top() + 1, r.width() - 2, 24);
    keep(QStringLiteral("title bar"), bar);
    QLinearGradient g(bar.topLeft(), bar.bottomLeft());
    g.setColorAt(0, col::titleB);
    g.setColorAt(0.15, col::titleA);
    g.setColorAt(1, QColor(0, 61, 178));
    painter_->fillRect(bar, g);
    // Width is reduced by 60 so the title stops short of the close and help boxes at the bar's
    // right end.
    text(QRect(bar.left() + 8, bar.top(), bar.width() - 60, bar.height()), title, Qt::AlignLeft | Qt::AlignVCenter,
         Qt::white, uiFont(12, true));
    // close box
    const QRect close(bar.right() - 21, bar.top() + 2, 19, 19);
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setBrush(QColor(222, 87, 48));
    painter_->setPen(QPen(Qt::white, 1));
    painter_->drawRoundedRect(QRectF(close).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter_->setPen(QPen(Qt::white, 2));
    painter_->drawLine(close.left() + 5, close.top() + 5, close.right() - 5, close.bottom() - 5);
    painter_->drawLine(close.right() - 5, close.top() + 5, close.left() + 5, close.bottom() - 5);
    // The help box is painted straight through the painter: it gets no region and its "?" is not
    // recorded in texts_.
    if (helpBox) {
        const QRect help(close.left() - 22, close.top(), 19, 19);
        painter_->setBrush(QColor(46, 110, 228));
        painter_->setPen(QPen(Qt::white, 1));
        painter_->drawRoundedRect(QRectF(help).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter_->setFont(uiFont(12, true));
        painter_->drawText(help, Qt::AlignCenter, QStringLiteral("?"));
    }
    painter_->restore();
    // The fixed name means each later dialog frame replaces the previous "close" area.
    region(QStringLiteral("close"), close);
    dialog_ = true;
    // Returns the client area: 4 pixels in from each side, starting just below the bar. Example: r
    // (0,0,400,300) has a bar ending at row 24, so the client is (4,25,392,271), whose bottom is
    // row 295 = r.bottom() - 4.
    return QRect(r.left() + 4, bar.bottom() + 1, r.width() - 8, r.bottom() - bar.bottom() - 4);
}

void Canvas::tabStrip(int top, int height, const QList<int>& lefts, const QStringList& captions, int selected,
                      int bodyRight, int bodyBottom)
{
    const ControlScope control(*this);
    // n is the number of tabs, one fewer than the edges; lefts must not be empty, because first()
    // is read below.
    const int n = int(lefts.size()) - 1;
    // page body
    const QRect body(lefts.first() - 2, top + height, bodyRight - lefts.first() + 2, bodyBottom - top - height);
    fill(body, QColor(252, 252, 254));
    frame(body, QColor(145, 155, 156));
    for (int i = 1; i <= n; ++i) {
        const bool sel = i == selected;
        // An unselected tab starts 2 pixels lower and ends one row above the body. The selected
        // tab starts at top and reaches one row further, painting over the body's top frame line
        // so it appears joined to the page. This works only because the body is drawn first.
        QRect t(lefts.at(i - 1), sel ? top : top + 2, lefts.at(i) - lefts.at(i - 1), sel ? height + 1 : height - 2);
        fill(t, sel ? QColor(252, 252, 254) : QColor(240, 240, 234));
        painter_->save();
        painter_->setPen(QColor(145, 155, 156));
        painter_->drawLine(t.left(), t.bottom(), t.left(), t.top());
        painter_->drawLine(t.left(), t.top(), t.right(), t.top());
        painter_->drawLine(t.right(), t.top(), t.right(), t.bottom());
        if (sel) {
            painter_->setPen(QPen(QColor(255, 200, 60), 2));
            painter_->drawLine(t.left() + 1, t.top() + 1, t.right() - 1, t.top() + 1);
        }
        painter_->restore();
        // Missing captions leave the tab blank; the selected caption is drawn in bold.
        const QString cap = i - 1 < captions.size() ? captions.at(i - 1) : QString();
        text(t, cap, Qt::AlignCenter, col::text, uiFont(12, sel));
        // Tabs are named "tab1", "tab2", and so on, and each area spans the full strip height
        // whether the tab is selected or not.
        region(QStringLiteral("tab%1").arg(i), QRect(lefts.at(i - 1), top, lefts.at(i) - lefts.at(i - 1), height));
    }
}

// Goes straight to keepControl, so the bar gets no name and is still subject to its size limit: a
// bar taller than 60 pixels is not kept.
void Canvas::scrollBar(const QRect& r)
{
    keepControl(r);
    fill(r, QColor(243, 241, 236));
    // The up and down buttons are squares as wide as the bar, at its two ends.
    const QRect up(r.left(), r.top(), r.width(), r.width());
    const QRect down(r.left(), r.bottom() - r.width() + 1, r.width(), r.width());
    for (const QRect& b : {up, down}) {
        fill(b.adjusted(1, 1, -1, -1), QColor(200, 213, 248));
        frame(b.adjusted(1, 1, -1, -1), QColor(180, 195, 235));
    }
    // The thumb is placed just below the up button, at a quarter of the bar's height but never
    // less than 12 pixels.
    const QRect thumb(r.left() + 1, up.bottom() + 2, r.width() - 2, std::max(12, r.height() / 4));
    fill(thumb, QColor(196, 211, 251));
    frame(thumb, QColor(160, 180, 230));
}

namespace {

// Draws a page with a clipped top-right corner and three short lines in the accent colour. It
// changes the painter's pen and brush without restoring them, relying on icon's save/restore
// around it.
void drawPage(QPainter& p, int x, int y, const QColor& accent, bool folded = true)
{
    QPolygon sheet;
    sheet << QPoint(x + 3, y + 1) << QPoint(x + 10, y + 1) << QPoint(x + 13, y + 4) << QPoint(x + 13, y + 14)
          << QPoint(x + 3, y + 14);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawPolygon(sheet);
    if (folded) {
        p.drawLine(x + 10, y + 1, x + 10, y + 4);
        p.drawLine(x + 10, y + 4, x + 13, y + 4);
    }
    p.setPen(accent);
    for (int i = 0; i < 3; ++i)
        p.drawLine(x + 5, y + 7 + 2 * i, x + 11, y + 7 + 2 * i);
}

// A folder body with a small tab above it; the open form adds a lighter, slanted front flap over
// the lower part.
void drawFolder(QPainter& p, int x, int y, bool open = false)
{
    p.setPen(QColor(176, 132, 20));
    p.setBrush(QColor(255, 214, 98));
    p.drawRect(x + 1, y + 4, 14, 10);
    p.drawRect(x + 1, y + 2, 6, 2);
    if (open) {
        p.setBrush(QColor(255, 232, 150));
        QPolygon f;
        f << QPoint(x + 3, y + 7) << QPoint(x + 15, y + 7) << QPoint(x + 13, y + 14) << QPoint(x + 1, y + 14);
        p.drawPolygon(f);
    }
}

} // namespace

// Everything a kind changes (pen, brush, font, antialiasing) is undone by the closing restore.
// Antialiasing starts off so 1-pixel shapes land on whole pixels, and curved kinds turn it back
// on. Icons are not recorded: their text bypasses text(), so it never reaches texts_ or kept_.
void Canvas::icon(int x, int y, const QString& kind)
{
    QPainter& p = *painter_;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Sets the outline pen and fill brush for the next shape, which several kinds call before each
    // part they draw.
    auto box = [&](const QColor& fillC, const QColor& pen) {
        p.setPen(pen);
        p.setBrush(fillC);
    };
    if (kind == "new") {
        drawPage(p, x, y, QColor(120, 120, 200));
        box(QColor(255, 230, 0), QColor(200, 150, 0));
        p.drawEllipse(x + 9, y, 6, 6);
    } else if (kind == "open") {
        drawFolder(p, x, y, true);
    } else if (kind == "save" || kind == "saveall") {
        box(QColor(60, 90, 170), QColor(30, 50, 110));
        p.drawRect(x + 1, y + 1, 13, 13);
        p.fillRect(x + 4, y + 2, 7, 5, Qt::white);
        p.fillRect(x + 4, y + 10, 7, 4, QColor(200, 200, 210));
        if (kind == "saveall") {
            p.setPen(QColor(30, 50, 110));
            p.drawLine(x + 15, y + 3, x + 15, y + 15);
            p.drawLine(x + 3, y + 15, x + 15, y + 15);
        }
    } else if (kind == "cut") {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(60, 60, 60), 1.2));
        p.drawLine(x + 4, y + 1, x + 10, y + 10);
        p.drawLine(x + 12, y + 1, x + 6, y + 10);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 30, 30), 1.5));
        p.drawEllipse(x + 2, y + 10, 5, 5);
        p.drawEllipse(x + 9, y + 10, 5, 5);
    } else if (kind == "copy") {
        drawPage(p, x - 2, y - 1, QColor(120, 120, 200), false);
        drawPage(p, x + 3, y + 2, QColor(120, 120, 200), false);
    } else if (kind == "paste") {
        box(QColor(196, 150, 90), QColor(110, 80, 40));
        p.drawRect(x + 1, y + 2, 11, 13);
        p.fillRect(x + 4, y + 1, 5, 3, QColor(160, 160, 160));
        drawPage(p, x + 4, y + 3, QColor(120, 120, 200), false);
    } else if (kind == "undo" || kind == "redo") {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(40, 100, 200), 2));
        p.setBrush(Qt::NoBrush);
        const bool u = kind == "undo";
        // Qt arc angles are given in sixteenths of a degree, so 180 * 16 is a half circle.
        p.drawArc(QRect(x + 3, y + 4, 10, 10), u ? 0 * 16 : 0, u ? 180 * 16 : 180 * 16);
        QPolygon a;
        if (u)
            a << QPoint(x + 1, y + 8) << QPoint(x + 6, y + 8) << QPoint(x + 3, y + 12);
        else
            a << QPoint(x + 10, y + 8) << QPoint(x + 15, y + 8) << QPoint(x + 13, y + 12);
        p.setBrush(QColor(40, 100, 200));
        p.drawPolygon(a);
    } else if (kind == "preview") {
        p.setRenderHint(QPainter::Antialiasing, true);
        box(QColor(90, 160, 230), QColor(30, 80, 150));
        p.drawEllipse(x + 1, y + 1, 14, 14);
        p.setPen(QColor(60, 150, 60));
        p.setBrush(QColor(80, 180, 80));
        p.drawEllipse(x + 4, y + 4, 5, 4);
        p.drawEllipse(x + 8, y + 9, 5, 4);
    } else if (kind == "refresh") {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(30, 140, 60), 2));
        p.setBrush(Qt::NoBrush);
        // A 300-degree arc starting at 30 degrees leaves a gap in the ring.
        p.drawArc(QRect(x + 2, y + 2, 12, 12), 30 * 16, 300 * 16);
    } else if (kind == "help") {
        p.setRenderHint(QPainter::Antialiasing, true);
        box(QColor(40, 110, 210), QColor(20, 60, 140));
        p.drawEllipse(x + 1, y + 1, 14, 14);
        p.setPen(Qt::white);
        p.setFont(uiFont(11, true));
        p.drawText(QRect(x, y, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    } else if (kind == "folder") {
        drawFolder(p, x, y);
    } else if (kind == "folderopen") {
        drawFolder(p, x, y, true);
    } else if (kind == "htm") {
        drawPage(p, x, y, QColor(40, 110, 200));
        p.setPen(QColor(40, 110, 200));
        p.drawEllipse(x + 1, y + 9, 6, 6);
    } else if (kind == "img") {
        box(Qt::white, QColor(90, 90, 90));
        p.drawRect(x + 1, y + 2, 13, 11);
        p.fillRect(x + 2, y + 3, 12, 6, QColor(150, 200, 250));
        p.fillRect(x + 2, y + 9, 12, 4, QColor(90, 170, 70));
        p.fillRect(x + 9, y + 4, 3, 3, QColor(250, 210, 40));
    } else if (kind == "css") {
        drawPage(p, x, y, QColor(200, 60, 160));
        p.setPen(QColor(200, 60, 160));
        p.setFont(uiFont(8, true));
        p.drawText(QRect(x, y + 7, 16, 9), Qt::AlignCenter, QStringLiteral("{}"));
    } else if (kind == "tpl") {
        drawPage(p, x, y, QColor(40, 150, 120));
        p.fillRect(x + 5, y + 6, 6, 3, QColor(40, 150, 120));
    } else if (kind == "site") {
        p.setRenderHint(QPainter::Antialiasing, true);
        box(QColor(100, 180, 240), QColor(30, 80, 150));
        p.drawEllipse(x + 1, y + 1, 14, 14);
        p.setPen(QColor(30, 80, 150));
        p.drawLine(x + 1, y + 8, x + 15, y + 8);
        p.drawEllipse(x + 5, y + 1, 6, 14);
    } else if (kind == "link") {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(40, 90, 180), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(x + 1, y + 5, 8, 6, 3, 3);
        p.drawRoundedRect(x + 7, y + 5, 8, 6, 3, 3);
    } else if (kind == "email") {
        box(Qt::white, QColor(60, 60, 120));
        p.drawRect(x + 1, y + 3, 14, 10);
        p.drawLine(x + 1, y + 3, x + 8, y + 9);
        p.drawLine(x + 15, y + 3, x + 8, y + 9);
    } else if (kind == "anchor") {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(40, 80, 150), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(x + 6, y + 1, 4, 4);
        p.drawLine(x + 8, y + 5, x + 8, y + 15);
        p.drawArc(QRect(x + 2, y + 6, 12, 9), 180 * 16, 180 * 16);
        p.drawLine(x + 5, y + 7, x + 11, y + 7);
    } else if (kind == "table") {
        box(Qt::white, QColor(60, 80, 120));
        p.drawRect(x + 1, y + 2, 14, 12);
        p.fillRect(x + 2, y + 3, 13, 3, QColor(120, 160, 220));
        p.drawLine(x + 1, y + 6, x + 15, y + 6);
        p.drawLine(x + 1, y + 10, x + 15, y + 10);
        p.drawLine(x + 6, y + 2, x + 6, y + 14);
        p.drawLine(x + 11, y + 2, x + 11, y + 14);
    } else if (kind == "layer") {
        box(QColor(255, 255, 210), QColor(130, 130, 60));
        p.drawRect(x + 1, y + 4, 10, 10);
        box(QColor(210, 230, 255), QColor(60, 90, 150));
        p.drawRect(x + 5, y + 1, 10, 10);
    } else if (kind == "image") {
        // Calling icon again nests another save/restore inside this one, so the outer state is
        // restored correctly.
        icon(x, y, QStringLiteral("img"));
    } else if (kind == "media") {
        box(QColor(60, 60, 60), QColor(20, 20, 20));
        p.drawRect(x + 1, y + 2, 14, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 200, 40));
        QPolygon t;
        t << QPoint(x + 6, y + 5) << QPoint(x + 11, y + 8) << QPoint(x + 6, y + 11);
        p.drawPolygon(t);
    } else if (kind == "date") {
        box(Qt::white, QColor(80, 80, 80));
        p.drawRect(x + 1, y + 2, 14, 12);
        p.fillRect(x + 2, y + 3, 13, 3, QColor(210, 50, 50));
        p.setPen(QColor(80, 80, 80));
        p.setFont(uiFont(8));
        p.drawText(QRect(x + 1, y + 6, 15, 9), Qt::AlignCenter, QStringLiteral("15"));
    } else if (kind == "comment") {
        box(QColor(255, 250, 200), QColor(150, 130, 40));
        p.drawRect(x + 1, y + 2, 14, 9);
        QPolygon t;
        t << QPoint(x + 4, y + 11) << QPoint(x + 8, y + 11) << QPoint(x + 4, y + 15);
        p.drawPolygon(t);
    } else if (kind == "hr") {
        p.fillRect(x + 1, y + 7, 14, 2, QColor(120, 120, 120));
        p.fillRect(x + 1, y + 9, 14, 1, Qt::white);
    } else if (kind == "form") {
        p.setPen(QPen(QColor(220, 40, 40), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(x + 1, y + 2, 14, 12);
        p.fillRect(x + 4, y + 6, 8, 3, QColor(120, 120, 120));
    } else if (kind == "textfield") {
        box(Qt::white, QColor(80, 80, 80));
        p.drawRect(x + 1, y + 4, 14, 8);
        p.setFont(uiFont(8));
        p.drawText(QRect(x + 2, y + 4, 12, 8), Qt::AlignCenter, QStringLiteral("T"));
    } else if (kind == "hidden") {
        p.setPen(QPen(QColor(100, 100, 100), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(x + 1, y + 4, 14, 8);
    } else if (kind == "textarea") {
        box(Qt::white, QColor(80, 80, 80));
        p.drawRect(x + 1, y + 1, 14, 14);
        p.fillRect(x + 12, y + 2, 3, 13, QColor(190, 190, 190));
        for (int i = 0; i < 3; ++i)
            p.drawLine(x + 3, y + 4 + 3 * i, x + 10, y + 4 + 3 * i);
    } else if (kind == "checkbox") {
        box(Qt::white, QColor(28, 81, 128));
        p.drawRect(x + 2, y + 2, 12, 12);
        p.setPen(QPen(QColor(33, 161, 33), 2));
        p.drawLine(x + 4, y + 8, x + 7, y + 11);
        p.drawLine(x + 7, y + 11, x + 12, y + 5);
    } else if (kind == "radio") {
        p.setRenderHint(QPainter::Antialiasing, true);
        box(Qt::white, QColor(28, 81, 128));
        p.drawEllipse(x + 2, y + 2, 12, 12);
        p.setBrush(QColor(33, 161, 33));
        p.setPen(Qt::NoPen);
        p.drawEllipse(x + 5, y + 5, 6, 6);
    } else if (kind == "list") {
        box(Qt::white, QColor(80, 80, 80));
        p.drawRect(x + 1, y + 4, 14, 8);
        p.fillRect(x + 10, y + 5, 5, 7, QColor(170, 195, 245));
    } else if (kind == "imagefield") {
        // Draws the picture icon first, then a dashed frame around it.
        icon(x, y, QStringLiteral("img"));
        p.setPen(QPen(QColor(220, 40, 40), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(x, y + 1, 15, 13);
    } else if (kind == "filefield") {
        box(Qt::white, QColor(80, 80, 80));
        p.drawRect(x + 1, y + 4, 9, 8);
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(x + 11, y + 4, 4, 8);
    } else if (kind == "submit") {
        box(QColor(230, 230, 230), QColor(80, 80, 80));
        p.drawRoundedRect(x + 1, y + 4, 14, 8, 2, 2);
        p.setFont(uiFont(7));
        p.drawText(QRect(x + 1, y + 4, 14, 8), Qt::AlignCenter, QStringLiteral("OK"));
    } else if (kind == "frames") {
        box(Qt::white, QColor(60, 80, 120));
        p.drawRect(x + 1, y + 1, 14, 14);
        p.fillRect(x + 2, y + 2, 4, 13, QColor(200, 215, 240));
        p.drawLine(x + 6, y + 1, x + 6, y + 15);
    } else if (kind == "bold" || kind == "italic") {
        QFont f = serifFont(13, kind == "bold");
        f.setItalic(kind == "italic");
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRect(x, y, 16, 16), Qt::AlignCenter, kind == "bold" ? QStringLiteral("B") : QStringLiteral("I"));
    } else if (kind.startsWith(QLatin1String("align"))) {
        p.setPen(QColor(40, 40, 40));
        const QChar a = kind.at(5);
        for (int i = 0; i < 5; ++i) {
            const int w = (i % 2 == 0) ? 12 : 8;
            int lx = x + 2;
            if (a == QLatin1Char('C'))
                lx = x + 8 - w / 2;
            else if (a == QLatin1Char('R'))
                lx = x + 14 - w;
            const int ww = a == QLatin1Char('J') ? 12 : w;
            p.drawLine(lx, y + 3 + 2 * i, lx + ww, y + 3 + 2 * i);
        }
    } else if (kind == "ul" || kind == "ol") {
        p.setPen(QColor(40, 40, 40));
        for (int i = 0; i < 3; ++i) {
            if (kind == "ul")
                p.fillRect(x + 2, y + 3 + 4 * i, 2, 2, Qt::black);
            else
                p.drawText(QRect(x, y + 1 + 4 * i, 5, 6), Qt::AlignCenter, QString::number(i + 1));
            p.drawLine(x + 6, y + 4 + 4 * i, x + 14, y + 4 + 4 * i);
        }
    } else if (kind == "connect") {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(30, 130, 60), 2));
        p.drawLine(x + 2, y + 8, x + 6, y + 8);
        p.drawLine(x + 10, y + 8, x + 14, y + 8);
        p.setBrush(QColor(120, 200, 120));
        p.drawRect(x + 5, y + 5, 3, 6);
        p.drawRect(x + 9, y + 5, 3, 6);
    } else if (kind == "get" || kind == "put") {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(kind == "get" ? QColor(40, 150, 60) : QColor(40, 100, 200));
        QPolygon a;
        if (kind == "get")
            a << QPoint(x + 5, y + 1) << QPoint(x + 11, y + 1) << QPoint(x + 11, y + 8) << QPoint(x + 14, y + 8)
              << QPoint(x + 8, y + 15) << QPoint(x + 2, y + 8) << QPoint(x + 5, y + 8);
        else
            a << QPoint(x + 8, y + 1) << QPoint(x + 14, y + 8) << QPoint(x + 11, y + 8) << QPoint(x + 11, y + 15)
              << QPoint(x + 5, y + 15) << QPoint(x + 5, y + 8) << QPoint(x + 2, y + 8);
        p.drawPolygon(a);
    } else if (kind == "plus" || kind == "minus") {
        box(Qt::white, QColor(120, 140, 160));
        p.drawRect(x + 4, y + 4, 8, 8);
        p.setPen(Qt::black);
        p.drawLine(x + 6, y + 8, x + 10, y + 8);
        if (kind == "plus")
            p.drawLine(x + 8, y + 6, x + 8, y + 10);
    } else if (kind == "cssnew") {
        drawPage(p, x, y, QColor(200, 60, 160));
        p.setPen(QPen(QColor(0, 140, 0), 2));
        p.drawLine(x + 11, y + 10, x + 15, y + 10);
        p.drawLine(x + 13, y + 8, x + 13, y + 12);
    } else if (kind == "edit") {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(200, 140, 40), 3));
        p.drawLine(x + 3, y + 13, x + 13, y + 3);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.drawLine(x + 2, y + 14, x + 4, y + 12);
    } else if (kind == "trash") {
        box(QColor(200, 200, 200), QColor(80, 80, 80));
        p.drawRect(x + 3, y + 4, 10, 11);
        p.drawRect(x + 2, y + 2, 12, 2);
        p.drawLine(x + 6, y + 6, x + 6, y + 13);
        p.drawLine(x + 10, y + 6, x + 10, y + 13);
    } else if (kind == "lib") {
        box(QColor(120, 170, 230), QColor(40, 80, 140));
        p.drawRect(x + 2, y + 2, 4, 12);
        p.drawRect(x + 7, y + 2, 3, 12);
        box(QColor(230, 150, 90), QColor(140, 70, 30));
        p.drawRect(x + 11, y + 3, 3, 11);
    } else if (kind == "server") {
        box(QColor(200, 205, 215), QColor(70, 75, 90));
        p.drawRect(x + 3, y + 1, 10, 14);
        p.fillRect(x + 5, y + 3, 6, 2, QColor(40, 200, 60));
        p.fillRect(x + 5, y + 7, 6, 1, QColor(70, 75, 90));
    } else if (kind == "code" || kind == "split" || kind == "design") {
        box(Qt::white, QColor(90, 90, 90));
        p.drawRect(x + 1, y + 2, 14, 12);
        p.setPen(kind == "design" ? QColor(60, 140, 60) : QColor(40, 80, 200));
        if (kind == "split") {
            p.drawLine(x + 1, y + 8, x + 15, y + 8);
            p.drawLine(x + 3, y + 5, x + 9, y + 5);
            p.fillRect(x + 3, y + 10, 6, 3, QColor(120, 190, 120));
        } else if (kind == "code") {
            p.drawText(QRect(x + 1, y + 2, 14, 12), Qt::AlignCenter, QStringLiteral("<>"));
        } else {
            p.fillRect(x + 3, y + 4, 10, 8, QColor(150, 210, 150));
        }
    } else {
        // Any kind not matched above gets a plain grey square, so an unknown name still takes up
        // its 16 x 16 slot.
        box(QColor(220, 220, 220), QColor(100, 100, 100));
        p.drawRect(x + 2, y + 2, 12, 12);
    }
    p.restore();
}

} // namespace art

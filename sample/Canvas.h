#pragma once
// A picture being drawn: a QImage, a painter and the named rectangles (in pixels, relative to
// the picture) that steps use as hot spots, text boxes and drag targets. The helpers draw the
// classic desktop controls the simulated editor's screens are made of.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

namespace art {

// Palette of the simulated desktop.
namespace col {
inline const QColor face{236, 233, 216};      // dialog and bar face
inline const QColor faceLight{248, 247, 240};
inline const QColor shadow{172, 168, 153};
inline const QColor darkShadow{113, 111, 100};
inline const QColor border{127, 157, 185};    // field borders
inline const QColor titleA{0, 84, 227};       // title bar gradient
inline const QColor titleB{61, 149, 255};
inline const QColor select{49, 106, 197};     // selection highlight
inline const QColor text{0, 0, 0};
inline const QColor grayText{128, 128, 128};
inline const QColor panelHead{214, 223, 247};
inline const QColor link{0, 0, 204};
} // namespace col

QFont uiFont(int pixelSize = 12, bool bold = false);
QFont serifFont(int pixelSize, bool bold = false);

class Canvas {
public:
    Canvas(int width, int height, const QColor& background = col::face);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QPainter& p() { return *painter_; }
    const QImage& image() const { return image_; }
    QImage finish(); // ends painting and returns the picture, with its notes
    // A text note stored in the picture file (a PNG text chunk): loaders ignore it, checks read it.
    void note(const QString& key, const QString& value) { notes_.insert(key, value); }
    QSize size() const { return image_.size(); }

    // Named rectangles, pixels relative to the picture.
    void region(const QString& name, const QRect& r);
    const QMap<QString, QRect>& regions() const { return regions_; }
    // What a hint laid over the picture must leave in sight (a dialog's title bar and its
    // labels, the page's heading, a layer's text), pixels relative to the picture, named by what
    // it is; stored in the picture file as the note "Keep" ("name:x,y,w,h;name:x,y,w,h"). Once
    // the picture has a dialog's frame, every text drawn outside a control is one of its labels.
    void keep(const QString& name, const QRect& r);
    QList<QRect> kept() const;
    // While on, every control, caption and small named area drawn (at most 320 x 60: no panel
    // or page as a whole) and every scroll bar is one of the screen's own controls, which a hint
    // stands clear of where any place lets it: kept under the name "control".
    void setKeepingControls(bool on) { keepingControls_ = on; }
    QList<QRect> keptControls() const;
    // Where the picture shows text (pixels relative to the picture): what a hint had better
    // not cover.
    const QList<QRect>& texts() const { return texts_; }

    // Offsets every later drawing and region by (dx, dy) (nested panels draw in local coordinates).
    void setOrigin(int dx, int dy);
    QPoint origin() const { return origin_; }

    // --- primitives ---
    void fill(const QRect& r, const QColor& c);
    void frame(const QRect& r, const QColor& c, int width = 1);
    void line(int x1, int y1, int x2, int y2, const QColor& c, int width = 1);
    void text(const QRect& r, const QString& s, int flags = Qt::AlignLeft | Qt::AlignVCenter,
              const QColor& c = col::text, const QFont& f = uiFont());
    void text(int x, int y, const QString& s, const QColor& c = col::text, const QFont& f = uiFont());
    int textWidth(const QString& s, const QFont& f = uiFont()) const;
    // Text with "&" marking an underlined access character.
    void accelText(int x, int y, const QString& s, const QColor& c = col::text, const QFont& f = uiFont());

    // --- controls ---
    void bevel(const QRect& r, bool raised);
    void button(const QRect& r, const QString& caption, const QString& name = {}, bool isDefault = false,
                bool pressed = false);
    void field(const QRect& r, const QString& value, const QString& name = {}, bool focused = false);
    void combo(const QRect& r, const QString& value, const QString& name = {});
    void check(int x, int y, const QString& caption, bool checked, const QString& name = {});
    void radio(int x, int y, const QString& caption, bool checked, const QString& name = {});
    void group(const QRect& r, const QString& title);
    void listBox(const QRect& r, const QStringList& items, int selected, const QString& namePrefix = {},
                 int rowHeight = 18, const QStringList& icons = {});
    void labelField(int x, int y, int labelWidth, int fieldWidth, const QString& label, const QString& value,
                    const QString& name, bool combo = false, const QString& unit = {});
    // A window frame with a blue title bar and a close box; returns the client area.
    QRect dialogFrame(const QRect& r, const QString& title, bool helpBox = false);
    // A row of tabs: lefts holds N+1 edges (pixels); tab i (from 1) spans lefts[i-1]..lefts[i].
    void tabStrip(int top, int height, const QList<int>& lefts, const QStringList& captions, int selected,
                  int bodyRight, int bodyBottom);
    // Small pictograms for tool bars and file lists (16 x 16 at x, y).
    void icon(int x, int y, const QString& kind);
    void scrollBar(const QRect& r);

private:
    // Drawing inside a control (its caption, value, rows, tabs): text that is no label.
    struct ControlScope {
        explicit ControlScope(Canvas& c) : canvas(c) { ++canvas.controlDepth_; }
        ~ControlScope() { --canvas.controlDepth_; }
        Canvas& canvas;
    };

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    QMap<QString, QRect> regions_;
    QMap<QString, QString> notes_;
    QList<std::pair<QString, QRect>> kept_;
    QList<QRect> texts_;
    QPoint origin_;
    bool dialog_ = false;
    bool keepingControls_ = false;
    int controlDepth_ = 0;
    // A control of the screen's own while keepingControls_ is on.
    void keepControl(const QRect& r);
};

} // namespace art

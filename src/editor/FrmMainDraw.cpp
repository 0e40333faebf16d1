// The editor window's drawing of its scene: the step's picture, the controls laid out from
// the scene model, the hint, the two text boxes, the pointers and the focus.
#include "FrmMain.h"

#include "FontMap.h"
#include "SceneView.h"
#include "core/PictureCache.h"
#include "core/PictureChange.h"
#include "core/Pointers.h"
#include "core/WindowHelpers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace {

QColor colourOf(uint32_t rgb)
{
    return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

// The pointer of a control (MousePointer and MouseIcon); empty for the default pointer, and
// for a custom pointer whose file does not load.
std::optional<QCursor> cursorOf(const SceneControl& c)
{
    if (c.mousePointer == pointers::Custom)
        return sceneview::pointerFile(c.mouseIcon);
    return pointers::stockPointer(c.mousePointer);
}

void applyPointer(QWidget* w, const SceneControl& c)
{
    if (const std::optional<QCursor> cursor = cursorOf(c))
        w->setCursor(*cursor);
    else
        w->unsetCursor();
}

// The next step's picture is decoded from 30 ms after the frame on; it is looked for every
// 100 ms for a second.
constexpr int kForeseeMs = 100;
constexpr int kForeseeTries = 10;

// Laying out and drawing a text the first time loads each new character's glyph from its font
// file (most hints are Chinese). Doing it ahead, in the font the text will be drawn with,
// leaves the step's click the cached glyphs.
void loadGlyphs(const QFont& font, const QString& text)
{
    (void)QFontMetrics(font).boundingRect(text);
    // The window's back buffer has this format: the glyphs are rendered for it.
    static QImage sink(1, 1, QImage::Format_RGB32);
    QPainter p(&sink);
    p.setFont(font);
    p.drawText(0, 0, text);
}

} // namespace


void FrmMain::drawScene()
{
    const EditorScene& sc = engine_->scene;

    if (sc.picture != picturePath_) {
        picturePath_ = sc.picture;
        QPixmap next = sceneview::picture(sc.picture);
        // Only where the step's picture differs from the last one is painted again: the rest
        // of the window already shows the same pixels.
        update(pictures::changedArea(*this, picture_, next));
        picture_ = std::move(next);
    }
    for (int k = 1; k <= 5; ++k)
        Image[size_t(k)]->apply(*sc.image(k));
    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        LMBack[size_t(i)]->apply(sc.LMBack[size_t(i)]);
        LMenu[size_t(i)]->apply(sc.LMenu[size_t(i)]);
        // The tab spots are always shown; the layout parks the unused ones out of reach.
        SceneControl spot = sc.LblXXK[size_t(i)];
        spot.visible = true;
        LblXXK[size_t(i)]->apply(spot);
    }
    applyHint();
    Label4->apply(sc.Label4);
    Label1->apply(sc.Label1);
    Shape1->apply(sc.Shape1);
    Shape4->apply(sc.Shape4);

    Shape6->apply(sc.Shape6);

    applyTextBox(Text1, sc.Text1);
    applyTextBox(Text2, sc.Text2);

    if (LblSuccess->text() != sc.LblSuccess.caption) {
        LblSuccess->setText(sc.LblSuccess.caption);
        windows::fitToText(LblSuccess);
    }
    windows::placeOrPutAway(LblSuccess, sc.LblSuccess.visible, QRect(successAt_, LblSuccess->size()));

    applyPointers();
    applyFocus();

    if (layoutCount_ != foreseenLayout_) {
        foreseenLayout_ = layoutCount_;
        foreseeTries_ = 0;
        foresee_->start(kForeseeMs);
    }
}

void FrmMain::foreseeNextChange()
{
    if (!isVisible())
        return;
    if (foreseeTries_ == 0) {
        for (const QString& text : engine_->nextStepTexts()) {
            loadGlyphs(LHelp->font(), text);
            loadGlyphs(Text1->font(), text);
        }
    }
    const QString next = engine_->nextStepBackground();
    if (next.isEmpty() || next == picturePath_)
        return;
    if (const std::optional<QPixmap> p = pictures::PictureCache::shared().ready(next))
        (void)pictures::changedArea(*this, picture_, *p);
    else if (++foreseeTries_ < kForeseeTries)
        foresee_->start(kForeseeMs);
}

void FrmMain::applyHint()
{
    const SceneControl& c = engine_->scene.LHelp;
    // A hint the step does not show (practice without guidance) is put away, neither laid out
    // nor measured: it takes its step's text when it is shown.
    if (!c.visible) {
        windows::putAway(LHelp);
        return;
    }
    if (LHelp->text() != c.caption) {
        LHelp->setText(c.caption);
        windows::fitToText(LHelp);
    }
    windows::place(LHelp, QRect(QPoint(sceneview::pxX(c.left), sceneview::pxY(c.top)), LHelp->size()));
}

bool FrmMain::boxShown(const QLineEdit* box)
{
    return !windows::isPutAway(box);
}

void FrmMain::applyTextBox(QLineEdit* box, const SceneTextBox& c)
{
    // A box the step does not show is put away (windows::putAway: it hands its focus to the
    // window and takes none until placed again). It keeps its last text and look until a step
    // shows it again: the steps between then do not lay its text out twice for nothing.
    if (!c.visible) {
        windows::putAway(box);
        return;
    }
    QFont f = fontmap::font(c.font.family, c.font.size);
    f.setBold(c.font.bold);
    f.setItalic(c.font.italic);
    f.setUnderline(c.font.underline);
    if (box->font() != f)
        box->setFont(f);
    QPalette pal = box->palette();
    const QColor fore = colourOf(c.foreColor);
    const QColor back = colourOf(c.backColor);
    if (pal.color(QPalette::Text) != fore || pal.color(QPalette::Base) != back) {
        pal.setColor(QPalette::Text, fore);
        pal.setColor(QPalette::Base, back);
        box->setPalette(pal);
    }
    // Setting the text is no edit: only what the candidate types is judged.
    if (box->text() != c.caption)
        box->setText(c.caption);
    windows::place(box, sceneview::rectPx(c));
}

void FrmMain::applyPointers()
{
    const EditorScene& sc = engine_->scene;
    applyPointer(Label1, sc.Label1);
    applyPointer(Label4, sc.Label4);
    // While a drag from the second hot spot carries its pointer, it shows wherever the
    // pointer goes (the drag holds the mouse).
    const std::optional<QCursor> drag = judges_->label4Dragging() ? cursorOf(sc.Label4) : std::nullopt;
    if (drag) {
        if (pointerOverride_)
            QGuiApplication::changeOverrideCursor(*drag);
        else
            QGuiApplication::setOverrideCursor(*drag);
        pointerOverride_ = true;
    } else if (pointerOverride_) {
        QGuiApplication::restoreOverrideCursor();
        pointerOverride_ = false;
    }
}

void FrmMain::applyFocus()
{
    if (layoutCount_ == appliedLayout_)
        return;
    appliedLayout_ = layoutCount_;
    const EditorScene& sc = engine_->scene;
    QLineEdit* box = nullptr;
    int start = 0;
    int length = 0;
    if (sc.Text1.visible && sc.Text1.focused) {
        box = Text1;
        start = sc.Text1.selStart;
        length = sc.Text1.selLength;
    } else if (sc.Text2.visible && sc.Text1.focused) {
        // The rename box lies where the focused answer box was: it takes the focus.
        box = Text2;
        length = int(sc.Text2.caption.size());
    }
    if (box) {
        box->setFocus(Qt::OtherFocusReason);
        if (length > 0)
            box->setSelection(start, length);
        else
            box->setCursorPosition(start);
    } else if (!focusWidget() || windows::isPutAway(focusWidget())) {
        setFocus(Qt::OtherFocusReason);
    }
}

void FrmMain::focusInEvent(QFocusEvent*)
{
}

void FrmMain::focusOutEvent(QFocusEvent*)
{
}

void FrmMain::paintEvent(QPaintEvent* event)
{
    windows::paintBackdrop(this, event->region(), picture_);
}

#include "FrmYanShi.h"

#include "DemoDetail.h"
#include "DemoMotion.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "core/WrappedLabel.h"
#include "editor/FrmMain.h"
#include "editor/SceneView.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <limits>

using sceneview::pxX;
using sceneview::pxY;

DemoHooks& demoHooks()
{
    static DemoHooks hooks;
    return hooks;
}

namespace {
DemoEngine::TimerFactory& timerFactory()
{
    static DemoEngine::TimerFactory factory;
    return factory;
}
} // namespace

void FrmYanShi::setTimerFactory(DemoEngine::TimerFactory factory) { timerFactory() = std::move(factory); }

FrmYanShi::FrmYanShi()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      engine_(timerFactory())
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    engine_.onChanged = [this] { update(); };
    engine_.onEnd = [this] { endSequenceDone(); };
}

FrmYanShi::~FrmYanShi() = default;

FrmYanShi* FrmYanShi::get() { return WindowInstance<FrmYanShi>::get(); }
bool FrmYanShi::isLoaded() { return WindowInstance<FrmYanShi>::isLoaded(); }

void FrmYanShi::showPlayer()
{
    const bool fresh = !isLoaded();
    FrmYanShi* w = get();
    if (fresh)
        w->Form_Load();
    w->show();
    w->raise();
    w->activateWindow();
}

void FrmYanShi::Form_Load()
{
    const SessionState& s = sessionState();
    const QString icon = s.dataPath + QStringLiteral("l62011.rar");
    if (QFile::exists(icon))
        setWindowIcon(QIcon(icon));
    const QSize size(pxX(12000 * (s.scaleX > 0 ? s.scaleX : 1.0)), pxY(9000 * (s.scaleY > 0 ? s.scaleY : 1.0)));
    resize(size);
    QRect screen(0, 0, 1024, 768);
    if (QScreen* sc = QGuiApplication::primaryScreen())
        screen = sc->geometry();
    QPoint pos((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
    if (FrmMain::isLoaded() && FrmMain::get()->WindowState() == 0)
        pos = FrmMain::get()->pos();
    move(pos);
    engine_.load(demoHooks().taskText ? demoHooks().taskText() : QString());
}

void FrmYanShi::endSequenceDone()
{
    ended_ = true;
    WindowInstance<FrmYanShi>::unload();
    if (FrmMain::isLoaded())
        FrmMain::get()->show();
    if (demoHooks().armPanelReload)
        demoHooks().armPanelReload();
    if (demoHooks().showPanel)
        demoHooks().showPanel();
}

void FrmYanShi::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closed from outside (the window manager, a log-off): the end sequence's last tick runs at
    // once. It stops every timer, clears demoRunning, unloads the window and hands back to the
    // editor and the panel, so the next demonstration loads a fresh player at its step 1.
    if (!ended_)
        engine_.endNow();
}

void FrmYanShi::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    auto hits = [&](const SceneControl& c) { return c.visible && sceneview::rectPx(c).contains(p.toPoint()); };
    const DemoScene& sc = engine_.scene;
    // Double clicks on the window's surface and its picture layers cancel; every other control
    // ignores them: hot spots, caption box, hint, text boxes, the menu bar's titles and boxes,
    // the drawn menus and the tab hot spots (caption-less labels, there whether shown or not).
    auto onMenu = [&](const DemoMenu& m) {
        return m.visible && QRectF(pxX(m.body.left()), pxY(m.body.top()), pxX(m.body.width()), pxY(m.body.height()))
                                .contains(p);
    };
    bool onOther = hits(sc.Label1) || hits(sc.Label4) || hits(sc.ImgLogo) || hits(sc.LHelp) || hits(sc.Text1)
        || hits(sc.Text2) || onMenu(sc.menu) || onMenu(sc.submenu);
    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        const SceneControl& tab = sc.LblXXK[size_t(i)];
        onOther = onOther || hits(sc.LMenu[size_t(i)]) || hits(sc.LMBack[size_t(i)])
            || (tab.width > 0 && tab.height > 0 && sceneview::rectPx(tab).contains(p.toPoint()));
    }
    if (!onOther)
        engine_.cancel();
}

void FrmYanShi::keyReleaseEvent(QKeyEvent* event)
{
    const int k = event->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || k == Qt::Key_Escape)
        engine_.cancel();
}

QFont demo::detail::hintFont()
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    f.setBold(true);
    return f;
}

QFont demo::detail::captionFont(double sx)
{
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(std::max(1, pxX(180 * sx)));
    return f;
}

QStringList demo::detail::captionLines(const SceneControl& c, double sx)
{
    QString text = c.caption;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return wrappedLines(text, captionFont(sx), sceneview::rectPx(c).width());
}

QStringList demo::detail::labelLines(const SceneControl& c, const QFont& f)
{
    // A label that sizes itself to its caption is as wide as its longest line already.
    const bool sized = c.autoSize || sceneview::rectPx(c).height() <= 0;
    return wrappedLines(c.caption, f, sized ? std::numeric_limits<double>::infinity() : drawnLabelRect(c, f).width() - 2 * kLabelInset);
}

QRect demo::detail::drawnLabelRect(const SceneControl& c, const QFont& f)
{
    QRect r = sceneview::rectPx(c);
    if (c.autoSize || r.height() <= 0) {
        const QSize s = QFontMetrics(f).size(0, c.caption);
        r.setSize(QSize(std::max(r.width(), s.width() + 2 * kLabelInset), s.height() + 2));
    }
    return r;
}

namespace {

void drawPicture(QPainter& p, const SceneControl& c)
{
    if (!c.visible || c.picture.isEmpty())
        return;
    const QPixmap pm = sceneview::picture(c.picture);
    if (!pm.isNull())
        p.drawPixmap(pxX(c.left), pxY(c.top), pm);
}

void drawFrame(QPainter& p, const SceneControl& c, const QColor& colour)
{
    if (!c.visible)
        return;
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sceneview::rectPx(c).adjusted(1, 1, -1, -1));
}

void drawLabel(QPainter& p, const SceneControl& c, const QColor& back, const QColor& fore, const QFont& f)
{
    if (!c.visible)
        return;
    const QRect r = demo::detail::drawnLabelRect(c, f);
    p.setFont(f);
    if (back.isValid())
        p.fillRect(r, back);
    p.setPen(fore);
    const int inset = demo::detail::kLabelInset;
    p.drawText(r.adjusted(inset, 0, -inset, 0), Qt::AlignLeft | Qt::AlignVCenter,
               demo::detail::labelLines(c, f).join(QLatin1Char('\n')));
}

// The frame and separator colour of the drawn menus (light grey).
const QColor kMenuLine(0xC0, 0xC0, 0xC0);

void drawMenu(QPainter& p, const DemoMenu& m, const QFont& f)
{
    if (!m.visible)
        return;
    const QRect body(pxX(m.body.left()), pxY(m.body.top()), pxX(m.body.width()), pxY(m.body.height()));
    p.fillRect(body, Qt::white);
    p.setPen(kMenuLine);
    p.drawRect(body.adjusted(0, 0, -1, -1));
    p.setFont(f);
    for (const DemoMenuRow& r : m.rows) {
        if (r.separator) {
            p.setPen(kMenuLine);
            p.drawLine(pxX(r.rect.left()), pxY(r.rect.top()), pxX(r.rect.left() + r.rect.width()), pxY(r.rect.top()));
            continue;
        }
        p.setPen(sceneview::buttonTextColour());
        const QRect rr(pxX(r.rect.left()), pxY(r.rect.top()), std::max(1, pxX(r.rect.width())) + 4, pxY(r.rect.height()) + 2);
        p.drawText(rr, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, r.caption);
        if (r.cascade) {
            const int x = body.right() - 12;
            const int y = rr.center().y();
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygon({QPoint(x, y - 4), QPoint(x, y + 4), QPoint(x + 4, y)}));
            p.setBrush(Qt::NoBrush);
        }
    }
}

// The caption box: the task text in lines of 180 twips (see captionLines). The box's height
// gives a line to every fourteen characters and one more; where the breaks need more lines than
// that, the box is drawn taller, so that every character of the text is shown. Each line is
// centred on its 180 twips in the height its type takes (a Chinese font standing in for the
// missing 宋体 is taller than the line, and a "_" lies in its descent), never cut to the 180
// twips, and the box reaches down to the last line's lowest point.
void drawCaptionBox(QPainter& p, const SceneControl& c, double sx, double sy)
{
    if (!c.visible)
        return;
    const int pitch = std::max(1, pxY(180 * sy));
    const QFont f = demo::detail::captionFont(sx);
    const QStringList lines = demo::detail::captionLines(c, sx);
    const QFontMetrics fm(f);
    QRect r = sceneview::rectPx(c);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    const auto lineRect = [&](qsizetype row) {
        const int height = fm.boundingRect(QRect(0, 0, r.width(), 4 * pitch), flags, lines.at(row)).height();
        const int middle = r.top() + int(row) * pitch + pitch / 2;
        return QRect(r.left(), middle - height / 2, r.width(), height);
    };
    const int lowest = lines.isEmpty() ? r.top() : lineRect(lines.size() - 1).bottom() + 1;
    r.setHeight(std::max({r.height(), int(lines.size()) * pitch + pxY(15 * sy), lowest - r.top()}));
    p.fillRect(r, QColor(0xFF, 0xFF, 0xC0));
    p.setFont(f);
    p.setPen(sceneview::buttonTextColour());
    p.save();
    p.setClipRect(r);
    for (qsizetype row = 0; row < lines.size(); ++row)
        p.drawText(lineRect(row), flags, lines.at(row));
    p.restore();
}

void drawTextBox(QPainter& p, const SceneTextBox& t)
{
    if (!t.visible)
        return;
    const QRect r = sceneview::rectPx(t);
    p.fillRect(r, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    QFont f(t.font.family);
    f.setPointSizeF(t.font.size > 0 ? t.font.size : 9);
    p.setFont(f);
    p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, t.caption);
}

} // namespace

void FrmYanShi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const DemoScene& sc = engine_.scene;
    const DemoState& d = demoState();
    p.fillRect(rect(), Qt::white);
    if (!sc.picture.isEmpty()) {
        const QPixmap bg = sceneview::picture(sc.picture);
        if (!bg.isNull())
            p.drawPixmap(0, 0, bg);
    }
    for (int k = 1; k <= 5; ++k)
        drawPicture(p, *sc.image(k));
    drawTextBox(p, sc.Text1);
    drawTextBox(p, sc.Text2);
    const QFont menuFont = demo::detail::menuFont();
    // The menu bar: each highlight box lies behind its title.
    for (int i = 0; i < EditorScene::ArraySize; ++i)
        if (sc.LMBack[size_t(i)].visible)
            p.fillRect(sceneview::rectPx(sc.LMBack[size_t(i)]), sceneview::highlightColour());
    p.setFont(menuFont);
    p.setPen(sceneview::buttonTextColour());
    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        const SceneControl& m = sc.LMenu[size_t(i)];
        if (m.visible)
            p.drawText(sceneview::rectPx(m), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                       m.caption);
    }
    drawMenu(p, sc.menu, menuFont);
    drawMenu(p, sc.submenu, menuFont);
    drawFrame(p, sc.Shape1, Qt::red);
    if (sc.Shape6.visible)
        drawFrame(p, sc.Shape6, Qt::black);
    drawLabel(p, sc.LHelp, QColor(255, 255, 192), Qt::red, demo::detail::hintFont());
    const double sx = sessionState().scaleX > 0 ? sessionState().scaleX : 1.0;
    const double sy = sessionState().scaleY > 0 ? sessionState().scaleY : 1.0;
    drawCaptionBox(p, sc.ImgLogo, sx, sy);
    if (sc.Shape5.visible) {
        const uint32_t c = sc.shape5Colour;
        drawFrame(p, sc.Shape5, QColor(int(c >> 16) & 0xFF, int(c >> 8) & 0xFF, int(c) & 0xFF));
    }
    if (sc.ImgICO.visible) {
        const QPixmap pm = sc.ImgICO.picture.isEmpty() ? QPixmap() : sceneview::picture(sc.ImgICO.picture);
        if (!pm.isNull())
            p.drawPixmap(pxX(sc.ImgICO.left), pxY(sc.ImgICO.top), pm);
        else
            p.drawRect(pxX(sc.ImgICO.left), pxY(sc.ImgICO.top), 12, 12);
    } else if (sc.arrowShown) {
        auto pt = [&](int dx, int dy) { return QPointF(pxX(d.pointerX + dx * sx), pxY(d.pointerY + dy * sy)); };
        QPolygonF arrow;
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::white, 2));
        for (const auto& l : demo::kArrowFill)
            p.drawLine(pt(l.x1, l.y1), pt(l.x2, l.y2));
        p.setPen(QPen(Qt::black, 1));
        for (const auto& l : demo::kArrowOutline)
            p.drawLine(pt(l.x1, l.y1), pt(l.x2, l.y2));
    }
}

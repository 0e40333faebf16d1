#include "FrmYanShi.h"

#include "DemoMotion.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "editor/FrmMain.h"
#include "editor/SceneView.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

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
    // Closed from outside (not by the end sequence): the end sequence's last tick runs, so the
    // editor and the panel come back and demoRunning is cleared.
    if (!ended_) {
        ended_ = true;
        engine_.TimEnd().setEnabled(false);
        sessionState().demoRunning = false;
        demoState().tickCount = 0;
        demoState().demoStep = 1;
        if (FrmMain::isLoaded())
            FrmMain::get()->show();
        if (demoHooks().armPanelReload)
            demoHooks().armPanelReload();
        if (demoHooks().showPanel)
            demoHooks().showPanel();
    }
    event->accept();
}

void FrmYanShi::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    auto hits = [&](const SceneControl& c) { return c.visible && sceneview::rectPx(c).contains(p.toPoint()); };
    const DemoScene& sc = engine_.scene;
    // Double clicks on the window's surface and its picture layers cancel; other controls ignore them.
    bool onOther = hits(sc.Label1) || hits(sc.Label4) || hits(sc.ImgLogo) || hits(sc.LHelp) || hits(sc.Text1)
        || hits(sc.Text2);
    for (const SceneControl& m : sc.LMenu)
        onOther = onOther || hits(m);
    if (!onOther)
        engine_.cancel();
}

void FrmYanShi::keyReleaseEvent(QKeyEvent* event)
{
    const int k = event->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space || k == Qt::Key_Escape)
        engine_.cancel();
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
    QRect r = sceneview::rectPx(c);
    p.setFont(f);
    if (c.autoSize || r.height() <= 0) {
        const QSize s = p.fontMetrics().size(0, c.caption);
        r.setSize(QSize(std::max(r.width(), s.width() + 4), s.height() + 2));
    }
    if (back.isValid())
        p.fillRect(r, back);
    p.setPen(fore);
    p.drawText(r.adjusted(2, 0, -2, 0), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, c.caption);
}

void drawMenu(QPainter& p, const DemoMenu& m, const QFont& f)
{
    if (!m.visible)
        return;
    const QRect body(pxX(m.body.left()), pxY(m.body.top()), pxX(m.body.width()), pxY(m.body.height()));
    p.fillRect(body, QColor(0xF0, 0xF0, 0xF0));
    p.setPen(Qt::darkGray);
    p.drawRect(body.adjusted(0, 0, -1, -1));
    p.setFont(f);
    for (const DemoMenuRow& r : m.rows) {
        if (r.separator) {
            p.setPen(Qt::gray);
            p.drawLine(pxX(r.rect.left()), pxY(r.rect.top()), pxX(r.rect.left() + r.rect.width()), pxY(r.rect.top()));
            continue;
        }
        QString caption = r.caption;
        caption.remove(QLatin1Char('&'));
        p.setPen(sceneview::buttonTextColour());
        const QRect rr(pxX(r.rect.left()), pxY(r.rect.top()), std::max(1, pxX(r.rect.width())) + 4, pxY(r.rect.height()) + 2);
        p.drawText(rr, Qt::AlignLeft | Qt::AlignVCenter, caption);
        if (r.cascade) {
            const int x = body.right() - 12;
            const int y = rr.center().y();
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygon({QPoint(x, y - 4), QPoint(x, y + 4), QPoint(x + 4, y)}));
            p.setBrush(Qt::NoBrush);
        }
    }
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
    QFont menuFont(QStringLiteral("宋体"));
    menuFont.setPointSizeF(9);
    for (int i = 0; i < EditorScene::ArraySize; ++i) {
        const SceneControl& m = sc.LMenu[size_t(i)];
        if (!m.visible)
            continue;
        SceneControl c = m;
        c.caption.remove(QLatin1Char('&'));
        c.autoSize = true;
        drawLabel(p, c, QColor(), sceneview::buttonTextColour(), menuFont);
    }
    for (int i = 0; i < EditorScene::ArraySize; ++i)
        if (sc.LMBack[size_t(i)].visible)
            p.fillRect(sceneview::rectPx(sc.LMBack[size_t(i)]), sceneview::highlightColour());
    drawMenu(p, sc.menu, menuFont);
    drawMenu(p, sc.submenu, menuFont);
    drawFrame(p, sc.Shape1, Qt::red);
    if (sc.Shape6.visible)
        drawFrame(p, sc.Shape6, Qt::black);
    QFont hintFont(QStringLiteral("宋体"));
    hintFont.setPointSizeF(10.5);
    hintFont.setBold(true);
    drawLabel(p, sc.LHelp, QColor(255, 255, 192), Qt::red, hintFont);
    QFont logoFont(QStringLiteral("宋体"));
    logoFont.setPointSizeF(9);
    drawLabel(p, sc.ImgLogo, QColor(0xFF, 0xFF, 0xC0), sceneview::buttonTextColour(), logoFont);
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
        const double sx = sessionState().scaleX > 0 ? sessionState().scaleX : 1.0;
        const double sy = sessionState().scaleY > 0 ? sessionState().scaleY : 1.0;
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

#include "WindowPlacement.h"

#include <algorithm>

#include "platform/WindowMove.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace windows {

void centreOnScreen(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

QRect insideArea(const QRect& rect, const QRect& area)
{
    QRect at = rect;
    at.moveLeft(std::max(area.left(), std::min(at.left(), area.right() + 1 - at.width())));
    at.moveTop(std::max(area.top(), std::min(at.top(), area.bottom() + 1 - at.height())));
    return at;
}

void moveIntoWorkArea(QWidget* window, const QPoint& topLeft)
{
    if (!window)
        return;
    const QRect wanted(topLeft, window->frameGeometry().size());
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = window->screen();
    if (!screen) {
        window->move(topLeft);
        return;
    }
    // Only the sides where a window manager keeps a strip of its own bound the window: the
    // program may place a window past the screen's own edge (a window docked on one that is
    // larger than the screen).
    const QRect full = screen->geometry();
    const QRect work = screen->availableGeometry();
    constexpr int far = 1 << 24;
    const QRect area(QPoint(work.left() > full.left() ? work.left() : -far, work.top() > full.top() ? work.top() : -far),
                     QPoint(work.right() < full.right() ? work.right() : far, work.bottom() < full.bottom() ? work.bottom() : far));
    window->move(insideArea(wanted, area).topLeft());
}

void centreInParent(QWidget* content)
{
    if (!content || !content->parentWidget())
        return;
    const QWidget* parent = content->parentWidget();
    content->move((parent->width() - content->width()) / 2, (parent->height() - content->height()) / 2);
}

namespace {

std::function<bool()>& managerMaximisesAnswer()
{
    static std::function<bool()> answer;
    return answer;
}

} // namespace

void setManagerMaximises(std::function<bool()> answer)
{
    managerMaximisesAnswer() = std::move(answer);
}

void showFillingTheScreen(QWidget* window)
{
    const auto& answer = managerMaximisesAnswer();
    if (answer ? answer() : windowmove::managerMaximises()) {
        window->showMaximized();
        return;
    }
    // Nobody would act on the request to maximise: the window takes the screen's geometry.
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        window->setGeometry(screen->geometry());
    window->showNormal();
}

} // namespace windows

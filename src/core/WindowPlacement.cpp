#include "WindowPlacement.h"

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

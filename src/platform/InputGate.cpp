/*
 * Keeps a process-wide list of open gates and passes every application event through one shared
 * filter. That filter drops an event when any open gate would drop it. A gate drops mouse,
 * keyboard and shortcut events, but not enter, leave or hover, unless they go to its answering
 * window or that window's widgets. Opening a gate installs the shared filter if it does not exist
 * yet and sends the answering window the openedEvent.
 */
#include "InputGate.h"

#include <QCoreApplication>
#include <QList>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

QList<InputGate*>& openGates()
{
    static QList<InputGate*> gates;
    return gates;
}

bool isUserInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        return false; // pointer position only: a window still learns where the pointer went
    case QEvent::Shortcut:
        return true;
    default:
        return event->isInputEvent();
    }
}

} // namespace

// Drops what any open gate drops.
class OpenGatesFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QList<InputGate*>& gates = openGates();
        return std::any_of(gates.begin(), gates.end(), [&](InputGate* g) { return g->eventFilter(receiver, event); });
    }
};

namespace {
// Made when it is first asked for, by what installs it.
QPointer<OpenGatesFilter> gatesFilter;
} // namespace

QObject* InputGate::filter()
{
    if (!gatesFilter && QCoreApplication::instance())
        gatesFilter = new OpenGatesFilter(QCoreApplication::instance());
    return gatesFilter;
}

InputGate::InputGate(QWidget* answering) : answering_(answering)
{
    // When filter() has already made the filter, it is not installed here a second time.
    if (!gatesFilter)
        QCoreApplication::instance()->installEventFilter(filter());
    openGates().append(this);
    if (answering) {
        QEvent opened(openedEvent());
        QCoreApplication::sendEvent(answering, &opened);
    }
}

InputGate::~InputGate()
{
    openGates().removeOne(this);
}

bool InputGate::letsThroughOnly(const QWidget* window)
{
    if (!window)
        return false;
    const QList<InputGate*>& gates = openGates();
    // This is false with no open gate. With nested gates for two different windows, it is false
    // for both.
    return !gates.isEmpty()
        && std::all_of(gates.begin(), gates.end(), [window](const InputGate* g) { return g->answering_ == window; });
}

QEvent::Type InputGate::openedEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool InputGate::eventFilter(QObject* receiver, QEvent* event)
{
    if (!isUserInput(event))
        return false;
    if (receiver->isWidgetType())
        return !answering_ || static_cast<QWidget*>(receiver)->window() != answering_;
    if (auto* window = qobject_cast<QWindow*>(receiver))
        return !answering_ || window != answering_->windowHandle();
    return false;
}

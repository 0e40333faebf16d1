#pragma once
// A wait during which one window alone takes the user's input: while a gate is open, mouse,
// keyboard and shortcut input meant for any other window of the program is dropped, the pop-ups
// of the window let through included (a menu or list it opens is a window of its own, and takes
// no input while the gate is open). The window
// let through then blocks the others as a modal window would, without being modal (the program
// keeps running its timers and repaints, and the window keeps its button and drag band); the
// window rules keep it in reach as they keep a modal window (core/WindowRules).

#include <QEvent>
#include <QObject>
#include <QPointer>

class QWidget;

class InputGate final : public QObject {
public:
    // Opens the gate for `answering` (every window's input is dropped when it is null) until
    // the gate is destroyed. Gates may nest; each drops what it does not let through.
    explicit InputGate(QWidget* answering);
    ~InputGate() override;
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

    // Whether an open gate lets input through to this window and to no other: the window
    // blocks the rest of the program while the gate is open.
    static bool letsThroughOnly(const QWidget* window);

    // The event a window is sent when a gate opens for it, so that what watches the program's
    // windows (an application event filter) learns that the window now blocks the others.
    static QEvent::Type openedEvent();

    // The one application event filter through which every open gate drops input. It is
    // installed with the program's other application filters, in their order
    // (core/EventFilters); where they are not, the first gate installs it.
    static QObject* filter();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    friend class OpenGatesFilter;
    QPointer<QWidget> answering_;
};

#pragma once
// Keyboard layouts and input methods of the desktop. The candidate chooses one in the question
// panel (its handle is kept in the session state's keyboardLayout); the answer box switches to it
// when it gets the focus. A handle is an opaque 32-bit number that only the implementation reads.

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class QWindow;

struct InputMethodEntry {
    int32_t handle = 0;
    QString name;
    // A plain keyboard layout (typing without an input method), as opposed to an input method
    // that composes text (Chinese and the like).
    bool plainLayout = false;
};

class InputMethods {
public:
    virtual ~InputMethods() = default;
    // The layouts and input methods the user can switch to, in the order to offer them. A
    // handle names the same one for the whole program run, whatever the list's order later.
    virtual QList<InputMethodEntry> list() const = 0;
    // Makes the given one active for the program's windows. Returns false when it could not.
    virtual bool activate(int32_t handle) = 0;
    // A readable name of the given one; empty when the handle is unknown.
    virtual QString describe(int32_t handle) const = 0;
    // Runs `ready` once the desktop's input method has seen the window's input context
    // focused, so that a switch made then reaches that window. By default (no way to know) at
    // once. A later request replaces one still waiting.
    virtual void afterFocusSeen(QWindow* window, std::function<void()> ready)
    {
        (void)window;
        ready();
    }
};

// Offers nothing and switches nothing: the keyboard stays as the desktop has it.
class NoInputMethods final : public InputMethods {
public:
    QList<InputMethodEntry> list() const override { return {}; }
    bool activate(int32_t) override { return false; }
    QString describe(int32_t) const override { return {}; }
};

// The program-wide instance: NoInputMethods until start-up installs another one.
InputMethods& inputMethods();
// Installs the instance (not owned; it must outlive its use). nullptr restores the default.
void setInputMethods(InputMethods* methods);

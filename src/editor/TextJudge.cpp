#include "TextJudge.h"

#include "KeyNumbers.h"
#include "core/SessionState.h"
#include "formats/Columns.h"
#include "platform/InputMethods.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace {

// The desktop's input method switches the input context it saw focused last, and a window
// reports its focus to it only when it becomes the application's focus window with that focus
// object. The answer box can get the focus before that: while a drop-down of the editor is still
// the focus window, or while the editor is only being brought to the front. So the chosen input
// method is switched on once the box is the application's focus object, on the turn after, when
// the window's report has gone out, and once the input method has seen the window's context
// focused at all (a new window's context exists only some time after the window shows); a box
// that loses the focus first switches nothing.
class PendingInputMethodSwitch : public QObject {
public:
    static PendingInputMethodSwitch& instance()
    {
        static auto* pending = new PendingInputMethodSwitch(QCoreApplication::instance());
        return *pending;
    }

    void request(QWidget* box)
    {
        box_ = box;
        if (!box) {
            activate(); // nothing to wait for
            return;
        }
        if (!watching_) {
            watching_ = connect(qGuiApp, &QGuiApplication::focusObjectChanged, this, [this](QObject* o) { focusMoved(o); });
        }
        if (QGuiApplication::focusObject() == box)
            switchOnNextTurn();
    }

private:
    explicit PendingInputMethodSwitch(QObject* parent)
        : QObject(parent)
    {
    }

    void focusMoved(QObject* object)
    {
        if (!box_)
            return;
        if (object == box_)
            switchOnNextTurn();
        else if (QApplication::focusWidget() != box_)
            box_ = nullptr; // the box lost the focus before its window got it
    }

    void switchOnNextTurn()
    {
        QMetaObject::invokeMethod(this, [this, box = box_] {
            if (!stillFocused(box))
                return;
            // Run once more when the framework reports the window only after its time limit:
            // the box must still have the focus then.
            inputMethods().afterFocusSeen(box->window()->windowHandle(), [this, box] {
                if (!box || QGuiApplication::focusObject() != box)
                    return;
                if (box_ == box)
                    box_ = nullptr;
                activate();
            });
        }, Qt::QueuedConnection);
    }

    bool stillFocused(const QPointer<QWidget>& box) const
    {
        return box && box == box_ && QGuiApplication::focusObject() == box;
    }

    static void activate()
    {
        const SessionState& s = sessionState();
        if (s.useInputMethod)
            inputMethods().activate(s.keyboardLayout);
    }

    QPointer<QWidget> box_;
    QMetaObject::Connection watching_;
};

QString folded(const QString& text)
{
    return columns::trim(text).toLower();
}

} // namespace

TextJudge::TextJudge(JudgeHost& host)
    : host_(host)
{
}

QString TextJudge::reduced(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 33 && c.unicode() <= 126)
            out += c;
    }
    return out;
}

steptext::Alternatives TextJudge::expectedAlternatives() const
{
    return steptext::alternatives(host_.stepText(judging::currentLine().expectedTextRef()));
}

bool TextJudge::holdsExpectedIgnoringCase(const QString& boxText) const
{
    const auto [a1, a2] = expectedAlternatives();
    const QString typed = folded(boxText);
    return typed == folded(a1) || typed == folded(a2);
}

bool TextJudge::text1Changed(const QString& text)
{
    // The box showing the text it already holds (the window applying the scene) is no change.
    QString& caption = host_.scene().Text1.caption;
    if (text == caption)
        return false;
    caption = text;
    const ActionCode code = judging::currentLine().code();
    bool match = false;
    if (code.isTypedIgnoringCase()) {
        match = holdsExpectedIgnoringCase(text);
    } else if (code.isTypedWithCase()) {
        const auto [a1, a2] = expectedAlternatives();
        const QString typed = columns::trim(text);
        match = typed == columns::trim(a1) || typed == columns::trim(a2);
    }
    if (match)
        host_.doNext();
    return match;
}

bool TextJudge::text1KeyUp(int keyCode)
{
    if (!judging::currentLine().code().isTypedWithEnter() || keyCode != keys::Enter)
        return false;
    const auto [a1, a2] = expectedAlternatives();
    const QString text = host_.scene().Text1.caption;
    const QString r = folded(reduced(text));
    const QString t = folded(text);
    const QString f1 = folded(a1);
    const QString f2 = folded(a2);
    if (r == f1 || r == f2 || t == f1 || t == f2) {
        host_.doNext();
        return true;
    }
    // A wrong Enter empties the box; the emptied box is judged like any change.
    return text1Changed(QString());
}

void TextJudge::text1MouseDown()
{
    text1Press_ = judging::StepStamp::now();
}

bool TextJudge::text1MouseUp(const QString& selectedText)
{
    // A selection passes only a selection step, and only within the step its press was made on.
    if (judging::pressWasOnAnotherStep(text1Press_))
        return false;
    const StepLine line = judging::currentLine();
    if (!line.code().isSelection())
        return false;
    if (selectedText.toLower() != folded(host_.stepText(line.hintTextRef())))
        return false;
    host_.doNext();
    return true;
}

void TextJudge::text1GotFocus()
{
    if (!sessionState().useInputMethod)
        return;
    QWidget* box = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::focusWidget() : nullptr;
    PendingInputMethodSwitch::instance().request(box);
}

bool TextJudge::text2Changed(const QString& text)
{
    QString& caption = host_.scene().Text2.caption;
    if (text == caption)
        return false;
    caption = text;
    if (columns::trim(text) != columns::trim(host_.stepText(judging::currentLine().expectedTextRef())))
        return false;
    host_.doNext();
    return true;
}

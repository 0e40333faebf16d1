#pragma once
// What the question panel uses of the simulated editor window: its place (to dock the panel),
// the pictures it restores for a question, the arming of its step layout, the guides of the
// hint, its visibility and bringing it to the front. The editor window's adapter implements
// it; tests use a fake. Each call creates the editor window when it is not loaded, except
// isLoaded() and setVisible(false).

#include <QRect>
#include <QString>

class EditorLink {
public:
    virtual ~EditorLink() = default;

    virtual bool isLoaded() const = 0;
    // The editor window's outer rectangle on the screen (Left, Top, Width, Height).
    virtual QRect frame() = 0;
    // The window's picture and its images Image1..Image5 take the pictures remembered for
    // question currentQuestion (questionPictures); an empty name or one that does not load
    // leaves that picture as it is.
    virtual void showRememberedPictures() = 0;
    // Timer2: the next tick lays out step currentStep of question currentQuestion.
    virtual void armLayout() = 0;
    // Window state normal, shown, active.
    virtual void bringToFront() = 0;
    virtual void setVisible(bool visible) = 0;
    // The hint label and both hot-spot frames become visible at once (the hint button).
    virtual void showGuides() = 0;
    // Gives the answer box the focus; does nothing while it is hidden.
    virtual void focusAnswerBox() = 0;
};

// The editor the panel talks to; installed at start-up (tests install a fake). Null until then:
// the panel then does nothing with the editor.
EditorLink* editorLink();
void setEditorLink(EditorLink* link);

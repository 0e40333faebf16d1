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
    // Layer 0 is the window's own picture, 1..5 its images Image1..Image5. The data folder's
    // picture of that name is loaded; a name that does not load leaves the layer as it is.
    virtual void restorePicture(int layer, const QString& name) = 0;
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

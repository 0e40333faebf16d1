#pragma once
// frmYanShi, the demonstration player: a topmost replica of the editor's screen, laid over the
// hidden editor, on which the engine plays the current question's steps with a drawn pointer.
// The window draws the engine's scene and forwards the cancel gestures; at the end it closes
// itself and hands back to the editor and the question panel.

#include "DemoEngine.h"

#include <QWidget>
#include <functional>
#include <memory>

// What the player needs of the question panel, which lives in a library above it. Installed at
// start-up; an empty hook does nothing.
struct DemoHooks {
    std::function<QString()> taskText;      // the panel's task text (RtbTM)
    std::function<void()> armPanelReload;   // the panel's TimerREDO
    std::function<void()> showPanel;        // the panel shown again
};
DemoHooks& demoHooks();

class FrmYanShi : public QWidget {
    Q_OBJECT
public:
    // Tests pass a factory of hand-ticked timers.
    FrmYanShi();
    ~FrmYanShi() override;

    static FrmYanShi* get();
    static bool isLoaded();
    // Makes the player visible: creates and loads it first when it is not loaded.
    static void showPlayer();
    // The timers of players created from now on (tests: hand-ticked); empty = window timers.
    static void setTimerFactory(DemoEngine::TimerFactory factory);

    DemoEngine& engine() { return engine_; }
    // Form_Load: window geometry, then the engine's load (step 1 laid out and aimed).
    void Form_Load();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void endSequenceDone();
    DemoEngine engine_;
    bool ended_ = false;
};

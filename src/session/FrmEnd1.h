#pragma once
// The two hand-in confirmations of an exam. FrmEnd1 warns when a question of 1..40 is still
// unvisited or marked; FrmEnd2 says the hand-in is final. Both have the same design: a framed
// red message and two image buttons, hand in (Command1) and back (Command2). Back returns to
// the running exam with the panel docked on the editor again; confirming both ends the exam
// and opens the score report. The final confirmation opens where the first one's hand-in
// button was; the further clicks of a quick run of clicks on that button do not press it
// (core/PressGuard.h). The hand-in cannot be undone: each confirmation also takes no press
// until it has been on screen for its reading time, whatever came before it.

#include "core/VemoButton.h"

#include <QDialog>

class QFrame;
class QLabel;

class HandInDialog : public QDialog {
    Q_OBJECT
public:
    // The common load: icon, fixed size, centred, no window buttons, button faces.
    HandInDialog(const QString& objectName, const QString& text, QWidget* parent = nullptr);

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    VemoButton* Command1 = nullptr; // hand in: accepts
    VemoButton* Command2 = nullptr; // back: rejects

    // Once the exam's time is over there is no way back into the paper: the back button goes.
    // Called at the load and again by the time-out when the dialog is already open.
    void withdrawBackWhenTimeIsUp();

    // How long a confirmation is on screen, from each time it is shown, before a press on it
    // counts: a moment to read it in, or the double-click interval where that is longer.
    static constexpr int ReadingMs = 600;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool closingByButton_ = false;
};

class FrmEnd1 : public HandInDialog {
    Q_OBJECT
public:
    explicit FrmEnd1(QWidget* parent = nullptr);
};

namespace handin {

// The panel's hand-in: FrmEnd1, then FrmEnd2, both modal. Back in either docks the panel on
// the editor and shows it; confirming both runs handIn(). Called while a confirmation is
// already open (the exam clock ran out meanwhile), it opens no second one: the open one stays
// and loses its back choice. After the time-out a confirmation that ends without a hand-in
// (closed from outside) hands in all the same. A paper already handed in, and any session that
// is not an exam (a paper the answer peek turned into practice), is left alone.
void showFrmEnd1();

// Ends the exam: the clock reads "剩余50分钟" with an empty bar and stops, the panel (which
// declines to unload during an exam) is hidden with its question load and demonstration
// hand-over stopped, the editor unloaded, and the score report FrmChengji shown. Runs once per
// paper, and only in an exam.
void handIn();

// Back to the running exam: the panel docked at the editor's bottom-right corner and shown.
// Does nothing once the time is over or the paper is handed in.
void backToExam();

// Installs showFrmEnd1 as the question panel's hand-in.
void installHandIn();

} // namespace handin

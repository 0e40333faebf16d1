#pragma once
// The two hand-in confirmations of an exam. FrmEnd1 warns when a question of 1..40 is still
// unvisited or marked; FrmEnd2 says the hand-in is final. Both have the same design: a framed
// red message and two image buttons, hand in (Command1) and back (Command2). Back returns to
// the running exam with the panel docked on the editor again; confirming both ends the exam
// and opens the score report.

#include "core/VemoButton.h"

#include <QDialog>
#include <functional>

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

    // How long a confirmation is on screen before a press of its buttons counts: a moment to
    // read it in, or the double-click interval where that is longer.
    static constexpr int ReadingMs = 600;
    static int readingTime();

    // The clock the dialogs read when they appear and when a button goes down: milliseconds
    // on a steady clock. Tests drive one of their own; empty restores the real one.
    static void setClock(std::function<qint64()> now);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a press on a button now counts: only once the dialog has been on screen for
    // readingTime(). A press before that belongs to clicks meant for the dialog before
    // (FrmEnd2 opens where FrmEnd1's hand-in button was: the second and third clicks of a
    // quick run of clicks land on it), not to a decision about this one.
    bool pressCounts() const;

    bool closingByButton_ = false;
    qint64 shownAt_ = -1; // when the dialog appeared, by the clock above; -1 while not shown
    // A button press that counted and whose release is still to come. A release without one
    // (its press began before the dialog was shown, or did not count) presses nothing.
    bool pressTaken_ = false;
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
// (closed from outside) hands in all the same. A paper already handed in is left alone.
void showFrmEnd1();

// Ends the exam: the clock reads "剩余50分钟" with an empty bar and stops, the panel (which
// declines to unload during an exam) is hidden with its question load and demonstration
// hand-over stopped, the editor unloaded, and the score report FrmChengji shown. Runs once per
// paper.
void handIn();

// Back to the running exam: the panel docked at the editor's bottom-right corner and shown.
// Does nothing once the time is over or the paper is handed in.
void backToExam();

// Installs showFrmEnd1 as the question panel's hand-in.
void installHandIn();

} // namespace handin

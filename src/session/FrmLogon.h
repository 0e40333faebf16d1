#pragma once
// FrmLogon: the simulated log-on that opens a formal exam (fixed or random paper). A
// borderless maximised window with two screens: the log-on screen (Picture1) with the seat
// and ID-card boxes and the log-on and quit areas, and the confirmation screen (Picture2)
// with the candidate data and a progress bar. When the bar is full the exam starts: the start
// time is taken, question 1 is armed and the editor and the question panel appear.

#include "core/FormTimer.h"

#include <QLineEdit>
#include <QWidget>
#include <functional>

class QLabel;

namespace logon {

// The sample number the ID box holds when the screen opens and the default over which a short
// entry is right-aligned.
QString defaultIdCardNumber();

// "00" & trimmed text, last two characters.
QString seatNumberOf(const QString& typed);
// The trimmed text right-aligned over the default: the default's first 18 - n digits, then
// the n typed characters.
QString idCardNumberOf(const QString& typed);
// The ID box's key filter: digits and Backspace always, "X"/"x" only when the box already
// holds 17 or more characters, anything else never.
bool acceptsIdKey(QChar key, int currentLength);

} // namespace logon

// The ID-card box: the key filter above applied before a typed character reaches it, also to
// each character an input method commits; pasting (keys, context menu, middle button) and
// dropping do nothing.
class IdCardBox : public QLineEdit {
    Q_OBJECT
public:
    explicit IdCardBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent*) override {}
};

class FrmLogon : public QWidget {
    Q_OBJECT
public:
    FrmLogon();

    // The program-wide log-on, created and shown maximised.
    static FrmLogon* showLogon();
    static bool isLoaded();
    static void unload();

    // The quit question (Yes/No, No the default). Tests replace it; returns true for Yes.
    static void setAskQuit(std::function<bool(const QString& title, const QString& prompt)> ask);
    // What happens when the bar is full, after the start time and question 1 are set. Empty:
    // the question panel and the editor are shown for the session.
    static void setStartExam(std::function<void()> start);

    QLabel* Picture1 = nullptr;
    QLabel* Picture2 = nullptr;
    QLineEdit* TxtZwh = nullptr;
    IdCardBox* TxtSFZ = nullptr;
    QLabel* CmdLog = nullptr;
    QLabel* CmdExit = nullptr;
    QLabel* LblName = nullptr;
    QLabel* LblZwh = nullptr;
    QLabel* LblCC = nullptr;
    QLabel* LblKm = nullptr;
    QLabel* LblSfz = nullptr;
    QLabel* LblDah = nullptr;
    QLabel* LblDate = nullptr;
    QLabel* P2 = nullptr;
    QLabel* LJD = nullptr;
    FormTimer Timer1;
    FormTimer Timer2;

    void Timer1_Timer();
    void CmdLog_Click();
    void Timer2_Timer();
    void CmdExit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

#pragma once
// FrmUpdata: the update window. A frameless topmost window showing the installed bank's
// version; its load refreshes the notice banner by download, and 100 ms later its timer runs
// the question-bank update (TKUP). Its one button closes it; its top band drags it.

#include "core/FormTimer.h"
#include "core/VemoButton.h"
#include "BankUpdate.h"

#include <QPixmap>
#include <QWidget>

class QLabel;

class FrmUpdata : public QWidget {
    Q_OBJECT
public:
    // The load: lays the window out (hidden), arms Timer1 and downloads the notice banner.
    explicit FrmUpdata(QWidget* parent = nullptr);

    // The question-bank update, run by Timer1 once per load.
    void TKUP();
    // Whether TKUP is running (waiting for the manifest, asking, downloading).
    bool checkRunning() const { return checkRunning_; }
    // Shows the window; a close asked for during the running check is withdrawn.
    void reopen();

    QLabel* lblMove = nullptr;
    QLabel* ImgLogo1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* LblVer = nullptr;
    VemoButton* Command1 = nullptr;
    FormTimer Timer1;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A close from the window manager is the button's close (during a check: hidden, and
    // unloaded once the check returns).
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1_Timer();
    void Command1_Click();
    void showOutcome(bankupdate::Outcome outcome);

    QPixmap background_;
    bool checkRunning_ = false;
    bool closeRequested_ = false;
};

// The home page's update button: updateWindowVisible := 1; the window is created (loaded) when
// it is not loaded and shown without blocking the caller.
void openUpdateWindow();

#pragma once
// FrmUpdata: the update window. A frameless topmost window showing the installed bank's
// version; its load refreshes the notice banner by download, and 100 ms later its timer runs
// the question-bank update (TKUP). Its one button (or Esc) closes it; its top band drags it. While it
// downloads, it alone takes input: it says what it waits for (the banner, the file list),
// which file of how many is fetched and how far, and its button cancels.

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
    // Shows the window (back from minimised, raised and active); a close asked for during the
    // running check is withdrawn.
    void reopen();
    // The button (or the window manager's close) was pressed while the banner downloaded or
    // the check ran: the download or the check ends and the window unloads after it.
    bool closeRequested() const { return closeRequested_; }

    QLabel* lblMove = nullptr;
    QLabel* ImgLogo1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* LblVer = nullptr;
    QLabel* LblProgress = nullptr; // what the window waits for, or the downloads' progress, in Label2's place
    VemoButton* Command1 = nullptr;
    FormTimer Timer1;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A close from the window manager is the button's close (during a check: hidden, and
    // unloaded once the check returns).
    void closeEvent(QCloseEvent* event) override;
    // Esc is the button's close.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Timer1_Timer();
    void Command1_Click();
    void showOutcome(bankupdate::Outcome outcome);
    void showProgress(const bankupdate::Progress& progress);
    // The line of what the window waits for or downloads (empty: none).
    void showLine(const QString& line);
    // "最新题库版本是：" and the version the server offers (empty while unknown).
    void setLatest(const QString& version);

    QPixmap background_;
    bool loading_ = false;
    bool checkRunning_ = false;
    bool closeRequested_ = false;
    bool downloading_ = false;
};

// The home page's update button: updateWindowVisible := 1; the window is created (loaded) when
// it is not loaded and shown without blocking the caller.
void openUpdateWindow();

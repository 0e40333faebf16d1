#pragma once
// The start window: refuses a second copy, loads the product settings and the data folder,
// computes the layout scale, shows the splash and, 100 ms later, hands over to the home page,
// names the session log and unloads itself.

#include "FormTimer.h"

#include <QPixmap>
#include <QStringList>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class Registry;

class FrmStart : public QWidget {
    Q_OBJECT
public:
    // What start-up asks of the desktop. Tests replace it before the window is created.
    struct Platform {
        std::function<bool()> anotherCopyRunning;                                 // the flock lock
        std::function<void(const QString& title, const QString& text)> showInfo; // QMessageBox
        std::function<QString()> osVersion;                                      // the kernel's major.minor
        Registry* registry = nullptr;                                            // the INI registry
        QString programFolder;                                                   // the executable's folder
        QString exeName;                                                         // without extension
        double twipsPerPixelX = 0;                                               // 0: the screen's
        double twipsPerPixelY = 0;
    };
    // The platform the next window is created with; empty members take the real services.
    static void setPlatform(Platform p);
    static Platform& platform();

    FrmStart();
    ~FrmStart() override;

    // Runs the load routine and, unless it ended the program, shows the window centred on the
    // screen (what the desktop does with the first window of a program).
    void start();

    // The load routine. Returns false when it ended the program (a second copy, or a product
    // file, data folder or bank index missing or damaged).
    bool load();

    void readInfo();
    void UpdataExe();
    QString GetOSVersionOF();

    QLabel* Label1 = nullptr;
    FormTimer* Timer1 = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Timer1_Timer();

    Platform p_;
    QPixmap picture_;
    bool oneShot_ = false;
    QStringList settled_; // what the start found left by a kill and settled, for the session log
};

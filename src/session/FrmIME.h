#pragma once
// FrmIME: the input-method setting, a small frameless modal dialog opened from the question
// panel (after the panel has been minimised). Its one check box "调用输入法" decides whether the
// editor's answer box switches to the input method chosen in the panel whenever it gets the
// focus. The setting takes effect at once: a click writes the ImeSetting record (ksdata
// 288890.mxy, "1" or "0") and then sets useInputMethod; the buttons only close the dialog.
// Closing brings the editor to the front and docks the panel again at its design size.

#include "core/VemoButton.h"

#include <QDialog>
#include <QPixmap>
#include <array>

class QCheckBox;
class QLabel;

class FrmIME : public QDialog {
    Q_OBJECT
public:
    // The dialog's load: layout, pictures, and the box ticked when the record's first line is
    // exactly "1" (a missing or unreadable record shows it cleared).
    explicit FrmIME(QWidget* parent = nullptr);

    // Controls, named as in the window's design.
    QLabel* lblMove = nullptr;
    QLabel* ImgLogo1 = nullptr;
    // The text labels, by their index in Label1 (the design's; 1 is not used).
    enum Label : size_t {
        HelpLabel = 0,       // the help text
        StripTitleLabel = 2, // "输入法调用提示", white on the drag strip
    };
    std::array<QLabel*, 3> Label1{};
    std::array<VemoButton*, 2> LblClick{}; // 0 the close box, 1 the confirm button
    QCheckBox* Check1 = nullptr;

    // The text of the help label.
    static QString helpText();

    // Check1's click: stores the box's state (see above). When the record cannot be written
    // the setting stays as it was, the box shows it again and the user is told.
    void Check1_Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void restoreEditorAndPanel();
    QPixmap background_;
};

// Tells the user that the setting could not be saved (the program's own message box). Tests
// replace it.
void setImeSaveFailureNotice(std::function<void()> notice);

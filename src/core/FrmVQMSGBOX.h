#pragma once
// FrmVQMSGBOX: the system's own message box, a frameless topmost window drawn from pictures of
// the data folder, with a title, an icon picture, a prompt, a confirm button (LblClick 1), a
// cancel button (LblClick 0) and a close box (LblClick 3). Only the confirm button sets
// msgBoxConfirmed to 1; every other way out leaves the value the caller stored. Enter and
// Escape do nothing. Any closing unloads the box, so each showing starts from a fresh layout.
//
// The caller's protocol, in this order (showMsgBox below follows it):
//   1. sessionState().msgBoxConfirmed = 0;
//   2. box = WindowInstance<FrmVQMSGBOX>::get(); box->setTitle(title);
//   3. box->setIcon(picture "l20071" for a question, "l20072" for a notice);
//   4. box->setPrompt(prompt);           // CR LF line breaks are kept; a long prompt grows
//                                        // the box within the screen until all of it shows
//   5. box->exec();                      // returns when the box has closed
//   6. read sessionState().msgBoxConfirmed: 1 = confirmed.

#include "VemoButton.h"

#include <QDialog>
#include <QPixmap>
#include <array>

class QLabel;

class FrmVQMSGBOX : public QDialog {
    Q_OBJECT
public:
    // Creates and lays out the box (not shown). Pictures that do not load are left empty.
    explicit FrmVQMSGBOX(QWidget* parent = nullptr);

    void setTitle(const QString& text);
    void setIcon(const QPixmap& picture);
    void setPrompt(const QString& text);
    // A box with one answer (a notice): the cancel button is hidden and the confirm button takes
    // its place at the right.
    void setOneAnswer();

    // Controls, named as in the window's design.
    QLabel* ImgLogo1 = nullptr;
    QLabel* lblMove = nullptr;
    QLabel* LblTitle = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* LblPrompt = nullptr;
    std::array<VemoButton*, 4> LblClick{};

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LblClick_Click(int index);
    // Grows the box within the screen until the whole prompt fits its area.
    void fitPrompt();
    // The buttons at their places, moved right and down by the box's growth.
    void placeButtons(QPoint growth);
    QPixmap background_;
    QPoint growth_;
    bool oneAnswer_ = false;
};

// What a box does, which its icon and its buttons show together: a question asks (the question
// icon, 确定 and 取消), a notice tells (the notice icon, 确定 alone). A box that asks nothing
// never offers a choice, and a box with one answer never wears the question icon.
enum class MsgBoxIcon { Question, Notice };
QString msgBoxIconName(MsgBoxIcon icon); // "l20071" / "l20072"

// Follows the calling protocol: clears msgBoxConfirmed, fills the box, gives a notice its one
// answer, shows it modally and returns whether it was confirmed (msgBoxConfirmed is 1). An
// icon picture that does not load is reported under reportKey through the error report when
// the key is not empty (the caller's routine key), silently otherwise; the box is shown all
// the same.
bool showMsgBox(const QString& title, MsgBoxIcon icon, const QString& prompt, const QString& reportKey = {});

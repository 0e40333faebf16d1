#pragma once
// FrmCZTS: the answer-peek warning of a formal exam, opened modally by the panel's
// view-answer button. It tells the candidate that answers are not shown during an exam and how
// to see them after the hand-in; "我想立即看答案" (Command2), after one more confirmation,
// turns the exam into practice on the same paper (its score will not count as the paper's
// best) and starts the demonstration of the current question from its first step. Any other
// click closes the warning.

#include "core/VemoButton.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QMessageBox;

class FrmCZTS : public QDialog {
    Q_OBJECT
public:
    explicit FrmCZTS(QWidget* parent = nullptr);

    // The confirmation (Yes/No, Yes the default, no icon). Tests replace it; true for Yes.
    static void setAskPeek(std::function<bool(const QString& title, const QString& prompt)> ask);

    static QString notice();
    static QString peekPrompt();

    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    VemoButton* Command1 = nullptr;
    VemoButton* Command2 = nullptr;

    void Command2_Click();

    // The warning open now, if any; closes it together with its question (the exam clock's
    // time-out: the paper is handed in, so nothing may turn it into practice any more).
    static FrmCZTS* openWarning();
    static void closeOpenWarning();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QMessageBox> question_;
};

namespace answerpeek {

// Shows the warning modally.
void showFrmCZTS();

// Installs showFrmCZTS as the question panel's view-answer action, and the closing of an
// open warning for the exam clock's time-out.
void installAnswerPeek();

} // namespace answerpeek

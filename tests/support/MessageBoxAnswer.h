#pragma once
// Answers the program's own message box (FrmVQMSGBOX) that a test's action opens, whenever it
// comes up: the box is answered once it is the active modal window, with the button (1 its
// confirm, 0 its cancel), and its texts are kept. The box runs its own modal loop inside the
// action, so when the action returns, a box it opened has been answered; where no box comes,
// nothing is answered and no box is created. Once: the next box only; Every: every box while
// the answerer lives, their prompts kept in order.

#include "ModalWatcher.h"
#include "core/FrmVQMSGBOX.h"

#include <QLabel>
#include <QStringList>
#include <QTest>

class MessageBoxAnswer {
public:
    enum Times { Once, Every };

    explicit MessageBoxAnswer(int button = 1, Times times = Once)
        : watcher_([this, button, times](QWidget* modal) {
              auto* box = qobject_cast<FrmVQMSGBOX*>(modal);
              if (!box || (times == Once && shown))
                  return;
              shown = true;
              title = box->LblTitle->text();
              prompt = box->LblPrompt->text();
              prompts << prompt;
              cancelShown = box->LblClick[0]->isVisible();
              QTest::mouseClick(box->LblClick[size_t(button)], Qt::LeftButton);
          })
    {
    }

    bool shown = false;
    QString title;     // of the last box answered
    QString prompt;
    QStringList prompts;
    bool cancelShown = false; // the box of the last answer offered its cancel button

private:
    ModalWatcher watcher_;
};

#pragma once
// Answers a box of the program's own kind that a test's action opens, whenever it comes up: a
// modal window of type Box with the two clickable labels LblClick (1 its confirm, 0 its
// cancel). The box is answered once it is the active modal window, with the button, after the
// test has read it. The box runs its own modal loop inside the action, so when the action
// returns, a box it opened has been answered; where no box comes, nothing is answered and no
// box is created. Once: the next box only; Every: every box while the answerer lives.
// MessageBoxAnswer answers the program's message box (FrmVQMSGBOX) and keeps its texts.

#include "ModalWatcher.h"
#include "core/FrmVQMSGBOX.h"

#include <QLabel>
#include <QStringList>
#include <QTest>
#include <functional>

template <class Box>
class BoxAnswer {
public:
    enum Times { Once, Every };

    explicit BoxAnswer(int button = 1, Times times = Once, std::function<void(Box&)> read = {})
        : watcher_([this, button, times, read = std::move(read)](QWidget* modal) {
              auto* box = qobject_cast<Box*>(modal);
              if (!box || (times == Once && shown))
                  return;
              shown = true;
              if (read)
                  read(*box);
              QTest::mouseClick(box->LblClick[size_t(button)], Qt::LeftButton);
          })
    {
    }

    bool shown = false;

private:
    ModalWatcher watcher_;
};

class MessageBoxAnswer : public BoxAnswer<FrmVQMSGBOX> {
public:
    explicit MessageBoxAnswer(int button = 1, Times times = Once)
        : BoxAnswer(button, times, [this](FrmVQMSGBOX& box) {
              title = box.LblTitle->text();
              prompt = box.LblPrompt->text();
              prompts << prompt;
              cancelShown = box.LblClick[0]->isVisible();
          })
    {
    }

    QString title;     // of the last box answered
    QString prompt;
    QStringList prompts;
    bool cancelShown = false; // the box of the last answer offered its cancel button
};

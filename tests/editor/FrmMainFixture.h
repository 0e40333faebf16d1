#pragma once
// The editor window on the sample bank: a session of the bank's question sets, a fake question
// panel, the window on a 1024 x 768 screen, steps found by their kind, and real input through
// the window system (Qt Test on the window's native window, so presses reach the control under
// the pointer, the pressed control keeps the mouse, and double clicks are detected).

#include "editor/FrmMain.h"
#include "FakePanel.h"
#include "editor/PanelLink.h"
#include "editor/SceneView.h"

#include "TestSupport.h"

#include "core/SessionState.h"
#include "formats/DigitPacked.h"
#include "formats/QuestionSetNames.h"
#include "formats/StepLine.h"
#include "formats/StepText.h"
#include "formats/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

inline void PrintTo(const QPoint& p, std::ostream* os)
{
    *os << "QPoint(" << p.x() << ", " << p.y() << ")";
}

// One step of the bank: question set NN, question q, step s and its line.
struct BankStep {
    int nn = 0;
    int question = 0;
    int step = 0;
    StepLine line;
};

class FrmMainTest : public testing::Test {
protected:
    FakePanel panel;
    std::unique_ptr<FrmMain> w;
    QString dataPath;
    QRect screen{0, 0, 1024, 768};
    int menuRound_ = 0; // the latest popup choice scheduled (see chooseInNextMenu)

    SessionState& s() { return sessionState(); }

    void SetUp() override
    {
        resetSessionState();
        SessionState& st = s();
        st.programFolder = testsupport::sampleProgramFolder();
        dataPath = sampleDataPath();
        st.dataPath = dataPath;
        st.scaleX = 1;
        st.scaleY = 1;
        beginSession(st, st.sessionMode, practice);
        FrmMain::setScreenProbe([this] { return screen; });
        FrmMain::setPanelLink(&panel);
    }

    void TearDown() override
    {
        closeMenus();
        w.reset();
        FrmMain::setScreenProbe({});
        FrmMain::setPanelLink(nullptr);
    }

    static QString sampleDataPath() { return testsupport::sampleDataPath(); }

    // Question sets of the bank (NN whose step and question files exist).
    std::vector<int> questionSets() const { return testsupport::questionSetsIn(dataPath); }

    // The first step of the bank that satisfies `wanted`.
    std::optional<BankStep> findStep(const std::function<bool(const BankStep&)>& wanted) const
    {
        for (const int nn : questionSets()) {
            const std::vector<int16_t> first =
                questionset::readFirstStepLines(questionset::questionFilePath(dataPath, nn, 0));
            const TextFile steps = textfile::read(questionset::stepFilePath(dataPath, nn, 0));
            for (size_t q = 1; q < first.size(); ++q) {
                for (int line = first[q - 1]; line < first[q] && line <= steps.count(); ++line) {
                    const BankStep b{nn, int(q), line - first[q - 1] + 1, StepLine(steps.line(line))};
                    if (wanted(b))
                        return b;
                }
            }
        }
        return std::nullopt;
    }

    std::optional<BankStep> findCode(const std::function<bool(const ActionCode&)>& wanted) const
    {
        return findStep([&](const BankStep& b) { return wanted(b.line.code()); });
    }

    // Opens question q of set NN in a new window and brings it to step `step`: step 1 is laid
    // out by the layout timer, the earlier steps are passed as their actions would pass them,
    // so the screen carries their pictures.
    // How the window is opened: practice, practice with the guides shown (the hint), an exam.
    enum class Mode { Practice, Guided, Exam };

    void open(int nn, int q, int step, Mode mode = Mode::Practice)
    {
        SessionState& st = s();
        // An exam runs on a paper; a paper can hold any question set: NN = mode + offset.
        const bool asExam = mode == Mode::Exam;
        beginSession(st, asExam ? SessionMode::fixedPaper : SessionMode::unitPractice, asExam ? exam : practice);
        st.fileOffset = int16_t(nn - st.sessionMode);
        buildSessionPaths(st);
        const std::vector<int16_t> first = questionset::readFirstStepLines(st.questionFilePath);
        st.firstStepLine = {};
        for (size_t i = 0; i < first.size() && i < st.firstStepLine.size(); ++i)
            st.firstStepLine[i] = first[i];
        st.questionCount = int16_t(first.size() - 1);
        st.guidesShown = mode == Mode::Guided;
        w = std::make_unique<FrmMain>();
        w->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), testsupport::LongWaitMs));
        st.currentQuestion = int16_t(q);
        st.currentStep = 1;
        w->armLayout();
        w->engine().Timer2_Tick();
        EditorEngine& e = w->engine();
        while (st.currentStep < step) {
            const int before = st.currentStep;
            if (!e.scene.Label1.visible && StepLine(st.currentStepLine).tabSpec() && !e.menuBarShown)
                e.LblXXK_Click(e.targetTab);
            e.doNext();
            ASSERT_EQ(st.currentStep, before + 1) << "the bank's step " << before << " did not advance";
        }
        w->drawScene();
    }

    void open(const BankStep& b, Mode mode = Mode::Practice) { open(b.nn, b.question, b.step, mode); }

    QWindow* win() const { return w->windowHandle(); }

    // Window coordinates of a control's centre.
    QPoint centreOf(const QWidget* control) const { return control->geometry().center(); }
    QPoint centreOf(const SceneControl& c) const { return sceneview::rectPx(c).center(); }

    // --- Real input at window coordinates ---
    void click(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseClick(win(), b, m, at);
    }
    void press(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        QTest::mousePress(win(), b, m, at);
    }
    void release(QPoint at, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseRelease(win(), b, m, at);
    }
    void moveTo(QPoint at) { QTest::mouseMove(win(), at); }

    // The control that receives a press at a window point.
    QWidget* controlAt(QPoint at) const
    {
        QWidget* c = w->childAt(at);
        return c ? c : w.get();
    }

    // --- The popup menu ---
    // Schedules the choice of the entry of item group `group`, element `element` in the next
    // popup (opening a cascade's submenu with the pointer when the entry lies in one); with
    // group 0 the popup is closed without a choice. `seen` receives whether the popup opened
    // with that entry. Runs inside the popup's own event loop. A later call takes over from
    // an earlier one still waiting for its popup.
    void chooseInNextMenu(int group, int element, bool* seen = nullptr)
    {
        const int round = ++menuRound_;
        const QDeadlineTimer limit(testsupport::LongWaitMs);
        QTimer::singleShot(0, w.get(), [=, this] { chooseNow(round, group, element, seen, limit); });
        // Never left open by a choice that failed.
        QTimer::singleShot(testsupport::LongWaitMs, w.get(), [this, round] {
            if (round == menuRound_)
                closeMenus();
        });
    }

    void chooseNow(int round, int group, int element, bool* seen, QDeadlineTimer limit)
    {
        if (round != menuRound_)
            return;
        QMenu* menu = w ? w->openMenu() : nullptr;
        if (!menu || !menu->isVisible()) {
            if (!limit.hasExpired())
                QTimer::singleShot(10, w.get(), [=, this] { chooseNow(round, group, element, seen, limit); });
            return;
        }
        ++menuRound_; // handled: the safety close above is no longer needed
        QAction* target = nullptr;
        QMenu* owner = nullptr;
        QAction* cascade = nullptr;
        const auto search = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                if (a->data().toPoint() == QPoint(group, element) && a->data().isValid()) {
                    target = a;
                    owner = m;
                    return;
                }
            }
        };
        search(menu);
        for (QAction* a : menu->actions()) {
            if (!target && a->menu()) {
                search(a->menu());
                if (target)
                    cascade = a;
            }
        }
        if (seen)
            *seen = target != nullptr;
        if (!target) {
            menu->close();
            return;
        }
        if (cascade) {
            // Pointing at a cascade entry and clicking it opens its submenu.
            const QPoint at = menu->actionGeometry(cascade).center();
            QTest::mouseMove(menu->windowHandle(), at);
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, at);
            if (!QTest::qWaitFor([owner] { return owner->isVisible() && owner->windowHandle(); },
                                 testsupport::LongWaitMs)) {
                ADD_FAILURE() << "the submenu did not open";
                closeMenus();
                return;
            }
        }
        QTest::mouseClick(owner->windowHandle(), Qt::LeftButton, {}, owner->actionGeometry(target).center());
    }

    static void closeMenus()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Types text into a box as the keyboard does: letters, digits and signs as key strokes,
    // Chinese characters as the input method hands them over (a committed string).
    static void typeText(QWidget* box, const QString& text)
    {
        QString run;
        const auto flushChinese = [&] {
            if (run.isEmpty())
                return;
            QInputMethodEvent commit;
            commit.setCommitString(run);
            QApplication::sendEvent(box, &commit);
            run.clear();
        };
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                flushChinese();
                QTest::keyClicks(box, QString(c));
            } else {
                run += c;
            }
        }
        flushChinese();
    }

    // The expected text of a step's columns 109-111, first alternative.
    QString expectedText(const StepLine& line) const
    {
        return steptext::firstAlternative(steptext::lookup(sessionState().stepTextFilePath, line.expectedTextRef()));
    }
};

// Fails a test when the sample bank is missing: the build writes it for the tests.
#define REQUIRE_BANK()                                                                                    \
    do {                                                                                                  \
        if (dataPath.isEmpty() || questionSets().empty())                                                 \
            FAIL() << "the sample bank is not built";                                               \
    } while (0)

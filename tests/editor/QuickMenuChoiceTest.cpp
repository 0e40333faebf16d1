// A quick click on an entry of a menu the editor has just opened, close to the press that opened
// it, is the choice the user opened the menu for: the entry acts and its step is judged. Every
// kind of menu the editor opens on a press, on sample-bank steps, with presses at the times the
// test gives them (no waiting).
#include "FrmMainFixture.h"

#include "PressCounter.h"
#include "TimedPresses.h"

#include <QMenu>

namespace {

using testsupport::PressCounter;
using testsupport::TimedPresses;

// The menu's entry of item group `group`, element `element`, and the entry of the menu itself
// that leads to it: the entry, or the cascade whose submenu holds it.
std::pair<QAction*, QAction*> entryOf(QMenu& menu, int group, int element)
{
    const auto find = [&](QMenu& m) -> QAction* {
        for (QAction* a : m.actions())
            if (a->data().isValid() && a->data().toPoint() == QPoint(group, element))
                return a;
        return nullptr;
    };
    if (QAction* a = find(menu))
        return {a, a};
    for (QAction* cascade : menu.actions())
        if (cascade->menu())
            if (QAction* a = find(*cascade->menu()))
                return {a, cascade};
    return {nullptr, nullptr};
}

struct MenuKind {
    const char* name;
    // The step the menu's choice passes.
    std::function<bool(const BankStep&)> step;
    // The code whose entry passes it.
    std::function<int32_t(const StepLine&)> code;
    // The step the question stands at before the opening press: the choice's own, or the
    // right press before it.
    int stepsBefore;
    Qt::MouseButton opening;
    // Where the opening press goes.
    std::function<const QWidget*(FrmMain&, int32_t code)> control;
};

const MenuKind kKinds[] = {
    {"DrawnMenuBar",
     [](const BankStep& b) {
         const ActionCode c = b.line.code();
         if (!c.isMenuBarChoice())
             return false;
         const int32_t code = *c.expectedCode();
         return actioncode::menuDigit(code) >= 1 && actioncode::menuDigit(code) <= 9;
     },
     [](const StepLine& line) { return *line.code().expectedCode(); }, 0, Qt::LeftButton,
     [](FrmMain& w, int32_t code) -> const QWidget* { return w.LMenu[size_t(actioncode::menuDigit(code) - 1)]; }},
    {"RightClickMenu",
     [](const BankStep& b) {
         const ActionCode c = b.line.code();
         return c.isContextMenu() && c.contextMenuNumber() >= 1 && !b.line.tabSpec();
     },
     [](const StepLine& line) { return *line.code().expectedCode(); }, 0, Qt::RightButton,
     [](FrmMain& w, int32_t) -> const QWidget* { return w.Label1; }},
    {"MenuOfTheStepAfterARightPress",
     [](const BankStep& b) {
         const std::optional<int32_t> alt = b.line.altCode();
         return b.step > 1 && alt && *alt != -1 && actioncode::opensContextMenu(*alt) && !b.line.tabSpec();
     },
     [](const StepLine& line) { return *line.altCode(); }, 1, Qt::RightButton,
     [](FrmMain& w, int32_t) -> const QWidget* { return w.Label1; }},
};

void PrintTo(const MenuKind& kind, std::ostream* out)
{
    *out << kind.name;
}

} // namespace

class QuickMenuChoice : public FrmMainTest,
                        public ::testing::WithParamInterface<std::tuple<MenuKind, int, QPoint>> {};

TEST_P(QuickMenuChoice, AnEntryClickedJustAfterTheOpeningPressActs)
{
    REQUIRE_BANK();
    const auto& [kind, delay, offset] = GetParam();
    const auto b = findStep(kind.step);
    if (!b)
        FAIL() << "no step of this menu kind in the bank";
    open(b->nn, b->question, b->step - kind.stepsBefore);
    const int32_t code = kind.code(b->line);
    const int group = actioncode::itemGroupDigit(code);
    const int element = actioncode::entryDigit(code);
    const QWidget* control = kind.control(*w, code);
    ASSERT_TRUE(testsupport::inSight(control));

    TimedPresses presses;
    const QPoint at = TimedPresses::centreOf(control);
    bool menuSeen = false;
    bool entryFound = false;
    int pressesTaken = 0; // the click's presses that reached the menu
    QObject waiting; // the polls below end with the test
    // Once the menu is up: the opening button's release, then the entry (or the cascade that
    // holds it) brought to `offset` from the opening press and clicked `delay` ms after it.
    std::function<void()> answer = [&] {
        QMenu* menu = w->openMenu();
        if (!menu || !menu->isVisible()) {
            QTimer::singleShot(5, &waiting, answer);
            return;
        }
        menuSeen = true;
        if (kind.opening != Qt::LeftButton)
            presses.release(menu, at, 20, kind.opening);
        const auto [entry, first] = entryOf(*menu, group, element);
        entryFound = entry != nullptr;
        if (!entry) {
            menu->close();
            return;
        }
        const auto firstCentre = [&] { return menu->mapToGlobal(menu->actionGeometry(first).center()); };
        const QPoint wanted = at + offset;
        menu->move(menu->pos() + wanted - firstCentre());
        if (!QTest::qWaitFor([&] { return firstCentre() == wanted; }, testsupport::LongWaitMs))
            ADD_FAILURE() << "the menu did not move";
        PressCounter counter(menu);
        presses.click(menu, wanted, delay);
        pressesTaken = counter.presses;
        if (first != entry) {
            // The click opened the cascade's submenu: its entry, a moment later.
            QMenu* sub = first->menu();
            if (QTest::qWaitFor([sub] { return sub->isVisible(); }, testsupport::LongWaitMs))
                presses.click(sub, sub->mapToGlobal(sub->actionGeometry(entry).center()), delay + 400);
            else
                ADD_FAILURE() << "the submenu did not open";
        }
        // A click the menu did not take leaves it open: closed, the step stays as it was.
        closeMenus();
    };
    QTimer::singleShot(0, &waiting, answer);
    if (kind.opening == Qt::LeftButton)
        presses.click(w.get(), at, 0);
    else
        presses.press(w.get(), at, 0, kind.opening);
    ASSERT_TRUE(menuSeen) << "the press opened no menu";
    ASSERT_TRUE(entryFound) << "the menu does not offer the step's entry";
    EXPECT_EQ(pressesTaken, 1) << "the menu took the click";
    EXPECT_EQ(s().currentStep, b->step + 1) << "the entry acted and its step was judged";
    EXPECT_EQ(w->openMenu(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, QuickMenuChoice,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Values(100, 200, 300),
                                            ::testing::Values(QPoint(0, 0), QPoint(6, 8), QPoint(-10, 10))),
                         [](const auto& info) {
                             const QPoint offset = std::get<2>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_"
                                 + std::to_string(std::get<1>(info.param)) + "ms_"
                                 + (offset.x() < 0 ? "left" : "") + std::to_string(std::abs(offset.x())) + "x"
                                 + std::to_string(offset.y());
                         });

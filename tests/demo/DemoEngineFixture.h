#pragma once
// The player engine on hand-ticked timers over a temporary data folder: a question's steps are
// written to its step file and the engine loads them. Shared by the engine's test programs.
#include "StepLineBuilder.h"
#include "TestSupport.h"
#include "core/SessionState.h"
#include "demo/DemoEngine.h"

#include <QImage>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

using testsupport::StepLineBuilder;

namespace {


class DemoEngineTest : public testing::Test {
protected:
    testsupport::TempFolder dir;
    std::unique_ptr<DemoEngine> e;
    int ends = 0;

    static ManualTimer& m(EditorTimer& t) { return static_cast<ManualTimer&>(t); }
    static ManualTimer& m_(EditorTimer& t) { return m(t); }
    static double roundEvenTop(double top) { return std::nearbyint(top + 90) - 90; }

    void SetUp() override
    {
        resetSessionState();
        resetDemoState();
        SessionState& s = sessionState();
        s.dataPath = dir.path() + "/";
        s.programFolder = dir.path();
        s.scaleX = 1;
        s.scaleY = 1;
        beginSession(s, SessionMode::unitPractice, practice);
        s.fileOffset = 3;
        buildSessionPaths(s);
        s.currentQuestion = 1;
        s.firstStepLine[0] = 1;
        s.demoRunning = true;
        dir.writeLines("288890.mxy", {"001ab|cd", "002hint text", "003x"});
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(dir.file("pic001.mxy"), "PNG");
        e = std::make_unique<DemoEngine>([](int) { return std::make_unique<ManualTimer>(); });
        e->onEnd = [this] { ++ends; };
    }

    // Writes the question's steps (a "9999" step is added) and loads the player.
    void play(QStringList steps)
    {
        steps << StepLineBuilder().code("9999").str();
        dir.writeLines(QStringLiteral("2888%1.mxy").arg(23), steps);
        e->load(QStringLiteral("任务"));
    }

    // One round of ticks over every enabled timer; returns whether any ticked.
    bool round()
    {
        bool any = false;
        for (EditorTimer* t : {&e->TimEnd(), &e->Timer2(), &e->Timer1(), &e->Timer3(), &e->Timer4(),
                               &e->Timer5(), &e->TimerRM(), &e->TimerRS()})
            any = m(*t).tick() || any;
        return any;
    }

    // Ticks the movement timer until the step changes or the pointer hands the step on.
    int moveUntilArrival()
    {
        const int step = demoState().demoStep;
        for (int i = 1; i <= 40; ++i) {
            const int32_t tx = demoState().targetX, ty = demoState().targetY;
            m(e->Timer2()).tick();
            if (demoState().demoStep != step || !e->Timer2().isEnabled() || tx != demoState().targetX
                || ty != demoState().targetY)
                return i;
        }
        return -1;
    }

    // Runs every timer until the end sequence has handed back.
    int runToEnd()
    {
        for (int i = 1; i <= 2000; ++i) {
            if (!round())
                return ends ? i : -1;
        }
        return -1;
    }

    QPoint target() const { return {demoState().targetX, demoState().targetY}; }
};

// Menu 1 of group 1: no cascade 1, plain row 1 "新建|-|打开", cascade 2 "导出" with submenu "A|-|B".
QStringList menuFile()
{
    return {"x", "0", "", "新建(&N)|-|打开(&O)", "导出(&E)", "A|-|B", "0", "0", "", "0", "0", "", "0", "", "0"};
}

} // namespace

#pragma once
// A stand-in for the editor engine that the judges act on: it keeps the fields and controls
// the judges read and write, and its doNext moves to the next of the test's step lines the
// way the layout would (code, alternative code), counting the advances.

#include "core/SessionState.h"
#include "editor/EditorJudges.h"
#include "formats/NumericValue.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

namespace judgetest {

// A 196-column step line of "0" with the given code and fields written at their columns.
class Line {
public:
    explicit Line(const QString& code) : text_(196, QLatin1Char('0')) { at(8, code); }
    Line& at(int column, const QString& s)
    {
        if (text_.size() < column - 1 + s.size())
            text_.resize(column - 1 + s.size(), QLatin1Char(' '));
        text_.replace(column - 1, s.size(), s);
        return *this;
    }
    operator QString() const { return text_; }

private:
    QString text_;
};

inline QString num5(int v) { return QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0')); }

class FakeEngine : public JudgeHost {
public:
    int32_t expected = 0;
    int32_t alt = -1;
    int16_t menuNo = 0;
    int32_t i5Left = 0;
    int16_t i5Top = 0;
    int16_t tx = 0;
    int16_t ty = 0;
    int32_t barLeft = 0;
    int32_t barTop = 0;
    TwipsRect l1{1000, 1000, 500, 300};
    TwipsRect l4{3000, 3000, 400, 200};
    double i5LeftEdge = 0;
    double i5TopEdge = 0;
    QString t1;
    QString t2;
    QMap<QString, QString> stepTexts; // field -> text
    QStringList steps;
    int advances = 0;

    // Starts at step 1 of the given lines.
    void load(const QStringList& lines)
    {
        steps = lines;
        SessionState& s = sessionState();
        s.currentQuestion = 1;
        s.currentStep = 1;
        layOut();
    }

    int32_t expectedCode() const override { return expected; }
    int32_t altCode() const override { return alt; }
    int16_t menuNumber() const override { return menuNo; }
    void setMenuNumber(int16_t n) override { menuNo = n; }
    int32_t image5Left() const override { return i5Left; }
    void setImage5Left(int32_t v) override { i5Left = v; }
    int16_t image5Top() const override { return i5Top; }
    void setImage5Top(int16_t v) override { i5Top = v; }
    int16_t targetX() const override { return tx; }
    int16_t targetY() const override { return ty; }
    int32_t menuBarLeft() const override { return barLeft; }
    int32_t menuBarTop() const override { return barTop; }
    TwipsRect label1() const override { return l1; }
    TwipsRect label4() const override { return l4; }
    double image5LeftEdge() const override { return i5LeftEdge; }
    double image5TopEdge() const override { return i5TopEdge; }
    void moveImage5(double left, double top) override
    {
        i5LeftEdge = left;
        i5TopEdge = top;
    }
    QString text1() const override { return t1; }
    void setText1(const QString& t) override { t1 = t; }
    QString text2() const override { return t2; }
    void setText2(const QString& t) override { t2 = t; }
    QString stepText(const QString& field) const override
    {
        return field == QLatin1String("000") ? QString() : stepTexts.value(field);
    }
    void doNext() override
    {
        ++advances;
        SessionState& s = sessionState();
        ++s.currentStep;
        layOut();
    }

private:
    void layOut()
    {
        SessionState& s = sessionState();
        const int i = s.currentStep - 1;
        if (i < 0 || i >= steps.size())
            return;
        s.currentStepLine = steps.at(i);
        const QString code = s.currentStepLine.mid(7, 4);
        expected = int32_t(numeric::value(code));
        if (code.startsWith(QLatin1Char('A')))
            expected = 10000 + int32_t(numeric::value(code.mid(1)));
        else if (code.startsWith(QLatin1Char('B')))
            expected = 20000 + int32_t(numeric::value(code.mid(1)));
        alt = s.currentStepLine.mid(85, 1) == QLatin1String("R") ? int32_t(numeric::value(s.currentStepLine.mid(86, 4))) : -1;
        if (s.currentStepLine.mid(150, 10) != QLatin1String("0000000000")) {
            i5Left = int32_t(numeric::value(s.currentStepLine.mid(150, 5)));
            i5Top = int16_t(numeric::value(s.currentStepLine.mid(155, 5)));
            moveImage5(i5Left, i5Top);
        }
        tx = int16_t(numeric::value(s.currentStepLine.mid(166, 5)));
        ty = int16_t(numeric::value(s.currentStepLine.mid(171, 5)));
    }
};

// Picks a fixed entry (or nothing) and records every opening.
class ScriptedPresenter : public MenuPresenter {
public:
    struct Opening {
        int16_t menuNumber;
        std::optional<QPointF> at;
        QStringList group2; // captions shown in plain row 1, to tell blocks apart
    };
    std::vector<std::optional<MenuChoice>> choices; // one per opening; nothing once used up
    std::vector<Opening> openings;
    FakeEngine* engine = nullptr;

    std::optional<MenuChoice> popup(const MenuModel& menu, const std::optional<QPointF>& at) override
    {
        openings.push_back({engine ? engine->menuNo : int16_t(0), at, menu.shownCaptions(2)});
        const std::size_t i = openings.size() - 1;
        return i < choices.size() ? choices[i] : std::nullopt;
    }
};

class JudgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        sessionState().scaleX = 1;
        sessionState().scaleY = 1;
        sessionState().programFolder = QStringLiteral("/prog");
        presenter.engine = &engine;
        judges.setMenuPresenter(&presenter);
    }

    // A block whose rows all hold ten entries; plain row 1 starts with "set-number".
    static QStringList fullBlock(int set, int number)
    {
        const QString ten = QStringLiteral("e0|e1|e2|e3|e4|e5|e6|e7|e8|e9");
        const QString tagged = QStringLiteral("%1-%2|e1|e2|e3|e4|e5|e6|e7|e8|e9").arg(set).arg(number);
        return {QString(), QStringLiteral("Cascade 1"), ten, tagged, QStringLiteral("Cascade 2"), ten, ten,
                QStringLiteral("Cascade 3"), ten, ten, QStringLiteral("Cascade 4"), ten, QStringLiteral("Cascade 5"),
                ten, ten};
    }

    FakeEngine engine;
    QList<std::pair<int, int>> blocksRead; // (set, number) of every fill
    EditorJudges judges{engine, [this](int set, int number) {
                            blocksRead.append({set, number});
                            return fullBlock(set, number);
                        }};
    ScriptedPresenter presenter;
};

} // namespace judgetest

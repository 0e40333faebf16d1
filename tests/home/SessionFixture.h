#pragma once
// A small program folder for session-start tests: a data folder with units of chosen step
// counts, an empty ksdata, and the session state pointed at it; a fake of the window hand-over.

#include "core/ErrorGuard.h"
#include "core/SessionState.h"
#include "home/SessionLaunchWindows.h"
#include "TestSupport.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace sessionfixture {

// Step line s of question q of unit u: the question's code and the step's last digit, as every
// step line begins, then Chinese text so that bytes matter and the whole step number. Short
// enough to name no picture.
inline QString stepLine(int u, int q, int s)
{
    return QStringLiteral("%1%2%3步骤%4")
        .arg(u, 2, 10, QLatin1Char('0'))
        .arg(q, 2, 10, QLatin1Char('0'))
        .arg(s % 10)
        .arg(s, 2, 10, QLatin1Char('0'));
}

inline QString questionLine(int u, int q, int steps)
{
    return QStringLiteral("%1%2%3 第%4题 任务|文本")
        .arg(u, 2, 10, QLatin1Char('0'))
        .arg(q, 2, 10, QLatin1Char('0'))
        .arg(steps, 2, 10, QLatin1Char('0'))
        .arg(q);
}

struct Bank {
    testsupport::TempFolder t;
    std::vector<std::vector<int>> units; // step counts per question, per unit

    Bank(std::initializer_list<std::vector<int>> stepCounts) : units(stepCounts)
    {
        t.mkdir("wydata");
        t.mkdir("ksdata");
        for (size_t u = 0; u < units.size(); ++u) {
            QStringList q, s;
            for (size_t i = 0; i < units[u].size(); ++i) {
                q << questionLine(int(u), int(i + 1), units[u][i]);
                for (int k = 1; k <= units[u][i]; ++k)
                    s << stepLine(int(u), int(i + 1), k);
            }
            t.writeLines(QStringLiteral("wydata/2888%1.mxy").arg(70 + u), q);
            t.writeLines(QStringLiteral("wydata/2888%1.mxy").arg(20 + u), s);
        }
        resetSessionState();
        SessionState& st = sessionState();
        st.programFolder = t.path();
        st.dataPath = t.path() + QStringLiteral("/wydata/");
        st.unitCount = int16_t(units.size());
    }
    ~Bank() { resetSessionState(); }

    QString data(const QString& name) const { return t.file(QStringLiteral("wydata/") + name); }
    QString ksdata(const QString& name) const { return t.file(QStringLiteral("ksdata/") + name); }
};

// Records the hand-over calls in order; a notice is recorded as "told" with its title and
// prompt.
struct FakeWindows : SessionLaunchWindows {
    QStringList calls;
    QStringList titles;
    QStringList prompts;
    void unloadHomePage() override { calls << QStringLiteral("unloadHome"); }
    void showLogon() override { calls << QStringLiteral("logon"); }
    void showPanelAndEditor() override { calls << QStringLiteral("panelAndEditor"); }
    void tell(const QString& title, const QString& prompt) override
    {
        calls << QStringLiteral("told");
        titles << title;
        prompts << prompt;
    }
};

// Collects error reports while alive.
struct Reports {
    QStringList keys;
    QList<int> numbers;
    Reports()
    {
        errors::setReportHook([this](const QString& key, int number, const QString&) {
            keys << key;
            numbers << number;
        });
    }
    ~Reports() { errors::setReportHook(nullptr); }
};

} // namespace sessionfixture

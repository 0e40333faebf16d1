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

// Step line s of question q of unit u, with Chinese text so that bytes matter.
inline QString stepLine(int u, int q, int s)
{
    return QStringLiteral("U%1Q%2S%3 步骤 ").arg(u).arg(q).arg(s);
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

// Records the hand-over calls in order.
struct FakeWindows : SessionLaunchWindows {
    QStringList calls;
    QString refusedPrompt;
    void unloadHomePage() override { calls << QStringLiteral("unloadHome"); }
    void showLogon() override { calls << QStringLiteral("logon"); }
    void showPanelAndEditor() override { calls << QStringLiteral("panelAndEditor"); }
    void refuseStart(const QString&, const QString& prompt) override
    {
        calls << QStringLiteral("refused");
        refusedPrompt = prompt;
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

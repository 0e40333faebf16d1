#include "SessionState.h"

namespace {
SessionState& instance()
{
    static SessionState s;
    return s;
}
} // namespace

SessionState& sessionState()
{
    return instance();
}

void resetSessionState()
{
    instance() = SessionState{};
}

QString codeText(int code)
{
    return QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
}

QString workingFileNumber(const SessionState& s)
{
    return QStringLiteral("%1").arg(int(s.fileOffset) + int(s.sessionMode), 2, 10, QLatin1Char('0'));
}

QString stepFilePathOf(const SessionState& s)
{
    return s.dataPath + QStringLiteral("2888") + workingFileNumber(s) + QStringLiteral(".mxy");
}

QString questionFilePathOf(const SessionState& s)
{
    const int nn = int(s.fileOffset) + int(s.sessionMode) + 50;
    return s.dataPath + QStringLiteral("2888") + QString::number(nn) + QStringLiteral(".mxy");
}

QString stepTextFilePathOf(const SessionState& s)
{
    return s.dataPath + QStringLiteral("288890.mxy");
}

void buildSessionPaths(SessionState& s)
{
    s.stepFilePath = stepFilePathOf(s);
    s.questionFilePath = questionFilePathOf(s);
    s.stepTextFilePath = stepTextFilePathOf(s);
}

QString applicationTitle(const SessionState& s)
{
    return s.productInfo[0] + s.productInfo[9] + QStringLiteral("——") + s.moduleName + QStringLiteral("模块");
}

#include "StartMessages.h"

#include "formats/QuestionList.h"
#include "session/PanelText.h"

namespace startmessages {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kThreeBreaks = QStringLiteral("\r\n\r\n\r\n");
const QString kTwoBreaks = QStringLiteral("\r\n\r\n");
constexpr int NamesShown = 8;

QString action(bool exam)
{
    return exam ? QStringLiteral("考试") : QStringLiteral("练习");
}

} // namespace

QString questionName(const QString& code)
{
    const int value = questionlist::codeValue(code);
    return QStringLiteral("第%1单元第%2题（%3）").arg(value / 100 + 1).arg(value % 100).arg(panel::shownCode(value));
}

QString questionNames(const QStringList& codes)
{
    QStringList names;
    for (int i = 0; i < codes.size() && i < NamesShown; ++i)
        names << questionName(codes.at(i));
    QString text = names.join(QStringLiteral("、"));
    if (codes.size() > NamesShown)
        text += QStringLiteral("等");
    return text;
}

QString refusedTitle(bool exam)
{
    return QStringLiteral("无法开始") + action(exam);
}

QString damagedPrompt(bool exam, std::optional<int16_t> code)
{
    const QString what = code ? questionName(questionlist::codeText(*code)) + QStringLiteral("的题目文件")
                              : QStringLiteral("本次") + action(exam) + QStringLiteral("的题目文件");
    return kThreeBreaks + QStringLiteral("题库中") + what + QStringLiteral("有误，无法开始") + action(exam)
         + QStringLiteral("。") + kCrLf + QStringLiteral("请升级或重新安装题库后再试。");
}

QString paperQuestionsGonePrompt(const QStringList& gone)
{
    return kTwoBreaks + QStringLiteral("题库中已经没有本套随机试卷的%1道题：").arg(gone.size()) + kCrLf
         + questionNames(gone) + QStringLiteral("。") + kCrLf
         + QStringLiteral("本套试卷无法开始考试。点“删除试卷”可以删去它，空出它的位置。");
}

QString leftOutPrompt(int listed, const QStringList& gone)
{
    return kTwoBreaks + QStringLiteral("本次练习的%1道题中，有%2道题题库中已经没有了：").arg(listed).arg(gone.size())
         + kCrLf + questionNames(gone) + QStringLiteral("。") + kCrLf
         + QStringLiteral("这些题目跳过不练，它们的记录仍然保留；其余%1道题照常练习。").arg(listed - gone.size());
}

QString noneLeftPrompt(const QStringList& gone, const QString& nothingToPractise)
{
    return kTwoBreaks + QStringLiteral("本次练习的题目题库中都已经没有了：") + kCrLf + questionNames(gone)
         + QStringLiteral("。") + kCrLf + nothingToPractise;
}

} // namespace startmessages

/*
 * Composes the home page's start notices from question codes, file names and unit numbers. Each
 * question is named through questionName, and each list of codes passes through distinctCodes
 * first, so a repeated code is named and counted once. Notices about damaged or unreadable bank
 * files end with the request to upgrade or reinstall the bank.
 */
#include "StartMessages.h"

#include "formats/QuestionList.h"
#include "session/PanelText.h"

namespace startmessages {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kThreeBreaks = QStringLiteral("\r\n\r\n\r\n");
const QString kTwoBreaks = QStringLiteral("\r\n\r\n");
constexpr int NamesShown = 8;

// The last unit (from 0) whose questions the panel's four-digit shown code (code + 100) can
// name.
constexpr int LastShownUnit = 98;

const QString kUpgrade = QStringLiteral("请升级或重新安装题库后再试。");

QString action(bool exam)
{
    return exam ? QStringLiteral("考试") : QStringLiteral("练习");
}

QString quoted(const QString& file)
{
    return QStringLiteral("“") + file + QStringLiteral("”");
}

// "第12单元的题目文件“wydata/288881.mxy”无法读取"
QString unitFileUnreadable(int unit, const QString& file)
{
    return QStringLiteral("第%1单元的题目文件").arg(unit + 1) + quoted(file) + QStringLiteral("无法读取");
}

// Each group is deduplicated on its own and the counts are summed: gone codes {0105, 0105, 0207}
// and one unreadable unit with 3 distinct codes give 2 + 3 = 5.
int leftOutCount(const QStringList& gone, const std::vector<questionset::UnreadableUnit>& unreadable)
{
    qsizetype n = distinctCodes(gone).size();
    for (const questionset::UnreadableUnit& u : unreadable)
        n += distinctCodes(u.codes).size();
    return int(n);
}

} // namespace

QString questionName(const QString& code)
{
    const int value = questionlist::codeValue(code);
    // A code in unit index 99, such as 9901, would need the five-digit shown code 10001, and a
    // code ending in 00 is question 0; both get the invalid name.
    if (value % 100 == 0 || value / 100 > LastShownUnit)
        return QStringLiteral("无效的题目编号（%1）").arg(code);
    return QStringLiteral("第%1单元第%2题（%3）").arg(value / 100 + 1).arg(value % 100).arg(panel::shownCode(value));
}

QStringList distinctCodes(const QStringList& codes)
{
    QStringList out;
    // A linear search per code keeps each first occurrence where it stood.
    for (const QString& c : codes) {
        if (!out.contains(c))
            out << c;
    }
    return out;
}

QString questionNames(const QStringList& codes)
{
    const QStringList once = distinctCodes(codes);
    QStringList names;
    for (int i = 0; i < once.size() && i < NamesShown; ++i)
        names << questionName(once.at(i));
    QString text = names.join(QStringLiteral("、"));
    // The check uses the distinct count, so nine entries with one repeat name eight questions
    // without "等".
    if (once.size() > NamesShown)
        text += QStringLiteral("等");
    return text;
}

QString refusedTitle(bool exam)
{
    return QStringLiteral("无法开始") + action(exam);
}

QString damagedPrompt(bool exam, std::optional<int16_t> code)
{
    // Without a code, the notice speaks of the whole session's question file.
    const QString what = code ? questionName(questionlist::codeText(*code)) + QStringLiteral("的题目文件")
                              : QStringLiteral("本次") + action(exam) + QStringLiteral("的题目文件");
    return kThreeBreaks + QStringLiteral("题库中") + what + QStringLiteral("有误，无法开始") + action(exam)
         + QStringLiteral("。") + kCrLf + kUpgrade;
}

QString unreadableFilePrompt(bool exam, const QString& file, std::optional<int> unit)
{
    // With a unit, the file is named as that unit's question file, the unit counted from 1.
    const QString what = unit ? QStringLiteral("题库中") + unitFileUnreadable(*unit, file)
                              : QStringLiteral("题库文件") + quoted(file) + QStringLiteral("无法读取");
    return kThreeBreaks + what + QStringLiteral("，无法开始") + action(exam) + QStringLiteral("。") + kCrLf + kUpgrade;
}

QString paperQuestionsGonePrompt(const QStringList& gone)
{
    return kTwoBreaks + QStringLiteral("题库中已经没有本套随机试卷的%1道题：").arg(distinctCodes(gone).size()) + kCrLf
         + questionNames(gone) + QStringLiteral("。") + kCrLf
         + QStringLiteral("本套试卷无法开始考试。点“删除试卷”可以删去它，空出它的位置。");
}

QString leftOutPrompt(const QStringList& gone, int practised, const std::vector<questionset::UnreadableUnit>& unreadable)
{
    // The total adds the left-out count to the practised one: 30 practised and the 5 above read as
    // 35.
    QString text = kTwoBreaks + QStringLiteral("本次练习的%1道题中，").arg(practised + leftOutCount(gone, unreadable));
    if (!gone.isEmpty())
        text += QStringLiteral("有%1道题题库中已经没有了：").arg(distinctCodes(gone).size()) + kCrLf
              + questionNames(gone) + QStringLiteral("。") + kCrLf;
    for (const questionset::UnreadableUnit& u : unreadable)
        text += QStringLiteral("有%1道题是第%2单元的题目，这个单元的题目文件").arg(distinctCodes(u.codes).size()).arg(u.unit + 1)
              + quoted(u.file) + QStringLiteral("无法读取：") + kCrLf + questionNames(u.codes) + QStringLiteral("。") + kCrLf;
    return text + QStringLiteral("这些题目跳过不练，它们的记录仍然保留；其余%1道题照常练习。").arg(practised);
}

QString noneLeftPrompt(const QStringList& gone, const QString& nothingToPractise,
                       const std::vector<questionset::UnreadableUnit>& unreadable)
{
    // With no unreadable unit, every left-out code is gone, so the caller's nothing-to-practise
    // message ends the notice; otherwise the upgrade request does.
    if (unreadable.empty())
        return kTwoBreaks + QStringLiteral("本次练习的题目题库中都已经没有了：") + kCrLf + questionNames(gone)
             + QStringLiteral("。") + kCrLf + nothingToPractise;
    QString text = kTwoBreaks + QStringLiteral("本次练习的题目都无法练习：") + kCrLf;
    if (!gone.isEmpty())
        text += QStringLiteral("题库中已经没有了：") + questionNames(gone) + QStringLiteral("。") + kCrLf;
    for (const questionset::UnreadableUnit& u : unreadable)
        text += unitFileUnreadable(u.unit, u.file) + QStringLiteral("：") + questionNames(u.codes) + QStringLiteral("。") + kCrLf;
    return text + kUpgrade;
}

} // namespace startmessages

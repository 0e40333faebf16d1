// The program's rule for wrapped text, measured in columns (a Chinese character or Chinese
// punctuation two, anything else one) on lines of 28 columns: fourteen Chinese characters, as
// the player's caption box holds.
#include "ShapedLines.h"
#include "TestSupport.h"
#include "formats/TextLines.h"
#include "formats/QuestionLine.h"
#include "formats/QuestionSetNames.h"
#include "formats/TextFile.h"

#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

double columns(QStringView s)
{
    double n = 0;
    for (QChar c : s)
        n += c.unicode() >= 0x2000 ? 2 : 1;
    return n;
}

QStringList broken(const QString& text)
{
    return textlines::breakLines(text, 28, columns);
}

bool isLatin(QChar c)
{
    return c.unicode() < 0x2000 && !c.isSpace();
}

// What a reader objects to in lines broken from text: a line wider than the box, one that
// starts with closing or ends with opening punctuation, a word or path cut in two (unless it
// is wider than a line), a quoted name split (unless it is wider than a line), a last line
// of fewer than three characters besides punctuation, or text lost.
QStringList faults(const QString& text, const QStringList& lines)
{
    QStringList out;
    qsizetype at = 0; // where the next line begins in text
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& l = lines.at(i);
        while (at < text.size() && text.at(at).isSpace())
            ++at;
        if (l.isEmpty() || text.mid(at, l.size()) != l) {
            out << QStringLiteral("line %1 is not the text").arg(i + 1);
            return out;
        }
        at += l.size();
        if (columns(l) > 28)
            out << QStringLiteral("line %1 is too wide").arg(i + 1);
        if (textlines::noLineStart(l.front()))
            out << QStringLiteral("line %1 starts with %2").arg(i + 1).arg(l.left(1));
        if (at < text.size() && textlines::noLineEnd(l.back()))
            out << QStringLiteral("line %1 ends with %2").arg(i + 1).arg(l.right(1));
        if (at < text.size() && isLatin(text.at(at - 1)) && isLatin(text.at(at))) {
            qsizetype run = 0; // a run of a whole line and more must be cut
            for (qsizetype k = l.size() - 1; k >= 0 && isLatin(l.at(k)); --k)
                ++run;
            if (run < l.size())
                out << QStringLiteral("a word is cut after line %1").arg(i + 1);
        }
        const qsizetype from = text.lastIndexOf(u'“', at - 1);
        const qsizetype to = text.indexOf(u'”', from);
        if (at < text.size() && from >= 0 && to >= at && columns(QStringView(text).mid(from, to - from + 1)) <= 28)
            out << QStringLiteral("a quoted name is split after line %1").arg(i + 1);
    }
    if (lines.size() > 1 && textlines::isStrayLastLine(lines.last()))
        out << QStringLiteral("the last line is a stray");
    if (text.mid(at).trimmed().size() > 0)
        out << QStringLiteral("the text is not kept");
    return out;
}

} // namespace

TEST(TextLines, BreaksWhereAReaderExpects)
{
    struct Case {
        const char* text;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"一二三", {"一二三"}},
        // fourteen Chinese characters a line, as before
        {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三",
         {"一二三四五六七八九十一二三四", "五六七八九十一二三四五六七八", "九十一二三"}},
        // a quoted word goes down whole with its closing marks ("photo" / "s”。" before)
        {"一二三四五六七八九十一二为“photos”。", {"一二三四五六七八九十一二为", "“photos”。"}},
        // a path is not cut ("D" / ":\\mysite\\image" / "s\\" before)
        {"设置为“D:\\mysite\\images\\”（输入后按回车键）。",
         {"设置为“D:\\mysite\\images\\”", "（输入后按回车键）。"}},
        // no line begins with closing punctuation: the last character goes down with it
        {"一二三四五六七八九十一二三四，五六", {"一二三四五六七八九十一二三", "四，五六"}},
        {"一二三四五六七八九十一二三四。”五六七", {"一二三四五六七八九十一二三", "四。”五六七"}},
        // no line ends with opening punctuation
        {"一二三四五六七八九十一二三（四五六）", {"一二三四五六七八九十一二三", "（四五六）"}},
        // Latin words break at blanks, which do not end a line
        {"press Ctrl+S to save the page and close it", {"press Ctrl+S to save the", "page and close it"}},
        {"按下 Ctrl+S 组合键保存网页，然后关闭它", {"按下 Ctrl+S 组合键保存网页，", "然后关闭它"}},
        // only a run wider than a line is cut inside, where the punctuation allows
        {"D:\\averyveryverylongfoldername\\images\\",
         {"D:\\averyveryverylongfolderna", "me\\images\\"}},
        {"abcdefghijklmnopqrstuvwxyz12,34",
         {"abcdefghijklmnopqrstuvwxyz1", "2,34"}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(broken(text), c.lines);
    }
}

// A quoted name goes to the next line whole, and a paragraph's last line holds three
// characters or more besides punctuation: the lines before give it theirs, at a comma where
// one is near. Widths in columns.
TEST(TextLines, KeepsQuotedNamesWholeAndLeavesNoStrayLastLine)
{
    struct Case {
        const char* text;
        double width;
        QStringList lines;
    };
    const Case cases[] = {
        // the damaged book's note ("再点“清 / 除”" before)
        {"一二三四五六七八九十一二“清除”，可以重新记录。", 28, {"一二三四五六七八九十一二", "“清除”，可以重新记录。"}},
        {"选中“未复习”和“已复习”", 10, {"选中", "“未复习”", "和", "“已复习”"}},
        // a quoted name wider than a line breaks at its blanks, not inside a word
        {"输入“Copyright 2026 Sunshine Travel”。", 28, {"输入“Copyright 2026", "Sunshine Travel”。"}},
        // the player's caption ("保存当前网 / 页。" before)
        {"使用快捷键 Ctrl+S 保存当前网页。", 28, {"使用快捷键 Ctrl+S 保存当", "前网页。"}},
        // the answer peek's question ("…记入本次练习 / 记录！" before): the lines give up
        // characters until the last begins after a comma
        {"立即看答案将不能测试您的实际水平，如果你坚持现在看答案，成绩将不记入本次练习记录！", 38,
         {"立即看答案将不能测试您的实际", "水平，如果你坚持现在看答案，", "成绩将不记入本次练习记录！"}},
        // the save failure's damaged record ("…没有写 / 入：错题。" before): where no narrower wrap
        // ends at a comma, the last line begins after the last comma from which the rest fits
        {"下列记录的文件已损坏，新的内容没有写入：错题。", 40, {"下列记录的文件已损坏，", "新的内容没有写入：错题。"}},
        // each paragraph apart; an empty one stays an empty line
        {"\r\n一二三四五六七八九十一二三四五。\n一二", 28, {"", "一二三四五六七八九十一二", "三四五。", "一二"}},
        // a last line that cannot be helped without one more line stays
        {"一二三四五六七八九十一二三四五", 28, {"一二三四五六七八九十一二", "三四五"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(textlines::breakLines(QString::fromUtf8(c.text), c.width, columns), c.lines);
    }
}

// Every task text of the sample bank, as the player's caption box shows it.
TEST(TextLines, EveryTaskOfTheSampleBankReadsWell)
{
    const QString data = testsupport::sampleDataPath();
    ASSERT_FALSE(data.isEmpty());
    int tasks = 0;
    for (int nn : testsupport::questionSetsIn(data)) {
        for (const QString& l : textfile::read(data + questionset::questionFileName(nn)).lines) {
            QString task = QuestionLine(l).taskText().trimmed();
            task.replace(QLatin1Char('\n'), QLatin1Char(' '));
            if (task.isEmpty())
                continue;
            ++tasks;
            const QStringList lines = broken(task);
            EXPECT_EQ(faults(task, lines), QStringList()) << task.toStdString() << "\n" << lines.join('/').toStdString();
        }
    }
    EXPECT_GT(tasks, 40);
}

// The check above names what the fourteen-character rows of before did to the bank's texts.
TEST(TextLines, TheCheckNamesCutWordsAndMisplacedPunctuation)
{
    const QString q3 = QStringLiteral("并将其命名为“photos”。");
    EXPECT_EQ(faults(q3, {QStringLiteral("并将其命名为“photo"), QStringLiteral("s”。")}),
              (QStringList{QStringLiteral("a word is cut after line 1"), QStringLiteral("a quoted name is split after line 1"),
                           QStringLiteral("the last line is a stray")}));
    EXPECT_EQ(faults(QStringLiteral("再点“清除”，可以重新记录。"), {QStringLiteral("再点“清"), QStringLiteral("除”，可以重新记录。")}),
              QStringList{QStringLiteral("a quoted name is split after line 1")});
    EXPECT_EQ(faults(QStringLiteral("文件夹，并将其"), {QStringLiteral("文件夹"), QStringLiteral("，并将其")}),
              QStringList{QStringLiteral("line 2 starts with ，")});
    EXPECT_EQ(faults(QStringLiteral("（输入法）"), {QStringLiteral("（"), QStringLiteral("输入法）")}),
              QStringList{QStringLiteral("line 1 ends with （")});
}

// The rule measures each piece of a paragraph once and adds widths; its lines are those of the
// same rule done the plain way (every candidate line measured whole) for every task text of the
// sample bank and some texts made to reach each branch (runs cut, quoted names wider than a
// line, blanks, stray last lines), at every width from 8 to 60 columns, in columns and in a
// measure where characters differ in width.
TEST(TextLines, AddedWidthsGiveTheLinesOfWholeLinesMeasured)
{
    QStringList texts = {
        QStringLiteral("  一二三 “abc def ghi jkl” 四五六七八九十，“十一”。"),
        QStringLiteral("D:\\averyveryverylongfoldername\\images\\ 以及 http://www.example.com/a/b/c/d/e/f.html。"),
        QStringLiteral("甲乙丙丁戊己庚辛壬癸，子丑寅卯辰巳午未申酉戌亥。\r\n\r\n第二段 word、“引号”‘单引号’（括号）"),
        QStringLiteral("abcdefghijklmnopqrstuvwxyz12,34 ， 。。。"),
    };
    const QString data = testsupport::sampleDataPath();
    ASSERT_FALSE(data.isEmpty());
    for (int nn : testsupport::questionSetsIn(data))
        for (const QString& l : textfile::read(data + questionset::questionFileName(nn)).lines)
            texts << QuestionLine(l).taskText();
    ASSERT_GT(texts.size(), 40);
    const auto uneven = [](QStringView s) {
        double w = 0;
        for (QChar c : s)
            w += c.unicode() >= 0x2000 ? 2.0 : c.isSpace() ? 0.5 : c.isUpper() ? 1.25 : 0.875;
        return w;
    };
    for (const textlines::Advance& advance : {textlines::Advance(columns), textlines::Advance(uneven)})
        for (const QString& text : texts)
            for (double width = 8; width <= 60; width += 1) {
                SCOPED_TRACE(text.toStdString() + " at " + std::to_string(width));
                ASSERT_EQ(textlines::breakLines(text, width, advance), shapedlines::lines(text, width, advance));
            }
}

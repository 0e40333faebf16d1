/*
 * Judges the files of a bank update before the set is replaced, and returns each unfit file once
 * with its first fault. A Judge indexes the arrived files by their cleaned target path. run checks
 * each file by its destination folder and name, and collects the units those files touch.
 * checkUnits then reads the bank index and checks each touched unit's question and step files.
 * standing resolves a path to the arrived copy when one waits for it, so these checks see the bank
 * as the set would leave it.
 */
#include "ArrivedFiles.h"

#include "core/PictureLoader.h"
#include "formats/BankIndex.h"
#include "formats/MenuBlock.h"
#include "formats/QuestionLine.h"
#include "formats/QuestionSetFiles.h"
#include "formats/QuestionSetNames.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <set>

namespace bankupdate {

namespace {

// These are the reasons shown beside a file's name in unfitFilesMessage.
const QString kEmpty = QStringLiteral("文件是空的");
const QString kNotText = QStringLiteral("文件无法读出");
const QString kNotPicture = QStringLiteral("不是能显示的图片");
const QString kMenuCut = QStringLiteral("菜单文件不完整");

// Unit u's step file is 2888(FirstUnitSet + u), its question file 50 further.
constexpr int FirstUnitStepSet = questionset::FirstUnitSet;
constexpr int FirstUnitQuestionSet = FirstUnitStepSet + questionset::QuestionFileOffset;
constexpr int UnitSets = questionset::MaxUnits;

class Judge {
public:
    Judge(const QString& programFolder, const QString& dataPath, const QList<ArrivedFile>& arrived)
        : programFolder_(QDir::cleanPath(programFolder)), dataPath_(QDir::cleanPath(dataPath)), arrived_(arrived)
    {
        for (const ArrivedFile& f : arrived)
            byTarget_.insert(QDir::cleanPath(f.target), f);
    }

    QList<UnfitFile> run()
    {
        for (const ArrivedFile& f : arrived_)
            judgeFile(f);
        checkUnits();
        return unfit_;
    }

private:
    void fail(const QString& listed, const QString& why)
    {
        // named_ holds a file to its first fault: a file that fails its own rule and is then
        // blamed for its unit is listed once.
        if (named_.contains(listed))
            return;
        named_.insert(listed);
        unfit_.append({listed, why});
    }

    // The file that will stand at path once the set is replaced.
    QString standing(const QString& path) const
    {
        const auto it = byTarget_.constFind(QDir::cleanPath(path));
        // Falls back to the installed path when nothing arrived for it.
        return it == byTarget_.constEnd() ? path : it->stored;
    }
    const ArrivedFile* arrivedAt(const QString& path) const
    {
        const auto it = byTarget_.constFind(QDir::cleanPath(path));
        return it == byTarget_.constEnd() ? nullptr : &*it;
    }

    void judgeFile(const ArrivedFile& f)
    {
        const QFileInfo target(QDir::cleanPath(f.target));
        const QString folder = target.absolutePath();
        const QString name = target.fileName();
        // This test comes before the size test, so even an empty ksdata file is left to its own
        // check.
        if (folder == programFolder_ + QStringLiteral("/ksdata"))
            return; // the user's records: judged as they arrive
        if (QFileInfo(f.stored).size() == 0) {
            fail(f.listed, kEmpty);
            return;
        }
        // Program-folder files other than sMenu.sys only need to be non-empty.
        if (folder == programFolder_) {
            if (name == QLatin1String("sMenu.sys"))
                judgeMenus(f);
            return;
        }
        if (folder != dataPath_)
            return;
        // The bank's text files are numbered 2888xx and 2889xx; the units' and the index's
        // are 2888xx.
        static const QRegularExpression bankFile(QStringLiteral("^288([89])(\\d\\d)\\.mxy$"));
        static const QRegularExpression helpPage(QStringLiteral("^l3818\\d\\.mxy$"));
        if (const QRegularExpressionMatch m = bankFile.match(name); m.hasMatch()) {
            // Only 2888NN names yield a two-digit set number; 2889NN names get -1.
            const int set = m.captured(1) == QLatin1String("8") ? m.captured(2).toInt() : -1;
            if (textfile::read(f.stored).status != ReadStatus::Ok) {
                fail(f.listed, kNotText);
                return;
            }
            // A unit's step file and its question file both add the same unit number u.
            if (set >= FirstUnitStepSet && set < FirstUnitStepSet + UnitSets)
                units_.insert(set - FirstUnitStepSet);
            if (set >= FirstUnitQuestionSet && set < FirstUnitQuestionSet + UnitSets)
                units_.insert(set - FirstUnitQuestionSet);
            // 288891 is the bank index, which can change any unit's question count, so every unit
            // is checked.
            if (set == 91)
                allUnits_ = true;
            return;
        }
        if (helpPage.match(name).hasMatch())
            return;
        // Any data-folder file that is neither a bank file nor a help page is judged as a picture.
        if (!pictures::looksLoadable(f.stored))
            fail(f.listed, kNotPicture);
    }

    // The menu captions come in whole sets; a file cut at another length loses menus.
    void judgeMenus(const ArrivedFile& f)
    {
        const TextFile menus = textfile::read(f.stored);
        if (!menus.ok()) {
            fail(f.listed, kNotText);
            return;
        }
        qsizetype lines = menus.lines.size();
        // Trailing blank lines are not counted, so a file that ends in empty lines is judged only
        // by its content.
        while (lines > 0 && menus.lines.at(lines - 1).trimmed().isEmpty())
            --lines;
        // An empty file fails, and so does any count that is not a whole number of sets, such as
        // two full sets plus one line.
        if (lines == 0 || lines % menublock::SetLines != 0)
            fail(f.listed, kMenuCut);
    }

    void checkUnits()
    {
        // Reading the index is skipped when no unit file and no index arrived.
        if (units_.empty() && !allUnits_)
            return;
        BankIndex index;
        try {
            // The index is read from its arrived copy when one arrived, otherwise from the
            // installed file.
            index.lines = textfile::readOrThrow(standing(dataPath_ + QStringLiteral("/288891.mxy")));
        } catch (const RunError&) {
            return; // the start check judges the index
        }
        // Units past UnitSets have no file numbers in range and are not checked.
        const int units = qMin<int>(index.unitCount(), UnitSets);
        for (int u = 0; u < units; ++u) {
            if (allUnits_ || units_.count(u))
                checkUnit(index, u);
        }
    }

    // The unit as the set leaves it: every question the index counts, with its step block.
    void checkUnit(const BankIndex& index, int u)
    {
        const QString questionPath = dataPath_ + QLatin1Char('/') + questionset::questionFileName(FirstUnitStepSet + u);
        const QString stepPath = dataPath_ + QLatin1Char('/') + questionset::stepFileName(FirstUnitStepSet + u);
        const ArrivedFile* questionFile = arrivedAt(questionPath);
        const ArrivedFile* stepFile = arrivedAt(stepPath);
        // The unit's fault is told with the files of it that arrived (none arrived: the index).
        const auto blame = [&](const QString& why) {
            bool named = false;
            // Each arrived file of the unit is named with the fault. When neither arrived, the
            // arrived index is named instead, and when the index did not arrive either, no file is
            // named.
            for (const ArrivedFile* f : {questionFile, stepFile}) {
                if (f) {
                    fail(f->listed, why);
                    named = true;
                }
            }
            if (!named) {
                if (const ArrivedFile* f = arrivedAt(dataPath_ + QStringLiteral("/288891.mxy")))
                    fail(f->listed, why);
            }
        };
        const int count = index.unitQuestionCount(u);
        // A unit to which the index gives no questions has nothing to check.
        if (count <= 0)
            return;
        const TextFile questions = textfile::read(standing(questionPath));
        const TextFile steps = textfile::read(standing(stepPath));
        if (!questions.ok() || !steps.ok()) {
            blame(QStringLiteral("第%1单元的题目文件或操作步骤文件无法读出").arg(u + 1));
            return;
        }
        const std::vector<int16_t> firstStep = questionset::firstStepLines(questions.lines);
        int held = 0;
        // Counts the unit's leading non-blank question lines, stopping at count. With count 12 and
        // a blank 11th line, held is 10 and the message reports 10 of 12.
        while (held < count && held < questions.lines.size() && !QuestionLine(questions.lines.at(held)).isBlank())
            ++held;
        if (held < count || int(firstStep.size()) < count) {
            blame(QStringLiteral("第%1单元应有%2道题，题目文件中只有%3道").arg(u + 1).arg(count).arg(held));
            return;
        }
        for (int k = 1; k <= count; ++k) {
            // The code passed to stepBlockProblem is the unit index times 100 plus the question:
            // unit index 2, question 5 gives 205.
            const int code = u * 100 + k;
            const QString problem = questionset::stepBlockProblem(
                steps.lines, firstStep.at(size_t(k - 1)), QuestionLine(questions.lines.at(k - 1)).stepCount(), code);
            if (!problem.isEmpty()) {
                blame(QStringLiteral("第%1单元第%2题的操作步骤与题目文件不符").arg(u + 1).arg(k));
                // The first mismatching question ends the unit's check, since named_ would drop a
                // second fault for the same files anyway.
                return;
            }
        }
    }

    const QString programFolder_;
    const QString dataPath_;
    // Refers to the caller's list; the Judge is built and run within a single unfitFiles call.
    const QList<ArrivedFile>& arrived_;
    QHash<QString, ArrivedFile> byTarget_;
    std::set<int> units_;
    bool allUnits_ = false;
    QSet<QString> named_;
    QList<UnfitFile> unfit_;
};

} // namespace

QList<UnfitFile> unfitFiles(const QString& programFolder, const QString& dataPath, const QList<ArrivedFile>& arrived)
{
    return Judge(programFolder, dataPath, arrived).run();
}

QString unfitFilesMessage(const QList<UnfitFile>& files)
{
    QStringList named;
    for (const UnfitFile& f : files)
        named.append(QStringLiteral("“") + f.listed + QStringLiteral("”（") + f.why + QStringLiteral("）"));
    // The count picks the wording: one file reads 这个文件, more than one read 这些文件.
    return QStringLiteral("升级服务器给出的文件不完整或有误：") + named.join(QStringLiteral("、")) +
           QStringLiteral("。\n") + (files.size() == 1 ? QStringLiteral("这个文件") : QStringLiteral("这些文件")) +
           QStringLiteral("没有换上，其余文件也没有更新：题库的文件要全部完好后才一起更新。");
}

} // namespace bankupdate

/*
 * SetUp finds the sample folder, unpacks each line of ver.txt, and takes the trimmed third line as
 * the data folder that every later read is relative to. The bank index gives the unit count, and
 * unit u's question and step files are named from 20 + u. A second pass walks each unit's question
 * lines, finds where each question's steps begin, and flattens every step into `steps` in unit,
 * question and step order. Each StepRef marks its question's last step, so a consumer walking
 * `steps` knows when to drop state carried between steps. pictureLoads resolves a PictureId
 * against the same data folder.
 */
#pragma once
// The staged sample program folder, read once per test: its product lines, bank index, each
// unit's question and step files, and every step of every question in order, named by unit,
// question and step. Each test program includes it once.
#include "TestSupport.h"
#include "formats/ActionCode.h"
#include "formats/BankIndex.h"
#include "formats/Columns.h"
#include "formats/DigitPacked.h"
#include "formats/MenuBlock.h"
#include "formats/NumericValue.h"
#include "formats/QuestionLine.h"
#include "formats/QuestionList.h"
#include "formats/QuestionSetNames.h"
#include "formats/StepLine.h"
#include "formats/StepText.h"
#include "formats/TabLayout.h"
#include "formats/TextFile.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

// Whole raw lines of one unit's question file and step file; StepRef lines are taken from `steps`
// by line number.
struct UnitFiles {
    QStringList questions;
    QStringList steps;
};

// `where` labels failure messages; lastOfQuestion is true only for step n of an n-step question.
struct StepRef {
    std::string where;
    StepLine line;
    bool lastOfQuestion = false;
};

class SampleBank : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = testsupport::sampleProgramFolder();
        // A fatal assertion here stops SetUp, and gtest then skips the test body.
        ASSERT_FALSE(program.isEmpty()) << "TRAINER_SAMPLE_DIR is not set";
        const TextFile ver = textfile::read(program + "/ver.txt");
        ASSERT_TRUE(ver.ok()) << "ver.txt missing";
        // An unpack error is reported as a failure, but reading carries on with the remaining
        // lines.
        for (const QString& l : ver.lines)
            verLines << digitpacked::unpackLine(l, [&](const RunError& e) { ADD_FAILURE() << "ver.txt: " << e.what(); });
        ASSERT_GE(verLines.size(), 4);
        // With a third line of " data ", this gives program + "/data/". The trailing slash lets
        // file names be appended directly.
        data = program + "/" + columns::trim(verLines.at(2)) + "/";
        index = bankfiles::readBankIndex(data);
        for (int u = 0; u < index.unitCount(); ++u) {
            UnitFiles f;
            // File numbering starts at 20, so unit 0 reads questionFileName(20) and unit 3 reads
            // questionFileName(23).
            f.questions = textfile::read(data + questionset::questionFileName(20 + u)).lines;
            f.steps = textfile::read(data + questionset::stepFileName(20 + u)).lines;
            units << f;
        }
        stepTextPath = questionset::stepTextFilePath(data);
        stepTextCount = int(textfile::read(stepTextPath).lines.size());
        for (int u = 0; u < units.size(); ++u) {
            const QStringList& qs = units.at(u).questions;
            const std::vector<int16_t> first = questionset::firstStepLines(qs);
            for (int q = 0; q < qs.size(); ++q) {
                // For step s of question q, stepLineNumber gives a 1-based line number, hence the
                // - 1. QStringList::value returns an empty string past the end, so a short step
                // file yields an empty StepLine rather than a crash.
                const int n = QuestionLine(qs.at(q)).stepCount();
                for (int s = 1; s <= n; ++s)
                    steps.push_back({QStringLiteral("unit %1 question %2 step %3").arg(u).arg(q + 1).arg(s).toStdString(),
                                     StepLine(units.at(u).steps.value(questionset::stepLineNumber(first.at(size_t(q)), s) - 1)),
                                     s == n});
            }
        }
    }

    // Returns false when the id names no file in the data folder. The format is decided from
    // content, so a misleading extension still loads.
    bool pictureLoads(const PictureId& id) const
    {
        const auto path = id.fileIn(data);
        if (!path)
            return false;
        QImageReader r(*path);
        r.setDecideFormatFromContent(true);
        return !r.read().isNull();
    }

    QString program;
    QString data;
    QStringList verLines;
    BankIndex index;
    QList<UnitFiles> units;
    QString stepTextPath;
    int stepTextCount = 0;
    std::vector<StepRef> steps;
};


} // namespace

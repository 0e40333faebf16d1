#pragma once
// A small bank in a temporary data folder, a fake question panel, a picture store whose
// pictures all load except the names listed as missing, and an engine over them.

#include "editor/EditorEngine.h"
#include "FakePanel.h"
#include "editor/PanelLink.h"
#include "editor/PictureStore.h"

#include "StepLineBuilder.h"
#include "formats/RunError.h"
#include "TestSupport.h"

#include "core/SessionState.h"
#include "formats/QuestionSetNames.h"

#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

using testsupport::StepLineBuilder;

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class FakePictures : public PictureStore {
public:
    QSet<QString> missing; // picture names (without ".mxy") that do not load
    QStringList loaded;    // names loaded, in order

    std::optional<QSize> load(const QString& path) override
    {
        const QString name = QFileInfo(path).completeBaseName();
        if (missing.contains(name))
            return std::nullopt;
        loaded << name;
        return QSize(40, 30);
    }
};

class EngineTest : public testing::Test {
protected:
    testsupport::TempFolder dir;
    FakePanel panel;
    FakePictures pictures;
    std::unique_ptr<EditorEngine> engine;

    SessionState& s() { return sessionState(); }
    EditorScene& scene() { return engine->scene; }
    ManualTimer& timer2() { return static_cast<ManualTimer&>(engine->Timer2()); }
    ManualTimer& timer3() { return static_cast<ManualTimer&>(engine->Timer3()); }
    QString pic(const QString& name) const { return dir.path() + "/" + name + ".mxy"; }

    void SetUp() override
    {
        resetSessionState();
        SessionState& st = s();
        st.dataPath = dir.path() + "/";
        st.scaleX = 1;
        st.scaleY = 1;
        st.fileOffset = 3;
        beginSession(st, SessionMode::unitPractice, practice);
        buildSessionPaths(st);
        engine = std::make_unique<EditorEngine>(pictures, &panel);
    }

    void TearDown() override
    {
        engine.reset();
        resetSessionState();
    }

    // Writes the unit pair 23/73 with one block of step lines per question, and the step-text
    // file (texts[i] is line i + 1); sets the question count and the first-step table and
    // starts at step 1 of question 1.
    void bank(const std::vector<QStringList>& questions, const QStringList& texts = {})
    {
        QStringList steps;
        QStringList qlines;
        for (size_t q = 0; q < questions.size(); ++q) {
            steps << questions[q];
            qlines << QStringLiteral("0001%1题目%2").arg(questions[q].size(), 2, 10, QLatin1Char('0')).arg(q + 1);
        }
        dir.writeLines("288823.mxy", steps);
        dir.writeLines("288873.mxy", qlines);
        QStringList t;
        for (int i = 0; i < texts.size(); ++i)
            t << QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')) + texts[i];
        dir.writeLines("288890.mxy", t);
        const std::vector<int16_t> first = questionset::readFirstStepLines(s().questionFilePath);
        for (size_t i = 0; i < first.size(); ++i)
            s().firstStepLine[i] = first[i];
        s().questionCount = int16_t(questions.size());
        s().currentQuestion = 1;
        s().currentStep = 1;
    }

    // Lays out step `step` of question `q`.
    void layout(int q, int step)
    {
        s().currentQuestion = int16_t(q);
        s().currentStep = int16_t(step);
        engine->setData();
    }

    // A plain click step with a hot spot, the default of most fixtures.
    static QString clickStep(const QString& code = QStringLiteral("0001"))
    {
        return StepLineBuilder().code(code).background("888888").hotSpot(1000, 1000, 600, 300).str();
    }
    static QString lastStep() { return StepLineBuilder().code("9999").background("888888").str(); }
};

/*
 * Forwards every judge-facing accessor of EngineJudgeHost straight to the fields of the referenced
 * EditorEngine, so nothing is cached here. A write through setMenuNumber, setImage5Left or
 * setImage5Top is seen at once by the engine and by every later read.
 */
#include "JudgeHost.h"

#include "EditorEngine.h"

#include "formats/StepText.h"

EditorScene& EngineJudgeHost::scene() { return engine_.scene; }
int32_t EngineJudgeHost::expectedCode() const { return engine_.expectedCode; }
int32_t EngineJudgeHost::altCode() const { return engine_.altCode; }
int16_t EngineJudgeHost::menuNumber() const { return engine_.menuNumber; }
void EngineJudgeHost::setMenuNumber(int16_t n) { engine_.menuNumber = n; }
int32_t EngineJudgeHost::image5Left() const { return engine_.image5Left; }
void EngineJudgeHost::setImage5Left(int32_t left) { engine_.image5Left = left; }
int16_t EngineJudgeHost::image5Top() const { return engine_.image5Top; }
void EngineJudgeHost::setImage5Top(int16_t top) { engine_.image5Top = top; }
int16_t EngineJudgeHost::targetX() const { return engine_.targetX; }
int16_t EngineJudgeHost::targetY() const { return engine_.targetY; }
int32_t EngineJudgeHost::menuBarLeft() const { return engine_.menuBarLeft; }
int32_t EngineJudgeHost::menuBarTop() const { return engine_.menuBarTop; }

QString EngineJudgeHost::stepText(const QString& field) const
{
    // The step-text file path is taken from the engine's session at each call, so a changed path
    // applies from the next lookup.
    return steptext::lookup(engine_.session().stepTextFilePath, field);
}

void EngineJudgeHost::doNext()
{
    // All advancing goes through the engine, which also lays out the next step.
    engine_.doNext();
}

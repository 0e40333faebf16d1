#pragma once
// What the judges see of the editor engine: the editor-window fields the step layout writes,
// the scene whose controls they test and change, the step-text lookup and the step advance.
// EngineJudgeHost gives them the engine itself; tests give them a stand-in.
// Scene positions are the window's twips (design twips times scaleX / scaleY), as laid out.

#include "EditorScene.h"

#include <QString>
#include <cstdint>

class EditorEngine;

class JudgeHost {
public:
    virtual ~JudgeHost() = default;

    virtual EditorScene& scene() = 0;

    // Fields of the editor window (written by the step layout unless said otherwise).
    virtual int32_t expectedCode() const = 0;
    virtual int32_t altCode() const = 0;
    virtual int16_t menuNumber() const = 0;
    virtual void setMenuNumber(int16_t n) = 0; // written by the menu openers only
    virtual int32_t image5Left() const = 0;
    virtual void setImage5Left(int32_t left) = 0;
    virtual int16_t image5Top() const = 0;
    virtual void setImage5Top(int16_t top) = 0;
    virtual int16_t targetX() const = 0;
    virtual int16_t targetY() const = 0;
    virtual int32_t menuBarLeft() const = 0;
    virtual int32_t menuBarTop() const = 0;

    // The text of a three-character StepText field ("000" is the empty text), read anew.
    virtual QString stepText(const QString& field) const = 0;

    // The step's action matched: advance (and lay out the next step).
    virtual void doNext() = 0;
};

// The judges' view of the editor engine.
class EngineJudgeHost final : public JudgeHost {
public:
    explicit EngineJudgeHost(EditorEngine& engine) : engine_(engine) {}

    EditorScene& scene() override;
    int32_t expectedCode() const override;
    int32_t altCode() const override;
    int16_t menuNumber() const override;
    void setMenuNumber(int16_t n) override;
    int32_t image5Left() const override;
    void setImage5Left(int32_t left) override;
    int16_t image5Top() const override;
    void setImage5Top(int16_t top) override;
    int16_t targetX() const override;
    int16_t targetY() const override;
    int32_t menuBarLeft() const override;
    int32_t menuBarTop() const override;
    QString stepText(const QString& field) const override;
    void doNext() override;

    EditorEngine& engine() { return engine_; }

private:
    EditorEngine& engine_;
};

// Whether a point lies inside a control as laid out now, its edges included.
inline bool inside(const SceneControl& c, double x, double y)
{
    return c.left <= x && x <= c.left + c.width && c.top <= y && y <= c.top + c.height;
}

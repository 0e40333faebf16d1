#pragma once
// What the judges of the editor see of the editor engine: the fields that the step layout
// writes, the controls they test and move, the step-text lookup and the step advance.
// Positions are the editor's twips (design twips times scaleX / scaleY), as laid out.

#include <QString>
#include <cstdint>

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    // Bounds included on all four sides.
    bool contains(double x, double y) const
    {
        return left <= x && x <= left + width && top <= y && y <= top + height;
    }
};

class JudgeHost {
public:
    virtual ~JudgeHost() = default;

    // Fields of the editor window (written by the step layout unless said otherwise).
    virtual int32_t expectedCode() const = 0;
    virtual int32_t altCode() const = 0;
    virtual int16_t menuNumber() const = 0;
    virtual void setMenuNumber(int16_t n) = 0;       // written by the menu openers only
    virtual int32_t image5Left() const = 0;
    virtual void setImage5Left(int32_t left) = 0;
    virtual int16_t image5Top() const = 0;
    virtual void setImage5Top(int16_t top) = 0;
    virtual int16_t targetX() const = 0;
    virtual int16_t targetY() const = 0;
    virtual int32_t menuBarLeft() const = 0;
    virtual int32_t menuBarTop() const = 0;

    // Controls.
    virtual TwipsRect label1() const = 0;
    virtual TwipsRect label4() const = 0;
    virtual double image5LeftEdge() const = 0;       // Image5.Left as placed now
    virtual double image5TopEdge() const = 0;
    virtual void moveImage5(double left, double top) = 0;
    // The boxes' texts. Setting stores the text only; judging a change is the judges' part.
    virtual QString text1() const = 0;
    virtual void setText1(const QString& text) = 0;
    virtual QString text2() const = 0;
    virtual void setText2(const QString& text) = 0;

    // The text of a three-character StepText field ("000" is the empty text).
    virtual QString stepText(const QString& field) const = 0;

    // The step's action matched: advance (and lay out the next step).
    virtual void doNext() = 0;
};

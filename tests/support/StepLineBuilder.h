#pragma once
// Builds fixed-width step lines for tests: a line of 196 "0" (a step that names nothing:
// code "0000", all layers hidden, no hot spot change, no text box, no hint placement, no menu
// bar, no second hot spot) with fields written at their columns (from 1).

#include <QString>

namespace testsupport {

class StepLineBuilder {
public:
    explicit StepLineBuilder(int width = 196, QChar fill = QLatin1Char('0')) : line_(width, fill) {}
    // Starts from an existing line.
    explicit StepLineBuilder(const QString& line) : line_(line) {}

    // Writes text from column `column` on, lengthening the line when needed.
    StepLineBuilder& at(int column, const QString& text)
    {
        const int start = column - 1;
        if (line_.size() < start + text.size())
            line_.resize(start + text.size(), QLatin1Char(' '));
        line_.replace(start, text.size(), text);
        return *this;
    }

    StepLineBuilder& code(const QString& c) { return at(8, c); }
    // Columns 1-5: the line is step s of the question with the code (its four digits and the
    // last digit of s), as every step line of a bank begins.
    StepLineBuilder& owner(int questionCode, int step)
    {
        return at(1, QStringLiteral("%1%2").arg(questionCode, 4, 10, QLatin1Char('0')).arg(step % 10));
    }
    StepLineBuilder& background(const QString& id) { return at(12, id); }
    // Picture layer 1..5: left, top (5 columns each) and picture name.
    StepLineBuilder& image(int layer, int left, int top, const QString& id)
    {
        static const int cols[] = {0, 18, 34, 50, 135, 151};
        return at(cols[layer], num5(left) + num5(top) + id);
    }
    StepLineBuilder& rect(int column, int left, int top, int width, int height)
    {
        return at(column, num5(left) + num5(top) + num5(width) + num5(height));
    }
    StepLineBuilder& hotSpot(int l, int t, int w, int h) { return rect(66, l, t, w, h); }
    StepLineBuilder& textBox(int l, int t, int w, int h) { return rect(86, l, t, w, h); }
    StepLineBuilder& secondHotSpot(int l, int t, int w, int h) { return rect(177, l, t, w, h); }
    StepLineBuilder& hint(int left, int top, const QString& ref) { return at(112, num5(left) + num5(top)).at(122, ref); }
    StepLineBuilder& dragTarget(int x, int y) { return at(167, num5(x) + num5(y)); }

    QString str() const { return line_; }
    operator QString() const { return line_; }

    static QString num5(int v) { return QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0')); }

private:
    QString line_;
};

} // namespace testsupport

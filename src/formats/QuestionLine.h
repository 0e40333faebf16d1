#pragma once
// One line of a question file: columns 5-6 the number of step lines, the task text from
// column 7 with "|" as a line break; or, with "picture" in columns 7-13, a picture (columns
// 14-19) for the picture pop-up and the task text from column 20, shown as it stands.

#include "PictureId.h"

#include <QString>

class QuestionLine {
public:
    explicit QuestionLine(QString line) : line_(std::move(line)) {}

    const QString& text() const { return line_; }

    // Empty after removing leading and trailing blanks: ends the question file for the
    // first-step table.
    bool isBlank() const;

    // Numeric value of columns 5-6, as a whole number (0 when they hold no number).
    int stepCount() const;

    bool hasPicture() const;
    // Columns 14-19 (meaningful when hasPicture()).
    PictureId picture() const;

    // The task text as the question panel shows it.
    QString taskText() const;

private:
    QString line_;
};

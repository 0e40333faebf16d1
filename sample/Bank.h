#pragma once
// The question bank built from the readable sources: units of questions, each question a
// question line and its step lines laid out in the fixed columns the editor reads, with the
// texts they refer to collected in the step-text file.

#include "MenuBook.h"
#include "PictureBook.h"
#include "SourceText.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QPoint>
#include <QRect>
#include <optional>
#include <utility>

// Numbered lines of the step-text file; a text used twice gets one line.
class StepTexts {
public:
    QString ref(const QString& text); // three digits; "000" for the empty text
    QStringList fileLines() const;
    int count() const { return int(lines_.size()); }

private:
    QStringList lines_;
    QMap<QString, int> index_;
};

struct ComposedQuestion {
    QString code;          // UUQQ
    QString questionLine;  // the question file's line
    QStringList stepLines; // the step file's lines
    QStringList kinds;     // what each step exercises (for the fixture list)
};

struct ComposedUnit {
    QString name;
    QList<ComposedQuestion> questions;
};

class Bank {
public:
    Bank(PictureBook& pictures, MenuBook& menus) : pictures_(pictures), menus_(menus) {}

    // Reads aliases, units and questions from one source file (a file may hold several units).
    void load(const QString& path);

    const QList<ComposedUnit>& units() const { return units_; }
    StepTexts& texts() { return texts_; }

private:
    struct Layer {
        bool shown = false;
        int x = 0; // pixels
        int y = 0;
        QString ref; // canonical picture reference shown
    };
    struct Stage {
        QString bgRef;     // reference of the background as authored (without the menu switch)
        QString bgShownId; // picture name on screen
        Layer layers[6];   // 1..5
    };

    void addStep(const SourceLine& line);
    void finishQuestion();
    QString composeStep(const SourceLine& line, int stepNumber, bool last, QStringList& kinds);
    QRect resolveRect(const SourceLine& line, const QString& desc, const Stage& stage) const;
    // at, or, where a hint of that size at at covers a row, field or button the screen shows,
    // the first place next to target (within 120 pixels) that covers none; at when none does.
    QPoint clearOfContent(QPoint at, QSize size, const QRect& target) const;
    // The hint's top-left corner (pixels): hintAt ("X,Y") when given, otherwise under the hot
    // spot, beside a text box or an opened list, covering none of the screen's rows, fields and
    // buttons where it can; in both cases clear of the editor's title and menu bars, of the rows
    // the step's open menu can reach and of a tabbed dialog that waits for its tab
    // (tabAttribute: the step's "tab=" value), and then next to both that tab and what the step
    // asks for once the tab is chosen. A given place that is not clear is refused, and so is a
    // step where no place is.
    QPoint placeHint(const SourceLine& line, const QString& hint, const QString& code, const QString& hintAt,
                     const QString& tabAttribute, const QString& spotSpec, const QRect& spotRect, const QRect& textRect,
                     bool dragImage5) const;
    // The rows of the screen (first, last + 1; pixels) that the menu a menu code opens can
    // reach, with its submenu: under the menu bar's title, or around the hot spot for a
    // context menu. None for other codes.
    std::optional<std::pair<int, int>> menuRows(const QString& code, const QRect& spotRect) const;

    PictureBook& pictures_;
    MenuBook& menus_;
    StepTexts texts_;
    QList<ComposedUnit> units_;

    // the question being read
    bool inQuestion_ = false;
    SourceLine questionSource_;
    QString questionText_;
    QString questionPicture_;
    QList<SourceLine> steps_;
    Stage* stage_ = nullptr; // screen state while a question's steps are composed
};

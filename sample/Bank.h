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
#include <QSize>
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
    // A step's hint label as the editor shows it (code: the step's four characters): the
    // caption (a typing or selection step names what to type or select and how to end it) and
    // its size, 14 pixels a Chinese character and 8 any other.
    static QString hintCaption(const QString& code, const QString& hint);
    static QSize hintSize(const QString& caption);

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
    // What a hint's place must keep to on the current screen (see BankHints.cpp).
    struct HintRoom;
    // The hint's top-left corner (pixels): hintAt ("X,Y") when given, otherwise the first of
    // its usual places (under the hot spot, beside a text box or an opened list, under the
    // menu a menu-bar step opens) that keeps to the room, and where none does the place next
    // to what the step asks for that keeps to it and covers least of the rows, fields and
    // buttons the screen shows. A given place that does not keep to it is refused, and so is a
    // step where no place does.
    QPoint placeHint(const SourceLine& line, const QString& hint, const QString& code, const QString& hintAt,
                     const QString& tabAttribute, const QString& spotSpec, const QRect& spotRect, const QRect& textRect,
                     bool dragImage5) const;
    // The rows, fields, buttons and list entries the screen shows and what a hint must leave in
    // sight (a dialog's title bar and labels, the page's heading, a layer's text), on the screen
    // of the current stage and, while a tabbed dialog waits for its tab, of that tab's page as
    // well; what the step asks for is not content.
    void screenFacts(HintRoom& room, const QString& tabAttribute) const;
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
    QStringList pageNamed_;  // the page's content that the question's steps name (spot=, spot2=, text=)
    Stage* stage_ = nullptr; // screen state while a question's steps are composed
};

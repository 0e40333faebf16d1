#pragma once
// The menu caption file sMenu.sys written from its readable source: five menu sets of eleven
// blocks of fifteen lines. The source names each block ("menu SET N LABEL") and its rows
// ("row1".."row4": entries separated by "|") and cascades ("casc1".."casc5": caption > entries).
// Steps name a menu entry by its captions ("A:插入/表格"), and the book turns that into the
// action code's menu digit, item-group digit and entry digit.

#include "SourceText.h"

#include <QMap>
#include <QString>
#include <QStringList>

class MenuBook {
public:
    void load(const QString& path);

    // The 825 lines of sMenu.sys.
    QStringList fileLines() const;

    // "A:文件/保存" -> "A112" (set letter or digit, block label, [cascade caption,] entry).
    // Throws std::runtime_error when the path names no entry.
    QString codeFor(const QString& desc) const;

    // The menu digit of a code's block for hint placement.
    static int menuDigit(const QString& code);

    // How far down the popup of a menu code can reach, in pixels from the popup's top: 6
    // before the first row, 22 a row or cascade, 9 a separator (the editor's own menus have
    // rows of 22 pixels in its font, the player's replica rows of 18: the taller of the two);
    // and the submenu of the code's cascade row (its top from the popup's top, its height; 0
    // when the code chooses a plain row).
    struct Reach {
        int height = 0;
        int subTop = 0;
        int subHeight = 0;
    };
    Reach reachOf(const QString& code) const;

private:
    struct Block {
        QString label;
        QStringList lines; // 15 lines
    };
    QMap<int, Block> blocks_; // key: set * 100 + number
    static QString normalise(const QString& caption);
};

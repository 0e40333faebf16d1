#pragma once
// One line of a step file: the fixed-width description of one step (at least 196 columns;
// columns beyond 196 are not read). Every field has a named accessor here; callers never
// count columns themselves. A line shorter than a field reads it as the text it has (often
// empty): no "0" marker and no "888888" match, so the field counts as present with value 0.
//
// Whole-number fields are the numeric value of their columns rounded half to even; a value
// outside -32768..32767 leaves the field unset (std::nullopt): the assignment it feeds is
// skipped and the property keeps its previous value.

#include "ActionCode.h"
#include "PictureId.h"

#include <QString>
#include <cstdint>
#include <optional>

using WholeField = std::optional<int16_t>;

// Columns p..p+15 of a picture layer: left (5), top (5), PictureId (6).
struct ImagePlacement {
    bool hidden = false; // the first ten characters are "0000000000"; nothing else is read
    WholeField left;
    WholeField top;
    PictureId picture;
};

// Four 5-column numbers: left, top, width, height.
struct RectField {
    WholeField left;
    WholeField top;
    WholeField width;
    WholeField height;
};

// Columns 125-134 on a step that shows the text box.
struct FontSpec {
    double sizePoints = 9;  // columns 126-128 in tenths of a point; 0 gives 9
    int style = 0;          // column 131: bold 1 + italic 2 + underline 4; 8 or 9 keep the style
    int font = 0;           // column 132: see family()
    int foreColor = 0;      // column 133: 0 black, 1 blue, 2 red; others keep
    int backColor = 0;      // column 134: 0 white, 1 blue, 2 red, 3 grey, 4 pale khaki; others keep

    bool setsStyle() const { return style >= 0 && style <= 7; }
    bool bold() const { return style & 1; }
    bool italic() const { return style & 2; }
    bool underline() const { return style & 4; }
    // The font family, or empty when the digit keeps the font.
    std::optional<QString> family() const;
    // Colours as 0xRRGGBB, or empty when the digit keeps the colour.
    std::optional<uint32_t> foreRgb() const;
    std::optional<uint32_t> backRgb() const;
};

// A pointer: "S" and a stock pointer number, or "M" and the program folder's file icoNN.CUR.
struct CursorSpec {
    QString text;        // the five columns
    QChar kind() const { return text.isEmpty() ? QChar() : text.at(0); }
    bool isStock() const { return kind() == QLatin1Char('S'); }
    bool isFile() const { return kind() == QLatin1Char('M'); }
    QString lastTwo() const { return text.mid(3, 2); }
    int stockNumber() const;                     // numeric value of the last two columns
    QString fileName() const { return QStringLiteral("ico") + lastTwo() + QStringLiteral(".CUR"); }
};

// Column 86 "P": a key the step accepts whatever its code.
struct KeySpec {
    int shift = 0;     // column 88
    int keyNumber = 0; // columns 89-90
};

// Column 125 "X": a simulated tabbed dialog.
struct TabSpec {
    QChar key;            // column 126, layout "A" to "L"
    int shownTab = 0;     // column 127 (numeric value; a non-digit is 0)
    int targetTab = 0;    // column 128
    int dialogImage = 0;  // column 129: picture layer 1-5
};

// Column 125 "Q": the step-back spot goes back by column 129 steps (0 counts as 1).
struct BackSpec {
    QString text;         // columns 125-129
    int count() const;    // numeric value of the text's last character; 0 counts as 1
};

class StepLine {
public:
    StepLine() = default;
    explicit StepLine(QString line) : line_(std::move(line)) {}

    const QString& text() const { return line_; }

    // Characters first..last as they stand (shorter or empty past the end of the line).
    QString columnsText(int first, int last) const;
    // v(first-last): the numeric value as a whole 16-bit number, unset outside the range.
    WholeField whole(int first, int last) const;
    // Whether columns first..last, taken as one number, are not 0 (a number too large for
    // any type is not 0).
    bool nonZero(int first, int last) const;

    // Columns 6-7 "EE": a plain left press on the second hot spot does not count.
    bool eeFlag() const;

    // Columns 8-11.
    QString codeText() const { return columnsText(8, 11); }
    ActionCode code() const { return ActionCode(codeText()); }

    // Columns 12-17: the background picture.
    PictureId background() const { return PictureId(columnsText(12, 17)); }

    // Picture layer k = 1..5 (Image1..Image5) from its first column.
    static int imageColumn(int layer);
    ImagePlacement image(int layer) const;
    // The picture columns of layer k (its first column + 10 .. + 15), read whether the layer
    // is hidden or not (a tab's page is shown on the layer the tab columns name).
    PictureId layerPicture(int layer) const;

    // Columns 66-85: the hot spot Label1.
    bool hotSpotKeepsPlace() const; // twenty "0": no new rectangle
    RectField hotSpot() const { return rect(66); }

    // Columns 86-105: the text box Text1, shown when the twenty characters read as a number
    // other than 0. Otherwise the columns carry an AltCodeSpec ("R"), a KeySpec ("P") and
    // a CursorSpec.
    bool showsTextBox() const { return nonZero(86, 105); }
    RectField textBox() const { return rect(86); }
    bool hasAltCode() const;                 // column 86 "R"
    // The stored alternative code: numeric value of columns 87-90 (no letter conversion),
    // -1 when column 86 is not "R". Empty when the value does not fit 32 bits.
    std::optional<int32_t> altCode() const;
    std::optional<KeySpec> keySpec() const;  // column 86 "P"
    CursorSpec cursorSpec() const { return {columnsText(101, 105)}; }
    // The pointer of a drag from the second hot spot: columns 101-105, or 96-100 when
    // column 101 is neither "S" nor "M".
    CursorSpec dragCursorSpec() const;

    // Three-column references to StepText lines ("000" = empty text).
    QString initialTextRef() const { return columnsText(106, 108); }
    QString expectedTextRef() const { return columnsText(109, 111); }
    QString hintTextRef() const { return columnsText(122, 124); }

    // Columns 112-121: the hint label's place; ten "0" keep place and caption.
    bool hintKeepsPlace() const;
    WholeField hintLeft() const { return whole(112, 116); }
    WholeField hintTop() const { return whole(117, 121); }

    // Columns 125-134 read as the menu-bar origin: the bar shows when they read as a number
    // other than 0 or when the code begins "A" to "D".
    bool showsMenuBar() const;
    WholeField menuBarLeft() const { return whole(125, 129); }
    WholeField menuBarTop() const { return whole(130, 134); }
    // Columns 130-134 "00000": the step's menu opens at the pointer (a context menu), not
    // under a title of the menu bar.
    bool menuAtPointer() const { return columnsText(130, 134) == QLatin1String("00000"); }
    // Column 125 "X" / "Q" (the tabbed dialog applies only on a step without the menu bar).
    std::optional<TabSpec> tabSpec() const;
    std::optional<BackSpec> backSpec() const;
    FontSpec fontSpec() const;

    // Columns 167-171 / 172-176: drag target (and the step-back spot of a "Q" step).
    WholeField dragTargetX() const { return whole(167, 171); }
    WholeField dragTargetY() const { return whole(172, 176); }

    // Columns 177-196: the second hot spot Label4; columns 187-196 "0000000000" = none.
    bool hasSecondHotSpot() const;
    RectField secondHotSpot() const { return rect(177); }

    // Judging helpers that combine the code with other columns.
    bool plainClickCounts() const { return code().isPlainClick() && !hasAltCode(); }
    bool secondSpotPressCounts() const { return code().acceptsSecondSpotPress() && !eeFlag(); }

private:
    RectField rect(int first) const;
    QString column(int c) const { return columnsText(c, c); }
    int digit(int c) const;

    QString line_;
};

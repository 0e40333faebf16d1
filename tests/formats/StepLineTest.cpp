// Every field of a step line, on hand-made lines.
#include "formats/StepLine.h"
#include "StepLineBuilder.h"

#include <gtest/gtest.h>

using testsupport::StepLineBuilder;

// An empty builder line reads every field as "nothing here": code "0000", all five layers hidden,
// and hot spot and hint keeping their place.
TEST(StepLineTest, NeutralLineNamesNothing)
{
    const StepLine s(StepLineBuilder().str());
    EXPECT_EQ(s.codeText(), QStringLiteral("0000"));
    EXPECT_FALSE(s.eeFlag());
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(s.image(k).hidden) << k;
    EXPECT_TRUE(s.hotSpotKeepsPlace());
    EXPECT_FALSE(s.showsTextBox());
    EXPECT_TRUE(s.hintKeepsPlace());
    EXPECT_FALSE(s.showsMenuBar());
    EXPECT_FALSE(s.tabSpec());
    EXPECT_FALSE(s.backSpec());
    EXPECT_FALSE(s.hasSecondHotSpot());
    // Without an R marker at column 86, altCode reads -1.
    EXPECT_EQ(s.altCode(), -1);
    EXPECT_FALSE(s.keySpec());
}

// Each builder call writes one field group, and each accessor is checked to read it back
// unchanged.
TEST(StepLineTest, ColumnGroupsReadTheirColumns)
{
    const StepLine s(StepLineBuilder()
                         .at(6, "EE")
                         .code("0001")
                         .background("711001")
                         .image(1, 120, 450, "711002")
                         .image(2, 0, 1, "888888")
                         .image(3, 300, 600, "711003")
                         .image(4, 1500, 2100, "711004")
                         .image(5, 3000, 4500, "711005")
                         .hotSpot(1200, 2400, 900, 300)
                         .textBox(2000, 3000, 2400, 315)
                         .at(106, "012")
                         .at(109, "013")
                         .hint(6000, 7000, "014")
                         .dragTarget(3210, 4321)
                         .secondHotSpot(100, 200, 300, 400)
                         .str());
    EXPECT_TRUE(s.eeFlag());
    EXPECT_EQ(s.background().text(), QStringLiteral("711001"));
    const ImagePlacement i1 = s.image(1);
    EXPECT_FALSE(i1.hidden);
    EXPECT_EQ(i1.left, 120);
    EXPECT_EQ(i1.top, 450);
    EXPECT_EQ(i1.picture.text(), QStringLiteral("711002"));
    // Nine zeros and a 1: placed at 0, 1, picture read.
    EXPECT_FALSE(s.image(2).hidden);
    EXPECT_EQ(s.image(2).top, 1);
    EXPECT_TRUE(s.image(2).picture.keepsCurrent());
    EXPECT_EQ(s.image(3).picture.text(), QStringLiteral("711003"));
    EXPECT_EQ(s.image(4).left, 1500);
    EXPECT_EQ(s.image(5).top, 4500);
    EXPECT_EQ(s.image(5).picture.text(), QStringLiteral("711005"));
    // layerPicture reads the picture columns whatever the hidden flag says.
    EXPECT_EQ(s.layerPicture(3).text(), QStringLiteral("711003"));
    // A hidden layer's picture columns are read all the same (a tab's page goes there).
    const StepLine hidden(StepLineBuilder().image(4, 0, 0, "711009").str());
    EXPECT_TRUE(hidden.image(4).hidden);
    EXPECT_EQ(hidden.layerPicture(4).text(), QStringLiteral("711009"));
    // Layer 0 lies outside 1..5 and reads as empty text.
    EXPECT_TRUE(hidden.layerPicture(0).text().isEmpty());

    EXPECT_FALSE(s.hotSpotKeepsPlace());
    const RectField h = s.hotSpot();
    EXPECT_EQ(h.left, 1200);
    EXPECT_EQ(h.top, 2400);
    EXPECT_EQ(h.width, 900);
    EXPECT_EQ(h.height, 300);
    EXPECT_TRUE(s.showsTextBox());
    EXPECT_EQ(s.textBox().width, 2400);
    EXPECT_EQ(s.initialTextRef(), QStringLiteral("012"));
    EXPECT_EQ(s.expectedTextRef(), QStringLiteral("013"));
    EXPECT_EQ(s.hintTextRef(), QStringLiteral("014"));
    EXPECT_FALSE(s.hintKeepsPlace());
    EXPECT_EQ(s.hintLeft(), 6000);
    EXPECT_EQ(s.hintTop(), 7000);
    EXPECT_EQ(s.dragTargetX(), 3210);
    EXPECT_EQ(s.dragTargetY(), 4321);
    EXPECT_TRUE(s.hasSecondHotSpot());
    EXPECT_EQ(s.secondHotSpot().height, 400);
}

// Markers compare the exact column text. Ten zeros at column 18 hide layer 1 even with a picture
// name after them, and a single "1" at column 85, the last hot-spot column, is enough to break
// twenty zeros.
TEST(StepLineTest, MarkersAreExactTexts)
{
    // Hidden layer whatever its picture name.
    EXPECT_TRUE(StepLine(StepLineBuilder().at(18, "0000000000711111").str()).image(1).hidden);
    // A second hot spot with left and top but zero size is none.
    EXPECT_FALSE(StepLine(StepLineBuilder().secondHotSpot(500, 600, 0, 0).str()).hasSecondHotSpot());
    // Nineteen zeros and a 1 is a rectangle.
    EXPECT_FALSE(StepLine(StepLineBuilder().at(85, "1").str()).hotSpotKeepsPlace());
    // Blanks are not zeros.
    EXPECT_FALSE(StepLine(StepLineBuilder().at(112, "         0").str()).hintKeepsPlace());
}

TEST(StepLineTest, ShortLinesReadMissingFieldsAsEmpty)
{
    // 100 columns: the text box field is cut at column 100.
    const StepLine s(StepLineBuilder().code("0001").textBox(10, 20, 30, 40).str().left(100));
    EXPECT_FALSE(s.hintKeepsPlace());          // empty is not ten "0"
    EXPECT_EQ(s.hintLeft(), 0);
    EXPECT_TRUE(s.hasSecondHotSpot());         // empty is not ten "0"
    EXPECT_TRUE(s.showsTextBox());
    EXPECT_EQ(s.textBox().width, 30);
    EXPECT_EQ(s.textBox().height, 0);          // columns 101-105 missing: value 0
    EXPECT_FALSE(s.image(4).hidden);           // empty, so present at 0, 0 with an empty name
    EXPECT_EQ(s.image(4).left, 0);
    EXPECT_TRUE(s.image(4).picture.text().isEmpty());
    EXPECT_EQ(s.initialTextRef(), QString());

    // Five characters end before the code columns, so codeText is empty. Every marker then reads
    // as absent text, which is not all zeros: the background, hot spot and second hot spot count
    // as present.
    const StepLine tiny(QStringLiteral("12345"));
    EXPECT_EQ(tiny.codeText(), QString());
    EXPECT_FALSE(tiny.background().keepsCurrent());
    EXPECT_FALSE(tiny.hotSpotKeepsPlace());
    EXPECT_EQ(tiny.hotSpot().left, 0);
    EXPECT_TRUE(tiny.hasSecondHotSpot());
    EXPECT_FALSE(tiny.showsMenuBar());
}

// A 150-column builder line ends before the second hot spot's columns, so that field reads as
// present with zero sides.
TEST(StepLineTest, SecondHotSpotOnShortLineIsPresentAtZero)
{
    const StepLine s(StepLineBuilder(150).str());
    EXPECT_TRUE(s.hasSecondHotSpot());
    EXPECT_EQ(s.secondHotSpot().left, 0);
    EXPECT_EQ(s.secondHotSpot().width, 0);
}

// Each case goes into the hot spot's left field at column 66. Halves round to even (2.5 gives 2,
// 3.5 gives 4), and inner blanks are skipped ("1 2 3" gives 123). Reading stops at the first
// non-number ("12ab3" gives 12). Anything beyond the int16 range is unset: 32768 just over, and
// "1D5" as 100000. "&H7FF" reads as hex 2047.
TEST(StepLineTest, WholeNumbersRoundHalfToEvenAndOverflowLeavesUnset)
{
    struct Case {
        const char* field;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"00120", 120}, {"  2.5", 2}, {"  3.5", 4}, {" -2.5", -2}, {"1 2 3", 123}, {"ABCDE", 0},
        {"12ab3", 12},  {"32767", 32767}, {"-3276", -3276}, {"99999", std::nullopt}, {"32768", std::nullopt},
        {"1E4  ", 10000}, {"1D5  ", std::nullopt}, {"&H7FF", 0x7FF},
    };
    for (const Case& c : cases) {
        const StepLine s(StepLineBuilder().at(66, QString::fromLatin1(c.field)).str());
        const WholeField v = s.hotSpot().left;
        if (c.value)
            EXPECT_EQ(v, std::optional<int16_t>(int16_t(*c.value))) << c.field;
        else
            EXPECT_FALSE(v.has_value()) << c.field;
    }
}

// Column 86 starts the text box only when it begins with a number. Letter prefixes instead carry
// other specs: R an alternative code, P a key, and S or M at column 101 a cursor.
TEST(StepLineTest, TextBoxColumnsCarryAltKeyAndCursorSpecs)
{
    // "R" and 0002: no text box (the field does not begin with a number), alternative code 2.
    const StepLine r(StepLineBuilder().at(86, "R0002").str());
    EXPECT_FALSE(r.showsTextBox());
    EXPECT_TRUE(r.hasAltCode());
    EXPECT_EQ(r.altCode(), 2);
    EXPECT_EQ(StepLine(StepLineBuilder().at(86, "R3215").str()).altCode(), 3215);
    EXPECT_EQ(StepLine(StepLineBuilder().at(86, "RA215").str()).altCode(), 0); // no letter conversion
    EXPECT_EQ(StepLine(StepLineBuilder().at(86, "Rabcd").str()).altCode(), 0);

    // From "P0265", the test expects shift 2 and key number 65. altCode stays -1 because there is
    // no R.
    const StepLine p(StepLineBuilder().at(86, "P0265").str());
    EXPECT_FALSE(p.showsTextBox());
    EXPECT_EQ(p.altCode(), -1);
    ASSERT_TRUE(p.keySpec());
    EXPECT_EQ(p.keySpec()->shift, 2);
    EXPECT_EQ(p.keySpec()->keyNumber, 65);

    // Under code 0051, the drag cursor spec returns the same "S0012" text as the cursor spec.
    const StepLine stock(StepLineBuilder().code("0051").at(101, "S0012").str());
    EXPECT_TRUE(stock.cursorSpec().isStock());
    EXPECT_EQ(stock.cursorSpec().stockNumber(), 12);
    EXPECT_EQ(stock.dragCursorSpec().text, QStringLiteral("S0012"));

    // "M0005" names the cursor file ico05.CUR.
    const StepLine file(StepLineBuilder().at(101, "M0005").str());
    EXPECT_TRUE(file.cursorSpec().isFile());
    EXPECT_EQ(file.cursorSpec().fileName(), QStringLiteral("ico05.CUR"));

    // Column 101 neither S nor M: a drag from the second hot spot reads 96-100.
    const StepLine other(StepLineBuilder().at(96, "M0007X0003").str());
    EXPECT_EQ(other.dragCursorSpec().fileName(), QStringLiteral("ico07.CUR"));
    // An unknown prefix letter is kept as the cursor spec's kind.
    EXPECT_EQ(other.cursorSpec().kind(), QLatin1Char('X'));
}

// Codes A, C and D show the menu bar even with blank columns; T does not.
TEST(StepLineTest, MenuBarTabAndBackReadingsOfColumns125To134)
{
    const StepLine a(StepLineBuilder().code("A215").at(125, "          ").str());
    EXPECT_TRUE(a.showsMenuBar());
    EXPECT_EQ(a.menuBarLeft(), 0);
    EXPECT_TRUE(StepLine(StepLineBuilder().code("C312").str()).showsMenuBar());
    EXPECT_TRUE(StepLine(StepLineBuilder().code("D312").str()).showsMenuBar());
    EXPECT_FALSE(StepLine(StepLineBuilder().code("T001").str()).showsMenuBar());

    // "0012000060" splits into two five-column fields: left 120 and top 60.
    const StepLine origin(StepLineBuilder().code("0001").at(125, "0012000060").str());
    EXPECT_TRUE(origin.showsMenuBar());
    EXPECT_EQ(origin.menuBarLeft(), 120);
    EXPECT_EQ(origin.menuBarTop(), 60);
    EXPECT_FALSE(origin.menuAtPointer());
    // With code M101, a zero field at column 130 puts the menu at the pointer, while "00010" does
    // not.
    EXPECT_TRUE(StepLine(StepLineBuilder().code("M101").at(130, "00000").str()).menuAtPointer());
    EXPECT_FALSE(StepLine(StepLineBuilder().code("M101").at(130, "00010").str()).menuAtPointer());

    // From "XA233": tab key A, shown tab 2, target tab 3, dialog image 3.
    const StepLine tab(StepLineBuilder().at(125, "XA233").str());
    EXPECT_FALSE(tab.showsMenuBar()); // "X" does not begin a number
    ASSERT_TRUE(tab.tabSpec());
    EXPECT_EQ(tab.tabSpec()->key, QLatin1Char('A'));
    EXPECT_EQ(tab.tabSpec()->shownTab, 2);
    EXPECT_EQ(tab.tabSpec()->targetTab, 3);
    EXPECT_EQ(tab.tabSpec()->dialogImage, 3);
    // Non-digit tab positions read as 0.
    const StepLine letters(StepLineBuilder().at(125, "XBx?y").str());
    EXPECT_EQ(letters.tabSpec()->shownTab, 0);
    EXPECT_EQ(letters.tabSpec()->targetTab, 0);

    // "Q0002" gives a back count of 2, while "0000" and "000x" both give 1.
    ASSERT_TRUE(StepLine(StepLineBuilder().at(125, "Q0002").str()).backSpec());
    EXPECT_EQ(StepLine(StepLineBuilder().at(125, "Q0002").str()).backSpec()->count(), 2);
    EXPECT_EQ(StepLine(StepLineBuilder().at(125, "Q0000").str()).backSpec()->count(), 1);
    EXPECT_EQ(StepLine(StepLineBuilder().at(125, "Q000x").str()).backSpec()->count(), 1);
}

// The cases pin each reading of columns 125 to 134 as a font. A size of "0105" reads 10.5, and all
// zeros read 9. Styles 1, 3 and 7 match bold = 1, italic = 2 and underline = 4. Style 8 sets no
// style and leaves family and colours unset.
TEST(StepLineTest, FontSpec)
{
    struct Case {
        const char* cols125to134;
        double size;
        int style;
        bool bold, italic, underline, setsStyle;
        std::optional<QString> family;
        std::optional<uint32_t> fore, back;
    };
    const Case cases[] = {
        {"0000003214", 9, 3, true, true, false, true, QStringLiteral("黑体"), 0x0000FF, 0xE8E8D0},
        {"0105000000", 10.5, 0, false, false, false, true, QStringLiteral("宋体"), 0x000000, 0xFFFFFF},
        {"0120008599", 12, 8, false, false, false, false, std::nullopt, std::nullopt, std::nullopt},
        {"00900079 3", 9, 7, true, true, true, true, QStringLiteral("Fixedsys"), 0x000000, 0xC0C0C0},
        {"0000001123", 9, 1, true, false, false, true, QStringLiteral("Times New Roman"), 0xFF0000, 0xC0C0C0},
        {"000000A3 2", 9, 0, false, false, false, true, QStringLiteral("楷体_GB2312"), 0x000000, 0xFF0000},
        {"0000000401", 9, 0, false, false, false, true, QStringLiteral("隶书"), 0x000000, 0x0000FF},
    };
    for (const Case& c : cases) {
        const FontSpec f = StepLine(StepLineBuilder().at(125, QString::fromLatin1(c.cols125to134)).str()).fontSpec();
        SCOPED_TRACE(c.cols125to134);
        EXPECT_DOUBLE_EQ(f.sizePoints, c.size);
        EXPECT_EQ(f.style, c.style);
        EXPECT_EQ(f.setsStyle(), c.setsStyle);
        // Bold, italic and underline are compared only when the spec sets a style.
        if (f.setsStyle()) {
            EXPECT_EQ(f.bold(), c.bold);
            EXPECT_EQ(f.italic(), c.italic);
            EXPECT_EQ(f.underline(), c.underline);
        }
        EXPECT_EQ(f.family(), c.family);
        EXPECT_EQ(f.foreRgb(), c.fore);
        EXPECT_EQ(f.backRgb(), c.back);
    }
}

// A plain click counts for code 0001 unless an R alternative code is present. A second-spot press
// counts for code 0001, but not with the EE flag or for code 0042.
TEST(StepLineTest, JudgingHelpersCombineCodeAndColumns)
{
    EXPECT_TRUE(StepLine(StepLineBuilder().code("0001").str()).plainClickCounts());
    EXPECT_FALSE(StepLine(StepLineBuilder().code("0001").at(86, "R3215").str()).plainClickCounts());
    EXPECT_TRUE(StepLine(StepLineBuilder().code("0001").str()).secondSpotPressCounts());
    EXPECT_FALSE(StepLine(StepLineBuilder().code("0001").at(6, "EE").str()).secondSpotPressCounts());
    EXPECT_FALSE(StepLine(StepLineBuilder().code("0042").str()).secondSpotPressCounts());
}

// The popup menu filled from a caption block, the menu set each opener reads, the drawn menu
// bar, and the judging of a chosen entry.

#include "JudgeFixture.h"

namespace {

using namespace judgetest;

// A block with every cascade and plain row absent but the lines given.
MenuBlock block(std::initializer_list<std::pair<int, QString>> lines)
{
    QStringList b(15, QStringLiteral("0"));
    b[0] = QStringLiteral("header");
    for (int n : {3, 6, 9, 12, 14})
        b[n - 1] = QStringLiteral("sub");
    for (const auto& [n, text] : lines)
        b[n - 1] = text;
    return toBlock(b);
}

TEST(MenuModelTest, RowsAndCascadesFromABlock)
{
    MenuModel m;
    m.fill(block({{2, QStringLiteral("新建(&N)")},
                  {3, QStringLiteral("网页|模板|")},
                  {4, QStringLiteral("a|b|c|d|e|f|g|h|i|j|k")},
                  {7, QStringLiteral("剪切|复制|-|粘贴(&P)")},
                  {8, QStringLiteral("0")},
                  {9, QStringLiteral("never read")},
                  {10, QStringLiteral("0 ")},
                  {11, QStringLiteral("属性")},
                  {12, QStringLiteral("0")},
                  {15, QString()}}));
    EXPECT_TRUE(m.cascade(1).visible);
    EXPECT_EQ(m.cascade(1).caption, QStringLiteral("新建(&N)"));
    // A line ending in "|" has an empty last entry.
    EXPECT_EQ(m.shownCaptions(1), (QStringList{QStringLiteral("网页"), QStringLiteral("模板"), QString()}));
    // Eleven entries show the first ten; element 10 stays hidden.
    EXPECT_EQ(m.shownCaptions(2).size(), 10);
    EXPECT_EQ(m.entry(2, 9).caption, QStringLiteral("j"));
    EXPECT_FALSE(m.entry(2, 10).visible);
    // The separator keeps its position.
    EXPECT_TRUE(m.entry(4, 2).isSeparator());
    EXPECT_EQ(m.entry(4, 3).caption, QStringLiteral("粘贴(&P)"));
    // Cascade 2 absent ("0" at line 5): its submenu line is not read.
    EXPECT_FALSE(m.cascade(2).visible);
    EXPECT_TRUE(m.shownCaptions(3).isEmpty());
    // "0" on a caption line hides cascade 3 whatever line 9 holds.
    EXPECT_FALSE(m.cascade(3).visible);
    EXPECT_TRUE(m.shownCaptions(5).isEmpty());
    // "0 " is no marker: one entry "0 ".
    EXPECT_EQ(m.shownCaptions(6), QStringList{QStringLiteral("0 ")});
    // A submenu line "0" is an entry reading 0.
    EXPECT_EQ(m.shownCaptions(7), QStringList{QStringLiteral("0")});
    EXPECT_FALSE(m.cascade(5).visible);
    // An empty plain-row line is one empty entry.
    EXPECT_EQ(m.shownCaptions(9), QStringList{QString()});
}

TEST(MenuModelTest, EveryFillStartsFromAHiddenMenu)
{
    MenuModel m;
    m.fill(block({{7, QStringLiteral("a|b|c")}}));
    EXPECT_EQ(m.shownCaptions(4).size(), 3);
    // The next block has no plain row 2: none of the old entries shows.
    m.fill(block({}));
    for (int g = 1; g <= 9; ++g)
        EXPECT_TRUE(m.shownCaptions(g).isEmpty()) << g;
    for (int c = 1; c <= 5; ++c)
        EXPECT_FALSE(m.cascade(c).visible) << c;
    // A shorter row hides the tail of a longer one.
    m.fill(block({{4, QStringLiteral("a|b|c|d")}}));
    m.fill(block({{4, QStringLiteral("x")}}));
    EXPECT_EQ(m.shownCaptions(2), QStringList{QStringLiteral("x")});
}

TEST(MenuModelTest, AMissingFileShowsEveryPartWithOneEmptyEntry)
{
    MenuModel m;
    m.fill(MenuBlock{});
    for (int c = 1; c <= 5; ++c) {
        EXPECT_TRUE(m.cascade(c).visible);
        EXPECT_EQ(m.cascade(c).caption, QString());
    }
    for (int g = 1; g <= 9; ++g)
        EXPECT_EQ(m.shownCaptions(g), QStringList{QString()}) << g;
}

class MenuJudgeTest : public JudgeTest {};

TEST_F(MenuJudgeTest, TitlesOpenTheirMenuOfTheStepsSet)
{
    engine.load({Line(QStringLiteral("A215"))});
    judges.menuTitleClick(1);
    engine.load({Line(QStringLiteral("B107"))});
    judges.menuTitleClick(0);
    // A step whose code is no menu code: set 0, whichever title.
    engine.load({Line(QStringLiteral("0001"))});
    judges.menuBlockClick(6);
    EXPECT_EQ(blocksRead, (QList<std::pair<int, int>>{{1, 2}, {2, 1}, {0, 7}}));
    ASSERT_EQ(presenter.openings.size(), 3u);
    EXPECT_EQ(presenter.openings[0].group2.value(0), QStringLiteral("1-2"));
    EXPECT_EQ(engine.menuNo, 7);
}

struct ChoiceCase {
    QString line;
    int title;      // title index clicked, or -1 for a right press on the hot spot
    int group;
    int element;
    bool passes;
};

TEST_F(MenuJudgeTest, AChosenEntryMatchesTheCodesDigits)
{
    const ChoiceCase cases[] = {
        {Line(QStringLiteral("A215")), 1, 1, 5, true},   // entry 5 of cascade 1 in menu 2
        {Line(QStringLiteral("A215")), 0, 1, 5, false},  // the same entry in menu 1
        {Line(QStringLiteral("A215")), 1, 2, 5, false},
        {Line(QStringLiteral("A215")), 1, 1, 4, false},
        {Line(QStringLiteral("B123")), 0, 2, 3, true},   // entry 3 of plain row 1 in "文件(&F)"
        {Line(QStringLiteral("3215")), 1, 1, 5, true},   // the menu set is not compared
        {Line(QStringLiteral("3215")), -1, 1, 5, true},
        {Line(QStringLiteral("6123")), 0, 2, 3, true},   // nor the kind of code
        {Line(QStringLiteral("C312")), 2, 1, 2, false},  // stored as 0: nothing matches
        {Line(QStringLiteral("A990")), 8, 9, 0, true},
        // The alternative code is tried after the expected one.
        {Line(QStringLiteral("0001")).at(86, QStringLiteral("R4312")), -1, 1, 2, true},
        {Line(QStringLiteral("A215")).at(86, QStringLiteral("R4312")), 2, 1, 2, true},
        {Line(QStringLiteral("A215")).at(86, QStringLiteral("R4312")), 1, 1, 5, true},
        {Line(QStringLiteral("3000")), -1, 0, 0, false},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line.mid(7, 4).toStdString() << " title " << c.title << " entry "
                                        << c.group << "." << c.element);
        engine.advances = 0;
        presenter.openings.clear();
        presenter.choices = {MenuChoice{c.group, c.element}};
        engine.load({c.line, Line(QStringLiteral("9999"))});
        if (c.title >= 0)
            EXPECT_EQ(judges.menuTitleClick(c.title), c.passes);
        else
            EXPECT_EQ(judges.label1MouseDown(2, 0), c.passes);
        EXPECT_EQ(engine.advances, c.passes ? 1 : 0);
    }
}

TEST_F(MenuJudgeTest, TheTenthAndEleventhTitlesNeverAdvance)
{
    for (const char* code : {"A000", "A099", "A915", "B999"}) {
        for (int title : {9, 10}) {
            for (int g = 1; g <= 9; ++g) {
                for (int e = 0; e <= 9; ++e) {
                    engine.load({Line(QString::fromLatin1(code)), Line(QStringLiteral("9999"))});
                    presenter.openings.clear();
                    presenter.choices = {MenuChoice{g, e}};
                    judges.menuTitleClick(title);
                }
            }
        }
    }
    EXPECT_EQ(engine.advances, 0);
}

TEST_F(MenuJudgeTest, SeparatorsCountButCannotBeChosen)
{
    MenuJudge menus(engine, [](int, int) { return block({{4, QStringLiteral("剪切|复制|-|粘贴")}}); });
    engine.load({Line(QStringLiteral("A123")), Line(QStringLiteral("A122")), Line(QStringLiteral("9999"))});
    engine.menuNo = 1;
    menus.systemMenu();
    EXPECT_TRUE(menus.chooseEntry(2, 3)); // the last entry is at position 3
    menus.systemMenu();
    EXPECT_FALSE(menus.chooseEntry(2, 2)); // a separator is never a choice
    EXPECT_FALSE(menus.chooseEntry(2, 4)); // nor an entry the row does not show
    EXPECT_EQ(engine.advances, 1);
}

TEST_F(MenuJudgeTest, BothCodesOnOneEntryAdvanceOnce)
{
    engine.load({Line(QStringLiteral("A215")).at(86, QStringLiteral("R3215")), Line(QStringLiteral("A215")),
                 Line(QStringLiteral("9999"))});
    presenter.choices = {MenuChoice{1, 5}};
    EXPECT_TRUE(judges.menuTitleClick(1));
    EXPECT_EQ(engine.advances, 1);
    EXPECT_EQ(sessionState().currentStep, 2);
}

TEST_F(MenuJudgeTest, MenuBarLayoutAndHighlight)
{
    engine.barLeft = 120;
    engine.barTop = 60;
    judges.setMenuPos();
    const EditorScene& bar = engine.sc;
    EXPECT_EQ(bar.LMenu[3].left, 2460);
    EXPECT_EQ(bar.LMenu[3].top, 60);
    EXPECT_EQ(bar.LMBack[3].left, 2370);
    EXPECT_EQ(bar.LMBack[3].width, 780);
    EXPECT_EQ(bar.LMBack[3].height, 255);
    EXPECT_EQ(bar.LMBack[3].top, 60 + (MenuBar::DefaultTitleHeight - 255) / 2);
    EXPECT_EQ(bar.LMenu[10].left, 120 + 7800);
    // The block follows the measured title height.
    judges.menuBar().setTitleHeight(195);
    judges.setMenuPos();
    EXPECT_EQ(bar.LMBack[0].top, 30);
    EXPECT_EQ(bar.LMBack[0].left, 30);

    // Over "插入(&I)" then "格式(&O)": only the second is highlighted.
    judges.menuTitleMouseMove(3);
    judges.menuTitleMouseMove(4);
    EXPECT_EQ(MenuBar::highlighted(bar), 4);
    for (int i = 0; i < MenuBar::TitleCount; ++i) {
        EXPECT_EQ(bar.LMBack[size_t(i)].visible, i == 4) << i;
        EXPECT_EQ(bar.LMenu[size_t(i)].highlighted, i == 4) << i;
    }
    // A title's drop-down opens below its block; the highlight stays.
    engine.load({Line(QStringLiteral("A215"))});
    judges.menuTitleClick(4);
    ASSERT_EQ(presenter.openings.size(), 1u);
    ASSERT_TRUE(presenter.openings[0].at.has_value());
    EXPECT_EQ(*presenter.openings[0].at, QPointF(bar.LMBack[4].left, bar.LMBack[4].top + 255));
    EXPECT_EQ(MenuBar::highlighted(bar), 4);
    // A click on a picture layer or the background takes it away; the next layout resets it.
    judges.formClick();
    EXPECT_EQ(MenuBar::highlighted(bar), -1);
    EXPECT_FALSE(bar.LMBack[4].visible);
    judges.menuTitleMouseMove(2);
    judges.setMenuPos();
    EXPECT_EQ(MenuBar::highlighted(bar), -1);
}

TEST_F(MenuJudgeTest, ScaledMenuBar)
{
    sessionState().scaleX = 0.8;
    sessionState().scaleY = 0.5;
    engine.barLeft = 120;
    engine.barTop = 60;
    judges.setMenuPos();
    const EditorScene& bar = engine.sc;
    EXPECT_FLOAT_EQ(bar.LMenu[1].left, (120 + 780) * 0.8f);
    EXPECT_FLOAT_EQ(bar.LMenu[1].top, 30);
    EXPECT_FLOAT_EQ(bar.LMBack[1].left, (120 + 780) * 0.8f - 72);
    EXPECT_FLOAT_EQ(bar.LMBack[1].width, 624);
    EXPECT_FLOAT_EQ(bar.LMBack[1].height, 127.5);
}

} // namespace

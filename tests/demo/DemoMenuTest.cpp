// The player's drawn menus on hand-ticked timers: the drop-down under its title, the context
// menu at the pointer, the submenu beside its cascade row, separators, and the menu bar's titles.
#include "DemoEngineFixture.h"

#include <algorithm>

TEST_F(DemoEngineTest, DropDownMenuHangsUnderItsTitleAndClicksTheRow)
{
    // menuFile's first block gives group 1 as 新建, a separator, 打开 and the cascade 导出, whose
    // submenu is A, a separator, B; code A122 opens this drop-down under its title.
    dir.writeLines("sMenu.sys", menuFile());
    play({StepLineBuilder().code("A122").at(125, "0010000400").str()});
    moveUntilArrival();
    ASSERT_TRUE(e->TimerRM().isEnabled());
    const DemoMenu& m = e->scene.menu;
    ASSERT_TRUE(m.visible);
    const SceneControl& back = e->scene.LMBack[0];
    EXPECT_TRUE(back.visible);
    EXPECT_EQ(m.body.left(), back.left);
    EXPECT_EQ(m.body.top(), back.top + back.height);
    // Rows: 新建 at +90, separator at +360, 打开 at +495, cascade 导出 at +765; 1035 high.
    const double top = m.body.top();
    const DemoMenuRow* open = m.find(2, 2);
    ASSERT_NE(open, nullptr);
    // Row tops are offsets from roundEvenTop(top), which rounds top + 90 half to even, while the
    // body's own top stays unrounded, so the expected height subtracts the raw top back out.
    EXPECT_EQ(open->rect.top(), roundEvenTop(top) + 495);
    EXPECT_EQ(m.find(2, 1), nullptr) << "a separator uses up its position";
    EXPECT_EQ(m.body.height(), roundEvenTop(top) + 90 + 270 + 135 + 270 + 270 - top);
    EXPECT_EQ(e->scene.Shape1.height, 270);
    EXPECT_EQ(e->scene.Shape1.width, m.body.width());
    int ticks = 0;
    // The cap of 30 ticks keeps a stuck highlight timer from hanging the test; once TimerRM stops,
    // the row is clicked, so step 2 and the blink timer have started.
    while (e->TimerRM().isEnabled() && ticks < 30) {
        m_(e->TimerRM()).tick();
        ++ticks;
    }
    EXPECT_EQ(demoState().demoStep, 2);
    EXPECT_TRUE(e->Timer5().isEnabled());
}

TEST_F(DemoEngineTest, CascadeRowOpensItsSubmenuToTheRight)
{
    dir.writeLines("sMenu.sys", menuFile());
    play({StepLineBuilder().code("A132").at(125, "0010000400").str()});
    moveUntilArrival();
    while (e->TimerRM().isEnabled())
        m_(e->TimerRM()).tick();
    ASSERT_TRUE(e->TimerRS().isEnabled());
    const DemoMenu& sub = e->scene.submenu;
    // find(3, 0) is the cascade row 导出; its submenu opens 60 twips inside the menu's right edge,
    // level with that row.
    const DemoMenuRow* cascade = e->scene.menu.find(3, 0);
    ASSERT_NE(cascade, nullptr);
    EXPECT_EQ(sub.body.left(), e->scene.menu.body.right() - 60);
    EXPECT_EQ(sub.body.top(), cascade->rect.top());
    const DemoMenuRow* b = sub.find(3, 2);
    ASSERT_NE(b, nullptr);
    // Submenu rows start 135 down instead of 90: A at +135, the separator's 135, B at +540, ending
    // at 810 = 135 + 270 + 135 + 270.
    EXPECT_EQ(b->rect.top(), sub.body.top() + 540);
    EXPECT_EQ(sub.body.height(), 810);
    // The submenu highlight starts 60 above its row and is 285 tall, against 270 flush with the
    // row in the drop-down.
    EXPECT_EQ(e->scene.Shape1.top, b->rect.top() - 60);
    EXPECT_EQ(e->scene.Shape1.height, 285);
    while (e->TimerRS().isEnabled())
        m_(e->TimerRS()).tick();
    EXPECT_EQ(demoState().demoStep, 2);
    EXPECT_FALSE(e->scene.submenu.visible) << "the next step's reset hides the menus";
}

TEST_F(DemoEngineTest, ContextMenuOpensAtThePointerAndStaysInside)
{
    // 330 filler lines put menuFile's block where code 3122 reads its context menu; the hot spot
    // centre (11100, 8600) lies near the right and bottom edges, so the menu opens left of and
    // above the pointer.
    dir.writeLines("sMenu.sys", QStringList(330, "0") + menuFile());
    play({StepLineBuilder().code("3122").hotSpot(11000, 8500, 200, 200).str()});
    moveUntilArrival();
    const DemoMenu& m = e->scene.menu;
    ASSERT_TRUE(m.visible);
    EXPECT_EQ(m.body.right(), demoState().pointerX) << "opens to the left near the right edge";
    EXPECT_EQ(m.body.bottom(), demoState().pointerY) << "opens above near the bottom edge";
}

TEST_F(DemoEngineTest, SeparatorLinesStopAtTenInAMenuAndSixInASubmenu)
{
    // Plain group 1 has nine separators, plain group 2 three more; the submenu of cascade row 2
    // has seven.
    QStringList block = menuFile();
    block[3] = "a|-|-|-|-|-|-|-|-|-";
    block[6] = "b|-|-|-|c";
    block[5] = "A|-|-|-|-|-|-|-|B|C";
    dir.writeLines("sMenu.sys", block);
    play({StepLineBuilder().code("A139").at(125, "0010000400").str()});
    moveUntilArrival();
    const DemoMenu& menu = e->scene.menu;
    const auto lines = [](const DemoMenu& m) {
        return std::count_if(m.rows.begin(), m.rows.end(), [](const DemoMenuRow& r) { return r.separator; });
    };
    // The menu holds twelve separators but draws only ten as lines, and the submenu draws six of
    // seven, while every one still adds 135 to the height.
    EXPECT_EQ(lines(menu), 10);
    // Every separator still takes its gap: 90 + a + 9 gaps + cascade + b + 3 gaps + c.
    EXPECT_EQ(menu.body.bottom() - roundEvenTop(menu.body.top()), 90 + 270 + 9 * 135 + 270 + 270 + 3 * 135 + 270);
    while (e->TimerRM().isEnabled())
        m_(e->TimerRM()).tick();
    const DemoMenu& sub = e->scene.submenu;
    ASSERT_TRUE(sub.visible);
    EXPECT_EQ(lines(sub), 6);
    EXPECT_EQ(sub.body.height(), 135 + 270 + 7 * 135 + 270 + 270);
    // C is entry 9 of its group: A is 0, the separators 1 to 7, B is 8.
    const DemoMenuRow* c = sub.find(3, 9);
    ASSERT_NE(c, nullptr) << "the entry after the seventh separator";
    EXPECT_EQ(c->rect.top(), sub.body.top() + 135 + 270 + 7 * 135 + 270);
}

TEST_F(DemoEngineTest, MenuBarTitlesCarryTheirInitialCaptionsUntilAMenuStep)
{
    play({StepLineBuilder().code("0001").hotSpot(1000, 1000, 600, 300).at(125, "0010000400").str(),
          StepLineBuilder().code("A321").at(125, "0010000400").str()});
    const char* initial[] = {"文件(&F)", "编辑(&E)", "查看(&V)", "收藏(&A)", "工具(&T)", "帮助(&H)",
                             "工具(&T)", "工具(&T)", "工具(&T)", "工具(&T)", "工具(&T)"};
    // All eleven titles show from the first step, indices 6 to 10 all with 工具(&T); after doNext
    // the menu step changes title 3's caption and hides title 10.
    for (int i = 0; i < 11; ++i) {
        const SceneControl& t = e->scene.LMenu[size_t(i)];
        EXPECT_TRUE(t.visible) << i;
        EXPECT_EQ(t.caption, QString::fromUtf8(initial[i])) << i;
        EXPECT_GT(t.width, 0) << i;
    }
    e->doNext();
    EXPECT_EQ(e->scene.LMenu[3].caption, QStringLiteral("插入(&I)"));
    EXPECT_FALSE(e->scene.LMenu[10].visible);
}

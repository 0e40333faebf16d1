// The judges over the real engine: the menu bar laid out by every layout that shows it, menu
// choices, clicks, drags and typed text advancing through a question of a small bank, and the
// background click that doNext makes.

#include "EngineFixture.h"

#include "editor/EditorJudges.h"

namespace {

class PickEntry : public MenuPresenter {
public:
    std::optional<MenuChoice> choice;
    std::optional<QPointF> lastAt;
    int openings = 0;

    std::optional<MenuChoice> popup(const MenuModel&, const std::optional<QPointF>& at) override
    {
        ++openings;
        lastAt = at;
        return choice;
    }
};

class JudgeWiringTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // sMenu.sys of the program folder: set 1, menu 2 has ten entries in cascade 1.
        QStringList menuFile(825, QStringLiteral("0"));
        menuFile[15 + 1] = QStringLiteral("新建(&N)");
        menuFile[15 + 2] = QStringLiteral("a|b|c|d|e|f|g|h|i|j");
        dir.writeLines("sMenu.sys", menuFile);
        s().programFolder = dir.path();
        judges = std::make_unique<EditorJudges>(*engine);
        judges->setMenuPresenter(&presenter);
    }
    void TearDown() override
    {
        judges.reset();
        EngineTest::TearDown();
    }

    std::unique_ptr<EditorJudges> judges;
    PickEntry presenter;
};

TEST_F(JudgeWiringTest, WalkAQuestionThroughItsJudges)
{
    const QString text = QStringLiteral("www.example.com");
    bank({{StepLineBuilder().code("A215").at(125, "0012000060").hotSpot(12000, 0, 10, 10).str(),
           clickStep(),
           StepLineBuilder().code("0020").textBox(2000, 3000, 2400, 315).at(109, "001").str(),
           StepLineBuilder().code("8001").image(5, 5000, 4000, "711105").dragTarget(3000, 2000).str(),
           StepLineBuilder().code("0042").hotSpot(1000, 1000, 600, 300).secondHotSpot(4000, 4000, 300, 300).str(),
           lastStep()}},
         {text});
    s().questionStatus[0] = 1;
    engine->setData();

    // The layout laid the titles out at the step's origin.
    EXPECT_EQ(scene().LMenu[1].left, 120 + 780);
    EXPECT_EQ(scene().LMenu[1].top, 60);
    EXPECT_TRUE(scene().LMenu[1].visible);
    judges->menuTitleMouseMove(1);
    EXPECT_TRUE(scene().LMBack[1].visible);

    // Entry 5 of cascade 1 in the first title's menu does nothing; in the second it passes.
    presenter.choice = MenuChoice{1, 5};
    EXPECT_FALSE(judges->menuTitleClick(0));
    EXPECT_EQ(s().currentStep, 1);
    EXPECT_TRUE(judges->menuTitleClick(1));
    EXPECT_EQ(presenter.lastAt, QPointF(scene().LMBack[1].left, scene().LMBack[1].top + 255));
    EXPECT_EQ(engine->menuNumber, 2);
    EXPECT_EQ(s().currentStep, 2);
    EXPECT_FALSE(scene().LMenu[1].visible);
    EXPECT_FALSE(scene().LMBack[1].visible);

    // A click on the hot spot the layout placed.
    judges->label1MouseDown(1, 0);
    EXPECT_TRUE(judges->label1MouseUp(1, 0));
    EXPECT_EQ(s().currentStep, 3);

    // Typed text: the text box is the scene's.
    EXPECT_FALSE(judges->text1Changed(QStringLiteral("www.")));
    EXPECT_EQ(scene().Text1.caption, QStringLiteral("www."));
    EXPECT_TRUE(judges->text1Changed(QStringLiteral(" WWW.example.com")));
    EXPECT_EQ(s().currentStep, 4);

    // The picture drag moves the scene's Image5 and snaps onto the target.
    EXPECT_EQ(engine->image5Left, 5000);
    judges->image5MouseDown(1, 0);
    judges->image5MouseMove(1, 0, -4000, 0);
    EXPECT_EQ(scene().Image5.left, 3000);
    EXPECT_TRUE(judges->image5MouseUp(1, 0));
    EXPECT_EQ(s().currentStep, 5);

    // The marker drag from Label4 to Label1 with Ctrl held.
    judges->label4MouseDown(1, 2, 10, 10);
    EXPECT_TRUE(scene().Shape6.visible);
    judges->label4MouseMove(1, 2, -3000, -3000);
    EXPECT_EQ(scene().Shape6.width, 3010); // from the press point 4010 to 1000
    EXPECT_TRUE(judges->label4MouseUp(1, 2, -3000, -3000));
    EXPECT_FALSE(scene().Shape6.visible);
    EXPECT_EQ(s().currentStep, 6);
    EXPECT_EQ(s().questionStatus[0], 5);
}

TEST_F(JudgeWiringTest, ACodeReadingAsNinetyNineThousandClearsTheHighlight)
{
    bank({{StepLineBuilder().code("99E3").at(125, "0012000060").secondHotSpot(4000, 4000, 300, 300).str(),
           clickStep(), lastStep()}});
    engine->setData();
    ASSERT_EQ(engine->expectedCode, 99000);
    judges->menuTitleMouseMove(3);
    EXPECT_EQ(MenuBar::highlighted(scene()), 3);
    // A left press on the second hot spot passes the step; doNext clears the bar first.
    EXPECT_TRUE(judges->label4MouseDown(1, 0, 5, 5));
    EXPECT_EQ(MenuBar::highlighted(scene()), -1);
}

TEST_F(JudgeWiringTest, JudgesLeaveTheEngineWhenDestroyed)
{
    bank({{StepLineBuilder().code("A215").str(), lastStep()}});
    judges.reset();
    EXPECT_FALSE(engine->hooks.setMenuPos);
    EXPECT_FALSE(engine->hooks.formClick);
    engine->setData();
    EXPECT_EQ(s().currentStep, 1);
}

} // namespace

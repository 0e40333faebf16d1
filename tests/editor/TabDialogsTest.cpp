// Tabbed dialogs: the tab stage, the tab clicks and the step-back spot.
#include "EngineFixture.h"

namespace {

// A step of layout A: shown tab 2, target tab 3, the dialog in Image3 at 1500, 900, the
// step's own Image3 picture 711300, a hot spot and a hint.
QString tabStep(const QString& desc = QStringLiteral("XA233"))
{
    return StepLineBuilder()
        .code("0001")
        .background("888888")
        .image(3, 1500, 900, "711300")
        .hotSpot(2000, 3000, 600, 300)
        .hint(100, 100, "001")
        .at(125, desc)
        .str();
}

} // namespace

TEST_F(EngineTest, TabStageOnAnotherTab)
{
    bank({{tabStep(), lastStep()}}, {"单击确定按钮"});
    layout(1, 1);
    EXPECT_EQ(scene().Image3.picture, pic("700002"));
    EXPECT_EQ(engine->dialogLeft, 1500);
    EXPECT_EQ(engine->dialogTop, 900);
    EXPECT_EQ(engine->targetTab, 3);
    EXPECT_EQ(engine->dialogImage, 3);
    EXPECT_EQ(scene().LHelp.caption, QStringLiteral("请选择第3个选项卡"));
    EXPECT_FALSE(scene().Label1.visible);
    // Six tabs on the strip 525 below the picture's top, 300 high.
    const int edges[] = {150, 870, 1950, 2850, 4020, 4920, 5670};
    for (int i = 1; i <= 6; ++i) {
        const SceneControl& t = scene().LblXXK[size_t(i)];
        EXPECT_EQ(t.rect(), QRectF(1500 + edges[i - 1], 900 + 525, edges[i] - edges[i - 1], 300)) << i;
    }
    // Spots beyond the tabs stay out of reach at the left edge.
    for (int i = 7; i <= 9; ++i)
        EXPECT_EQ(scene().LblXXK[size_t(i)].rect(), QRectF(-1, 900 + 525, 1, 300)) << i;
    EXPECT_EQ(scene().LblXXK[0].rect(), QRectF(1500 + 4680, 900 + 5610, 1140, 330));
    // The frame marks the target tab.
    EXPECT_EQ(scene().Shape1.rect(), scene().LblXXK[3].rect());
    EXPECT_EQ(engine->backSpecText, QStringLiteral("NONO"));
}

TEST_F(EngineTest, TabClicksSwitchPagesUntilTheTargetTab)
{
    bank({{tabStep(), lastStep()}}, {"单击确定按钮"});
    layout(1, 1);
    engine->LblXXK_Click(4);
    EXPECT_EQ(scene().Image3.picture, pic("700004"));
    EXPECT_FALSE(scene().Label1.visible);
    EXPECT_EQ(scene().LHelp.caption, QStringLiteral("请选择第3个选项卡"));
    EXPECT_EQ(scene().Shape1.rect(), scene().LblXXK[3].rect());
    engine->LblXXK_Click(3);
    EXPECT_EQ(scene().Image3.picture, pic("711300")); // the step's own picture
    EXPECT_TRUE(scene().Label1.visible);
    EXPECT_EQ(scene().LHelp.caption, QStringLiteral("单击确定按钮"));
    EXPECT_EQ(scene().Shape1.rect(), QRectF(2000, 3000, 600, 300));
    engine->LblXXK_Click(1);
    EXPECT_EQ(scene().Image3.picture, pic("700001"));
    EXPECT_FALSE(scene().Label1.visible);
    // Tab clicks never change the step.
    EXPECT_EQ(s().currentStep, 1);
}

TEST_F(EngineTest, TabStageOnTheTargetTab)
{
    bank({{tabStep("XA333"), lastStep()}}, {"单击确定按钮"});
    layout(1, 1);
    EXPECT_EQ(scene().Image3.picture, pic("711300")); // no page loaded
    EXPECT_TRUE(scene().Label1.visible);
    EXPECT_EQ(scene().LHelp.caption, QStringLiteral("单击确定按钮"));
    EXPECT_EQ(scene().Shape1.rect(), QRectF(2000, 3000, 600, 300));
}

TEST_F(EngineTest, MenuBarStepHasNoTabbedDialog)
{
    bank({{StepLineBuilder(tabStep()).code("A215").str(), lastStep()}}, {"单击确定按钮"});
    layout(1, 1);
    EXPECT_TRUE(engine->menuBarShown);
    EXPECT_TRUE(scene().Label1.visible);
    EXPECT_EQ(scene().Image3.picture, pic("711300"));
    EXPECT_EQ(scene().LblXXK[1].rect(), QRectF(-1, -1, 1, 1)); // parked
}

TEST_F(EngineTest, EmptyLayoutJHasNoReachableSpot)
{
    bank({{tabStep("XJ123"), lastStep()}}, {"提示"});
    layout(1, 1);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(scene().LblXXK[size_t(i)].width, 1) << i;
    EXPECT_EQ(scene().LblXXK[0].width, 0);
    EXPECT_EQ(scene().LblXXK[0].height, 0);
    EXPECT_EQ(engine->tabLayoutText, QStringLiteral("J "));
}

TEST_F(EngineTest, TabSpotsAreParkedOnTheNextStep)
{
    bank({{tabStep(), clickStep(), lastStep()}}, {"提示"});
    layout(1, 1);
    layout(1, 2);
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(scene().LblXXK[size_t(i)].rect(), QRectF(-1, -1, 1, 1)) << i;
    // The dialog's fields stay until the next TabSpec.
    EXPECT_EQ(engine->targetTab, 3);
}

TEST_F(EngineTest, StepBackFromADialogLayout)
{
    std::vector<QStringList> q(1);
    for (int i = 0; i < 6; ++i)
        q[0] << tabStep();
    q[0] << lastStep();
    bank(q, {"提示"});
    layout(1, 5);
    engine->LblXXK_Click(0);
    EXPECT_EQ(s().currentStep, 4);
    EXPECT_EQ(s().savedStep[0], 4);
    EXPECT_EQ(s().currentStepLine, q[0][3]);
    layout(1, 1);
    engine->LblXXK_Click(0);
    EXPECT_EQ(s().currentStep, 1);
    EXPECT_EQ(s().currentStepLine, q[0][0]);
}

TEST_F(EngineTest, StepBackSpotOfAQStep)
{
    struct Case {
        const char* desc;
        int from, to;
    };
    const Case cases[] = {
        {"Q0002", 6, 4},
        {"Q0000", 6, 5},
        {"Q000x", 6, 5},
        {"Q0009", 6, 1}, // more than the steps taken: stays on step 1 of this question
    };
    for (const Case& c : cases) {
        std::vector<QStringList> q(2);
        q[0] << clickStep() << lastStep();
        for (int i = 0; i < 7; ++i)
            q[1] << StepLineBuilder().code("0001").at(125, QString::fromLatin1(c.desc)).dragTarget(4000, 5000).str();
        q[1] << lastStep();
        bank(q);
        layout(2, c.from);
        EXPECT_EQ(engine->backSpecText, QString::fromLatin1(c.desc));
        EXPECT_EQ(scene().LblXXK[0].rect(), QRectF(4000, 5000, 1095, 285));
        engine->LblXXK_Click(0);
        EXPECT_EQ(s().currentStep, c.to) << c.desc;
        EXPECT_EQ(s().currentStepLine, q[1][size_t(c.to - 1)]) << c.desc;
        EXPECT_EQ(s().questionStatus[1], 0) << c.desc;
    }
}

TEST_F(EngineTest, TabSpecWithoutPictureLayerUsesEarlierDialogPlace)
{
    bank({{tabStep("XB120"), lastStep()}}, {"提示"});
    layout(1, 1);
    EXPECT_EQ(engine->dialogLeft, 0);
    EXPECT_EQ(scene().LblXXK[1].left, 120);
    // A target tab of 0 frames the step-back spot and puts 0 into the prompt.
    bank({{tabStep("XB303"), lastStep()}}, {"提示"});
    layout(1, 1);
    EXPECT_EQ(scene().LHelp.caption, QStringLiteral("请选择第0个选项卡"));
    EXPECT_EQ(scene().Shape1.rect(), scene().LblXXK[0].rect());
}

// The step layout setData, stage by stage: pictures, hot spot and frame, text box, hint, menu
// bar, codes, and its edge cases (short lines, overflowing fields, a missing step file).
#include "EngineFixture.h"

// The "888888" background of step 2 keeps both the picture shown and the name remembered for slot
// 0 from step 1, while savedStep[0] still moves to the step just laid out.
TEST_F(EngineTest, BackgroundKeepMarkerKeepsPictureAndEntry)
{
    bank({{StepLineBuilder().code("0001").background("711001").str(),
           StepLineBuilder().code("0001").background("888888").str(), lastStep()}});
    layout(1, 1);
    EXPECT_EQ(scene().picture, pic("711001"));
    EXPECT_EQ(s().questionPictures[0][0], QStringLiteral("711001"));
    layout(1, 2);
    EXPECT_EQ(scene().picture, pic("711001"));
    EXPECT_EQ(s().questionPictures[0][0], QStringLiteral("711001"));
    EXPECT_EQ(s().savedStep[0], 2);
}

TEST_F(EngineTest, MissingPictureLeavesOldPictureButRecordsItsName)
{
    // Names in pictures.missing fail to load; step 2 names "711009" for both the background and
    // Image2, so the scene keeps step 1's pictures but the question's remembered names become
    // "711009".
    pictures.missing = {"711009", ""};
    bank({{StepLineBuilder().code("0001").background("711001").image(2, 10, 20, "711002").str(),
           StepLineBuilder().code("0001").background("711009").image(2, 10, 20, "711009").str(),
           StepLineBuilder(40).code("0001").str() + "711002"}});
    // Only the first two steps are laid out; the third line, 40 columns plus an appended name,
    // just fills the question.
    layout(1, 1);
    layout(1, 2);
    EXPECT_EQ(scene().picture, pic("711001"));
    EXPECT_EQ(scene().Image2.picture, pic("711002"));
    EXPECT_EQ(s().questionPictures[0][0], QStringLiteral("711009"));
    EXPECT_EQ(s().questionPictures[0][2], QStringLiteral("711009"));
}

TEST_F(EngineTest, FirstStepEmptiesTheLayers)
{
    bank({{StepLineBuilder().code("0001").image(1, 10, 10, "711101").image(2, 10, 10, "711102").str(), lastStep()},
          {StepLineBuilder().code("0001").image(2, 300, 400, "888888").str(), lastStep()}});
    layout(1, 1);
    EXPECT_EQ(scene().Image2.picture, pic("711102"));
    // Question 2's first step clears every layer before placing its own, so its "888888" for
    // Image2 keeps nothing from question 1 and Image1, absent from the line, ends empty and
    // hidden.
    layout(2, 1);
    // Shown at its place with no picture: the "888888" of a first step keeps an empty layer.
    EXPECT_TRUE(scene().Image2.visible);
    EXPECT_EQ(scene().Image2.left, 300);
    EXPECT_EQ(scene().Image2.top, 400);
    EXPECT_TRUE(scene().Image2.picture.isEmpty());
    EXPECT_TRUE(scene().Image1.picture.isEmpty());
    EXPECT_FALSE(scene().Image1.visible);
}

TEST_F(EngineTest, LayersPlaceAndHide)
{
    // Image1's field at column 18 has zero coordinates ahead of its name; the test expects that
    // layer hidden and its name never read into the question's pictures.
    bank({{StepLineBuilder()
               .code("8001")
               .image(5, 3000, 4500, "711105")
               .image(4, 10, 20, "711104")
               .at(18, "0000000000711101")
               .str(),
           lastStep()}});
    // Placements are multiplied by the session scale: 3000 × 1.25 = 3750 and 4500 × 0.8 = 3600,
    // values the engine also keeps in image5Left and image5Top.
    s().scaleX = 1.25;
    s().scaleY = 0.8;
    layout(1, 1);
    EXPECT_FALSE(scene().Image1.visible);
    EXPECT_TRUE(scene().Image4.visible);
    EXPECT_DOUBLE_EQ(scene().Image5.left, 3750);
    EXPECT_DOUBLE_EQ(scene().Image5.top, 3600);
    EXPECT_EQ(engine->image5Left, 3750);
    EXPECT_EQ(engine->image5Top, 3600);
    EXPECT_EQ(s().questionPictures[0][5], QStringLiteral("711105"));
    EXPECT_EQ(s().questionPictures[0][1], QString()); // a hidden layer's name is not read
    // Worked width: 40 × 15 × 1.25 = 750.
    EXPECT_DOUBLE_EQ(scene().Image4.width, 40 * 15 * 1.25);
}

TEST_F(EngineTest, HotSpotAndFrame)
{
    // Step 2's all-zero hot spot keeps step 1's place but shrinks to 1 × 1; step 3's zero height
    // switches the label to autoSize instead.
    bank({{StepLineBuilder().code("0001").hotSpot(1200, 2400, 900, 300).str(),
           StepLineBuilder().code("0001").str(), // twenty "0": old place, 1 x 1
           StepLineBuilder().code("0001").hotSpot(500, 600, 700, 0).str(), lastStep()}});
    layout(1, 1);
    EXPECT_TRUE(scene().Label1.visible);
    EXPECT_EQ(scene().Label1.rect(), QRectF(1200, 2400, 900, 300));
    EXPECT_EQ(scene().Shape1.rect(), QRectF(1200, 2400, 900, 300));
    layout(1, 2);
    EXPECT_EQ(scene().Label1.rect(), QRectF(1200, 2400, 1, 1));
    EXPECT_EQ(scene().Shape1.rect(), QRectF(1200, 2400, 1, 1));
    layout(1, 3);
    EXPECT_TRUE(scene().Label1.autoSize); // height 0: sized to its empty caption
    EXPECT_EQ(scene().Label1.left, 500);
    EXPECT_LT(scene().Label1.width, 700);
    EXPECT_GT(scene().Label1.height, 0);
}

TEST_F(EngineTest, MenuCodeFrameOffTheWindowMovesToMenuBarStrip)
{
    struct Case {
        const char* code;
        int left, top;
        QRectF frame;
    };
    // For the A and B codes, a hot spot at left 12000 or top 9001 moves the frame to the strip at
    // (0, 375, 8415, 375); left 11999 with top 9000 still counts as on the window, and a C code
    // keeps its frame wherever it is.
    const Case cases[] = {
        {"A215", 12000, 100, QRectF(0, 375, 8415, 375)},
        {"B107", 100, 9001, QRectF(0, 375, 8415, 375)},
        {"A215", 11999, 9000, QRectF(11999, 9000, 300, 200)},
        {"C312", 12000, 100, QRectF(12000, 100, 300, 200)},
    };
    for (const Case& c : cases) {
        bank({{StepLineBuilder().code(c.code).hotSpot(c.left, c.top, 300, 200).str(), lastStep()}});
        layout(1, 1);
        EXPECT_EQ(scene().Shape1.rect(), c.frame) << c.code << " " << c.left;
        EXPECT_EQ(scene().Label1.left, c.left); // the hot spot itself stays
    }
}

TEST_F(EngineTest, TextBoxFontAndSelection)
{
    // Column 106 picks text 1 for the box and column 125 carries the font and colour field checked
    // below; step 3's "R3215" at column 86 hides both boxes.
    bank({{StepLineBuilder().code("0020").textBox(2000, 3000, 2400, 315).at(106, "001").at(125, "0000003214").str(),
           StepLineBuilder().code("0020").textBox(2000, 3000, 2400, 315).at(125, "0105008599").str(),
           StepLineBuilder().code("0001").at(86, "R3215").str(), lastStep()}},
         {"初始文本"});
    layout(1, 1);
    const SceneTextBox& t = scene().Text1;
    EXPECT_TRUE(t.visible);
    EXPECT_EQ(t.rect(), QRectF(2000, 3000, 2400, 315));
    EXPECT_EQ(t.caption, QStringLiteral("初始文本"));
    EXPECT_TRUE(t.focused);
    // The selection spans the whole four-character text, from 0 to length 4.
    EXPECT_EQ(t.selStart, 0);
    EXPECT_EQ(t.selLength, 4);
    EXPECT_DOUBLE_EQ(t.font.size, 9);
    EXPECT_TRUE(t.font.bold);
    EXPECT_TRUE(t.font.italic);
    EXPECT_FALSE(t.font.underline);
    EXPECT_EQ(t.font.family, QStringLiteral("黑体"));
    EXPECT_EQ(t.foreColor, 0x0000FFu);
    EXPECT_EQ(t.backColor, 0xE8E8D0u);
    // Style 8, font 5, colours 9: kept from the step before; size 10.5; "000": empty text.
    layout(1, 2);
    EXPECT_DOUBLE_EQ(t.font.size, 10.5);
    EXPECT_TRUE(t.font.bold);
    EXPECT_TRUE(t.font.italic);
    EXPECT_EQ(t.font.family, QStringLiteral("黑体"));
    EXPECT_EQ(t.foreColor, 0x0000FFu);
    EXPECT_EQ(t.caption, QString());
    // "R" (or "P") in column 86: both boxes hidden, their texts kept.
    layout(1, 3);
    EXPECT_FALSE(t.visible);
    EXPECT_FALSE(scene().Text2.visible);
    EXPECT_EQ(engine->altCode, 3215);
}

TEST_F(EngineTest, FontSizeFollowsScale)
{
    // The font field sets 12 points for Text1 and 9 for Text2, each scaled by 0.8: 9.6 and 7.2.
    bank({{StepLineBuilder().code("0020").textBox(10, 10, 10, 10).at(125, "0120000000").str(), lastStep()}});
    s().scaleX = 0.8;
    s().scaleY = 0.8;
    layout(1, 1);
    EXPECT_DOUBLE_EQ(scene().Text1.font.size, 12 * 0.8);
    EXPECT_DOUBLE_EQ(scene().Text2.font.size, 9 * 0.8);
}

TEST_F(EngineTest, HintPlacementAndStepHintText)
{
    // Step 2's all-zero hint field keeps place and caption; step 3's "000" empties the caption and
    // moves the hint, yet stepHintText keeps the text from step 1.
    bank({{StepLineBuilder().code("0001").hint(6000, 7000, "001").str(),
           StepLineBuilder().code("0001").str(), // ten "0": place and caption stay
           StepLineBuilder().code("0001").hint(100, 200, "000").str(), lastStep()}},
         {"单击确定"});
    layout(1, 1);
    EXPECT_EQ(scene().LHelp.caption, QStringLiteral("单击确定"));
    EXPECT_EQ(scene().LHelp.left, 6000);
    EXPECT_EQ(engine->stepHintText, QStringLiteral("单击确定"));
    layout(1, 2);
    EXPECT_EQ(scene().LHelp.caption, QStringLiteral("单击确定"));
    EXPECT_EQ(scene().LHelp.top, 7000);
    layout(1, 3);
    EXPECT_EQ(scene().LHelp.caption, QString());
    EXPECT_EQ(scene().LHelp.left, 100);
    EXPECT_EQ(engine->stepHintText, QStringLiteral("单击确定")); // "000" leaves it
}

// A step that keeps the hint keeps it within its question only: on another question, or the
// same question of another session's steps, the hint button shows no hint rather than the
// one last written.
TEST_F(EngineTest, KeptHintDoesNotCrossQuestions)
{
    const QString keeps = StepLineBuilder().code("0001").hotSpot(10, 10, 10, 10).str(); // ten "0"
    bank({{StepLineBuilder().code("0021").textBox(2000, 3000, 2400, 315).at(106, "002").hint(6000, 7000, "001").str(),
           keeps, lastStep()},
          {keeps, lastStep()}},
         {"photos", "untitled"});
    // Code 0021 builds the caption from text 2 with the "输入 " prefix, and step 2's zero field
    // keeps it within the same question.
    layout(1, 1);
    ASSERT_EQ(scene().LHelp.caption, QStringLiteral("输入 photos"));
    layout(1, 2); // the same question: kept
    EXPECT_EQ(scene().LHelp.caption, QStringLiteral("输入 photos"));
    EXPECT_EQ(engine->stepHintText, QStringLiteral("photos"));

    // Question 2's first step keeps a hint it never had, so showGuide shows the label empty and
    // stepHintText is cleared.
    layout(2, 1);
    engine->showGuide();
    EXPECT_TRUE(scene().LHelp.visible);
    EXPECT_EQ(scene().LHelp.caption, QString());
    EXPECT_EQ(engine->stepHintText, QString());

    // Back on the first question its own hint shows again; a session on other files starts
    // without it.
    layout(1, 1);
    EXPECT_EQ(scene().LHelp.caption, QStringLiteral("输入 photos"));
    // New session paths point at files written here; their first question's step keeps the hint,
    // but with no earlier step in this session the caption stays empty.
    s().fileOffset = 4;
    buildSessionPaths(s());
    dir.writeLines("288824.mxy", {keeps, lastStep()});
    dir.writeLines("288874.mxy", {QStringLiteral("000102题目")});
    layout(1, 1);
    EXPECT_EQ(scene().LHelp.caption, QString());
}

TEST_F(EngineTest, VisibilityByTheGuidesSwitch)
{
    // The guides' switch decides, whatever the session's kind.
    const QString step = StepLineBuilder().code("0001").hotSpot(10, 10, 10, 10).hint(1, 1, "001").secondHotSpot(5, 5, 50, 50).str();
    struct Case {
        PanelMode mode;
        bool guides;
    };
    // Both panel modes are tried with the switch on and off: the hint and both frames follow
    // guidesShown alone, and Label1 shows in each case.
    for (const Case c : {Case{practice, true}, Case{practice, false}, Case{exam, false}, Case{exam, true}}) {
        bank({{step, lastStep()}}, {"提示"});
        beginSession(s(), s().sessionMode, c.mode);
        s().guidesShown = c.guides;
        layout(1, 1);
        EXPECT_EQ(scene().LHelp.visible, c.guides) << c.mode;
        EXPECT_EQ(scene().Shape1.visible, c.guides) << c.mode;
        EXPECT_EQ(scene().Shape4.visible, c.guides) << c.mode;
        EXPECT_TRUE(scene().Label1.visible);
    }
    // The panel's hint button shows all three at once.
    engine->showGuide();
    EXPECT_TRUE(scene().LHelp.visible && scene().Shape1.visible && scene().Shape4.visible);
}

TEST_F(EngineTest, RenameBoxTakesTextOnesPlace)
{
    // For code 0021 the text box is Text2 instead of Text1, at the same rectangle, and the frame
    // stays hidden although guides are shown; the hint uses the part of text 2 before "|".
    bank({{StepLineBuilder().code("0021").textBox(2000, 3000, 2400, 315).at(106, "001").hint(1, 1, "002").str(), lastStep()}},
         {"新建文件夹", "index|INDEX"});
    s().guidesShown = true;
    layout(1, 1);
    EXPECT_FALSE(scene().Text1.visible);
    EXPECT_TRUE(scene().Text2.visible);
    EXPECT_EQ(scene().Text2.caption, QStringLiteral("新建文件夹"));
    EXPECT_EQ(scene().Text2.rect(), QRectF(2000, 3000, 2400, 315));
    EXPECT_FALSE(scene().Shape1.visible);
    EXPECT_EQ(scene().LHelp.caption, QStringLiteral("输入 index"));
}

TEST_F(EngineTest, PromptsOfTypedTextSteps)
{
    struct Case {
        const char* code;
        const char* caption;
        bool frame;      // with the guides shown
        int selLength;
    };
    // Each typed-text code wraps the hint text's part before "|" in its own prompt; code 0001
    // shows the hint text unchanged, and only 0026 and 0001 show the frame. Codes 0023 and 0026
    // select nothing in the box.
    const Case cases[] = {
        {"0020", "输入 abc", false, 3},
        {"0025", "输入 abc", false, 3},
        {"0024", "输入 abc 并按回车键", false, 3},
        {"0023", "请选中 abc", false, 0},
        {"0026", "输入 abc 并点击红色方框处", true, 0},
        {"0001", "abc|ABC", true, 3},
    };
    for (const Case& c : cases) {
        // The box shows text 2, "xyz", and the hint uses text 1, "abc|ABC"; a selection length of
        // 3 covers all of "xyz".
        bank({{StepLineBuilder().code(c.code).textBox(10, 10, 900, 300).at(106, "002").hint(1, 1, "001").str(), lastStep()}},
             {"abc|ABC", "xyz"});
        s().guidesShown = true;
        layout(1, 1);
        EXPECT_EQ(scene().LHelp.caption, QString::fromUtf8(c.caption)) << c.code;
        EXPECT_EQ(scene().Shape1.visible, c.frame) << c.code;
        EXPECT_EQ(scene().Text1.selLength, c.selLength) << c.code;
        EXPECT_FALSE(scene().Text2.visible) << c.code;
    }
}

TEST_F(EngineTest, MenuBarOriginAndTitles)
{
    int setMenuPosCalls = 0;
    engine->hooks.setMenuPos = [&] { ++setMenuPosCalls; };
    // Step 1's field at column 125 places the bar at 120, 60; step 2's C312 shows the bar at
    // origin 0, 0; step 3's digit code with a zero field hides it.
    bank({{StepLineBuilder().code("0001").at(125, "0012000060").str(), StepLineBuilder().code("C312").str(),
           StepLineBuilder().code("0001").str(), lastStep()}});
    layout(1, 1);
    EXPECT_TRUE(engine->menuBarShown);
    EXPECT_EQ(engine->menuBarLeft, 120);
    EXPECT_EQ(engine->menuBarTop, 60);
    EXPECT_EQ(setMenuPosCalls, 1);
    // Ten titles show and the eleventh, LMenu[10], stays hidden.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(scene().LMenu[size_t(i)].visible) << i;
    EXPECT_FALSE(scene().LMenu[10].visible);
    EXPECT_EQ(scene().LMenu[0].caption, QStringLiteral("文件(&F)"));
    EXPECT_EQ(scene().LMenu[9].caption, QStringLiteral("帮助(&H)"));
    // C312: the bar shows at origin 0, 0; the expected code is 0.
    layout(1, 2);
    EXPECT_TRUE(engine->menuBarShown);
    EXPECT_EQ(engine->menuBarLeft, 0);
    EXPECT_EQ(engine->expectedCode, 0);
    EXPECT_EQ(setMenuPosCalls, 2);
    // A digit code with a zero field hides all eleven titles.
    scene().LMBack[3].visible = true;
    layout(1, 3);
    EXPECT_FALSE(engine->menuBarShown);
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(scene().LMenu[size_t(i)].visible || scene().LMBack[size_t(i)].visible) << i;
}

TEST_F(EngineTest, ExpectedAndAlternativeCodes)
{
    struct Case {
        QString line;
        int32_t expected, alt;
    };
    // A letter in the first code column stands for its place in the alphabet times 10000: A215
    // gives 10000 + 215 = 10215, B107 gives 20107, and D312 gives 0. Only "R" at column 86 yields
    // an alternative code; "P" leaves -1.
    const Case cases[] = {
        {StepLineBuilder().code("A215").str(), 10215, -1},
        {StepLineBuilder().code("B107").str(), 20107, -1},
        {StepLineBuilder().code("0003").at(86, "R3215").str(), 3, 3215},
        {StepLineBuilder().code("0003").at(86, "P0265").str(), 3, -1},
        {StepLineBuilder().code("D312").str(), 0, -1},
    };
    for (const Case& c : cases) {
        bank({{c.line, lastStep()}});
        layout(1, 1);
        // mid(7, 4) is the code field, printed to tell the cases apart.
        EXPECT_EQ(engine->expectedCode, c.expected) << c.line.mid(7, 4).toStdString();
        EXPECT_EQ(engine->altCode, c.alt) << c.line.mid(7, 4).toStdString();
    }
}

TEST_F(EngineTest, SecondHotSpotAndDragCodes)
{
    // The second hot spot sets Label4 and its frame Shape4, from the secondHotSpot fields of each
    // line.
    bank({{StepLineBuilder().code("0001").hotSpot(100, 200, 300, 400).secondHotSpot(1000, 2000, 500, 600).str(),
           StepLineBuilder().code("0001").secondHotSpot(700, 800, 0, 0).str(),
           StepLineBuilder().code("8003").hotSpot(100, 200, 300, 400).secondHotSpot(1000, 2000, 500, 600).str(),
           lastStep()}});
    s().guidesShown = true;
    layout(1, 1);
    EXPECT_TRUE(scene().Label4.visible);
    EXPECT_EQ(scene().Label4.rect(), QRectF(1000, 2000, 500, 600));
    EXPECT_EQ(scene().Shape4.rect(), QRectF(1000, 2000, 500, 600));
    // Zero size: 1 x 1 at left -1, top kept; the frame shrinks with it.
    layout(1, 2);
    EXPECT_EQ(scene().Label4.rect(), QRectF(-1, 2000, 1, 1));
    EXPECT_EQ(scene().Shape4.rect(), QRectF(-1, 2000, 1, 1));
    // "80" codes: both spots 1 x 1 at their places; the frames keep the full areas.
    layout(1, 3);
    EXPECT_EQ(scene().Label1.rect(), QRectF(100, 200, 1, 1));
    EXPECT_EQ(scene().Label4.rect(), QRectF(1000, 2000, 1, 1));
    EXPECT_EQ(scene().Shape1.rect(), QRectF(100, 200, 300, 400));
    EXPECT_EQ(scene().Shape4.rect(), QRectF(1000, 2000, 500, 600));
    EXPECT_TRUE(scene().Shape1.visible);
    EXPECT_TRUE(scene().Shape4.visible);
}

// Step 2 is cut to 30 columns, so every field past that point reads as present with value 0 rather
// than as absent.
TEST_F(EngineTest, ShortLineTreatsMissingFieldsAsPresentAtZero)
{
    pictures.missing = {""};
    bank({{StepLineBuilder().code("0001").hotSpot(100, 200, 300, 400).hint(10, 10, "001").str(),
           StepLineBuilder().code("0001").background("711001").str().left(30), lastStep()}},
         {"提示"});
    layout(1, 1);
    layout(1, 2);
    // Image2 (columns 34-49) is missing: shown at 0, 0 with its picture unchanged.
    EXPECT_TRUE(scene().Image2.visible);
    EXPECT_EQ(scene().Image2.left, 0);
    // The missing Image2 field leaves the remembered name empty while the layer is shown at 0, 0.
    EXPECT_EQ(s().questionPictures[0][2], QString());
    // The hot spot and the hint are present with value 0.
    EXPECT_EQ(scene().Label1.rect().topLeft(), QPointF(0, 0));
    EXPECT_EQ(scene().LHelp.left, 0);
    EXPECT_EQ(scene().LHelp.caption, QStringLiteral("提示")); // an empty field is no "000"
    EXPECT_TRUE(scene().Label4.visible);
}

TEST_F(EngineTest, OverflowingFieldLeavesThePropertyUnchanged)
{
    // Five-column fields holding 99999 overflow and leave their property as step 1 set it: the hot
    // spot keeps left 100 and the drag target keeps x 10, while the top 500, the size 300 × 40 and
    // y 30 are taken.
    bank({{StepLineBuilder().code("0001").hotSpot(100, 200, 300, 400).dragTarget(10, 20).str(),
           StepLineBuilder().code("0001").at(66, "99999").at(71, "00500").at(76, "0030000040").at(167, "9999900030").str(),
           lastStep()}});
    layout(1, 1);
    layout(1, 2);
    EXPECT_EQ(scene().Label1.rect(), QRectF(100, 500, 300, 40));
    EXPECT_EQ(engine->targetX, 10);
    EXPECT_EQ(engine->targetY, 30);
}

TEST_F(EngineTest, MissingStepFileLaysOutThePreviousLineAgain)
{
    bank({{clickStep(), lastStep()}});
    layout(1, 1);
    // With the step file gone, the layout reuses the line it already had, but still records step 2
    // as the saved step.
    QFile::remove(s().stepFilePath);
    layout(1, 2);
    EXPECT_EQ(s().currentStepLine, clickStep());
    EXPECT_EQ(s().savedStep[0], 2);
}

TEST_F(EngineTest, WindowOrderAtStartAndEndOfEveryLayout)
{
    int raised = 0;
    engine->hooks.raiseEditor = [&] { ++raised; };
    bank({{clickStep(), lastStep()}});
    layout(1, 1);
    // Each layout calls the panel's topmost hook and raiseEditor once at its start and once at its
    // end, so a single layout counts two of each.
    EXPECT_EQ(panel.topmostCalls, 2);
    EXPECT_EQ(raised, 2);
}

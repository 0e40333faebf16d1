// The paper panel's logic: sprint and mock slots by the number of papers, card names and rows,
// captions from the records, the categories and the category the panel opens on.
#include "home/PaperPanel.h"

#include <gtest/gtest.h>

using namespace paperpanel;

TEST(PaperPanelTest, LastSprintSlotByPaperCount)
{
    const std::pair<int, int> cases[] = {{0, 7}, {3, 7}, {4, 1}, {7, 1}, {8, 3}, {11, 3}, {12, 5}, {15, 5}, {16, 7}, {20, 7}};
    for (auto [papers, last] : cases)
        EXPECT_EQ(lastSprintSlot(papers), last) << papers;
}

TEST(PaperPanelTest, NamesAndRows)
{
    struct Case {
        int slot, lastSprint;
        QString name;
        double top;
        bool highlighted;
    } cases[] = {
        {0, 1, "冲刺试卷一", 120, true},
        {1, 1, "冲刺试卷二", 120, true},
        {2, 1, "模拟试卷一", 120, false}, // a bank of 6: mock papers 1 to 4
        {5, 1, "模拟试卷四", 1470, false},
        {7, 7, "冲刺试卷八", 120 + 1350 * 3, true},
        {17, 7, "模拟试卷十", 120 + 1350 * 4, false},
        {18, 7, "模拟试卷", 120 + 1350 * 5, false}, // 11th and 12th mock papers: no numeral
        {19, 7, "模拟试卷", 120 + 1350 * 5, false},
        {20, 7, "随机试卷一", 120, false},
        {29, 3, "随机试卷十", 120 + 1350 * 4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paperName(c.slot, c.lastSprint), c.name) << c.slot;
        EXPECT_EQ(cardTop(c.slot, c.lastSprint), c.top) << c.slot;
        EXPECT_EQ(nameIsHighlighted(c.slot, c.lastSprint), c.highlighted) << c.slot;
    }
    EXPECT_EQ(cardLeft(0), 2880);
    EXPECT_EQ(cardLeft(21), 7440);
    EXPECT_EQ(deleteCaption(19), "");
    EXPECT_EQ(deleteCaption(20), "删除试卷");
}

TEST(PaperPanelTest, CaptionsFromTheRecords)
{
    EXPECT_EQ(wrongCountCaption(""), "(0)");
    EXPECT_EQ(wrongCountCaption(QString(28, '1')), "(7)");
    EXPECT_EQ(wrongCountCaption(QString(30, '1')), "(7)"); // not a multiple of 4
    EXPECT_EQ(wrongCountCaption("  01020304  "), "(2)");
    EXPECT_EQ(timeCaption("2014-06-12 18:55:31"), "最后考试时间：2014-06-12 18:55");
    EXPECT_EQ(timeCaption("您还未考试！"), "最后考试时间：您还未考试！");
}

TEST(PaperPanelTest, Categories)
{
    auto visible = [](const CategoryView& v) {
        QList<int> out;
        for (int s = 0; s < Slots; ++s)
            if (v.cardVisible[size_t(s)])
                out << s;
        return out;
    };
    // A bank of 6 papers, 2 random papers.
    EXPECT_EQ(visible(categoryView(28, 6, 2)), (QList<int>{0, 1}));
    EXPECT_EQ(categoryView(28, 6, 2).startFace, "l20047");
    EXPECT_EQ(visible(categoryView(29, 6, 2)), (QList<int>{2, 3, 4, 5}));
    EXPECT_EQ(categoryView(29, 6, 2).startFace, "l20048");
    EXPECT_EQ(visible(categoryView(31, 6, 2)), (QList<int>{20, 21}));
    // A bank of 3: eight sprint cards, no mock card.
    EXPECT_EQ(visible(categoryView(28, 3, 0)).size(), 8);
    EXPECT_TRUE(visible(categoryView(29, 3, 0)).isEmpty());
    // A bank of 20: mock slots 8-19.
    EXPECT_EQ(visible(categoryView(29, 20, 0)).first(), 8);
    EXPECT_EQ(visible(categoryView(29, 20, 0)).last(), 19);

    for (int i = 28; i <= 31; ++i) {
        const CategoryView v = categoryView(i, 6, 0);
        EXPECT_EQ(v.disabledButton, i);
        EXPECT_EQ(v.generatorVisible, i == 30);
        EXPECT_EQ(v.noPaperLabelVisible, i == 31);
    }
    EXPECT_TRUE(visible(categoryView(30, 6, 3)).isEmpty());
    EXPECT_FALSE(categoryView(31, 6, 1).noPaperLabelVisible);
}

TEST(PaperPanelTest, OpeningCategoryIgnoresTheFirstSprintPaper)
{
    auto history = [](const QStringList& scores) {
        ExamHistory h;
        for (int s = 0; s < scores.size(); ++s)
            h.setLine(3 * s + 2, scores.at(s));
        return h;
    };
    EXPECT_EQ(openingCategory(history({"0", "75", "80", "100"}), 3), MockButton);
    EXPECT_EQ(openingCategory(history({"0", "75", "74.5", "100"}), 3), SprintButton);
    EXPECT_EQ(openingCategory(history({"100", "75"}), 1), MockButton);
    EXPECT_EQ(openingCategory(history({"100", "80分"}), 1), MockButton); // the leading number counts
    EXPECT_EQ(openingCategory(history({"100", "满分"}), 1), SprintButton);
    EXPECT_EQ(openingCategory(ExamHistory(), 7), SprintButton); // no history
}

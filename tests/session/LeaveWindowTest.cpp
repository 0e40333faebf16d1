// The leave action on a real question panel (offscreen) with a fake editor and a fake home
// page: what happens to the windows, in which order, and that the session is saved.
#include "LeavePanelFixture.h"
#include "core/HomePageLink.h"
#include "formats/TextFile.h"
#include "session/ExitLianXi.h"
#include "session/SaveFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

class Leaving : public PanelSession {
protected:
    void SetUp() override
    {
        PanelSession::SetUp();
        leaveHooks() = LeaveHooks{};
        installExitLianXi();
        leaveHooks().unloadEditor = [this] {
            steps << QStringLiteral("unload editor");
            // The panel is still there: its timers are already stopped and its guard open.
            ASSERT_TRUE(FrmTm::isLoaded());
            FrmTm* p = FrmTm::get();
            timersAtUnload = {p->TimeKS.isEnabled(), p->TimStartYS.isEnabled(), p->TimerREDO.isEnabled()};
            guardOpenAtUnload = s.panelCloseAllowed;
        };
        leaveHooks().armHomeReturn = [this] {
            steps << QStringLiteral("arm %1 panel %2").arg(s.returnButton).arg(FrmTm::isLoaded());
        };
        leaveHooks().showHomePage = [this] { steps << QStringLiteral("show home"); };
        leaveHooks().tellUnsaved = [this](const QStringList& records) {
            steps << QStringLiteral("unsaved ") + records.join(QLatin1Char(' '));
            unsavedMessage = savefailure::message(records);
        };
        leaveHooks().askYesNo = [this](const QString& title, const QString& prompt) {
            steps << QStringLiteral("ask");
            askedTitle = title;
            askedPrompt = prompt;
            minimisedAtAsk = FrmTm::isLoaded() && FrmTm::get()->isMinimised();
            if (FrmTm::isLoaded()) {
                FrmTm* p = FrmTm::get();
                timersAtAsk = {p->TimeKS.isEnabled(), p->TimStartYS.isEnabled(), p->TimerREDO.isEnabled()};
            }
            return true;
        };
        s.productInfo[0] = QStringLiteral("全国");
        s.productInfo[9] = QStringLiteral("练习");
        s.moduleName = QStringLiteral("网页制作");
    }

    void TearDown() override
    {
        leaveHooks() = LeaveHooks{};
        PanelSession::TearDown();
    }

    QStringList steps;
    std::array<bool, 3> timersAtUnload{true, true, true};
    std::array<bool, 3> timersAtAsk{true, true, true};
    bool guardOpenAtUnload = false;
    QString askedTitle, askedPrompt;
    bool minimisedAtAsk = false;
    QString unsavedMessage;
};

class FakeHome : public HomePageLink {
public:
    void show() override { ++shown; }
    int shown = 0;
};

} // namespace

TEST_F(Leaving, LeaveButtonSavesClosesAndHandsOverToTheUnitsTab)
{
    FrmTm* p = openPanel();
    p->TimerREDO.onTick();
    // The candidate completed question 1, marked question 2, and shows a picture.
    s.questionStatus[0] = 5;
    s.questionStatus[1] = 3;
    FrmPicture* picture = WindowInstance<FrmPicture>::get();
    picture->show();
    p->Image2->setCaption(QStringLiteral("隐藏图片"));
    p->TimStartYS.setEnabled(true);
    p->TimerREDO.setEnabled(true);
    QPointer<FrmTm> panel = p;

    p->CmdGN_Click(panel::Command::Leave);

    EXPECT_EQ(steps, QStringList({"unload editor", "arm 16 panel 0", "show home"}));
    EXPECT_EQ(timersAtUnload, (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(guardOpenAtUnload);
    EXPECT_FALSE(FrmTm::isLoaded());
    settleEvents();
    EXPECT_TRUE(panel.isNull()) << "the panel window is gone";
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(s.returnButton, 16);
    EXPECT_TRUE(s.panelCloseAllowed);

    // Unit 2 (fileOffset) of three units: question 1 done; question 2 joins the marked book.
    EXPECT_EQ(record(QStringLiteral("288893")), "\r\n\r\nTFF\r\n\r\n");
    EXPECT_EQ(record(QStringLiteral("288862")), "0202\r\n");
    EXPECT_EQ(record(QStringLiteral("288872")), "F\r\n");
}

TEST_F(Leaving, PaperReviewAsksWithThePanelCollapsed)
{
    startPaperWrongReview();
    FrmTm* p = openPanel();
    s.questionStatus[1] = 4;
    // A question load and a demonstration hand-over still pending: neither may run behind the
    // question, for a session that is going.
    p->TimerREDO.setEnabled(true);
    p->TimStartYS.setEnabled(true);

    exitLianXi();

    EXPECT_EQ(steps, QStringList({"ask", "unload editor", "show home"}));
    EXPECT_EQ(timersAtAsk, (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(minimisedAtAsk);
    EXPECT_EQ(askedTitle, applicationTitle(s));
    EXPECT_TRUE(askedPrompt.startsWith(QStringLiteral("本次答对的题目要从“错题复习”中去掉吗？")));
    EXPECT_EQ(record(QStringLiteral("182404")), "0101\r\n");
    EXPECT_EQ(s.returnButton, 0);
}

TEST_F(Leaving, ReturnButtonByModeAndTheHomePageWithoutAHook)
{
    FakeHome home;
    setHomePageLink(&home);
    leaveHooks().showHomePage = nullptr;
    struct Row {
        int16_t mode;
        int16_t button;
    };
    const Row rows[] = {{fixedPaper, 0},  {paperWrongReview, 0}, {unitDone, 16},   {unitNotDone, 16},
                        {randomPaper, 0}, {markedAll, 18}, {markedNotReviewed, 18}, {markedReviewed, 18},
                        {wrongAll, 19},   {wrongNotReviewed, 19}, {wrongReviewed, 19}, {unitPractice, 16}};
    int shown = 0;
    for (const Row& r : rows) {
        steps.clear();
        startSession(r.mode, {101});
        s.panelCloseAllowed = false;
        s.returnButton = 99;
        openPanel();
        exitLianXi();
        settleEvents();
        EXPECT_EQ(s.returnButton, r.button) << r.mode;
        EXPECT_EQ(steps.contains(QStringLiteral("arm %1 panel 0").arg(r.button)), r.button != 0) << r.mode;
        EXPECT_FALSE(FrmTm::isLoaded()) << r.mode;
        EXPECT_EQ(home.shown, ++shown) << r.mode;
    }
    setHomePageLink(nullptr);
}

TEST_F(Leaving, WithoutAKsdataFolderLeavingStillReachesTheHomePage)
{
    QDir(folder.file(QStringLiteral("ksdata"))).removeRecursively();
    openPanel();
    s.questionStatus[0] = 6;
    exitLianXi();
    EXPECT_EQ(steps, QStringList({"unsaved 学习进度（没有ksdata文件夹） 标记题（没有ksdata文件夹）", "unload editor", "arm 16 panel 0",
                                  "show home"}));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("ksdata"))));
}

// A save that fails on a full disk keeps the old records and tells the user which ones: the
// leave's records are one set, so none of them is written; leaving goes on.
TEST_F(Leaving, ASaveThatFailsOnAFullDiskIsNamedAndTheOldRecordKept)
{
    const QByteArray progress = "FFF\r\n\r\n";
    folder.writeBytes(QStringLiteral("ksdata/288893.mxy"), progress);
    openPanel();
    s.questionStatus[0] = 6;
    textfile::failNextWriteAfter(2); // the first write of the leave's set stops short
    exitLianXi();
    textfile::failNextWriteAfter(-1);
    EXPECT_EQ(steps.value(0), QStringLiteral("unsaved 学习进度（磁盘已满） 标记题（磁盘已满）"));
    EXPECT_TRUE(steps.contains(QStringLiteral("show home")));
    EXPECT_TRUE(unsavedMessage.contains(QStringLiteral("学习进度"))) << unsavedMessage.toStdString();
    EXPECT_EQ(folder.readBytes(QStringLiteral("ksdata/288893.mxy")), progress);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("ksdata/288862.mxy")))) << "the marks are not saved apart";
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("ksdata"))).entryList({QStringLiteral("*.mxy.*")}, QDir::Files).isEmpty());
}

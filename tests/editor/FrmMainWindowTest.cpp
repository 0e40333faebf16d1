// The editor window itself: its place on screens of several heights, the docking of the
// question panel, the title-label drag, what its load resets and loads, its program-wide
// instance, its layout timer and the fonts it draws with.
#include "FrmMainFixture.h"

#include "core/WindowHelpers.h"
#include "editor/FontMap.h"

#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>

namespace {

QRect screenOf(int w, int h)
{
    return QRect(0, 0, w, h);
}

} // namespace

// A screen taller than 650 pixels gets the 800 x 600 window centred in it: 1024 x 768 gives
// ((1024-800)/2, (768-600)/2) = (112, 84), and 651 high gives (651-600)/2 = 25 with the half pixel
// dropped. At 650 and below the window is maximised over the whole screen. The screen at x 1920
// checks that centring adds the screen's own left: 1920 + 112 = 2032.
TEST(FrmMainPlacement, TallerThan650IsDesignSizeCentredOtherwiseMaximised)
{
    resetSessionState();
    struct Case {
        QRect screen;
        bool maximised;
        QRect geometry;
    };
    const Case cases[] = {
        {screenOf(1024, 768), false, QRect(112, 84, 800, 600)},
        {screenOf(1280, 651), false, QRect(240, 25, 800, 600)},
        {screenOf(1280, 650), true, screenOf(1280, 650)},
        {screenOf(800, 600), true, screenOf(800, 600)},
        {QRect(1920, 0, 1024, 768), false, QRect(2032, 84, 800, 600)},
    };
    for (const Case& c : cases) {
        const FrmMain::Placement p = FrmMain::placementFor(c.screen);
        EXPECT_EQ(p.maximised, c.maximised) << c.screen.height();
        EXPECT_EQ(p.geometry, c.geometry) << c.screen.height();
    }
    // The drag differs at exactly 650 pixels: it acts there.
    EXPECT_FALSE(FrmMain::titleDragAllowed(screenOf(800, 649)));
    // So a 650-pixel screen maximises the window yet still lets the title act, which the test on a
    // 650-high screen below relies on.
    EXPECT_TRUE(FrmMain::titleDragAllowed(screenOf(800, 650)));
}

class FrmMainWindow : public FrmMainTest {
protected:
    // Creates and shows the window, then waits until it is exposed, so that geometry, child
    // positions and mouse events act on a mapped window.
    void create()
    {
        w = std::make_unique<FrmMain>();
        w->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), testsupport::LongWaitMs));
    }

    // The panel's bottom-right corner in pixels.
    QPoint panelCorner() const
    {
        // Left, top and sizes are kept in twips, and dividing by 15 gives pixels at unit scale. A
        // panel docked to a window at 112, 84 of 800 x 600 reports (912, 684).
        return QPoint(int((panel.left + panel.Width()) / 15), int((panel.top + panel.Height()) / 15));
    }

    // The centre of the title label, where the tests press to drag the window or to dock the
    // panel.
    QPoint titlePoint() const { return w->lblMove->geometry().center(); }
};

TEST_F(FrmMainWindow, LoadPlacesTheWindowAndDocksThePanelAtItsCorner)
{
    create();
    EXPECT_EQ(w->geometry(), QRect(112, 84, 800, 600));
    EXPECT_EQ(w->WindowState(), 0);
    // Left, Width and Height report twips: 112 * 15, 800 * 15 = 12000 and 600 * 15 = 9000.
    EXPECT_EQ(w->Left(), 112 * 15);
    EXPECT_EQ(w->Width(), 12000);
    EXPECT_EQ(w->Height(), 9000);
    // The load docks the panel at least once, and its bottom-right corner meets the window's at
    // 112 + 800 and 84 + 600.
    EXPECT_GE(panel.moves, 1);
    EXPECT_EQ(panelCorner(), QPoint(912, 684));
    // The frameless, white window with its title label over the picture's title bar.
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(w->lblMove->geometry(), QRect(96, 0, 633, 25));
    // The success message starts out of sight.
    EXPECT_FALSE(testsupport::inSight(w->LblSuccess));
}

TEST_F(FrmMainWindow, OnAScreenOf600TheWindowStaysMaximisedAndTheTitleDoesNothing)
{
    // Set before create so that the load places the window on this screen, which at 600 high is
    // maximised.
    screen = screenOf(800, 600);
    create();
    EXPECT_EQ(w->WindowState(), 2);
    // Maximised over 800 x 600, the window docks the panel at the screen's own corner.
    EXPECT_EQ(panelCorner(), QPoint(800, 600));
    // Count and position are taken after the load, so only the presses below could change them.
    // Below 650 pixels neither a drag nor a right press may move the window or dock the panel
    // again.
    const int moves = panel.moves;
    const QPoint before = w->pos();
    QTest::mousePress(win(), Qt::LeftButton, {}, titlePoint());
    QTest::mouseMove(win(), titlePoint() + QPoint(30, 20));
    QTest::mouseRelease(win(), Qt::LeftButton, {}, titlePoint() + QPoint(30, 20));
    click(titlePoint(), Qt::RightButton);
    EXPECT_EQ(panel.moves, moves);
    EXPECT_EQ(w->pos(), before);
}

TEST_F(FrmMainWindow, OnAScreenOfExactly650TheMaximisedWindowStillDocksOnATitlePress)
{
    // At exactly 650 the window is maximised, yet titleDragAllowed holds, so a press on the title
    // still docks the panel again.
    screen = screenOf(1024, 650);
    create();
    EXPECT_EQ(w->WindowState(), 2);
    const int moves = panel.moves;
    click(titlePoint(), Qt::RightButton);
    EXPECT_EQ(panel.moves, moves + 1);
}

TEST_F(FrmMainWindow, TitleDragMovesTheWindowAndThePanelFollowsARightPressOnlyDocks)
{
    create();
    const int moves = panel.moves;
    click(titlePoint(), Qt::RightButton);
    EXPECT_EQ(panel.moves, moves + 1) << "any press docks the panel again";
    EXPECT_EQ(w->pos(), QPoint(112, 84)) << "the right button moves nothing";

    // Offscreen the window system moves nothing itself: the window follows the pointer.
    QTest::mousePress(win(), Qt::LeftButton, {}, titlePoint());
    // The pointer's target is fixed in global coordinates before the move because the window moves
    // under it, and mapFromGlobal then gives the local point. Starting at 112, 84, the 40, 30 step
    // leaves the window at 152, 114 and the panel corner at 952, 714.
    const QPoint pointer = w->mapToGlobal(titlePoint() + QPoint(40, 30));
    QTest::mouseMove(win(), w->mapFromGlobal(pointer));
    QTest::mouseRelease(win(), Qt::LeftButton, {}, w->mapFromGlobal(pointer));
    EXPECT_EQ(w->pos(), QPoint(152, 114));
    EXPECT_EQ(panelCorner(), QPoint(952, 714)) << "the panel is docked at the new place";
}

// A click on the title, however short, hands no move to the window system (one begun after
// the release would leave the window following the pointer); a press that moves does, once.
TEST_F(FrmMainWindow, AQuickClickOnTheTitleStartsNoMoveAPressThatMovesStartsOne)
{
    int systemMoves = 0;
    QPoint pressGiven;
    // Replaces the window system's move with a counter that records the global press point and
    // reports success, so the test sees when the window asks for a system move.
    WindowDrag::setSystemMove([&](QWindow*, const QPoint& pressGlobal) {
        ++systemMoves;
        pressGiven = pressGlobal;
        return true;
    });
    create();
    // A press and release at one point, then a move with no button held: the move after the
    // release must start nothing and leave the window where it was.
    QTest::mousePress(win(), Qt::LeftButton, {}, titlePoint());
    QTest::mouseRelease(win(), Qt::LeftButton, {}, titlePoint());
    QTest::mouseMove(win(), titlePoint() + QPoint(60, 40));
    EXPECT_EQ(systemMoves, 0);
    EXPECT_EQ(w->pos(), QPoint(112, 84));

    QTest::mousePress(win(), Qt::LeftButton, {}, titlePoint());
    EXPECT_EQ(systemMoves, 0) << "a press alone starts no move";
    QTest::mouseMove(win(), titlePoint() + QPoint(40, 30));
    // The first move while the button is held hands the move over, once.
    EXPECT_EQ(systemMoves, 1);
    EXPECT_EQ(pressGiven, w->mapToGlobal(titlePoint())) << "the window system keeps the title point pressed under the pointer";
    QTest::mouseRelease(win(), Qt::LeftButton, {}, titlePoint() + QPoint(40, 30));
    // Clears the hook so that later tests never call this lambda, whose captured locals end with
    // this test.
    WindowDrag::setSystemMove({});
}

TEST_F(FrmMainWindow, LoadResetsTheRememberedStepsOfTheFirst40Questions)
{
    // Indexes 4 and 39 lie within the first 40 entries and are set back to 1 by the load. Index 40
    // lies past them and keeps its 5.
    s().savedStep[4] = 3;
    s().savedStep[39] = 7;
    s().savedStep[40] = 5;
    create();
    EXPECT_EQ(s().savedStep[4], 1);
    EXPECT_EQ(s().savedStep[39], 1);
    EXPECT_EQ(s().savedStep[40], 5);
}

TEST_F(FrmMainWindow, LoadSetsTheMenuBlocksWidthAndTheTitleStripLiesBelowHotSpotsAndTextBoxes)
{
    // With scaleX at 1.25, each menu block's width is 870 * 1.25 = 1087.5.
    s().scaleX = 1.25;
    create();
    for (const SceneControl& block : w->engine().scene.LMBack)
        EXPECT_EQ(block.width, 870 * 1.25);
    // Set back to 1 so that the twip coordinates below convert at 15 per pixel, the factor they
    // are built with.
    s().scaleX = 1;

    // A hot spot and a text box laid out in the simulated title strip and on the logo take the
    // press there: the strip, the logo and the success message lie beneath them.
    EditorScene& sc = w->engine().scene;
    const QPoint inStrip = w->lblMove->geometry().center();
    const QPoint onLogo = w->ImgLogo->geometry().center();
    sc.Label1.visible = true;
    // Label1 is 600 twips wide and centred on the strip's centre, 20 pixels either side. From top
    // 0 and 300 twips high, it covers the strip's centre row.
    sc.Label1.left = float(inStrip.x() * 15 - 300);
    sc.Label1.top = 0;
    sc.Label1.width = 600;
    sc.Label1.height = 300;
    sc.Text1.visible = true;
    // Text1 is centred the same way on the logo's centre, 600 x 200 twips.
    sc.Text1.left = float(onLogo.x() * 15 - 300);
    sc.Text1.top = float(onLogo.y() * 15 - 100);
    sc.Text1.width = 600;
    sc.Text1.height = 200;
    // The success message is spread over the whole window and shown, so childAt would return it if
    // it were stacked above the two controls.
    w->LblSuccess->setGeometry(w->rect());
    w->LblSuccess->show();
    // drawScene applies the scene fields to the widgets before childAt is asked.
    w->drawScene();
    EXPECT_EQ(w->childAt(inStrip), w->Label1);
    EXPECT_EQ(w->childAt(onLogo), w->Text1);
}

TEST_F(FrmMainWindow, IconAndLogoComeFromTheDataFolderAndMissingOnesAreLeftOut)
{
    REQUIRE_BANK();
    create();
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_FALSE(w->ImgLogo->pixmap().isNull());
    EXPECT_EQ(w->ImgLogo->geometry(), QRect(680, 549, 116, 23));
    // Destroyed so that the second create builds a fresh window that loads from the empty folder.
    w.reset();

    testsupport::TempFolder empty;
    // An empty data folder has no icon or logo file. The logo pixmap stays null, and the load
    // still places the window.
    s().dataPath = empty.path() + "/";
    create();
    EXPECT_TRUE(w->ImgLogo->pixmap().isNull());
    EXPECT_EQ(w->geometry(), QRect(112, 84, 800, 600)) << "the load goes on";
}

TEST_F(FrmMainWindow, OneProgramWideInstanceCreatedOnFirstUse)
{
    EXPECT_FALSE(FrmMain::isLoaded());
    FrmMain* first = FrmMain::get();
    EXPECT_TRUE(FrmMain::isLoaded());
    EXPECT_EQ(FrmMain::get(), first);
    EXPECT_FALSE(first->isVisible()) << "created, not shown";
    // QPointer clears itself when the object is deleted, which is how the deletion is seen.
    QPointer<FrmMain> gone(first);
    EXPECT_TRUE(FrmMain::unload());
    EXPECT_FALSE(FrmMain::isLoaded());
    // The deletion runs through posted deferred-delete events, dispatched here before the pointer
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(FrmMainWindow, ArmedLayoutTimerLaysOutTheCurrentStepOnce)
{
    REQUIRE_BANK();
    // Any bank step numbered 1 will do. Its laid-out line is cleared after opening, so only the
    // timer's layout can write it again.
    const auto b = findStep([](const BankStep& st) { return st.step == 1; });
    ASSERT_TRUE(b);
    open(b->nn, b->question, 1);
    s().currentStepLine.clear();
    w->armLayout();
    EXPECT_TRUE(w->Timer2().isEnabled());
    // The timer turns itself off after one layout, and the line it wrote must be the opened
    // step's.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->Timer2().isEnabled(); }, testsupport::LongWaitMs));
    EXPECT_EQ(s().currentStepLine, b->line.text());
}

TEST_F(FrmMainWindow, HidingTheWindowStopsATimedStep)
{
    REQUIRE_BANK();
    // The test needs a timed step from the bank and fails when there is none.
    const auto b = findCode([](const ActionCode& c) { return c.isTimed(); });
    if (!b)
        FAIL() << "no timed step in the bank";
    open(*b);
    ASSERT_TRUE(w->engine().Timer3().isEnabled());
    // Hiding the window must turn off the engine's Timer3, which stays on once a timed step is
    // opened.
    w->setVisible(false);
    EXPECT_FALSE(w->engine().Timer3().isEnabled());
}

TEST_F(FrmMainWindow, TimedStepAdvancesOnItsTickAndIsDrawn)
{
    REQUIRE_BANK();
    const auto b = findCode([](const ActionCode& c) { return c.isTimed(); });
    if (!b)
        FAIL() << "no timed step in the bank";
    open(*b);
    // The tick moves the session one step past the timed one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return s().currentStep == b->step + 1; }, testsupport::LongWaitMs));
    // The tick's layout is drawn: the hot spot is where the step puts it, or put away.
    const SceneControl& spot = w->engine().scene.Label1;
    // A hidden hot spot is put away; a visible one gets the pixel rectangle its scene twips
    // convert to.
    EXPECT_EQ(windows::isPutAway(w->Label1), !spot.visible);
    if (spot.visible) {
        EXPECT_EQ(w->Label1->geometry(), sceneview::rectPx(spot));
    }
}

TEST_F(FrmMainWindow, HintButtonShowsTheGuidesAtOnce)
{
    REQUIRE_BANK();
    // Code 0001 is a plain click step. Its guides start hidden after opening, and showGuides shows
    // the help label and the outline over Label1 at once.
    const auto b = findStep([](const BankStep& st) { return st.line.code().text() == QLatin1String("0001"); });
    ASSERT_TRUE(b);
    open(*b);
    EXPECT_FALSE(testsupport::inSight(w->LHelp));
    EXPECT_FALSE(testsupport::inSight(w->Shape1));
    w->showGuides();
    EXPECT_TRUE(testsupport::inSight(w->LHelp));
    EXPECT_TRUE(testsupport::inSight(w->Shape1));
    EXPECT_EQ(w->Shape1->geometry(), w->Label1->geometry());
}

TEST_F(FrmMainWindow, AtTwelveTwipsPerPixelTheWindowKeepsItsPixelSizeAndTypeShrinks)
{
    // A scale of 0.8 means 12 twips per pixel. The window keeps 800 x 600 pixels while font sizes
    // scale by 0.8: 9 * 0.8 = 7.2 and 72 * 0.8 = 57.6.
    s().scaleX = 0.8;
    s().scaleY = 0.8;
    create();
    EXPECT_EQ(w->size(), QSize(800, 600));
    EXPECT_DOUBLE_EQ(w->LMenu[0]->font().pointSizeF(), 7.2);
    EXPECT_DOUBLE_EQ(w->LblSuccess->font().pointSizeF(), 57.6);
}

TEST(FontMap, FamiliesOfTheStepFilesMapToInstalledFonts)
{
    // Each family, including one that does not exist, must map to a family the font database has.
    for (const char* family : {"宋体", "黑体", "楷体_GB2312", "隶书", "Times New Roman", "Fixedsys", "No Such Font"}) {
        const QString mapped = fontmap::installedFamily(QString::fromUtf8(family));
        EXPECT_TRUE(QFontDatabase::hasFamily(mapped)) << family << " -> " << mapped.toStdString();
    }
    // Song and Hei styles keep their look: serif and sans faces.
    if (QFontDatabase::hasFamily(QStringLiteral("Noto Serif CJK SC")) && QFontDatabase::hasFamily(QStringLiteral("Noto Sans CJK SC"))) {
        EXPECT_EQ(fontmap::installedFamily(QStringLiteral("宋体")), QStringLiteral("Noto Serif CJK SC"));
        EXPECT_EQ(fontmap::installedFamily(QStringLiteral("黑体")), QStringLiteral("Noto Sans CJK SC"));
        // A family that is already installed maps to itself.
        EXPECT_EQ(fontmap::installedFamily(QStringLiteral("Noto Sans CJK SC")), QStringLiteral("Noto Sans CJK SC"));
    }
    // A size of 0 yields a 9-point font.
    EXPECT_DOUBLE_EQ(fontmap::font(QStringLiteral("宋体"), 0).pointSizeF(), 9.0);
}

// The picture pop-up: layout around the picture, centring, drag, hide and show again.
#define QTEST_QPA_MOUSE_HANDLING
#include "core/FrmPicture.h"
#include "core/SessionState.h"
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"
#include "TestSupport.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QPixmap picture(int w, int h, QColor c)
{
    QPixmap pm(w, h);
    pm.fill(c);
    return pm;
}

class FrmPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        sessionState().scaleX = sessionState().scaleY = 1;
    }
    void TearDown() override
    {
        WindowInstance<FrmPicture>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetSessionState();
    }
    // The panel's show: show, then arm the layout timer; waits for the layout.
    static void showAndWait(FrmPicture* pop)
    {
        pop->show();
        pop->Timer1->setEnabled(true);
        ASSERT_TRUE(QTest::qWaitFor([pop] { return !pop->Timer1->isEnabled(); }, testsupport::LongWaitMs));
    }
};

TEST_F(FrmPictureTest, LaysItselfOutAroundEachPictureCentredOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    FrmPicture* pop = WindowInstance<FrmPicture>::get();
    // The layout runs once after creation, while the window is still hidden.
    ASSERT_TRUE(QTest::qWaitFor([pop] { return !pop->Timer1->isEnabled(); }, testsupport::LongWaitMs));
    EXPECT_FALSE(pop->isVisible());

    struct Case {
        QSize picture;
        QColor colour;
    } cases[] = {{QSize(300, 200), QColor(0, 0, 255)}, {QSize(121, 57), QColor(0, 255, 0)}};
    for (const Case& c : cases) {
        pop->setPicture(picture(c.picture.width(), c.picture.height(), c.colour));
        showAndWait(pop);
        const QSize expected = c.picture + QSize(8, 8); // 60 twips = 4 pixels on every side
        EXPECT_EQ(pop->size(), expected);
        EXPECT_EQ(pop->pos(), QPoint(screen.x() + (screen.width() - expected.width()) / 2,
                                     screen.y() + (screen.height() - expected.height()) / 2));
        EXPECT_TRUE(windows::isTopmost(pop));
        EXPECT_TRUE(pop->isVisible());

        const QImage shot = pop->grab().toImage();
        EXPECT_EQ(shot.pixelColor(1, 1), QColor(255, 0, 0));
        EXPECT_EQ(shot.pixelColor(expected.width() - 2, expected.height() - 2), QColor(255, 0, 0));
        EXPECT_EQ(shot.pixelColor(4, 4), c.colour);
        EXPECT_EQ(shot.pixelColor(expected.width() - 5, expected.height() - 5), c.colour);

        pop->setVisible(false); // the panel hides it between questions; it stays loaded
        EXPECT_TRUE(WindowInstance<FrmPicture>::isLoaded());
    }
}

TEST_F(FrmPictureTest, LeftPressOnMarginOrPictureDragsRightPressDoesNot)
{
    FrmPicture* pop = WindowInstance<FrmPicture>::get();
    pop->setPicture(picture(100, 80, Qt::blue));
    showAndWait(pop);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pop, testsupport::LongWaitMs));

    struct Case {
        const char* name;
        QPoint at;
        Qt::MouseButton button;
        bool moves;
    } cases[] = {{"margin", QPoint(1, 1), Qt::LeftButton, true},
                 {"picture", QPoint(50, 40), Qt::LeftButton, true},
                 {"right button", QPoint(50, 40), Qt::RightButton, false}};
    for (const Case& c : cases) {
        const QPoint start = pop->pos();
        QTest::mousePress(pop, c.button, {}, c.at);
        QTest::mouseMove(pop, c.at + QPoint(25, 15));
        // The window has moved with the pointer: the pointer is over the same spot of it.
        QTest::mouseRelease(pop, c.button, {}, c.moves ? c.at : c.at + QPoint(25, 15));
        EXPECT_EQ(pop->pos(), c.moves ? start + QPoint(25, 15) : start) << c.name;
    }
}

} // namespace

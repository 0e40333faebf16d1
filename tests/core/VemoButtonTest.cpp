// The image button: frames, caption placement, hover poll, Click on release.
#define QTEST_QPA_MOUSE_HANDLING // mouse events go through the window system, as the user's do
#include "core/SessionState.h"
#include "core/VemoButton.h"
#include "formats/RunError.h"
#include "platform/PointerProbe.h"
#include "TestSupport.h"

#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QColor Colours[4] = {QColor(220, 0, 0), QColor(0, 200, 0), QColor(0, 0, 230), QColor(128, 128, 128)};

// A strip of four solid frames, each frameWidth x height: red, green, blue, grey.
QPixmap strip(int frameWidth, int height)
{
    QPixmap pm(frameWidth * 4, height);
    QPainter p(&pm);
    for (int k = 0; k < 4; ++k)
        p.fillRect(k * frameWidth, 0, frameWidth, height, Colours[k]);
    return pm;
}

QColor pixelAt(QWidget& w, QPoint at)
{
    return w.grab().toImage().pixelColor(at);
}

class VemoButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        sessionState().scaleX = 1;
        sessionState().scaleY = 1;
        pointerOver = nullptr;
        pointerprobe::setProbe([this] {
            ++probes;
            return pointerOver.data();
        });
        window.setGeometry(50, 50, 400, 300);
        button = new VemoButton(&window, 7);
        button->setGeometry(20, 20, 90, 30);
        button->setPicture(strip(90, 30));
        QObject::connect(button, &VemoButton::Click, [this](int index) {
            ++clicks;
            lastIndex = index;
        });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testsupport::LongWaitMs));
    }
    void TearDown() override
    {
        pointerprobe::setProbe({});
        resetSessionState();
    }
    // Moves the pointer onto the button (twice: the window system drops a move to the same spot).
    void hover()
    {
        pointerOver = button;
        QTest::mouseMove(&window, QPoint(31, 31));
        QTest::mouseMove(&window, QPoint(30, 30));
    }
    // Waits until the poll has stopped (it ticks every 100 ms).
    bool pollStops() { return QTest::qWaitFor([this] { return !button->isPolling(); }, testsupport::LongWaitMs); }

    QWidget window;
    VemoButton* button = nullptr;
    int probes = 0; // the poll's questions for the widget under the pointer
    QPointer<QWidget> pointerOver;
    int clicks = 0;
    int lastIndex = -2;
};

TEST_F(VemoButtonTest, PaintsTheFrameOfEachState)
{
    const QPoint inside(5, 5);
    EXPECT_EQ(pixelAt(*button, inside), Colours[0]);

    hover();
    EXPECT_EQ(button->frame(), VemoButton::Hover);
    EXPECT_EQ(pixelAt(*button, inside), Colours[1]);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(pixelAt(*button, inside), Colours[2]);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(pixelAt(*button, inside), Colours[0]);

    button->setEnabled(false);
    EXPECT_EQ(pixelAt(*button, inside), Colours[3]);
    button->setEnabled(true); // back to normal even with the pointer over it
    EXPECT_EQ(pixelAt(*button, inside), Colours[0]);
    // The whole frame is one colour: no slice of a neighbour.
    EXPECT_EQ(pixelAt(*button, QPoint(89, 29)), Colours[0]);
}

TEST_F(VemoButtonTest, FrameFollowsItsIndexWhenTheButtonIsResized)
{
    button->setEnabled(false);
    // The window gives the button a new size and a strip of that size: the disabled frame shows.
    button->resize(60, 20);
    button->setPicture(strip(60, 20));
    EXPECT_EQ(pixelAt(*button, QPoint(2, 2)), Colours[3]);
    EXPECT_EQ(pixelAt(*button, QPoint(59, 19)), Colours[3]);

    // A strip of another size still shows its own disabled frame, never the pressed one.
    button->setPicture(strip(90, 30));
    EXPECT_EQ(pixelAt(*button, QPoint(2, 2)), Colours[3]);
    EXPECT_EQ(pixelAt(*button, QPoint(59, 19)), Colours[3]);
}

TEST_F(VemoButtonTest, SettingThePictureKeepsTheFrame)
{
    hover();
    ASSERT_EQ(button->frame(), VemoButton::Hover);
    button->setPicture(strip(90, 30));
    EXPECT_EQ(pixelAt(*button, QPoint(5, 5)), Colours[1]);
}

TEST(VemoButtonCaption, CentredOffsetRoundsHalvesToEvenAndTruncatesToFifteens)
{
    struct {
        int button, caption, offset;
    } cases[] = {
        {1350, 510, 420},   // 34-pixel caption on a 90-pixel button
        {1350, 525, 405},   // N(412.5) = 412, 412 \ 15 = 27
        {1350, 555, 390},   // N(397.5) = 398 -> 390
        {1350, 2175, -405}, // wider than the button: N(-412.5) = -412 -> -405 (toward zero)
        {1350, 2205, -420}, // N(-427.5) = -428 -> -420
        {450, 465, 0},      // N(-7.5) = -8 -> 0, not -15
        {450, 270, 90},
        {450, 450, 0},
    };
    for (auto c : cases)
        EXPECT_EQ(VemoButton::centredOffsetTwips(c.button, c.caption), c.offset) << c.button << " " << c.caption;
}

TEST_F(VemoButtonTest, CaptionIsCentredShiftedWhilePressedAndPlacedOnlyWhenTheRuleSays)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    button->setFont(f);
    const auto expectedLeft = [&](int buttonPx) {
        return VemoButton::centredOffsetTwips(buttonPx * 15, button->captionRect().width() * 15) / 15;
    };
    const auto expectedTop = [&] {
        return VemoButton::centredOffsetTwips(button->height() * 15, button->captionRect().height() * 15) / 15;
    };

    button->setCaption(QStringLiteral("确定"));
    const QRect centred = button->captionRect();
    EXPECT_EQ(centred.left(), expectedLeft(90));
    EXPECT_EQ(centred.top(), expectedTop());
    EXPECT_GT(centred.width(), 0);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button->captionRect().topLeft(), centred.topLeft() + QPoint(1, 1));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button->captionRect().topLeft(), centred.topLeft());

    // A new font size does not move the caption; the next placement (a resize) does.
    button->setFontSize(20);
    EXPECT_EQ(button->captionRect().topLeft(), centred.topLeft());
    button->resize(100, 30);
    EXPECT_EQ(button->captionRect().left(), expectedLeft(100));
    EXPECT_NE(button->captionRect().topLeft(), centred.topLeft());

    // A caption wider than the button starts left of it, on the same rule.
    button->setCaption(QStringLiteral("一个比按钮宽得多的标题文字"));
    ASSERT_GT(button->captionRect().width(), button->width());
    EXPECT_LT(button->captionRect().left(), 0);
    EXPECT_EQ(button->captionRect().left(), expectedLeft(100));

    EXPECT_THROW(button->setFontSize(0), RunError);
}

TEST_F(VemoButtonTest, CaptionIsDrawnInItsColourOverTheFace)
{
    QFont f = button->font();
    f.setPointSize(14);
    f.setBold(true);
    button->setFont(f);
    button->setForeColor(Qt::white);
    button->setCaption(QStringLiteral("WWW"));
    const QImage face = button->grab().toImage();
    const QRect r = button->captionRect();
    int white = 0, outside = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (face.pixelColor(x, y) == QColor(Qt::white))
                ++(r.contains(x, y) ? white : outside);
    EXPECT_GT(white, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(VemoButtonTest, HoverPollReturnsToNormalWhenThePointerLeaves)
{
    // The poll that starts with the button stops at its first tick when the pointer is elsewhere.
    ASSERT_TRUE(pollStops());

    hover();
    EXPECT_EQ(button->frame(), VemoButton::Hover);
    EXPECT_TRUE(button->isPolling());
    const int asked = probes;
    ASSERT_TRUE(QTest::qWaitFor([&] { return probes >= asked + 2; }, testsupport::LongWaitMs)); // two poll ticks
    EXPECT_EQ(button->frame(), VemoButton::Hover); // still over it
    EXPECT_TRUE(button->isPolling());

    pointerOver = &window; // the pointer is over another widget now
    ASSERT_TRUE(pollStops());
    EXPECT_EQ(button->frame(), VemoButton::Normal);
    EXPECT_EQ(clicks, 0);
}

TEST_F(VemoButtonTest, PressMoveOutReleaseOutsideRaisesClickOnce)
{
    pointerOver = button;
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(button->frame(), VemoButton::Pressed);

    pointerOver = &window;
    QTest::mouseMove(&window, QPoint(300, 200));
    EXPECT_EQ(button->frame(), VemoButton::Pressed); // a move keeps the pressed frame
    ASSERT_TRUE(pollStops());
    EXPECT_EQ(button->frame(), VemoButton::Normal);

    // Still held: a further move reaches the button, shows hover and starts the poll again.
    QTest::mouseMove(&window, QPoint(310, 210));
    EXPECT_EQ(button->frame(), VemoButton::Hover);
    EXPECT_TRUE(button->isPolling());

    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(310, 210));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lastIndex, 7);
    EXPECT_EQ(button->frame(), VemoButton::Normal);
    EXPECT_FALSE(button->isPolling());
}

TEST_F(VemoButtonTest, EveryMouseButtonRaisesClickAndADisabledButtonNone)
{
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        const int before = clicks;
        QTest::mouseClick(button, b, {}, QPoint(10, 10));
        EXPECT_EQ(clicks, before + 1) << int(b);
    }

    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(button->frame(), VemoButton::Disabled);
}

TEST_F(VemoButtonTest, PollLeavesTheDisabledFrameAlone)
{
    hover();
    ASSERT_TRUE(button->isPolling());
    button->setEnabled(false); // e.g. a chosen tab of the home page
    pointerOver = &window;
    ASSERT_TRUE(pollStops());
    EXPECT_EQ(button->frame(), VemoButton::Disabled);
    EXPECT_EQ(pixelAt(*button, QPoint(5, 5)), Colours[3]);
}

TEST_F(VemoButtonTest, ClickHandlerMayHideDisableOrDeleteTheButton)
{
    enum Action { Hide, Disable, DeleteLater, Delete };
    for (Action action : {Hide, Disable, DeleteLater, Delete}) {
        auto* b = new VemoButton(&window, 3);
        b->setGeometry(150, 20, 90, 30);
        b->setPicture(strip(90, 30));
        b->show();
        QPointer<VemoButton> guard(b);
        VemoButton::Frame seen = VemoButton::Pressed;
        bool polling = true;
        QObject::connect(b, &VemoButton::Click, b, [&, b] {
            seen = b->frame();
            polling = b->isPolling();
            switch (action) {
            case Hide: b->hide(); break;
            case Disable: b->setEnabled(false); break;
            case DeleteLater: b->deleteLater(); break;
            case Delete: delete b; break;
            }
        });
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
        testsupport::waitPastTimers(VemoButton::PollMs); // a poll tick and deferred deletes run
        EXPECT_EQ(seen, VemoButton::Normal) << action;
        EXPECT_FALSE(polling) << action;
        if (action >= DeleteLater) {
            EXPECT_TRUE(guard.isNull()) << action;
        }
        delete guard.data();
    }
    // The window still works.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
}

TEST_F(VemoButtonTest, CustomPointerAndStockPointer)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::black);
    button->setMouseIcon(QCursor(pm, 1, 2));
    button->setMousePointer(99);
    EXPECT_EQ(button->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(button->cursor().hotSpot(), QPoint(1, 2));
    button->setMousePointer(3);
    EXPECT_EQ(button->cursor().shape(), Qt::IBeamCursor);
    EXPECT_THROW(button->setMousePointer(50), RunError);
    EXPECT_EQ(button->mousePointer(), 3);
}

} // namespace

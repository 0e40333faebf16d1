// Topmost, centring, the drag of frameless windows and putting controls away out of sight.
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"
#include "InSight.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QTimer>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// A window that unloads itself however it is closed, and one that refuses to close.
struct SelfUnloading : QWidget {
    void closeEvent(QCloseEvent* e) override
    {
        e->accept();
        WindowInstance<SelfUnloading>::unload();
    }
};
struct Refusing : QWidget {
    bool allow = false;
    void closeEvent(QCloseEvent* e) override { e->setAccepted(allow); }
};

TEST(WindowInstance, UnloadsOnceAlsoWhenTheWindowUnloadsItselfWhileClosing)
{
    QPointer<SelfUnloading> first = WindowInstance<SelfUnloading>::get();
    first->show();
    EXPECT_TRUE(WindowInstance<SelfUnloading>::unload());
    EXPECT_FALSE(WindowInstance<SelfUnloading>::isLoaded());
    // Closed from elsewhere: it unloads too, and the next use gets a new window.
    QPointer<SelfUnloading> second = WindowInstance<SelfUnloading>::get();
    second->close();
    EXPECT_FALSE(WindowInstance<SelfUnloading>::isLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());

    Refusing* r = WindowInstance<Refusing>::get();
    EXPECT_FALSE(WindowInstance<Refusing>::unload());
    EXPECT_EQ(WindowInstance<Refusing>::get(), r);
    r->allow = true;
    EXPECT_TRUE(WindowInstance<Refusing>::unload());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint global)
{
    QMouseEvent e(type, QPointF(w->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST(WindowHelpers, TopmostBeforeAndAfterTheFirstShowKeepsWindowInPlace)
{
    QWidget before;
    before.setWindowFlags(Qt::FramelessWindowHint);
    windows::setTopmost(&before);
    EXPECT_TRUE(windows::isTopmost(&before));
    EXPECT_FALSE(before.isVisible());

    QWidget shown;
    shown.setWindowFlags(Qt::FramelessWindowHint);
    shown.setGeometry(40, 50, 120, 80);
    shown.show();
    windows::setTopmost(&shown);
    EXPECT_TRUE(windows::isTopmost(&shown));
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.geometry(), QRect(40, 50, 120, 80));
    EXPECT_TRUE(shown.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(shown.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));

    // A child widget's request applies to its window.
    QWidget child(&before);
    EXPECT_TRUE(windows::isTopmost(&child));
}

// Every window that blocks the others is kept above all windows while it is open, whoever made
// it and however it is opened; a window that blocks nothing is left as it was made.
TEST(WindowHelpers, EveryWindowThatBlocksTheOthersIsKeptOnTopOnceOpen)
{
    struct Case {
        const char* name;
        std::function<void(QDialog&)> open;
        bool blocks;
    };
    const Case cases[] = {
        {"shown application-modal", [](QDialog& d) { d.setWindowModality(Qt::ApplicationModal); d.show(); }, true},
        {"opened window-modal", [](QDialog& d) { d.open(); }, true},
        {"run in its own loop",
         [](QDialog& d) {
             QTimer::singleShot(0, &d, [&d] {
                 EXPECT_TRUE(windows::isTopmost(&d));
                 d.hide();
             });
             d.exec();
         },
         true},
        {"shown without modality", [](QDialog& d) { d.show(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        owner.show();
        QDialog box(&owner, Qt::Dialog | Qt::FramelessWindowHint);
        box.resize(120, 80);
        EXPECT_FALSE(windows::isTopmost(&box));
        c.open(box);
        EXPECT_EQ(windows::isTopmost(&box), c.blocks);
        EXPECT_TRUE(box.windowFlags().testFlag(Qt::FramelessWindowHint)) << "its own flags are kept";
        box.hide();
    }
}

// The editor keeps itself in front at every step without asking the window system when nothing
// changed; it still takes the focus back whenever another window took it.
TEST(WindowHelpers, KeepInFrontTakesTheFocusBackWheneverAnotherWindowHasIt)
{
    QWidget editor;
    QWidget other;
    editor.setGeometry(10, 10, 200, 150);
    other.setGeometry(60, 60, 200, 150);
    editor.show();
    other.show();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        windows::keepInFront(&editor);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor, 10000));
        windows::keepInFront(&editor);
        QApplication::processEvents();
        EXPECT_TRUE(editor.isActiveWindow());
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 10000));
    }
}

TEST(WindowHelpers, CentresOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (QSize size : {QSize(308, 208), QSize(370, 250), QSize(301, 199)}) {
        QWidget w;
        w.resize(size);
        windows::centreOnScreen(&w);
        EXPECT_EQ(w.pos(), QPoint(screen.x() + (screen.width() - size.width()) / 2,
                                  screen.y() + (screen.height() - size.height()) / 2))
            << size.width() << "x" << size.height();
    }
}

TEST(WindowDrag, LeftPressOnTheHandleDragsTheWindowUntilRelease)
{
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 200, 150);
    auto* title = new QLabel(&window);
    title->setGeometry(0, 0, 200, 30);
    WindowDrag* drag = WindowDrag::attach(title);
    window.show();

    const QPoint start = title->mapToGlobal(QPoint(10, 10));
    sendMouse(title, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    // The offscreen platform cannot move windows itself: the window follows by hand.
    EXPECT_FALSE(drag->lastDragBySystem());
    sendMouse(title, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + QPoint(30, 20));
    EXPECT_EQ(window.pos(), QPoint(130, 120));
    sendMouse(title, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + QPoint(-5, 7));
    EXPECT_EQ(window.pos(), QPoint(95, 107));
    sendMouse(title, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, start + QPoint(-5, 7));

    // After the release, moves no longer drag.
    sendMouse(title, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, start + QPoint(50, 50));
    EXPECT_EQ(window.pos(), QPoint(95, 107));
}

// A press that is released before the pointer moves hands nothing to the window system: a
// move begun after the button is already up (a tap of a few milliseconds) would leave the
// window following the pointer until the next click. A move with the button held starts one
// system move; small jitter below the drag distance does not.
TEST(WindowDrag, AMoveBeginsOnlyOnceThePointerMovesWithTheButtonHeld)
{
    int systemMoves = 0;
    WindowDrag::setSystemMove([&](QWindow*, const QPoint&) {
        ++systemMoves;
        return true;
    });
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 200, 150);
    WindowDrag* drag = WindowDrag::attach(&window);
    window.show();
    const QPoint start = window.mapToGlobal(QPoint(20, 20));
    const int far = QGuiApplication::styleHints()->startDragDistance() + 1;

    const struct {
        const char* name;
        std::vector<QPoint> heldMoves; // pointer positions with the button held, from start
        int systemMoves;
    } cases[] = {
        {"press and release at once", {}, 0},
        {"jitter below the drag distance", {QPoint(1, 0), QPoint(0, 1)}, 0},
        {"a real drag", {QPoint(1, 0), QPoint(far, 0), QPoint(far + 20, 5)}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        systemMoves = 0;
        sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
        EXPECT_EQ(systemMoves, 0) << "a press alone starts no move";
        for (const QPoint& d : c.heldMoves)
            sendMouse(&window, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + d);
        sendMouse(&window, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, start);
        EXPECT_EQ(systemMoves, c.systemMoves);
        EXPECT_EQ(drag->lastDragBySystem(), c.systemMoves > 0);
        EXPECT_FALSE(drag->pressed());
        EXPECT_FALSE(drag->movingByHand());
        // Nothing follows the pointer after the release.
        sendMouse(&window, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, start + QPoint(60, 60));
        EXPECT_EQ(systemMoves, c.systemMoves);
        EXPECT_EQ(window.pos(), QPoint(100, 100));
    }
    WindowDrag::setSystemMove({});
}

// A drag of 50 px in small steps moves the window 50 px, whether the window system moves it or
// it follows by hand: the way the pointer went before the move began (the drag distance) is
// not lost, and the point pressed stays under the pointer. The window system is played by the
// test as the window-manager convention has it: from the handover on it keeps the window where
// it was by as much as the pointer went from the place given as the press.
TEST(WindowDrag, TheWindowEndsAsFarAsThePointerWent)
{
    for (const bool bySystem : {true, false}) {
        SCOPED_TRACE(bySystem ? "moved by the window system" : "moved by hand");
        QWidget window;
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setGeometry(100, 100, 200, 150);
        WindowDrag::attach(&window);
        window.show();
        const QPoint press = window.mapToGlobal(QPoint(20, 20));
        std::optional<QPoint> windowAtHandover;
        QPoint anchor;
        WindowDrag::setSystemMove([&](QWindow*, const QPoint& pressGlobal) {
            if (!bySystem)
                return false;
            windowAtHandover = window.pos();
            anchor = pressGlobal;
            return true;
        });
        sendMouse(&window, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, press);
        QPoint pointer = press;
        for (int step = 1; step <= 25; ++step) {
            pointer = press + QPoint(2 * step, 2 * step);
            sendMouse(&window, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, pointer);
            if (windowAtHandover)
                window.move(*windowAtHandover + (pointer - anchor));
        }
        sendMouse(&window, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, pointer);
        EXPECT_EQ(windowAtHandover.has_value(), bySystem);
        EXPECT_EQ(window.pos(), QPoint(150, 150));
        WindowDrag::setSystemMove({});
    }
}

TEST(WindowDrag, OtherButtonsDoNotDrag)
{
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 200, 150);
    WindowDrag::attach(&window);
    window.show();

    for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
        const QPoint start = window.mapToGlobal(QPoint(20, 20));
        sendMouse(&window, QEvent::MouseButtonPress, b, b, start);
        sendMouse(&window, QEvent::MouseMove, Qt::NoButton, b, start + QPoint(40, 40));
        sendMouse(&window, QEvent::MouseButtonRelease, b, Qt::NoButton, start + QPoint(40, 40));
        EXPECT_EQ(window.pos(), QPoint(100, 100));
    }
}

} // namespace

TEST(WindowHelpers, ScalingVariablesAreOffForTheApplicationAndBackForWhatItStarts)
{
    qputenv("QT_SCALE_FACTOR", "1.25");
    qputenv("QT_SCREEN_SCALE_FACTORS", "2");
    qputenv("QT_FONT_DPI", "120");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");

    windows::keepScreenPixels();
    EXPECT_EQ(qgetenv("QT_ENABLE_HIGHDPI_SCALING"), "0");
    EXPECT_EQ(qgetenv("QT_FONT_DPI"), "96");
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));

    windows::restoreScalingEnvironment();
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "1.25");
    EXPECT_EQ(qgetenv("QT_SCREEN_SCALE_FACTORS"), "2");
    EXPECT_EQ(qgetenv("QT_FONT_DPI"), "120");
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_AUTO_SCREEN_SCALE_FACTOR"));
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_FONT_DPI");
}

namespace {

class Backdrop : public QWidget {
public:
    QPixmap picture;

protected:
    void paintEvent(QPaintEvent* event) override { windows::paintBackdrop(this, event->region(), picture); }
};

} // namespace

// The backdrop picture where it lies and is opaque; the window colour around it and under its
// transparent pixels (the window is not filled by Qt before the paint).
TEST(WindowHelpers, BackdropShowsThePictureAndTheWindowColourElsewhere)
{
    struct Case {
        const char* name;
        bool transparentCorner;
    } cases[] = {{"opaque picture", false}, {"picture with a transparent pixel", true}};
    for (const Case& c : cases) {
        Backdrop w;
        QPalette pal = w.palette();
        pal.setColor(QPalette::Window, Qt::white);
        w.setPalette(pal);
        windows::useBackdrop(&w);
        w.resize(40, 30);
        QImage picture(30, 20, c.transparentCorner ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        picture.fill(Qt::red);
        if (c.transparentCorner)
            picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
        w.picture = QPixmap::fromImage(picture);
        const QImage shot = w.grab().toImage();
        EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::red)) << c.name;
        EXPECT_EQ(shot.pixelColor(35, 25), QColor(Qt::white)) << c.name;
        EXPECT_EQ(shot.pixelColor(35, 5), QColor(Qt::white)) << c.name;
        EXPECT_EQ(shot.pixelColor(0, 0), c.transparentCorner ? QColor(Qt::white) : QColor(Qt::red)) << c.name;
    }
}

// A label fitted to its text takes the size adjustSize gives it, for the first label with that
// text and for later ones (measured once), and again after its text or font changes.
TEST(WindowHelpers, FitToTextGivesTheSizeAdjustSizeGives)
{
    struct Case {
        const char* text;
        double points;
        int margin;
        bool wordWrap;
    } cases[] = {{"开始考试", 9, 0, false},
                 {"第 1 单元  表格", 10.5, 2, false},
                 {"Version 2.0", 9, 0, false},
                 {"两行\n文字", 12, 1, false},
                 {"", 9, 0, false},
                 {"一段会换行的较长说明文字", 9, 0, true}};
    for (const Case& c : cases) {
        QWidget parent;
        QFont f = parent.font();
        f.setPointSizeF(c.points);
        QLabel reference(QString::fromUtf8(c.text), &parent);
        QLabel first(QString::fromUtf8(c.text), &parent);
        QLabel second(QString::fromUtf8(c.text), &parent);
        for (QLabel* l : {&reference, &first, &second}) {
            l->setFont(f);
            l->setMargin(c.margin);
            l->setWordWrap(c.wordWrap);
        }
        reference.adjustSize();
        windows::fitToText(&first);
        windows::fitToText(&second);
        EXPECT_EQ(first.size(), reference.size()) << c.text;
        EXPECT_EQ(second.size(), reference.size()) << c.text;

        first.setText(first.text() + QStringLiteral("加长"));
        reference.setText(first.text());
        reference.adjustSize();
        windows::fitToText(&first);
        EXPECT_EQ(first.size(), reference.size()) << c.text;
        f.setPointSizeF(c.points * 2);
        first.setFont(f);
        reference.setFont(f);
        reference.adjustSize();
        windows::fitToText(&first);
        EXPECT_EQ(first.size(), reference.size()) << c.text;
    }
}

// Put away and placed again, for a label and a text box, shown or hidden before: out of sight
// and out of reach of a click while away, back with the geometry asked for, and never shown
// again to Qt (no Show event after the first) once it has been shown.
TEST(PutAway, OutOfSightAndReachThenBackWhereAskedWithoutAShow)
{
    struct Row {
        const char* name;
        std::function<QWidget*(QWidget* parent)> make;
        bool hiddenFirst;
    };
    const Row rows[] = {
        {"label", [](QWidget* p) -> QWidget* { return new QLabel(QStringLiteral("提示"), p); }, false},
        {"text box", [](QWidget* p) -> QWidget* { return new QLineEdit(QStringLiteral("form1"), p); }, false},
        {"hidden text box", [](QWidget* p) -> QWidget* { return new QLineEdit(p); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        window.resize(300, 200);
        QWidget* w = row.make(&window);
        w->setVisible(!row.hiddenFirst);
        window.show();
        int shows = 0;
        struct ShowCounter : QObject {
            int* count;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Show)
                    ++*count;
                return false;
            }
        } counter;
        counter.count = &shows;
        w->installEventFilter(&counter);

        const QRect at(40, 30, 120, 24);
        windows::place(w, at);
        EXPECT_FALSE(windows::isPutAway(w));
        EXPECT_TRUE(testsupport::inSight(w));
        EXPECT_EQ(w->geometry(), at);
        EXPECT_EQ(window.childAt(at.center()), w);
        const int showsWhenPlaced = shows;

        windows::putAway(w);
        EXPECT_TRUE(windows::isPutAway(w));
        EXPECT_FALSE(testsupport::inSight(w));
        EXPECT_TRUE(w->isVisible()) << "still shown to Qt";
        EXPECT_EQ(window.childAt(at.center()), nullptr);
        w->resize(400, 400);
        EXPECT_FALSE(testsupport::inSight(w)) << "grown while away";

        windows::place(w, at.translated(10, 10));
        EXPECT_TRUE(testsupport::inSight(w));
        EXPECT_EQ(w->geometry(), at.translated(10, 10));
        EXPECT_EQ(shows, showsWhenPlaced) << "no Show event once shown";
        EXPECT_LE(showsWhenPlaced, 1);
    }
}

// A text box that has the focus hands it to its window when put away and takes none while
// away (a click, Tab or the window's activation cannot give it back); placed again it takes the
// focus as before. A box without the focus leaves the focus where it is.
TEST(PutAway, TheFocusGoesToTheWindowAndComesBackOnlyOncePlaced)
{
    QWidget window;
    window.setFocusPolicy(Qt::TabFocus);
    window.resize(300, 200);
    auto* box = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    windows::place(box, QRect(10, 10, 100, 24));
    windows::place(other, QRect(10, 50, 100, 24));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    other->setFocus();
    windows::putAway(box);
    EXPECT_EQ(window.focusWidget(), other) << "a box without the focus leaves it where it is";
    windows::place(box, QRect(10, 10, 100, 24));

    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    windows::putAway(box);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(window.focusWidget(), &window);
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    windows::putAway(box); // again: nothing changes
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);

    windows::place(box, QRect(10, 10, 100, 24));
    EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(box->hasFocus());
}

// A text box put away under a resting pointer hands the window's pointer back to what now lies
// there (the window's arrow, or a control's own pointer), without waiting for the pointer to
// move, and keeps it so while the window's other controls change their pointers (as a step's
// drawing does after putting the box away: to the toolkit the box stays the widget under the
// pointer until the pointer moves, and each change showed its I-beam again). A control placed
// there after the box went shows its pointer once that work is done; a change of the pointer
// below is followed. Placed again, or left by the pointer, the box has its own I-beam back.
// One put away elsewhere leaves the pointer alone.
TEST(PutAway, APointerRestingOnTheBoxTakesTheShapeOfWhatIsNowThere)
{
    struct Row {
        const char* name;
        std::optional<Qt::CursorShape> below; // a control under the box with its own pointer
        bool underThePointer;
        Qt::CursorShape expected;
        bool spotPlacedAfter = false; // the control is placed there only after the box went
    };
    const Row rows[] = {
        {"over the window", std::nullopt, true, Qt::ArrowCursor},
        {"over a hot spot", Qt::PointingHandCursor, true, Qt::PointingHandCursor},
        {"over a hot spot placed after the box went", Qt::PointingHandCursor, true, Qt::PointingHandCursor, true},
        {"elsewhere", std::nullopt, false, Qt::IBeamCursor},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        window.resize(300, 200);
        QLabel* spot = nullptr;
        if (row.below) {
            spot = new QLabel(&window);
            spot->setCursor(*row.below);
            windows::place(spot, QRect(0, 0, 300, 100));
            if (row.spotPlacedAfter)
                windows::putAway(spot);
        }
        auto* other = new QLabel(&window); // a control elsewhere whose pointer the step sets
        windows::place(other, QRect(240, 10, 50, 20));
        auto* box = new QLineEdit(&window);
        windows::place(box, QRect(10, 10, 100, 24));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Into the window and on (a move to where the pointer last was is no move).
        QTest::mouseMove(window.windowHandle(), QPoint(250, 190));
        QTest::mouseMove(window.windowHandle(), row.underThePointer ? QPoint(20, 20) : QPoint(200, 150));
        if (row.underThePointer) {
            ASSERT_TRUE(box->underMouse());
            ASSERT_EQ(window.windowHandle()->cursor().shape(), Qt::IBeamCursor);
        }
        window.windowHandle()->setCursor(Qt::IBeamCursor); // as if the pointer had left the box just now
        windows::putAway(box);
        other->unsetCursor();
        other->setCursor(Qt::SizeAllCursor);
        if (row.spotPlacedAfter)
            windows::place(spot, QRect(0, 0, 300, 100));
        QCoreApplication::processEvents();
        EXPECT_EQ(window.windowHandle()->cursor().shape(), row.expected);
        if (!row.underThePointer)
            continue;

        if (spot) {
            spot->setCursor(Qt::CrossCursor);
            EXPECT_EQ(window.windowHandle()->cursor().shape(), Qt::CrossCursor) << "the pointer below changed";
        }
        windows::place(box, QRect(10, 10, 100, 24));
        EXPECT_EQ(box->cursor().shape(), Qt::IBeamCursor) << "placed again";
        windows::putAway(box);
        QTest::mouseMove(window.windowHandle(), QPoint(150, 150));
        EXPECT_EQ(box->cursor().shape(), Qt::IBeamCursor) << "left by the pointer";
        windows::place(box, QRect(10, 10, 100, 24));
        EXPECT_EQ(box->cursor().shape(), Qt::IBeamCursor);
    }
}

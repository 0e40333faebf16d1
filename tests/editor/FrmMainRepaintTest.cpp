// The editor paints again only what a step changed: where its picture differs from the last
// one and the controls that changed, not the whole window; and what it leaves unpainted
// already shows the right pixels, so the window on screen is the one a full paint would give.
#include "FrmMainFixture.h"

#include "core/PictureCache.h"
#include "core/PictureChange.h"

#include <QBackingStore>
#include <QLabel>
#include <QPaintEvent>

namespace {

// The parts of a window painted while one lives.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* window) : window_(window) { window->installEventFilter(this); }

    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* window_;
};

qint64 areaOf(const QRegion& region)
{
    qint64 area = 0;
    for (const QRect& r : region)
        area += qint64(r.width()) * r.height();
    return area;
}

} // namespace

class FrmMainRepaint : public FrmMainTest {
protected:
    // What the window shows now (its back buffer) against a full paint of it.
    ::testing::AssertionResult showsAFullPaint()
    {
        QPaintDevice* device = w->backingStore()->paintDevice();
        if (!device || device->devType() != QInternal::Image)
            return ::testing::AssertionFailure() << "the window's back buffer is no image";
        const QImage shown = static_cast<QImage*>(device)->copy(w->rect()).convertToFormat(QImage::Format_RGB32);
        const QImage full = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != full.size())
            return ::testing::AssertionFailure() << "sizes differ";
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                if (shown.pixel(x, y) != full.pixel(x, y))
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " shows an earlier picture";
        return ::testing::AssertionSuccess();
    }

    // Paints what the changes made since the last event asked for, and returns the window's
    // parts painted (less one pixel): a pixel no control covers is marked for painting after
    // them, and the window's next paint, which carries every part waiting, is awaited.
    QRegion paintPending()
    {
        QPoint marker(-1, -1);
        for (int y = 0; y < w->height() && marker.x() < 0; y += 7)
            for (int x = 0; x < w->width() && marker.x() < 0; x += 7)
                if (!w->childAt(x, y))
                    marker = QPoint(x, y);
        PaintRecorder recorder(w.get());
        if (marker.x() < 0) {
            ADD_FAILURE() << "every pixel of the window lies under a control";
            return {};
        }
        w->update(QRect(marker, QSize(1, 1)));
        QDeadlineTimer limit(testsupport::LongWaitMs);
        while (!recorder.painted.contains(marker) && !limit.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(recorder.painted.contains(marker)) << "the window did not paint";
        return recorder.painted - QRegion(QRect(marker, QSize(1, 1)));
    }

    // The step after the current one, as its action would pass it.
    void advance()
    {
        EditorEngine& e = w->engine();
        if (!e.scene.Label1.visible && StepLine(s().currentStepLine).tabSpec() && !e.menuBarShown)
            e.LblXXK_Click(e.targetTab);
        e.doNext();
        w->drawScene();
    }

    int stepsOf(int nn, int q) const
    {
        const std::vector<int16_t> first = questionset::readFirstStepLines(questionset::questionFilePath(dataPath, nn, 0));
        return q < int(first.size()) ? first[size_t(q)] - first[size_t(q) - 1] : 0;
    }

    // Every step of every question of the bank, in order: `before` runs on a step before the
    // next one is taken, `at` on every step once it is shown (the first one too).
    void walkBank(const std::function<void()>& before, const std::function<void()>& at)
    {
        for (const int nn : questionSets()) {
            const std::vector<int16_t> first =
                questionset::readFirstStepLines(questionset::questionFilePath(dataPath, nn, 0));
            for (int q = 1; q < int(first.size()); ++q) {
                SCOPED_TRACE(testing::Message() << "set " << nn << " question " << q);
                open(nn, q, 1);
                for (int step = 1; step <= stepsOf(nn, q); ++step) {
                    SCOPED_TRACE(testing::Message() << "step " << step);
                    if (step > 1) {
                        before();
                        advance();
                    }
                    if (s().currentStep != step) {
                        ADD_FAILURE() << "the walk did not reach the step";
                        return;
                    }
                    at();
                }
            }
        }
    }
};

TEST_F(FrmMainRepaint, EveryStepOfTheBankLeavesOnScreenWhatAFullPaintShows)
{
    REQUIRE_BANK();
    QApplication::setCursorFlashTime(0); // a caret that does not blink between the two pictures
    int steps = 0;
    for (const int nn : questionSets()) {
        const std::vector<int16_t> first = questionset::readFirstStepLines(questionset::questionFilePath(dataPath, nn, 0));
        for (int q = 1; q < int(first.size()); ++q) {
            SCOPED_TRACE(testing::Message() << "set " << nn << " question " << q);
            open(nn, q, 1);
            paintPending();
            ASSERT_TRUE(showsAFullPaint());
            for (int step = 2; step <= stepsOf(nn, q); ++step) {
                SCOPED_TRACE(testing::Message() << "step " << step);
                advance();
                paintPending();
                ASSERT_EQ(s().currentStep, step);
                ASSERT_TRUE(showsAFullPaint());
                ++steps;
            }
        }
    }
    EXPECT_GT(steps, 20);
    QApplication::setCursorFlashTime(1000);
}

TEST_F(FrmMainRepaint, AStepPaintsWhereItsPictureChangedAndTheAnswerBoxTakingTheFocusPaintsNoMore)
{
    REQUIRE_BANK();
    // A typing step whose picture differs from the step before in under half of it.
    std::optional<BankStep> typing;
    findStep([&](const BankStep& b) {
        if (b.step < 2 || !b.line.code().isTyping())
            return false;
        open(b.nn, b.question, b.step - 1);
        const QPixmap from = sceneview::picture(w->engine().scene.picture);
        const std::optional<BankStep> self = b;
        w.reset();
        open(b);
        const QPixmap to = sceneview::picture(w->engine().scene.picture);
        w.reset();
        const QRegion changed = pictures::changedRegion(from.toImage(), to.toImage());
        if (!changed.isEmpty() && areaOf(changed) < 800 * 600 / 2)
            typing = self;
        return typing.has_value();
    });
    if (!typing)
        FAIL() << "no typing step in the bank whose picture changes in part";

    open(typing->nn, typing->question, typing->step - 1);
    paintPending();
    advance();
    const QRegion painted = paintPending();
    ASSERT_TRUE(testsupport::inSight(w->Text1));
    ASSERT_TRUE(w->Text1->hasFocus());
    EXPECT_FALSE(painted.isEmpty());
    EXPECT_LT(areaOf(painted), 800 * 600 / 2) << "the whole window was painted again";
    EXPECT_TRUE(showsAFullPaint());

    // The focus going to the window (a click beside the box) and back paints none of the
    // window but the box.
    w->setFocus(Qt::OtherFocusReason);
    EXPECT_LE(areaOf(paintPending()), areaOf(w->Text1->geometry()));
    w->Text1->setFocus(Qt::OtherFocusReason);
    EXPECT_LE(areaOf(paintPending()), areaOf(w->Text1->geometry()));
}

TEST_F(FrmMainRepaint, WhileAStepIsReadTheNextPicturesChangeIsWorkedOutSoItsClickComparesNothing)
{
    REQUIRE_BANK();
    // Pictures decoded anew: pairs compared in earlier tests are not known.
    pictures::PictureCache::shared().clear();
    const std::optional<BankStep> b =
        findStep([](const BankStep& st) { return st.step >= 2 && !st.line.background().keepsCurrent(); });
    if (!b)
        FAIL() << "no step of the bank brings a picture of its own";
    open(b->nn, b->question, b->step - 1);
    paintPending();
    const QString next = w->engine().nextStepBackground();
    ASSERT_FALSE(next.isEmpty());
    ASSERT_NE(next, w->engine().scene.picture);

    // The candidate reads: the next picture is decoded, and where it differs is worked out.
    const int before = pictures::changedAreaComparisons();
    QDeadlineTimer limit(testsupport::LongWaitMs);
    while (pictures::changedAreaComparisons() == before && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_GT(pictures::changedAreaComparisons(), before) << "the next step's change was not worked out";

    const int foreseen = pictures::changedAreaComparisons();
    advance();
    paintPending();
    EXPECT_EQ(w->engine().scene.picture, next);
    EXPECT_EQ(pictures::changedAreaComparisons(), foreseen) << "the click compared the pictures";
    EXPECT_TRUE(showsAFullPaint());
}

// The look-ahead loads the glyphs of the texts the next step writes: its hint (with the words a
// typing step puts around it) and its answer box's first text. Every step of the bank writes
// only texts its step before named, but the tabbed dialogs' own prompts.
TEST_F(FrmMainRepaint, WhileAStepIsReadTheTextsTheNextStepWritesAreKnown)
{
    REQUIRE_BANK();
    int hints = 0;
    int boxes = 0;
    QStringList named;
    walkBank([&] { named = w->engine().nextStepTexts(); },
             [&] {
                 if (s().currentStep == 1)
                     return;
                 const EditorScene& sc = w->engine().scene;
                 const StepLine line(s().currentStepLine);
                 if (!line.tabSpec() && !line.hintKeepsPlace() && !sc.LHelp.caption.isEmpty()) {
                     EXPECT_TRUE(named.contains(sc.LHelp.caption)) << qPrintable(sc.LHelp.caption);
                     ++hints;
                 }
                 if (sc.Text1.visible && !sc.Text1.caption.isEmpty()) {
                     EXPECT_TRUE(named.contains(sc.Text1.caption)) << qPrintable(sc.Text1.caption);
                     ++boxes;
                 }
             });
    EXPECT_GT(hints, 20);
    EXPECT_GT(boxes, 0);
}

// A hint or an answer box the step does not show is not laid out while put away: whenever one
// shows, it carries its own step's text, place and size, never one left from the step that last
// showed it; put away, it is out of sight and keeps no focus.
TEST_F(FrmMainRepaint, AHintOrAnswerBoxShownAgainCarriesItsOwnStepsText)
{
    REQUIRE_BANK();
    int boxes = 0;
    int hints = 0;
    walkBank([] {}, [&] {
        const EditorScene& sc = w->engine().scene;
        if (sc.Text1.visible) {
            EXPECT_TRUE(testsupport::inSight(w->Text1));
            EXPECT_EQ(w->Text1->geometry(), sceneview::rectPx(sc.Text1));
            // A box the candidate typed in shows what was typed; a step shows its own.
            if (!sc.Text1.focused || w->Text1->hasFocus()) {
                EXPECT_EQ(w->Text1->text(), sc.Text1.caption);
            }
            ++boxes;
        }
        // A box the step does not show is out of sight and keeps no focus: keys go to the window.
        for (const auto& [box, shown] : {std::pair{w->Text1, sc.Text1.visible}, std::pair{w->Text2, sc.Text2.visible}}) {
            if (!shown) {
                EXPECT_FALSE(testsupport::inSight(box)) << box->text().toStdString();
                EXPECT_FALSE(box->hasFocus());
            }
        }
        EXPECT_FALSE(testsupport::inSight(w->LHelp)) << "practice shows no hint of itself";
        w->showGuides();
        if (w->engine().scene.LHelp.visible) {
            EXPECT_TRUE(testsupport::inSight(w->LHelp));
            EXPECT_EQ(w->LHelp->text(), w->engine().scene.LHelp.caption);
            EXPECT_EQ(w->LHelp->size(), w->LHelp->sizeHint());
            EXPECT_EQ(w->LHelp->pos(), QPoint(sceneview::pxX(sc.LHelp.left), sceneview::pxY(sc.LHelp.top)));
            ++hints;
        }
    });
    EXPECT_GT(boxes, 0);
    EXPECT_GT(hints, 20);
}

namespace {

// Counts the children of windows that are shown, while it is installed on the application.
class ShowCounter : public QObject {
public:
    int shows = 0;
    QStringList shown;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow()) {
            ++shows;
            shown << QString::fromLatin1(o->metaObject()->className());
        }
        return false;
    }
};

} // namespace

// Qt asks the X server where the pointer is whenever a child of a shown window is shown (a
// round trip inside the click): no step of the bank, and no press of 操作提示 on it, shows a
// control anew. The controls a step does not show are put away instead.
TEST_F(FrmMainRepaint, NoStepShowsAControlAnew)
{
    REQUIRE_BANK();
    ShowCounter counter;
    int steps = 0;
    walkBank([&] { qApp->installEventFilter(&counter); },
             [&] {
                 if (s().currentStep > 1) {
                     w->showGuides();
                     ++steps;
                 }
                 qApp->removeEventFilter(&counter);
             });
    EXPECT_EQ(counter.shows, 0) << qPrintable(counter.shown.join(QLatin1Char(' ')));
    EXPECT_GT(steps, 100);
}

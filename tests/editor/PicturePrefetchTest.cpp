// The editor prepares the next step's pictures while the candidate reads the current step;
// a picture whose file changes on disk after it was prepared is shown as the file is now.
#include "editor/FrmMain.h"

#include "editor/SceneView.h"

#include "core/PictureCache.h"
#include "core/SessionState.h"
#include "formats/QuestionSetNames.h"
#include "formats/TextFile.h"

#include "StepLineBuilder.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kSet = 21;

// A click step: background `picture`, no layers, the hot spot at 1200,2400 (900 x 300).
QString stepLine(const QString& code, const QString& picture)
{
    return testsupport::StepLineBuilder().code(code).background(picture).hotSpot(1200, 2400, 900, 300).str();
}

// A bitmap of one colour: every bitmap of one size has the same file size.
void writePicture(const QString& path, const QColor& colour)
{
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(path, "BMP"));
}

QRgb shownAt(QWidget& w, QPoint at)
{
    return w.grab().toImage().pixel(at);
}

class PicturePrefetchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        data = dir.path() + "/";
        writePicture(data + "710001.mxy", Qt::red);
        writePicture(data + "710002.mxy", Qt::green);
        writePicture(data + "710003.mxy", Qt::yellow);
        textfile::write(data + questionset::stepFileName(kSet),
                        {stepLine("0001", "710001"), stepLine("0001", "710002"), stepLine("9999", "710003")});
        textfile::write(data + questionset::questionFileName(kSet), {QStringLiteral("000103题目")});
        textfile::write(questionset::stepTextFilePath(data), {QStringLiteral("001单击此处")});

        resetSessionState();
        SessionState& s = sessionState();
        s.dataPath = data;
        s.scaleX = s.scaleY = 1;
        s.fileOffset = kSet - SessionMode::unitPractice;
        beginSession(s, SessionMode::unitPractice, practice);
        buildSessionPaths(s);
        const std::vector<int16_t> first = questionset::readFirstStepLines(s.questionFilePath);
        for (size_t i = 0; i < first.size(); ++i)
            s.firstStepLine[i] = first[i];
        s.questionCount = 1;
        s.currentQuestion = 1;
        s.currentStep = 1;
        FrmMain::setScreenProbe([] { return QRect(0, 0, 1024, 768); });
    }

    void TearDown() override
    {
        FrmMain::setScreenProbe({});
        pictures::PictureCache::shared().clear();
        resetSessionState();
    }

    void click(QWidget* target)
    {
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    // The candidate reads the step: the window's pending work runs, and the next step's
    // picture (decoded early in the reading time) is waited for.
    void readStep()
    {
        pictures::PictureCache& cache = pictures::PictureCache::shared();
        const int before = cache.decodeCount();
        (void)QTest::qWaitFor([&] { return cache.decodeCount() != before; }, 20000);
        cache.waitIdle();
    }

    QTemporaryDir dir;
    QString data;
};

TEST_F(PicturePrefetchTest, NextStepPictureIsDecodedOnceAheadOfTheClick)
{
    pictures::PictureCache& cache = pictures::PictureCache::shared();
    cache.clear();
    FrmMain w;
    w.Show();
    w.engine().setData();
    const int afterFirst = cache.decodeCount();
    readStep();
    // The second step's background was decoded while the first step was shown.
    EXPECT_EQ(cache.decodeCount(), afterFirst + 1);

    click(w.Label1);
    ASSERT_EQ(sessionState().currentStep, 2);
    // Laying out and drawing the prepared picture decodes nothing more.
    EXPECT_EQ(cache.decodeCount(), afterFirst + 1);
    EXPECT_EQ(shownAt(w, {400, 500}), QColor(Qt::green).rgb());
}

TEST_F(PicturePrefetchTest, PictureChangedOnDiskAfterItWasPreparedIsShownAsItIsNow)
{
    // Each case rewrites the next step's picture after it was prepared: with another size of
    // file, and with the same size and the old modification time put back.
    for (const bool sameSizeAndTime : {false, true}) {
        SCOPED_TRACE(sameSizeAndTime ? "same size and time" : "other size");
        writePicture(data + "710002.mxy", Qt::green);
        sessionState().currentStep = 1;
        FrmMain w;
        w.Show();
        w.engine().setData();
        readStep();

        const QString path = data + "710002.mxy";
        const QDateTime modified = QFileInfo(path).lastModified();
        if (sameSizeAndTime) {
            writePicture(path, Qt::blue);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
        } else {
            QImage img(640, 480, QImage::Format_RGB32);
            img.fill(Qt::blue);
            ASSERT_TRUE(img.save(path, "PNG"));
        }

        click(w.Label1);
        ASSERT_EQ(sessionState().currentStep, 2);
        EXPECT_EQ(shownAt(w, {400, 300}), QColor(Qt::blue).rgb());
        if (!sameSizeAndTime) {
            EXPECT_EQ(shownAt(w, {700, 550}), QColor(Qt::white).rgb()) << "the smaller picture leaves the window's white";
        }
    }
}

// The question's pictures stay while the candidate works in it: going through it again (重做本题)
// decodes none of them, though the pictures no window shows would otherwise keep only a third
// of the budget (one 800 x 600 picture).
TEST_F(PicturePrefetchTest, RedoingTheQuestionDecodesNoneOfItsPicturesAgain)
{
    pictures::PictureCache& cache = pictures::PictureCache::shared();
    cache.clear();
    const int before = cache.decodeCount();
    FrmMain w;
    w.Show();
    w.engine().setData();
    readStep();
    click(w.Label1);
    readStep();
    click(w.Label1);
    ASSERT_EQ(sessionState().currentStep, 3);
    QApplication::processEvents();
    const int decodes = cache.decodeCount();
    EXPECT_EQ(decodes - before, 3) << "each picture once";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        sessionState().currentStep = 1;
        w.engine().setData();
        EXPECT_EQ(shownAt(w, {400, 300}), QColor(Qt::red).rgb());
        click(w.Label1);
        click(w.Label1);
        ASSERT_EQ(sessionState().currentStep, 3);
        EXPECT_EQ(shownAt(w, {400, 300}), QColor(Qt::yellow).rgb());
        EXPECT_EQ(cache.decodeCount(), decodes);
    }
}

} // namespace

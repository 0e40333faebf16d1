// Windows at a scaled display: the home page and the editor keep their design size of 800 x 600
// screen pixels and draw their pictures pixel for pixel. CTest runs this program twice, as a
// desktop at 125 % presents itself: once with Qt's scale factor 1.25 in the environment, once
// on a screen of 120 dots per inch, which the program sees at the 96 its windows were drawn for:
// the layout scale stays 1 and every font takes its design pixels. The information line at the
// foot of the home page is looked at once more with a single CJK font.
#include "core/ErrorGuard.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "editor/FrmMain.h"
#include "editor/PanelLink.h"
#include "editor/SceneView.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "SampleProgram.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

class QuietPanel : public PanelLink {
public:
    QString LblUnitCaption() const override { return {}; }
    void setLblUnitCaption(const QString&) override {}
    QString LblBiaoCaption() const override { return {}; }
    void setLblBiaoCaption(const QString&) override {}
    void keepTopmost() override {}
    double Width() const override { return 4980; }
    double Height() const override { return 3630; }
    void moveTo(double, double) override {}
};

// The layout scale the screen asks for: its twips per pixel over 15.
double screenScale()
{
    return 96.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}

// The pixels a font of `points` takes on the screen the windows were drawn for.
int designPixels(double points)
{
    return int(std::lround(points * 96 / 72));
}

// Whether the label shows its picture pixel for pixel.
bool drawnPixelForPixel(QLabel* label)
{
    const QImage picture = label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return !picture.isNull() && drawn.size() == picture.size() && drawn == picture;
}

class DisplayScalingTest : public testing::Test {
protected:
    testsupport::TempFolder dir;

    void SetUp() override
    {
        ASSERT_FALSE(testsupport::openSampleProgram(dir).isEmpty());
        errors::setReportHook([](const QString&, int, const QString&) {});
        setEndProgramHandler([] {});
    }
    void TearDown() override
    {
        WindowInstance<FrmFengmian>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        errors::setReportHook(nullptr);
        setEndProgramHandler({});
        resetSessionState();
    }
};

} // namespace

TEST_F(DisplayScalingTest, TheHomePageIsItsDesignSizeInScreenPixels)
{
    const double scale = screenScale();
    RecordProperty("screenScale", QString::number(scale).toStdString());
    FrmFengmian* p = WindowInstance<FrmFengmian>::get();
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p, testsupport::LongWaitMs));

    EXPECT_DOUBLE_EQ(p->devicePixelRatioF(), 1.0);
    const QPixmap shot = p->grab();
    EXPECT_EQ(shot.size(), QSize(800, 600));
    EXPECT_DOUBLE_EQ(shot.devicePixelRatio(), 1.0);
    EXPECT_TRUE(drawnPixelForPixel(p->picShouYe));

    // The screen reports the density the windows were drawn for, whatever it is; positions
    // keep their pixels and so do fonts (tile 4 of the two-tile layout at (160, 200), the
    // information line's 9-point type 12 pixels high).
    EXPECT_DOUBLE_EQ(scale, 1.0);
    EXPECT_DOUBLE_EQ(sessionState().scaleX, scale);
    EXPECT_DOUBLE_EQ(sessionState().scaleY, scale);
    EXPECT_EQ(p->ClickBotn[commandtable::FirstHomeTile]->geometry(), QRect(160, 200, 150, 150));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(QFontInfo(p->LblInfo[size_t(i)]->font()).pixelSize(), designPixels(9)) << i;
    EXPECT_EQ(p->LblInfo[0]->y(), 578);
}

// The information line at the foot of the home page: its four fields in their order, none
// reaching into the next, all on the window, in the fonts of the run (CTest runs this program
// once more with a single CJK font, Droid Sans Fallback, as a minimal desktop has it).
TEST_F(DisplayScalingTest, TheInformationLineKeepsItsFieldsApartInOrder)
{
    if (qEnvironmentVariableIsSet("TRAINER_TEST_ONE_CJK_FONT")) {
        const QStringList families = QFontDatabase::families();
        ASSERT_TRUE(families.contains(QStringLiteral("Droid Sans Fallback")));
        for (const QString& family : families)
            ASSERT_FALSE(family.contains(QStringLiteral("CJK"))) << family.toStdString() << " is still installed";
    }
    FrmFengmian* p = WindowInstance<FrmFengmian>::get();
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p, testsupport::LongWaitMs));
    // The fields in the order of the design (题库版本, 官方网站, 客服电话, 客服QQ), each's text
    // ending before the next begins.
    QLabel* before = nullptr;
    for (int i = 0; i < 4; ++i) {
        QLabel* l = p->LblInfo[size_t(i)];
        SCOPED_TRACE(l->text().toStdString());
        ASSERT_TRUE(l->isVisible());
        const QRect text = l->geometry().adjusted(0, 0, -(l->width() - l->fontMetrics().horizontalAdvance(l->text())), 0);
        EXPECT_GE(text.left(), 0);
        EXPECT_LE(text.right(), p->width() - 1);
        if (before) {
            const int beforeEnds = before->x() + before->fontMetrics().horizontalAdvance(before->text());
            EXPECT_LT(beforeEnds, text.left()) << "into " << before->text().toStdString();
        }
        before = l;
    }
}

TEST_F(DisplayScalingTest, TheEditorIsItsDesignSizeInScreenPixels)
{
    const double scale = screenScale();
    // The home page's load sets the layout scale, as on the way to every session.
    WindowInstance<FrmFengmian>::get();
    beginSession(sessionState(), sessionState().sessionMode, practice);
    QuietPanel panel;
    FrmMain::setScreenProbe([] { return QRect(0, 0, 1280, 1024); });
    FrmMain::setPanelLink(&panel);
    {
        auto w = std::make_unique<FrmMain>();
        w->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), testsupport::LongWaitMs));
        EXPECT_DOUBLE_EQ(w->devicePixelRatioF(), 1.0);
        const QPixmap shot = w->grab();
        EXPECT_EQ(shot.size(), QSize(800, 600));
        EXPECT_DOUBLE_EQ(shot.devicePixelRatio(), 1.0);
        EXPECT_DOUBLE_EQ(w->LMenu[0]->font().pointSizeF(), 9 * scale);
        EXPECT_EQ(QFontInfo(w->LHelp->font()).pixelSize(), designPixels(10.5));
    }
    FrmMain::setScreenProbe({});
    FrmMain::setPanelLink(nullptr);
}

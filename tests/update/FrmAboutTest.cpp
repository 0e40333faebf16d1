// The About box: its layout from the product settings, empty settings, scale factors, the
// program-folder click (a release over the label only), the labels that open the box, and
// closing by either button.
#define QTEST_QPA_MOUSE_HANDLING
#include "update/FrmAbout.h"

#include "core/SessionState.h"

#include "MessageBoxAnswer.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test starts from a reset session with known product settings at scale 1. The folder opener
// is swapped for one that only records, so a click never starts a real file manager.
class FrmAboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, so the fields set below are the only non-default ones. Tests that
        // change sessionState() before building an FrmAbout show that the box reads these settings
        // when it is constructed.
        resetSessionState();
        SessionState& s = sessionState();
        s.programFolder = testsupport::sampleProgramFolder();
        s.dataPath = testsupport::sampleDataPath();
        s.productInfo[0] = QStringLiteral("知行");
        s.productInfo[9] = QStringLiteral("网页制作练习系统");
        s.productInfo[7] = QStringLiteral("本练习系统由本项目编写");
        s.productTitle = QStringLiteral("网页制作练习");
        s.moduleName = QStringLiteral("网页制作");
        s.scaleX = s.scaleY = 1;
        // The lambda captures this so that each folder the box asks to open lands in `opened`.
        setFolderOpener([this](const QString& f) { opened.append(f); });
    }
    // An empty opener is the state in which the box falls back to the desktop's own handling, as
    // AFolderThatCannotBeOpenedIsNamed shows. Resetting it here keeps the recorder from outliving
    // the fixture.
    void TearDown() override { setFolderOpener({}); }

    // Folders handed to the opener, in call order; an empty list means no label acted.
    QStringList opened;
};

} // namespace

TEST_F(FrmAboutTest, LayoutFromTheProductSettings)
{
    // The constructor's argument becomes the version line word for word.
    FrmAbout box(QStringLiteral("题库版本：201201010000"));
    // The title joins productInfo[0] and productInfo[9], then "——", the module name and "模块".
    EXPECT_EQ(box.windowTitle(), QStringLiteral("知行网页制作练习系统——网页制作模块"));
    EXPECT_EQ(box.size(), QSize(420, 280));
    EXPECT_EQ(box.Label1[FrmAbout::TitleLabel]->text(), QStringLiteral("知行网页制作练习系统"));
    EXPECT_EQ(box.Label1[FrmAbout::StripTitleLabel]->text(), box.Label1[FrmAbout::TitleLabel]->text());
    EXPECT_EQ(box.Label1[FrmAbout::ProductLabel]->text(), QStringLiteral("── 网页制作练习"));
    EXPECT_EQ(box.Label1[FrmAbout::VersionLabel]->text(), QStringLiteral("题库版本：201201010000"));
    EXPECT_EQ(box.Label1[FrmAbout::FolderLabel]->text(), QStringLiteral("系统工作目录: ") + sessionState().programFolder);
    EXPECT_EQ(box.Label1[FrmAbout::AuthorLabel]->text(), QStringLiteral("本练习系统由本项目编写"));
    EXPECT_EQ(box.Label1[FrmAbout::StripTitleLabel]->pos(), QPoint(40, 12));
    // Every label except the strip title shares x = 32; `<< i` reports which label failed.
    for (FrmAbout::Label i : {FrmAbout::VersionLabel, FrmAbout::TitleLabel, FrmAbout::FolderLabel,
                              FrmAbout::ProductLabel, FrmAbout::AuthorLabel})
        EXPECT_EQ(box.Label1[i]->x(), 32) << i;
    EXPECT_EQ(box.Label1[FrmAbout::FolderLabel]->geometry(), QRect(32, 120, 366, 36));
    EXPECT_EQ(box.LblClick[0]->geometry(), QRect(392, 6, 22, 22));
    EXPECT_EQ(box.LblClick[1]->geometry(), QRect(312, 232, 90, 30));
    EXPECT_EQ(box.lblMove->geometry(), QRect(0, 0, 372, 36));
    // The two separator lines lie one pixel apart, both horizontal and 360 pixels long.
    EXPECT_EQ(box.line4(), QLine(24, 159, 384, 159));
    EXPECT_EQ(box.line3(), QLine(25, 160, 385, 160));
    EXPECT_FALSE(box.LblClick[0]->picture().isNull());
    EXPECT_FALSE(box.LblClick[1]->picture().isNull());
    EXPECT_TRUE(box.Label1[FrmAbout::ProductLabel]->font().bold());
    EXPECT_DOUBLE_EQ(box.Label1[FrmAbout::ProductLabel]->font().pointSizeF(), 12);
}

// Neither a scale of 0.8 nor a 279-character folder resizes the box or the folder line; only fonts
// follow the scale. For example, the product font of 12 at scale 1 becomes 12 × 0.8 = 9.6.
TEST_F(FrmAboutTest, EmptySettingsLongFolderAndSmallerScale)
{
    SessionState& s = sessionState();
    s.productInfo[0].clear();
    s.productInfo[9].clear();
    s.productTitle.clear();
    s.programFolder = QStringLiteral("/very/long/folder/name/").repeated(12) + QStringLiteral("app");
    s.scaleX = s.scaleY = 0.8;
    FrmAbout box;
    // With both title parts empty, only "——" and the module part are left.
    EXPECT_EQ(box.windowTitle(), QStringLiteral("——网页制作模块"));
    EXPECT_EQ(box.Label1[FrmAbout::TitleLabel]->text(), QString());
    EXPECT_EQ(box.Label1[FrmAbout::StripTitleLabel]->text(), QString());
    // The "── " prefix stays even when the product title is empty.
    EXPECT_EQ(box.Label1[FrmAbout::ProductLabel]->text(), QStringLiteral("── "));
    EXPECT_EQ(box.size(), QSize(420, 280));
    EXPECT_EQ(box.Label1[FrmAbout::FolderLabel]->size(), QSize(366, 36));
    EXPECT_DOUBLE_EQ(box.Label1[FrmAbout::TitleLabel]->font().pointSizeF(), 8);
    // EXPECT_NEAR is used because 12 × 0.8 is not exact in binary floating point.
    EXPECT_NEAR(box.Label1[FrmAbout::ProductLabel]->font().pointSizeF(), 9.6, 1e-9);
}

TEST_F(FrmAboutTest, TheFolderLineOpensTheProgramFolderAndOtherLabelsDoNothing)
{
    FrmAbout box;
    // The box is shown so that the simulated clicks reach its labels.
    box.show();
    QTest::mouseClick(box.Label1[FrmAbout::VersionLabel], Qt::LeftButton);
    QTest::mouseClick(box.Label1[FrmAbout::AuthorLabel], Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(box.Label1[FrmAbout::FolderLabel], Qt::LeftButton);
    // Exactly one call, carrying the session's program folder.
    EXPECT_EQ(opened, QStringList{sessionState().programFolder});
}

namespace {

// Records the addresses that reach the desktop's own opener for local files: a desktop with a
// file manager.
class FileManager : public QObject {
    Q_OBJECT
public:
    QStringList urls;
    // The "file" scheme is routed to this object's open slot, which is looked up by name. That
    // lookup needs Q_OBJECT and the moc include at the end. The destructor removes the route so
    // later tests see no handler.
    FileManager() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileManager() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
public slots:
    void open(const QUrl& url) { urls << url.toLocalFile(); }
};

// The text of each message box shown while act runs, and whether each stayed above other
// windows (the About box does); each is closed with its OK button.
QStringList boxesShownBy(const std::function<void()>& act, bool* allAbove = nullptr)
{
    // The 20 ms timer fires inside the event loop of any modal box that act opens. Clicking OK
    // ends that loop, which lets act return. allAbove is ANDed over every box, so the caller must
    // start it at true.
    QStringList texts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Any other modal widget, or none, gives a null cast and is skipped.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            texts << box->text();
            if (allAbove)
                *allAbove = *allAbove && box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->button(QMessageBox::Ok)->click();
        }
    });
    // The timer is started before act because act blocks while a box is open.
    poll.start(20);
    act();
    return texts;
}

} // namespace

// Where no file manager is installed (the offscreen desktop opens nothing), the folder line
// names the folder in a box, as the links name their address, above the About box; a desktop
// that opens it shows no box.
TEST_F(FrmAboutTest, AFolderThatCannotBeOpenedIsNamed)
{
    // The recorder is cleared so the click goes past it to the desktop.
    setFolderOpener({});
    const QString folder = sessionState().programFolder;
    FrmAbout box;
    box.show();
    bool above = true;
    const QStringList shown = boxesShownBy([&] { QTest::mouseClick(box.Label1[FrmAbout::FolderLabel], Qt::LeftButton); }, &above);
    // Exactly one box: the click neither repeats nor stacks messages.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(above) << "the box is not hidden behind the About box";
    // The box gives its text the wrapping rule's line breaks: a folder wider than a line is cut.
    EXPECT_TRUE(QString(shown[0]).remove(QLatin1Char('\n')).contains(folder)) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("文件管理器"))) << shown[0].toStdString();

    // Once a handler is installed, the same click reaches it with the local path and shows no box.
    FileManager desktop;
    EXPECT_EQ(boxesShownBy([&] { QTest::mouseClick(box.Label1[FrmAbout::FolderLabel], Qt::LeftButton); }), QStringList());
    EXPECT_EQ(desktop.urls, QStringList{folder});
}

TEST_F(FrmAboutTest, EitherButtonClosesTheModalBox)
{
    // Both button indices are tried with a fresh BoxAnswer each time. answer.shown must turn true
    // for each one.
    for (int button = 0; button < 2; ++button) {
        BoxAnswer<FrmAbout> answer(button);
        showAbout(QStringLiteral("版本"));
        EXPECT_TRUE(answer.shown) << button;
        // Deferred deletions are run so that a box removed with deleteLater no longer appears
        // among the top-level widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<FrmAbout*>(w), nullptr) << button;
    }
}

TEST_F(FrmAboutTest, ALabelActsOnlyOnAReleaseOverIt)
{
    // The folder line of the box.
    FrmAbout box;
    box.show();
    QLabel* folderLine = box.Label1[FrmAbout::FolderLabel];
    const QPoint inside = folderLine->rect().center();
    // The point keeps the same x but sits 30 pixels below the label's bottom edge.
    const QPoint outside(inside.x(), folderLine->height() + 30);
    QTest::mousePress(folderLine, Qt::LeftButton, {}, inside);
    // The release still goes to the label, at a point outside its rect, so it must not count as a
    // click.
    QTest::mouseRelease(folderLine, Qt::LeftButton, {}, outside);
    EXPECT_TRUE(opened.isEmpty());
    QTest::mousePress(folderLine, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(folderLine, Qt::LeftButton, {}, inside);
    EXPECT_EQ(opened, QStringList{sessionState().programFolder});
    // The first box is closed before the page test starts.
    box.close();

    // A label that opens the box (the home page's version line).
    QWidget page;
    page.resize(300, 200);
    auto* versionLine = new QLabel(QStringLiteral("题库版本：201201010000"), &page);
    versionLine->setGeometry(10, 10, 150, 20);
    openAboutOnClick(versionLine, [] { return QStringLiteral("题库版本：201201010000"); });
    page.show();
    QStringList shown;
    // Every 20 ms, each visible About box has its version line recorded and is then accepted. This
    // also closes a box whose own event loop would otherwise keep the release call from returning.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* about = qobject_cast<FrmAbout*>(w); about && about->isVisible()) {
                shown.append(about->Label1[FrmAbout::VersionLabel]->text());
                about->accept();
            }
        }
    });
    closer.start(20);
    const QPoint labelCentre = versionLine->rect().center();
    QTest::mousePress(versionLine, Qt::LeftButton, {}, labelCentre);
    // y = 120 lies well outside the 20-pixel-high label.
    QTest::mouseRelease(versionLine, Qt::LeftButton, {}, QPoint(labelCentre.x(), 120));
    // Waiting past the timer's interval means a box opened late would already be recorded.
    testsupport::waitPastTimers(closer.interval()); // a box opened late would be seen by now
    EXPECT_TRUE(shown.isEmpty());
    QTest::mousePress(versionLine, Qt::LeftButton, {}, labelCentre);
    QTest::mouseRelease(versionLine, Qt::LeftButton, {}, labelCentre);
    // One box, showing the text that the lambda given to openAboutOnClick returns.
    EXPECT_EQ(shown, QStringList{QStringLiteral("题库版本：201201010000")});
    // The accepted box's deferred deletion is run before the page goes out of scope.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

#include "FrmAboutTest.moc"

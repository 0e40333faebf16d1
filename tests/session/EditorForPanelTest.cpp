// The editor window and the question panel joined both ways: the editor docks the real panel at
// its corner, and the panel reaches the real editor through its EditorLink.
#include "EventCounter.h"
#include "TestSupport.h"
#include "core/SessionState.h"
#include "editor/FrmMain.h"
#include "session/EditorForPanel.h"
#include "session/FrmTm.h"
#include "session/PanelForEditor.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class EditorAndPanel : public testing::Test {
protected:
    testsupport::TempFolder data;

    void SetUp() override
    {
        resetSessionState();
        sessionState().dataPath = data.path() + "/";
        sessionState().scaleX = 1;
        sessionState().scaleY = 1;
        FrmMain::setScreenProbe([] { return QRect(0, 0, 1024, 768); });
        joinEditorAndPanel();
    }

    void TearDown() override
    {
        sessionState().panelCloseAllowed = true;
        FrmMain::unload();
        FrmTm::unload();
        settle();
        setEditorLink(nullptr);
        FrmMain::setPanelLink(nullptr);
        FrmMain::setScreenProbe({});
    }
};

} // namespace

TEST_F(EditorAndPanel, TheEditorDocksTheRealPanelAtItsBottomRightCorner)
{
    EXPECT_EQ(FrmMain::panelLink(), &panelForEditor());
    EditorLink& editor = editorForPanel();
    EXPECT_FALSE(editor.isLoaded());
    editor.setVisible(false);
    EXPECT_FALSE(editor.isLoaded()) << "hiding an editor that is not loaded does not create it";

    const QRect frame = editor.frame(); // creates the editor, whose load docks the panel
    EXPECT_TRUE(editor.isLoaded());
    EXPECT_EQ(frame, QRect(112, 84, 800, 600));
    ASSERT_TRUE(FrmTm::isLoaded());
    EXPECT_EQ(FrmTm::get()->frameGeometry().bottomRight(), frame.bottomRight());
}

TEST_F(EditorAndPanel, ThePanelShowsAndHidesTheEditor)
{
    EditorLink& editor = editorForPanel();
    editor.bringToFront();
    EXPECT_TRUE(FrmMain::get()->isVisible());
    editor.setVisible(false);
    EXPECT_FALSE(FrmMain::get()->isVisible());
    editor.setVisible(true);
    EXPECT_TRUE(FrmMain::get()->isVisible());
}

// Every question load shows the editor. The windows are raised again only when their stacking
// may have changed since they were last ordered (a raise makes the X server uncover and repaint
// windows); the editor is activated whenever another window has the focus, and a minimised
// editor is restored.
TEST_F(EditorAndPanel, ShowingTheEditorAgainOrdersTheWindowsOnlyWhenTheirStackingMayHaveChanged)
{
    EditorLink& link = editorForPanel();
    link.bringToFront();
    FrmMain* editor = FrmMain::get();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor, testsupport::LongWaitMs));
    settle(); // the editor's load shows the panel
    link.bringToFront();
    QWidget other;
    other.setGeometry(300, 300, 200, 150);

    struct Case {
        const char* name;
        std::function<void()> change;
        int raises;
    };
    const std::vector<Case> cases{
        {"nothing changed", [] {}, 0},
        {"another window shown", [&] { other.show(); }, 1},
        {"another window hidden", [&] { other.hide(); }, 1},
        {"the editor minimised", [&] { editor->setWindowState(editor->windowState() | Qt::WindowMinimized); }, 1},
        {"another window active",
         [&] {
             other.show();
             link.bringToFront();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other, testsupport::LongWaitMs));
         },
         1},
        // Made full screen while the editor stays active (a window manager stacks a full-screen
        // window over the windows kept on top): nothing but the window's own state tells that
        // the stacking changed. (A window minimised or restored is also hidden or shown.)
        {"another window made full screen, the editor active",
         [&] {
             link.bringToFront();
             ASSERT_TRUE(QTest::qWaitForWindowActive(editor, testsupport::LongWaitMs));
             settle();
             other.setWindowState(Qt::WindowFullScreen);
             ASSERT_TRUE(editor->isActiveWindow());
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        settle();
        testsupport::EventCounter raises({editor}, QEvent::ZOrderChange);
        link.bringToFront();
        EXPECT_EQ(raises.count(), c.raises);
        EXPECT_FALSE(editor->windowState() & Qt::WindowMinimized);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor, testsupport::LongWaitMs));
        // Shown again at once: nothing changed since.
        raises.reset();
        link.bringToFront();
        EXPECT_EQ(raises.count(), 0);
    }
}

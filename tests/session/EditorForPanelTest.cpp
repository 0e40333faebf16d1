// The editor window and the question panel joined both ways: the editor docks the real panel at
// its corner, and the panel reaches the real editor through its EditorLink.
#include "TestSupport.h"
#include "core/SessionState.h"
#include "editor/FrmMain.h"
#include "session/EditorForPanel.h"
#include "session/FrmTm.h"
#include "session/PanelForEditor.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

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

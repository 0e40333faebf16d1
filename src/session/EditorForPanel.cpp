/*
 * Adapts the program-wide FrmMain to the panel's EditorLink: each call goes to FrmMain::get().
 * joinEditorAndPanel installs this adapter as the panel's editor and the panel's link into
 * FrmMain, so each side reaches the other.
 */
#include "EditorForPanel.h"

#include "PanelForEditor.h"
#include "editor/FrmMain.h"

namespace {

class EditorForPanel final : public EditorLink {
public:
    bool isLoaded() const override { return FrmMain::isLoaded(); }
    QRect frame() override { return FrmMain::get()->frameGeometry(); }
    void showRememberedPictures() override { FrmMain::get()->showRememberedPictures(); }
    void armLayout() override { FrmMain::get()->armLayout(); }
    void bringToFront() override
    {
        // Show() restores a minimised window; a maximised one stays maximised.
        FrmMain::get()->Show();
    }
    void setVisible(bool visible) override
    {
        // Hiding an editor that is not loaded returns early, so hiding never loads the window just
        // to hide it.
        if (!visible && !FrmMain::isLoaded())
            return;
        FrmMain::get()->setVisible(visible);
    }
    void showGuides() override { FrmMain::get()->showGuides(); }
    void focusAnswerBox() override { FrmMain::get()->focusAnswerBox(); }
};

} // namespace

EditorLink& editorForPanel()
{
    // One adapter for the program's life, made on the first call.
    static EditorForPanel link;
    return link;
}

void joinEditorAndPanel()
{
    setEditorLink(&editorForPanel());
    FrmMain::setPanelLink(&panelForEditor());
}

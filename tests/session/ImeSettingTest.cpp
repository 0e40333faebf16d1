// The input-method setting FrmIME: what it shows from the ImeSetting record, what a click
// stores (record first, then the setting in memory), a record that cannot be written, and the
// panel docked again when the dialog closes by either button.
#include "LeavePanelFixture.h"
#include "core/WindowInstance.h"
#include "session/FrmIME.h"
#include "session/ImeMenu.h"

#include <QCheckBox>
#include <QDir>
#include <QTest>
#include <QTimer>

namespace {

// Raises save failures as a count instead of a notice box, and unloads any FrmIME a test left
// loaded, so each test starts without one.
class ImeSetting : public PanelSession {
protected:
    void SetUp() override
    {
        PanelSession::SetUp();
        setImeSaveFailureNotice([this] { ++notices; });
    }
    void TearDown() override
    {
        if (WindowInstance<FrmIME>::isLoaded())
            WindowInstance<FrmIME>::unload();
        setImeSaveFailureNotice({});
        PanelSession::TearDown();
    }

    // The setting is the record ksdata/288890.mxy: putSetting writes its raw bytes and setting()
    // reads them back.
    void putSetting(const QByteArray& bytes) { folder.writeBytes(QStringLiteral("ksdata/288890.mxy"), bytes); }
    QByteArray setting() const { return record(QStringLiteral("288890")); }

    int notices = 0;
};

} // namespace

TEST_F(ImeSetting, WithoutARecordTheBoxIsClearedAndAClickSwitchesOnAtOnce)
{
    FrmIME dialog;
    EXPECT_FALSE(dialog.Check1->isChecked());
    EXPECT_EQ(dialog.size(), QSize(420, 280));
    EXPECT_EQ(dialog.Check1->text(), "调用输入法");

    QTest::mouseClick(dialog.Check1, Qt::LeftButton);
    EXPECT_EQ(setting(), "1\r\n");
    EXPECT_TRUE(s.useInputMethod);

    QTest::mouseClick(dialog.Check1, Qt::LeftButton);
    EXPECT_EQ(setting(), "0\r\n");
    EXPECT_FALSE(s.useInputMethod);
    EXPECT_EQ(notices, 0);
}

TEST_F(ImeSetting, OnlyAnExactOneShowsTheBoxTicked)
{
    // Only the exact bytes "1\r\n" show the box ticked; another digit, a leading blank or an empty
    // line all show it cleared.
    const struct {
        QByteArray bytes;
        bool ticked;
    } rows[] = {{"1\r\n", true}, {"2\r\n", false}, {" 1\r\n", false}, {"\r\n", false}};
    for (const auto& r : rows) {
        putSetting(r.bytes);
        FrmIME dialog;
        EXPECT_EQ(dialog.Check1->isChecked(), r.ticked) << r.bytes.constData();
    }
    // "2": shown cleared; a click writes "1".
    putSetting("2\r\n");
    FrmIME dialog;
    QTest::mouseClick(dialog.Check1, Qt::LeftButton);
    EXPECT_EQ(setting(), "1\r\n");
    EXPECT_TRUE(s.useInputMethod);
}

TEST_F(ImeSetting, ARecordThatCannotBeWrittenChangesNothing)
{
    // With the ksdata folder gone the record cannot be written, so the click must leave the
    // setting off, the box unticked and one notice raised.
    QDir(folder.file(QStringLiteral("ksdata"))).removeRecursively();
    s.useInputMethod = false;
    FrmIME dialog;
    QTest::mouseClick(dialog.Check1, Qt::LeftButton);
    EXPECT_FALSE(s.useInputMethod);
    EXPECT_FALSE(dialog.Check1->isChecked()) << "the box shows the setting that holds";
    EXPECT_EQ(notices, 1);
}

TEST_F(ImeSetting, TheSettingButtonMinimisesThePanelAndClosingDocksItAgain)
{
    imemenu::installImeMenu();
    FrmTm* p = openPanel();
    const QSize design = p->size();
    // Closing by either of the dialog's two buttons, 0 and 1, must give the same result.
    for (int button : {0, 1}) {
        bool minimisedWhileOpen = false;
        bool modal = false;
        // The zero-delay timer fires inside the modal loop that the CmdEn click starts, so it sees
        // the dialog open, notes the panel's state and then closes the dialog by the button.
        QTimer::singleShot(0, [&] {
            FrmIME* d = WindowInstance<FrmIME>::get();
            minimisedWhileOpen = p->isMinimised();
            modal = d->isModal() && d->isVisible();
            QTest::mouseClick(d->LblClick[size_t(button)], Qt::LeftButton);
        });
        // Cleared on each round, so the check for "front" counts only this round's calls.
        editor.calls.clear();
        QTest::mouseClick(p->CmdEn, Qt::LeftButton);
        settleEvents();

        EXPECT_TRUE(minimisedWhileOpen) << button;
        EXPECT_TRUE(modal) << button;
        EXPECT_FALSE(WindowInstance<FrmIME>::isLoaded()) << button;
        // Once the dialog closes, the panel is back at its design size with its frame's
        // bottom-right on the editor's rect.
        EXPECT_EQ(p->size(), design) << button;
        EXPECT_EQ(p->frameGeometry().bottomRight(), editor.rect.bottomRight()) << button;
        EXPECT_FALSE(p->isMinimised()) << button;
        EXPECT_TRUE(editor.calls.contains(QStringLiteral("front"))) << button;
    }
}

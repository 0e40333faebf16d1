/*
 * Builds the input-method setting dialog and saves its one setting. The constructor lays out the
 * logo, title, help text, check box and two buttons in twips, then ticks the box from the saved
 * record. Check1_Click writes the record first and changes useInputMethod only after a successful
 * write. On failure it sets the box back and reports through the replaceable notice or
 * savefailure::tell. paintEvent draws the background picture, and closeEvent brings back the panel
 * or the editor once a visible dialog has closed.
 */
#include "FrmIME.h"

#include "EditorLink.h"
#include "FrmTm.h"
#include "SaveFailure.h"
#include "core/ErrorGuard.h"
#include "core/FrmVQMSGBOX.h"
#include "core/PictureLoader.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "core/WindowInstance.h"
#include "core/WrappedLabel.h"
#include "formats/UserRecords.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace {

// A function-local static, empty until setImeSaveFailureNotice sets it; Check1_Click tests it
// before calling.
std::function<void()>& saveFailureNotice()
{
    static std::function<void()> notice;
    return notice;
}

QFont songti(double points)
{
    QFont f(QStringLiteral("宋体"));
    // A size of zero or less falls back to 9 points; with scaleX 1.25, a call of songti(9 *
    // s.scaleX) gives 11.25 points.
    f.setPointSizeF(points > 0 ? points : 9);
    return f;
}

// A label passed in, such as the WrappedLabel for the help text, is reused, and only its name,
// text format and transparent background are set.
QLabel* plainLabel(QWidget* parent, const QString& name, QLabel* label = nullptr)
{
    if (!label)
        label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

} // namespace

void setImeSaveFailureNotice(std::function<void()> notice)
{
    saveFailureNotice() = std::move(notice);
}

QString FrmIME::helpText()
{
    return QStringLiteral("如果输入文字时程序出现错误提示后退出，说明另外安装的输入法与本系统不兼容，"
                          "可以取消“调用输入法”。取消后仍可用Ctrl+Shift键或任务栏右侧的输入法按钮"
                          "切换输入法，输入中文。");
}

FrmIME::FrmIME(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    const SessionState& s = sessionState();
    setObjectName(QStringLiteral("FrmIME"));
    setModal(true);

    errors::guardedSilent([&] { setWindowIcon(QIcon(pictures::loadDataPicture(QStringLiteral("l62011")))); });
    setWindowTitle(applicationTitle(s));
    setFixedSize(twips::x(6300), twips::y(4200));
    // Loaded once; if the load fails, paintEvent fills the dialog with plain grey instead.
    errors::guardedSilent([&] { background_ = pictures::loadDataPicture(QStringLiteral("l20070")); });

    ImgLogo1 = plainLabel(this, QStringLiteral("ImgLogo1"));
    ImgLogo1->move(twips::x(120), twips::y(90));
    errors::guardedSilent([&] {
        const QPixmap logo = pictures::loadDataPicture(QStringLiteral("l20067"));
        ImgLogo1->setPixmap(logo);
        // The label is resized to the logo, since move only sets its position.
        ImgLogo1->resize(logo.size());
    });

    Label1[StripTitleLabel] = plainLabel(this, QStringLiteral("Label1_2"));
    Label1[StripTitleLabel]->move(twips::x(600), twips::y(180));
    Label1[StripTitleLabel]->setFont(songti(10 * s.scaleX));
    Label1[StripTitleLabel]->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Label1[StripTitleLabel]->setText(QStringLiteral("输入法调用提示"));
    Label1[StripTitleLabel]->adjustSize();

    Label1[HelpLabel] = plainLabel(this, QStringLiteral("Label1_0"), new WrappedLabel(this));
    Label1[HelpLabel]->setGeometry(twips::rect(720, 1440, 4695, 1215));
    Label1[HelpLabel]->setFont(songti(9 * s.scaleX));
    Label1[HelpLabel]->setWordWrap(true);
    Label1[HelpLabel]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1[HelpLabel]->setText(helpText());

    Check1 = new QCheckBox(QStringLiteral("调用输入法"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(twips::rect(2400, 2520, 1455, 255));
    Check1->setFont(songti(9 * s.scaleX));
    Check1->setFocusPolicy(Qt::NoFocus);
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });

    // The title strip drags the dialog; it lies over the logo and the title.
    lblMove = plainLabel(this, QStringLiteral("lblMove"));
    // The strip is created after the logo and the title, so it lies above them and takes the
    // presses that drag the dialog. The two buttons, created later still, lie above the strip.
    lblMove->setGeometry(twips::rect(0, 0, 5580, 540));
    WindowDrag::attach(lblMove, this);

    // The close box sits 420 twips in from the strip's right edge and is 330 twips square; the
    // confirm button sits at the bottom right of the dialog.
    const QRect places[2] = {
        QRect(lblMove->width() - twips::x(420), twips::y(90), twips::x(330), twips::y(330)),
        twips::rect(4620, 3480, 1350, 450),
    };
    const char* faces[2] = {"l20003", "l20001"};
    for (int k = 0; k < 2; ++k) {
        auto* b = new VemoButton(this, k);
        b->setObjectName(QStringLiteral("LblClick%1").arg(k));
        b->setGeometry(places[k]);
        errors::guardedSilent([&] { b->setPicture(pictures::loadDataPicture(QString::fromLatin1(faces[k]))); });
        // Both buttons only close the dialog; the setting was already saved by Check1_Click.
        connect(b, &VemoButton::Click, this, [this] { close(); });
        LblClick[size_t(k)] = b;
    }

    errors::guardedSilent([&] {
        // Run guarded: a record that cannot be read leaves the box unticked.
        Check1->setChecked(records::imeSettingOnExactly(records::readImeSettingLine(s.programFolder)));
    });

    windows::centreOnScreen(this);
}

void FrmIME::Check1_Click()
{
    SessionState& s = sessionState();
    const bool on = Check1->isChecked();
    // The record first: the setting in memory follows only what was saved.
    QStringList unsaved;
    savefailure::attempt(unsaved, savefailure::imeSetting(), [&] { records::writeImeSetting(s.programFolder, on); });
    // An empty unsaved list means the write went through, so the setting in memory now matches the
    // record.
    if (unsaved.isEmpty()) {
        s.useInputMethod = on;
        return;
    }
    // The click has already toggled the box, so !on is the state it showed before the click.
    Check1->setChecked(!on);
    if (saveFailureNotice())
        saveFailureNotice()();
    else
        savefailure::tell(unsaved); // what failed: a damaged setting, a full disk, ...
}

void FrmIME::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    if (background_.isNull())
        p.fillRect(rect(), QColor(0xF0, 0xF0, 0xF0));
    else
        p.drawPixmap(0, 0, background_);
}

void FrmIME::keyPressEvent(QKeyEvent* event)
{
    // Only the two buttons close the dialog.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FrmIME::closeEvent(QCloseEvent* event)
{
    // Visibility is taken before the base close hides the dialog, so the editor and panel are
    // restored only when a dialog that was on screen is closed.
    const bool wasVisible = isVisible();
    QDialog::closeEvent(event);
    if (event->isAccepted() && wasVisible)
        restoreEditorAndPanel();
}

void FrmIME::restoreEditorAndPanel()
{
    // The steps of the panel's own restore: the panel minimised to open this dialog comes back
    // docked at the editor's bottom-right corner at its design size.
    if (FrmTm::isLoaded())
        errors::guardedSilent([] { FrmTm::get()->restore(); });
    else if (EditorLink* editor = editorLink())
        errors::guardedSilent([&] { editor->bringToFront(); });
}

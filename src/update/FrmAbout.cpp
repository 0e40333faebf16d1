/*
 * Builds the About box and the hooks that open it. openAboutOnClick puts an AboutOpener filter on
 * a label, and a left-button release over that label calls showAbout, which runs a FrmAbout
 * modally and then deletes it. Inside the box, its own event filter watches the text labels and
 * passes clicks to Label1_Click. Only the folder label acts there: it uses the opener given to
 * setFolderOpener, or links::openFolder when none is set. Positions are converted from twips, and
 * font sizes scale with the session's scaleX.
 */
#include "FrmAbout.h"

#include "core/ErrorGuard.h"
#include "core/PictureLoader.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "core/WrappedLabel.h"
#include "platform/LinkOpener.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// A function-local static that stays empty until setFolderOpener assigns it; assigning an empty
// function sends Label1_Click back to links::openFolder.
std::function<void(const QString&)>& folderOpener()
{
    static std::function<void(const QString&)> opener;
    return opener;
}

// Reuses the label passed in (the folder label's WrappedLabel) or creates a plain QLabel; either
// way its text is shown as plain text, never rich text, over a translucent background.
QLabel* plainLabel(QWidget* parent, const QString& name, QLabel* label = nullptr)
{
    if (!label)
        label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// A size of zero or less keeps the font's own size; bold is always set, so false clears any bold
// that f carries.
QFont sized(QFont f, double points, bool bold = false)
{
    if (points > 0)
        f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A click on a label: the left button released over the label that took the press (a press
// moved off the label before its release is no click).
bool isClickOn(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    // position() is in the watched widget's own coordinates, so rect().contains rejects a release
    // outside it; a watched object that is not a widget never counts.
    return mouse->button() == Qt::LeftButton && widget && widget->rect().contains(mouse->position().toPoint());
}

// Shows the About box when its label is clicked; a child of the label.
class AboutOpener : public QObject {
public:
    // Parented to the label, so it is destroyed with it and nothing else has to own it.
    AboutOpener(QLabel* label, std::function<QString()> versionLine)
        : QObject(label), versionLine_(std::move(versionLine))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (isClickOn(watched, event)) {
            // An empty versionLine function gives an empty version line instead of a call on
            // nothing.
            showAbout(versionLine_ ? versionLine_() : QString());
            // Returning true consumes the release, so the label itself never sees it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QString()> versionLine_;
};

} // namespace

void openAboutOnClick(QLabel* label, std::function<QString()> versionLine)
{
    if (label)
        new AboutOpener(label, std::move(versionLine));
}

void setFolderOpener(std::function<void(const QString& folder)> opener)
{
    folderOpener() = std::move(opener);
}

FrmAbout::FrmAbout(const QString& versionLine, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmAbout"));
    const SessionState& s = sessionState();
    // A picture that does not load stays empty; the rest is laid out as usual.
    auto picture = [](const QString& name) {
        QPixmap p;
        // Any error while loading is swallowed, leaving p null.
        errors::guardedSilent([&] { p = pictures::loadDataPicture(name); });
        return p;
    };

    // Icon, caption, size, background, topmost.
    setWindowIcon(QIcon(picture(QStringLiteral("l62011"))));
    setWindowTitle(s.productInfo[0] + s.productInfo[9] + QStringLiteral("——") + s.moduleName + QStringLiteral("模块"));
    setFixedSize(twips::x(6300), twips::y(4200));
    background_ = picture(QStringLiteral("l20070"));
    windows::setTopmost(this);

    // Logo.
    ImgLogo1 = plainLabel(this, QStringLiteral("ImgLogo1"));
    ImgLogo1->move(twips::x(120), twips::y(90));
    const QPixmap logo = picture(QStringLiteral("l20067"));
    ImgLogo1->setPixmap(logo);
    ImgLogo1->resize(logo.size());

    // Labels skips index 5, so Label1[5] stays null; eventFilter checks for null before it
    // compares.
    for (Label i : Labels) {
        Label1[i] = plainLabel(this, QStringLiteral("Label1_%1").arg(int(i)), i == FolderLabel ? new WrappedLabel(this) : nullptr);
        // The box filters its own labels, and eventFilter maps a click back to the label's index.
        Label1[i]->installEventFilter(this);
    }
    const QFont windowFont = font();
    const QString title = s.productInfo[0] + s.productInfo[9];

    // Titles.
    Label1[TitleLabel]->setText(title);
    Label1[StripTitleLabel]->setText(title);

    // Drag strip.
    lblMove = plainLabel(this, QStringLiteral("lblMove"));
    lblMove->setGeometry(0, 0, twips::x(5580), twips::y(540));
    WindowDrag::attach(lblMove, this);

    // Buttons.
    for (int i = 0; i < 2; ++i) {
        LblClick[size_t(i)] = new VemoButton(this, i);
        LblClick[size_t(i)]->setObjectName(QStringLiteral("LblClick_%1").arg(i));
        // Both buttons close the box the same way, through accept; the index the button passes is
        // ignored.
        connect(LblClick[size_t(i)], &VemoButton::Click, this, [this](int) { accept(); });
    }
    // Button 0 is placed 420 twips in from the right edge, so its position depends on the fixed
    // width set above.
    LblClick[0]->setGeometry(width() - twips::x(420), twips::y(90), twips::x(330), twips::y(330));
    LblClick[1]->setGeometry(twips::x(4680), twips::y(3480), twips::x(1350), twips::y(450));
    LblClick[0]->setPicture(picture(QStringLiteral("l20003")));
    LblClick[1]->setPicture(picture(QStringLiteral("l20001")));

    // Labels.
    const int left = twips::x(480);
    Label1[StripTitleLabel]->move(twips::x(600), twips::y(180));
    Label1[StripTitleLabel]->setFont(QFont(QStringLiteral("宋体")));
    // sized starts from the family set on the line before, so the strip title gets 宋体 at 10 ×
    // scaleX points, not bold; for example, a scaleX of 1.5 gives 15 points.
    Label1[StripTitleLabel]->setFont(sized(Label1[StripTitleLabel]->font(), 10 * s.scaleX));
    Label1[StripTitleLabel]->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    Label1[TitleLabel]->move(left, twips::y(720));
    Label1[TitleLabel]->setFont(sized(QFont(QStringLiteral("宋体")), 10 * s.scaleX));
    Label1[TitleLabel]->setStyleSheet(QStringLiteral("color: #0C7FE9; background: transparent;"));
    Label1[ProductLabel]->move(left, twips::y(1080));
    Label1[ProductLabel]->setFont(sized(QFont(QStringLiteral("宋体")), 12 * s.scaleX, true));
    Label1[ProductLabel]->setStyleSheet(QStringLiteral("color: #FF0000; background: transparent;"));
    Label1[ProductLabel]->setText(QStringLiteral("── ") + s.productTitle);
    Label1[VersionLabel]->move(left, twips::y(1500));
    Label1[VersionLabel]->setFont(sized(windowFont, 10 * s.scaleX));
    Label1[VersionLabel]->setText(versionLine);
    Label1[FolderLabel]->setGeometry(left, twips::y(1800), twips::x(5490), twips::y(540));
    Label1[FolderLabel]->setFont(sized(windowFont, 10 * s.scaleX));
    Label1[FolderLabel]->setWordWrap(true);
    Label1[FolderLabel]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1[FolderLabel]->setCursor(Qt::PointingHandCursor);
    Label1[FolderLabel]->setText(QStringLiteral("系统工作目录: ") + s.programFolder);
    Label1[AuthorLabel]->move(left, twips::y(3600));
    Label1[AuthorLabel]->setFont(sized(windowFont, 10 * s.scaleX));
    Label1[AuthorLabel]->setText(s.productInfo[7]);
    // The folder label is left out because it keeps its fixed geometry so its text can wrap.
    for (Label i : {VersionLabel, TitleLabel, StripTitleLabel, ProductLabel, AuthorLabel})
        Label1[i]->adjustSize();

    // Separator and its light edge.
    line4_ = QLine(twips::x(360), twips::y(2385), twips::x(5760), twips::y(2385));
    // The white edge is the grey line shifted 15 twips right and down; both of its ends use y1, so
    // it stays horizontal.
    line3_ = QLine(line4_.x1() + twips::x(15), line4_.y1() + twips::y(15), line4_.x2() + twips::x(15),
                   line4_.y1() + twips::y(15));
    // The drag strip covers the strip title, so raising it makes presses on that title start a
    // drag.
    lblMove->raise();
    LblClick[0]->raise();
    windows::centreOnScreen(this);
}

void FrmAbout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background is drawn only when its picture loaded; the lines come after it, grey first,
    // so they show on top.
    if (!background_.isNull())
        p.drawPixmap(0, 0, background_);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(line4_);
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawLine(line3_);
}

bool FrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (isClickOn(watched, event)) {
        for (int i = 0; i < int(Label1.size()); ++i) {
            if (Label1[size_t(i)] && Label1[size_t(i)] == watched)
                Label1_Click(i);
        }
    }
    // The event is still passed on after a folder click, so the label goes on handling it as
    // usual.
    return QDialog::eventFilter(watched, event);
}

void FrmAbout::Label1_Click(int index)
{
    // Clicks on any label other than the folder label do nothing.
    if (index != FolderLabel)
        return;
    const QString folder = sessionState().programFolder;
    if (folderOpener())
        folderOpener()(folder);
    else
        links::openFolder(folder, this);
}

void showAbout(const QString& versionLine)
{
    // If the box is destroyed while exec runs, the QPointer becomes null and the delete below does
    // nothing.
    QPointer<FrmAbout> box = new FrmAbout(versionLine);
    box->exec();
    delete box.data();
}

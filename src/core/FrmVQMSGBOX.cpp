/*
 * Builds the message box from data-folder pictures and keeps it sized to its prompt. The
 * constructor lays every control at its designed place. setTitle, setIcon and setPrompt fill the
 * box, and setPrompt measures the wrapped prompt and grows the box. The buttons then move through
 * placeButtons by that growth, which setOneAnswer reuses. A click on any button closes the box,
 * and only button 1 records the confirmation in the shared session state. Closing unloads the
 * single instance, so showMsgBox always fills a newly laid-out box.
 */
#include "FrmVQMSGBOX.h"

#include "ErrorGuard.h"
#include "PictureLoader.h"
#include "SessionState.h"
#include "Twips.h"
#include "WindowHelpers.h"
#include "WindowInstance.h"
#include "WrappedLabel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// A size of zero or less falls back to 10 points, so a zero scaleX still gives readable captions.
QFont songti(double points)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points > 0 ? points : 10);
    return f;
}

// Names a label and makes it plain text. Passing an existing label, such as the WrappedLabel for
// the prompt, gives it the same setup instead of creating a QLabel.
QLabel* plainLabel(QWidget* parent, const char* name, QLabel* label = nullptr)
{
    if (!label)
        label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText); // captions are shown as they are, never as markup
    return label;
}

} // namespace

FrmVQMSGBOX::FrmVQMSGBOX(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    const SessionState& s = sessionState();
    setObjectName(QStringLiteral("FrmVQMSGBOX"));

    // Each picture load runs guarded and silent: a picture that fails to load leaves its target
    // empty, and construction goes on.
    errors::guardedSilent([&] { setWindowIcon(QIcon(pictures::loadDataPicture(QStringLiteral("l62011")))); });
    setWindowTitle(applicationTitle(s));
    setFixedSize(twips::x(5550), twips::y(3750));
    errors::guardedSilent([&] { background_ = pictures::loadDataPicture(QStringLiteral("l20069")); });

    ImgLogo1 = plainLabel(this, "ImgLogo1");
    ImgLogo1->move(twips::x(120), twips::y(90));
    errors::guardedSilent([&] {
        const QPixmap logo = pictures::loadDataPicture(QStringLiteral("l20067"));
        ImgLogo1->setPixmap(logo);
        ImgLogo1->resize(logo.size());
    });

    // The text fonts follow the session's horizontal scale; for example, scaleX 1.5 gives 15
    // points. The buttons keep a fixed 9.
    const double fontPoints = 10 * s.scaleX;
    LblTitle = plainLabel(this, "LblTitle");
    LblTitle->move(twips::x(600), twips::y(180));
    LblTitle->setFont(songti(fontPoints));
    LblTitle->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    LblPrompt = plainLabel(this, "LblPrompt", new WrappedLabel(this));
    LblPrompt->setGeometry(twips::rect(1200, 720, 4080, 1920));
    LblPrompt->setFont(songti(fontPoints));
    LblPrompt->setWordWrap(true);
    LblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Image1 = plainLabel(this, "Image1");
    Image1->move(twips::x(240), twips::y(690));

    // The title area drags the box; it lies over the logo and the title.
    lblMove = plainLabel(this, "lblMove");
    lblMove->setGeometry(twips::rect(0, 0, 4500, 540));
    // Created after the logo and the title, this label is stacked above them, so presses in the
    // title area reach the drag handler rather than those labels.
    WindowDrag::attach(lblMove, this);

    struct Place {
        int index;
        QRect rect;
    };
    // The close box's place is taken from width(), which the setFixedSize above has already set.
    // Each button is stored under its index, not under its position in this list.
    const Place places[] = {
        {0, twips::rect(3960, 2880, 1350, 450)},
        {1, twips::rect(2460, 2880, 1350, 450)},
        {3, QRect(width() - twips::x(420), twips::y(90), twips::x(330), twips::y(330))},
        {2, twips::rect(4560, 120, 330, 330)},
    };
    for (const Place& p : places) {
        auto* b = new VemoButton(this, p.index);
        b->setObjectName(QStringLiteral("LblClick%1").arg(p.index));
        b->setGeometry(p.rect);
        b->setForeColor(Qt::white);
        b->setFont(songti(9));
        connect(b, &VemoButton::Click, this, &FrmVQMSGBOX::LblClick_Click);
        LblClick[size_t(p.index)] = b;
    }
    // Button 2 is laid out and given its picture but stays hidden; afterwards only placeButtons
    // moves it.
    LblClick[2]->hide();
    for (int k = 0; k < 4; ++k)
        errors::guardedSilent([&] { LblClick[size_t(k)]->setPicture(pictures::loadDataPicture(QStringLiteral("l2000%1").arg(k))); });

    windows::centreOnScreen(this);
}

void FrmVQMSGBOX::setTitle(const QString& text)
{
    LblTitle->setText(text);
    LblTitle->adjustSize();
}

void FrmVQMSGBOX::setIcon(const QPixmap& picture)
{
    Image1->setPixmap(picture);
    Image1->resize(picture.size());
}

void FrmVQMSGBOX::setPrompt(const QString& text)
{
    QString lines = text;
    // CR LF is replaced before a lone CR because the other order would turn each CR LF into two
    // line breaks and leave a blank line.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    LblPrompt->setText(lines);
    // Fitting runs on every new prompt, so the box size always follows the text last set.
    fitPrompt();
}

void FrmVQMSGBOX::fitPrompt()
{
    // The designed box and prompt area; a prompt that needs more lines than the area holds makes
    // the box taller, and when the screen is too low for that, wider as well (fewer lines).
    const QSize box(twips::x(5550), twips::y(3750));
    const QRect prompt = twips::rect(1200, 720, 4080, 1920);
    // With no screen at all, a 1024 by 768 area is assumed.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The height the lines take as the label draws them: the characters a fallback font draws
    // may make a line taller than the box's own font says.
    const QFontMetrics metrics(LblPrompt->font());
    const int lineHeight = metrics.lineSpacing();
    auto neededHeight = [&](int width) {
        const QString lines = wrappedLines(LblPrompt->text(), LblPrompt->font(), width).join(QLatin1Char('\n'));
        // The rectangle is given a very tall height, so only the width limits the measured text.
        return metrics.boundingRect(QRect(0, 0, width, 1 << 20), int(Qt::AlignLeft | Qt::AlignTop), lines).height();
    };
    int extraWidth = 0;
    int extraHeight = std::max(0, neededHeight(prompt.width()) - prompt.height());
    // Example: a box 500 high, a screen area 768 high, a prompt area 256 high and text needing 600
    // give extraHeight 344. Since 844 exceeds 768, the box widens by two lines (40 pixels at a
    // 20-pixel line) and remeasures. It repeats until the box fits or the next widening would pass
    // the screen width.
    while (box.height() + extraHeight > area.height() && box.width() + extraWidth + lineHeight * 2 <= area.width()) {
        extraWidth += lineHeight * 2;
        extraHeight = std::max(0, neededHeight(prompt.width() + extraWidth) - prompt.height());
    }
    // Whatever is still too tall is cut to the screen height, in the example 768 - 500 = 268
    // extra. The prompt area then holds less than the whole text.
    extraHeight = std::min(extraHeight, std::max(0, area.height() - box.height()));
    const QSize grown = box + QSize(extraWidth, extraHeight);
    // An unchanged size skips the resize and the re-centring. On a fresh box this happens for any
    // prompt that fits the designed area.
    if (grown == size())
        return;
    setFixedSize(grown);
    LblPrompt->resize(prompt.size() + QSize(extraWidth, extraHeight));
    // placeButtons stores the growth, so a later setOneAnswer keeps the buttons at the grown box's
    // bottom right.
    placeButtons(QPoint(extraWidth, extraHeight));
    lblMove->resize(twips::x(4500) + extraWidth, lblMove->height());
    windows::centreOnScreen(this);
}

void FrmVQMSGBOX::placeButtons(QPoint growth)
{
    growth_ = growth;
    // The buttons keep their places at the bottom right, the close box at the top right.
    const int closeLeft = twips::x(5550) - twips::x(420);
    LblClick[0]->move(twips::x(3960) + growth.x(), twips::y(2880) + growth.y());
    // With one answer, the confirm button takes the cancel button's column.
    LblClick[1]->move(twips::x(oneAnswer_ ? 3960 : 2460) + growth.x(), twips::y(2880) + growth.y());
    // The top-row buttons move only right, because all growth is added at the bottom.
    LblClick[3]->move(closeLeft + growth.x(), twips::y(90));
    LblClick[2]->move(twips::x(4560) + growth.x(), twips::y(120));
}

void FrmVQMSGBOX::setOneAnswer()
{
    // The flag lasts for this box's life; closing unloads the box, so the next box starts with two
    // answers.
    oneAnswer_ = true;
    LblClick[0]->hide();
    placeButtons(growth_);
}

void FrmVQMSGBOX::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!background_.isNull()) {
        QPainter p(this);
        // A box at the picture's own size draws the picture one to one.
        if (background_.size() == size()) {
            p.drawPixmap(0, 0, background_);
        } else {
            // A box grown for its prompt: the picture's edges (title band, button band) keep
            // their size, its middle stretches under the prompt.
            const QSize b = background_.size();
            // Example: a 400 by 300 picture keeps 100-pixel left and right edges, a 75-pixel top
            // and a 100-pixel bottom unstretched.
            const QMargins edges(b.width() / 4, b.height() / 4, b.width() / 4, b.height() / 3);
            qDrawBorderPixmap(&p, rect(), edges, background_);
        }
    }
}

void FrmVQMSGBOX::keyPressEvent(QKeyEvent* event)
{
    // Only the pointer answers the box.
    switch (event->key()) {
    // These keys are accepted and dropped, so QDialog neither rejects on Escape nor presses a
    // default button on Enter.
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void FrmVQMSGBOX::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // A close that was refused leaves the box loaded.
    if (!event->isAccepted())
        return;
    // However it closes, the box unloads: the next use creates and lays out a new one.
    if (WindowInstance<FrmVQMSGBOX>::isLoaded() && WindowInstance<FrmVQMSGBOX>::get() == this)
        WindowInstance<FrmVQMSGBOX>::unload();
}

void FrmVQMSGBOX::LblClick_Click(int index)
{
    // Any other index (cancel, the close box, hidden button 2) closes the box without touching the
    // value showMsgBox cleared.
    if (index == 1)
        sessionState().msgBoxConfirmed = 1;
    close();
}

QString msgBoxIconName(MsgBoxIcon icon)
{
    // Any icon but Question takes the notice picture.
    return icon == MsgBoxIcon::Question ? QStringLiteral("l20071") : QStringLiteral("l20072");
}

bool showMsgBox(const QString& title, MsgBoxIcon icon, const QString& prompt, const QString& reportKey)
{
    SessionState& s = sessionState();
    // The value is cleared before the box is fetched and shown, so a confirmation left by an
    // earlier box cannot count for this one.
    s.msgBoxConfirmed = 0;
    FrmVQMSGBOX* box = WindowInstance<FrmVQMSGBOX>::get();
    box->setTitle(title);
    const auto loadIcon = [&] { box->setIcon(pictures::loadDataPicture(msgBoxIconName(icon))); };
    // A failing icon load is reported only when the caller gave a key. Either way the box goes on
    // being filled and shown.
    if (reportKey.isEmpty())
        errors::guardedSilent(loadIcon);
    else
        errors::guarded(reportKey, loadIcon);
    box->setPrompt(prompt);
    // This call comes after setPrompt, so the confirm button moves within the already grown box.
    if (icon == MsgBoxIcon::Notice)
        box->setOneAnswer();
    box->exec();
    // exec returns only after the close, by which time the box has unloaded, so the answer is read
    // from the session state rather than from the box.
    return s.msgBoxConfirmed == 1;
}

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
#include <QPainter>

namespace {

QFont songti(double points)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points > 0 ? points : 10);
    return f;
}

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

    windows::setTopmost(this);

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
    WindowDrag::attach(lblMove, this);

    struct Place {
        int index;
        QRect rect;
    };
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
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    LblPrompt->setText(lines);
}

void FrmVQMSGBOX::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!background_.isNull()) {
        QPainter p(this);
        p.drawPixmap(0, 0, background_);
    }
}

void FrmVQMSGBOX::keyPressEvent(QKeyEvent* event)
{
    // Only the pointer answers the box.
    switch (event->key()) {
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
    if (!event->isAccepted())
        return;
    // However it closes, the box unloads: the next use creates and lays out a new one.
    if (WindowInstance<FrmVQMSGBOX>::isLoaded() && WindowInstance<FrmVQMSGBOX>::get() == this)
        WindowInstance<FrmVQMSGBOX>::unload();
}

void FrmVQMSGBOX::LblClick_Click(int index)
{
    if (index == 1)
        sessionState().msgBoxConfirmed = 1;
    close();
}

QString msgBoxIconName(MsgBoxIcon icon)
{
    return icon == MsgBoxIcon::Question ? QStringLiteral("l20071") : QStringLiteral("l20072");
}

bool showMsgBox(const QString& title, MsgBoxIcon icon, const QString& prompt, const QString& reportKey)
{
    SessionState& s = sessionState();
    s.msgBoxConfirmed = 0;
    FrmVQMSGBOX* box = WindowInstance<FrmVQMSGBOX>::get();
    box->setTitle(title);
    const auto loadIcon = [&] { box->setIcon(pictures::loadDataPicture(msgBoxIconName(icon))); };
    if (reportKey.isEmpty())
        errors::guardedSilent(loadIcon);
    else
        errors::guarded(reportKey, loadIcon);
    box->setPrompt(prompt);
    box->exec();
    return s.msgBoxConfirmed == 1;
}

/*
 * A child frame of the question panel that shows the candidate's details: a photo, six caption and
 * value label pairs, and a button. The constructor only creates the widgets, hidden. layOut places
 * them from the panel's geometry rectangles, and fill copies the six values from the session. When
 * Image1 has no picture, layOut gives it the silhouette that designPhoto draws at the photo's
 * size.
 */
#include "FrmKSXX.h"

#include "PanelGeometry.h"
#include "core/SessionState.h"
#include "core/Twips.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The base font is copied, so its family and weight stay; only the size goes through
// panel::fontPoints.
QFont sizedFont(const QFont& base, double points)
{
    QFont f = base;
    f.setPointSizeF(panel::fontPoints(points));
    return f;
}

} // namespace

FrmKSXX::FrmKSXX(QWidget* panel) : QFrame(panel)
{
    setObjectName(QStringLiteral("FrmKSXX"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);

    // Captions of the design: the blanks line the colons up.
    const QString captions[6] = {QStringLiteral("姓    名："), QStringLiteral("座 位 号："),
                                 QStringLiteral("场    次："), QStringLiteral("档 案 号："),
                                 QStringLiteral("报考科目："), QStringLiteral("身份证号：")};
    for (int k = 0; k < 6; ++k) {
        Label1[k] = new QLabel(captions[k], this);
        Label1[k]->setObjectName(QStringLiteral("Label1_%1").arg(k));
    }
    const char* names[6] = {"KsName1", "KsZWH1", "KsCC1", "KsDAH1", "KsKM1", "KsSFZ1"};
    // Pointers to the member pointers let one loop create and name all six value labels.
    std::array<QLabel**, 6> valueLabels = {&KsName1, &KsZWH1, &KsCC1, &KsDAH1, &KsKM1, &KsSFZ1};
    for (int k = 0; k < 6; ++k) {
        *valueLabels[k] = new QLabel(QStringLiteral("Label"), this); // placeholder of the design
        (*valueLabels[k])->setObjectName(QString::fromLatin1(names[k]));
    }
    CmdKSFH = new VemoButton(this);
    CmdKSFH->setObjectName(QStringLiteral("CmdKSFH"));
    hide();
}

void FrmKSXX::layOut()
{
    const QRectF photo = panel::photoRect();
    Image1->setGeometry(twips::rect(photo.left(), photo.top(), photo.width(), photo.height()));
    // The silhouette is set only while Image1 has no picture, so a photo already set survives
    // later layouts.
    if (Image1->pixmap().isNull())
        Image1->setPixmap(designPhoto(Image1->size()));
    const std::array<QLabel*, 6> v = values();
    for (int k = 0; k < 6; ++k) {
        const QRectF c = panel::candidateCaptionRect(k);
        const QRectF r = panel::candidateValueRect(k);
        Label1[k]->setGeometry(twips::rect(c.left(), c.top(), c.width(), c.height()));
        // setPointSizeF replaces the size rather than scaling it, so repeated layouts do not grow
        // the font.
        Label1[k]->setFont(sizedFont(Label1[k]->font(), 9));
        v[k]->setGeometry(twips::rect(r.left(), r.top(), r.width(), r.height()));
        // Each value label takes its caption's font, so each pair matches.
        v[k]->setFont(Label1[k]->font());
    }
}

void FrmKSXX::fill(const SessionState& s)
{
    KsName1->setText(s.candidateName);
    KsZWH1->setText(s.seatNumber);
    KsCC1->setText(s.examSitting);
    KsDAH1->setText(s.archiveNumber);
    KsKM1->setText(s.moduleName);
    KsSFZ1->setText(s.idCardNumber);
}

QPixmap FrmKSXX::designPhoto(const QSize& size)
{
    // An empty size, such as that of an Image1 not yet laid out, falls back to 97 x 116 pixels.
    QPixmap pm(size.isEmpty() ? QSize(97, 116) : size);
    pm.fill(QColor(0xDD, 0xE6, 0xF0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = pm.width();
    const double h = pm.height();
    // A head-and-shoulders silhouette on a pale blue ground.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8A, 0x9B, 0xB0));
    // The head is centred at 38% of the height; at 97 x 116 that is (48.5, 44.08), with radii 19.4
    // and 19.72.
    p.drawEllipse(QPointF(w / 2, h * 0.38), w * 0.2, h * 0.17);
    QPainterPath body;
    body.moveTo(w * 0.12, h);
    // The shoulders run from 12% to 88% of the width along the bottom edge and rise, through
    // control points at 62% of the height, to meet the head.
    body.cubicTo(w * 0.15, h * 0.62, w * 0.85, h * 0.62, w * 0.88, h);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(QColor(0x60, 0x70, 0x80));
    p.setBrush(Qt::NoBrush);
    // The rectangle stops at w - 1 and h - 1, so the border's right and bottom lines fall inside
    // the pixmap.
    p.drawRect(QRectF(0, 0, w - 1, h - 1));
    return pm;
}

// The exam dialogs' pictures, drawn for this project: an 800 x 600 log-on screen with the seat
// and ID-card fields and the log-on and quit buttons where the log-on window lays its boxes and
// click areas, the confirmation screen with the captions beside the candidate labels and the
// progress bar's trough, the score report's background, and button faces of four frames
// (normal, hover, pressed, disabled).
#include "exam_pictures.h"

#include "formats/TextFile.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor blue(29, 111, 201);
const QColor blueDark(20, 80, 143);
const QColor blueLight(234, 242, 252);
const QColor text(51, 51, 51);
const QColor line(201, 214, 230);

QFont cjk(int pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void save(const QImage& image, const QString& path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    textfile::writeBytes(path, bytes);
}

// Design twips of the windows to the pictures' pixels.
int px(int twips)
{
    return twips / 15;
}

QImage screen(const QString& title)
{
    QImage img(800, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 600);
    g.setColorAt(0, blueLight);
    g.setColorAt(1, QColor(255, 255, 255));
    p.fillRect(img.rect(), g);
    p.fillRect(QRect(0, 0, 800, 70), blue);
    p.setPen(Qt::white);
    p.setFont(cjk(26, true));
    p.drawText(QRect(0, 0, 800, 70), Qt::AlignCenter, title);
    return img;
}

void caption(QPainter& p, int rightEdge, int top, const QString& s)
{
    p.setPen(text);
    p.setFont(cjk(15, true));
    p.drawText(QRect(rightEdge - 160, top, 152, 24), Qt::AlignRight | Qt::AlignVCenter, s);
}

void drawnButton(QPainter& p, const QRect& r, const QString& s, const QColor& c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.darker(130), 1));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setPen(Qt::white);
    p.setFont(cjk(15, true));
    p.drawText(r, Qt::AlignCenter, s);
}

QImage logonScreen()
{
    QImage img = screen(QStringLiteral("模拟考试登录"));
    QPainter p(&img);
    const QRect box(px(3000), px(3300), px(6000), px(3200));
    p.setPen(QPen(line, 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setPen(blueDark);
    p.setFont(cjk(18, true));
    p.drawText(QRect(box.left(), box.top() + 12, box.width(), 30), Qt::AlignCenter, QStringLiteral("请输入考生信息"));
    caption(p, px(5070) - 4, px(4440), QStringLiteral("座位号："));
    caption(p, px(5070) - 4, px(4905), QStringLiteral("身份证号："));
    drawnButton(p, QRect(px(4275), px(5640), px(1335), px(495)), QStringLiteral("登  录"), blue);
    drawnButton(p, QRect(px(6660), px(5640), px(1335), px(495)), QStringLiteral("退  出"), QColor(150, 158, 170));
    return img;
}

QImage confirmScreen()
{
    QImage img = screen(QStringLiteral("考生信息确认"));
    QPainter p(&img);
    // Each caption centred on the line of its value's label (240 twips high at that top).
    const auto onLabelLine = [](int top) { return px(top) + px(240) / 2 - 12; };
    caption(p, px(4080) - 4, onLabelLine(2610), QStringLiteral("姓名："));
    caption(p, px(4080) - 4, onLabelLine(2940), QStringLiteral("座位号："));
    caption(p, px(4080) - 4, onLabelLine(3300), QStringLiteral("场次："));
    caption(p, px(2505) - 4, onLabelLine(4215), QStringLiteral("科目："));
    caption(p, px(2505) - 4, onLabelLine(4590), QStringLiteral("身份证号："));
    caption(p, px(2505) - 4, onLabelLine(4950), QStringLiteral("档案号："));
    caption(p, px(2505) - 4, onLabelLine(5250), QStringLiteral("日期："));
    p.setPen(text);
    p.setFont(cjk(14));
    p.drawText(QRect(px(1110), px(7980) - 30, px(10335), 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("正在进入考试，请稍候……"));
    p.setPen(QPen(line, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(px(1110) - 1, px(7980) - 1, px(10335) + 1, px(180) + 1));
    return img;
}

QImage reportScreen()
{
    QImage img = screen(QStringLiteral("考试成绩"));
    QPainter p(&img);
    p.setPen(blueDark);
    p.setFont(cjk(15));
    p.drawText(QRect(0, px(3300), 800, 30), Qt::AlignCenter,
               QStringLiteral("绿色为已完成的题目，红色为未完成的题目；点题号可查看题目要求。"));
    return img;
}

// Four frames side by side: normal, hover (lighter), pressed (darker), disabled (grey).
QImage face(int w, int h, const QString& s, const QColor& c, int textPx = 14)
{
    QImage img(4 * w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    for (int f = 0; f < 4; ++f) {
        const QColor fill = f == 1 ? c.lighter(115) : f == 2 ? c.darker(120) : f == 3 ? QColor(190, 194, 200) : c;
        p.save();
        p.translate(f * w, 0);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(fill.darker(130), 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
        if (!s.isEmpty()) {
            p.setPen(Qt::white);
            p.setFont(cjk(textPx, true));
            p.drawText(QRect(0, f == 2 ? 1 : 0, w, h), Qt::AlignCenter, s);
        }
        p.restore();
    }
    return img;
}

} // namespace

void writeExamPictures(const QString& dataFolder)
{
    const QString dir = dataFolder.endsWith(QLatin1Char('/')) ? dataFolder : dataFolder + QLatin1Char('/');
    auto out = [&](const char* name, const QImage& img) { save(img, dir + QString::fromLatin1(name) + QStringLiteral(".mxy")); };
    out("9l0056", logonScreen());
    out("9l0057", confirmScreen());
    out("9l0058", reportScreen());
    // Result buttons: completed (green) and not completed (red); the caption is the button's own.
    out("l01033", face(30, 30, QString(), QColor(47, 160, 90)));
    out("l01034", face(30, 30, QString(), QColor(217, 69, 59)));
    out("l01035", face(128, 30, QStringLiteral("本次考题复习"), blue));
    out("l01036", face(128, 30, QStringLiteral("本次错题复习"), QColor(241, 138, 30)));
    out("l01037", face(58, 30, QStringLiteral("返回"), QColor(124, 77, 190)));
    out("l01038", face(128, 30, QStringLiteral("关闭"), blue));
    out("l01039", face(128, 30, QStringLiteral("我想立即看答案"), QColor(217, 69, 59)));
    out("l01041", face(88, 28, QStringLiteral("交卷"), QColor(217, 69, 59)));
    out("l01042", face(88, 28, QStringLiteral("返回"), blue));
}

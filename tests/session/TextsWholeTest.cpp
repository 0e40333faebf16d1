// Every box and page of an exam shows its whole text in the fonts installed here. CTest runs
// this program as three desktops present themselves: at 96 dots per inch, with a 125 % text
// setting (QT_FONT_DPI=120) and on a screen of 144 dots per inch. A text shows whole when the
// room its control needs for it (a wrapped label's height at its width, a line's width, a line
// edit's text with its frame) is no larger than the control, lies inside each of its parents and
// under no control drawn over it.
#include "ExamDialogsFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <map>

namespace {

// Whether a widget hides what lies under it: a transparent label without text or picture (a
// drag band) does not.
bool drawsOver(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty() || !l->pixmap().isNull() || l->autoFillBackground();
    return true;
}

// The room a control's text takes in it (a wrapped label's lines at its width, a line's text
// where its alignment puts it, a line edit's text with its frame); empty for a control without
// text.
QRect textRoom(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return {};
        if (l->wordWrap())
            return QRect(0, 0, l->width(), l->heightForWidth(l->width()));
        return l->style()->itemTextRect(l->fontMetrics(), l->contentsRect(), int(l->alignment()), true, l->text());
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text().isEmpty())
            return {};
        const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
        // Qt's line edit keeps 2 pixels each side of its text and a pixel for the cursor.
        return QRect(0, 0, e->fontMetrics().horizontalAdvance(e->text()) + 2 * frame + 5,
                     e->fontMetrics().height() + 2 * frame);
    }
    return {};
}

// The pixels a one-line label's text inks (its glyphs, without the line's leading): two lines
// set closer than their fonts' line height still read apart when their inks do not meet.
QRect inkOf(QWidget* w)
{
    auto* l = qobject_cast<QLabel*>(w);
    if (!l || l->wordWrap() || l->text().contains(QLatin1Char('\n')))
        return textRoom(w);
    const QRect line = textRoom(w);
    if (line.isNull())
        return line;
    const QRect ink = l->fontMetrics().tightBoundingRect(l->text());
    return ink.translated(line.left(), line.top() + l->fontMetrics().ascent());
}

QString textOf(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return {};
}

// What of the window's texts does not show whole, one line per text.
QStringList cutTexts(QWidget* window)
{
    QStringList cut;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QRect text = textRoom(w);
        if (text.isNull() || !w->isVisibleTo(window))
            continue;
        const QString what = QStringLiteral("%1 \"%2\"").arg(w->objectName(), textOf(w).simplified());
        if (!w->rect().contains(text)) {
            cut << QStringLiteral("%1 needs %2x%3 at %4,%5 and has %6x%7")
                       .arg(what)
                       .arg(text.width())
                       .arg(text.height())
                       .arg(text.x())
                       .arg(text.y())
                       .arg(w->width())
                       .arg(w->height());
            continue;
        }
        QRect room = inkOf(w).translated(w->pos());
        for (QWidget* child = w; child != window && !child->isWindow(); child = child->parentWidget()) {
            QWidget* parent = child->parentWidget();
            if (!parent->rect().contains(room))
                cut << QStringLiteral("%1 at %2,%3 %4x%5 runs out of %6 (%7x%8)")
                           .arg(what)
                           .arg(room.x())
                           .arg(room.y())
                           .arg(room.width())
                           .arg(room.height())
                           .arg(parent->objectName())
                           .arg(parent->width())
                           .arg(parent->height());
            const QObjectList siblings = parent->children();
            for (qsizetype k = siblings.indexOf(child) + 1; k < siblings.size(); ++k) {
                auto* over = qobject_cast<QWidget*>(siblings.at(k));
                if (!over || over->isWindow() || !over->isVisibleTo(window) || !drawsOver(over))
                    continue;
                // Over a text another text's ink; over anything else the control itself.
                const QRect overText = inkOf(over);
                const QRect covering = overText.isNull() ? over->geometry() : overText.translated(over->pos());
                if (covering.intersects(room))
                    cut << QStringLiteral("%1 lies under %2").arg(what, over->objectName());
            }
            room.translate(parent->pos());
        }
    }
    return cut;
}

class TextsWhole : public ExamDialogs {
protected:
    // Each screen looked at, with what of its texts does not show whole.
    std::map<QString, QStringList> seen;

    void look(const QString& screen, QWidget* window)
    {
        settleEvents();
        seen[screen] += cutTexts(window);
    }
};

} // namespace

TEST_F(TextsWhole, EveryBoxAndPageOfAnExamShowsItsWholeText)
{
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    RecordProperty("logicalDpi", QString::number(dpi).toStdString());
    // Whatever the desktop's setting, the program's screens take the density of the design.
    EXPECT_EQ(dpi, 96.0);

    struct Screen {
        const char* name;
        std::function<void()> visit; // shows the screen and looks at it
    };
    const Screen screens[] = {
        {"first hand-in confirmation",
         [&] {
             FrmEnd1 first; // questions left undone: its longest text
             ASSERT_TRUE(first.Label1->text().contains(QStringLiteral("您是否确定交卷?")));
             first.show();
             look("first hand-in confirmation", &first);
         }},
        {"final hand-in confirmation",
         [&] {
             FrmEnd2 final;
             final.show();
             look("final hand-in confirmation", &final);
         }},
        {"answer-peek warning and its question",
         [&] {
             FrmCZTS warning;
             warning.show();
             look("answer-peek warning", &warning);
             ModalWatcher watcher([&](QWidget* modal) {
                 if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                     look("answer-peek question", box);
                     box->done(QMessageBox::No);
                 }
             });
             warning.Command2_Click();
         }},
        {"log-on page and its confirmation",
         [&] {
             FrmLogon* w = FrmLogon::showLogon();
             w->Timer1_Timer();
             w->TxtSFZ->setText(QStringLiteral("88888888888888888X")); // the widest number it takes
             look("log-on page", w);
             w->CmdLog_Click();
             look("log-on confirmation", w);
             FrmLogon::unload();
         }},
        {"time-out message",
         [&] {
             FrmTm* panel = openPanel();
             ModalWatcher watcher([&](QWidget* modal) {
                 if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->objectName() == "TimeOutMessage") {
                     look("time-out message", box);
                     box->done(QMessageBox::Ok);
                 } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                     dialog->reject();
                 }
             });
             s.minutesLeft = 1;
             panel->TimeKS.onTick();
             settleEvents();
         }},
        {"score report",
         [&] {
             FrmChengji* report = FrmChengji::showReport();
             report->Timer1_Timer();
             look("score report", report);
             FrmChengji::unload();
         }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.visit();
    }
    for (const char* name : {"first hand-in confirmation", "final hand-in confirmation", "answer-peek warning",
                             "answer-peek question", "log-on page", "log-on confirmation", "time-out message",
                             "score report"}) {
        const auto it = seen.find(QString::fromUtf8(name));
        ASSERT_NE(it, seen.end()) << name << " was not shown";
        EXPECT_TRUE(it->second.isEmpty()) << name << ":\n" << it->second.join(QLatin1Char('\n')).toStdString();
    }
}

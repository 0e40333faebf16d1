/*
 * Fits the desktop's message boxes to the program: it loads Qt's Chinese translation once, gives a
 * box fixed-dialog window flags, and breaks the box's plain text into lines itself, at a width
 * narrow enough that the box does not wrap them again. prepare reads the flags and text the box
 * already has, so the caller sets the text before calling it.
 */
#include "SystemBox.h"

#include "formats/TextLines.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLibraryInfo>
#include <QScreen>
#include <QTextDocument>
#include <QTranslator>

#include <algorithm>

namespace systembox {

bool installChineseTranslation()
{
    // Kept across calls, so a loaded translation is never loaded twice; its parent is the
    // application, which owns it.
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    // A failed load deletes the translator and leaves the static null, so a later call tries
    // again.
    if (!t->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

Qt::WindowFlags fixedDialogFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

int textWidth(const QMessageBox& box)
{
    // The box wraps its text itself once its layout is wider than half the screen (at most
    // 500 pixels); the text's lines stay narrower by the icon and the margins.
    const QScreen* screen = box.screen();
    // Example: a screen 1920 wide gives half = 960, min(960, 500) - 120 = 380; a screen 200 wide
    // gives 100 - 120 = -20, raised to 120 by max.
    const int half = screen ? screen->availableGeometry().width() / 2 : 500;
    return std::max(120, std::min(half, 500) - 120);
}

void prepare(QMessageBox& box)
{
    // Only the stays-on-top and fixed-size hints survive; every other flag the box had is
    // replaced.
    const Qt::WindowFlags kept = box.windowFlags() & (Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setWindowFlags(fixedDialogFlags() | kept);

    const QString text = box.text();
    // Rich or empty text is left untouched; AutoText counts as plain only when Qt::mightBeRichText
    // says no.
    const bool plain = box.textFormat() == Qt::PlainText || (box.textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
    if (!plain || text.isEmpty())
        return;
    // Measures with the box's own text label's font when that label is found, else with the box's
    // font.
    const QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetricsF fm(label ? label->font() : box.font());
    const QStringList lines = textlines::breakLines(text, textWidth(box), [&fm](QStringView piece) {
        return fm.horizontalAdvance(piece.toString());
    });
    box.setText(lines.join(QLatin1Char('\n')));
}

} // namespace systembox

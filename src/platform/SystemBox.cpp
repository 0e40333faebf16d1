#include "SystemBox.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace systembox {

bool installChineseTranslation()
{
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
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

void prepare(QMessageBox& box)
{
    const Qt::WindowFlags kept = box.windowFlags() & (Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    box.setWindowFlags(fixedDialogFlags() | kept);
}

} // namespace systembox

// Writes a program folder: ver.txt, the data folder named by its line 3, and an empty ksdata/.
// Usage: sample_generator <sample source folder> <program folder>
#include "formats/DigitPacked.h"
#include "formats/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>

namespace {

const QString kDataFolder = QStringLiteral("wydata");

QStringList versionLines()
{
    QStringList l;
    l << QStringLiteral("网页制作") << QStringLiteral("网页制作考试练习系统") << kDataFolder << QStringLiteral("12");
    const QStringList units = {
        QStringLiteral("站点的建立与管理"), QStringLiteral("页面属性"), QStringLiteral("文本的编辑"),
        QStringLiteral("图像的使用"),       QStringLiteral("超级链接"), QStringLiteral("表格的使用"),
        QStringLiteral("表单的使用"),       QStringLiteral("框架的使用"), QStringLiteral("层的使用"),
        QStringLiteral("样式表"),           QStringLiteral("模板与库"), QStringLiteral("站点发布"),
    };
    l << units;
    return l;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: sample_generator <sample folder> <program folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out + "/" + kDataFolder);
    QDir().mkpath(out + "/ksdata");
    try {
        textfile::write(out + "/ver.txt", digitpacked::packLines(versionLines()));
        QStringList info;
        for (int i = 0; i < 41; ++i)
            info << QString();
        info[0] = QStringLiteral("Vemora");
        info[8] = QStringLiteral("Veqo1");
        info[9] = QStringLiteral("Dorvan练习系统");
        textfile::write(out + "/" + kDataFolder + "/288901.mxy", digitpacked::packLines(info));
        textfile::write(out + "/" + kDataFolder + "/288892.mxy", {QStringLiteral("0")});
        textfile::write(out + "/" + kDataFolder + "/288895.mxy", {QStringLiteral("2026.12")});
        textfile::write(out + "/" + kDataFolder + "/288899.mxy", {QStringLiteral("12")});
    } catch (const RunError& e) {
        std::fprintf(stderr, "sample_generator: %s\n", e.description.toUtf8().constData());
        return 1;
    }
    return 0;
}

#include "TestSupport.h"

#include "formats/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace testsupport {

TempFolder::TempFolder() = default;

void TempFolder::writeBytes(const QString& name, const QByteArray& bytes) const
{
    const QString p = file(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void TempFolder::writeLines(const QString& name, const QStringList& lines) const
{
    writeBytes(name, textfile::encodeLines(lines));
}

QByteArray TempFolder::readBytes(const QString& name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempFolder::mkdir(const QString& name) const
{
    QDir().mkpath(file(name));
}

QString sampleProgramFolder()
{
    const char* d = std::getenv("TRAINER_SAMPLE_DIR");
    return d ? QString::fromLocal8Bit(d) : QString();
}

} // namespace testsupport

#include "TestSupport.h"

#include "formats/DigitPacked.h"
#include "formats/RunError.h"
#include "formats/QuestionSetNames.h"
#include "formats/TextFile.h"

#include <QDir>
#include <QDirIterator>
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

QString sampleDataPath()
{
    const QString program = sampleProgramFolder();
    if (program.isEmpty())
        return {};
    const TextFile ver = textfile::read(program + "/ver.txt");
    if (!ver.ok() || ver.count() < 3)
        return {};
    return program + "/" + digitpacked::unpackLine(ver.line(3)).trimmed() + "/";
}

std::vector<int> questionSetsIn(const QString& dataPath)
{
    std::vector<int> sets;
    if (dataPath.isEmpty())
        return sets;
    for (int nn = 0; nn <= 49; ++nn) {
        if (QFile::exists(questionset::stepFilePath(dataPath, nn, 0)) &&
            QFile::exists(questionset::questionFilePath(dataPath, nn, 0)))
            sets.push_back(nn);
    }
    return sets;
}

QString copySampleProgram(const TempFolder& folder)
{
    const QString from = sampleProgramFolder();
    if (from.isEmpty())
        return {};
    const QString to = folder.file(QStringLiteral("app"));
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString relative = f.mid(from.size());
        if (relative.startsWith(QStringLiteral("/ksdata/")) && relative != QStringLiteral("/ksdata/170100.mxy"))
            continue;
        const QString target = to + relative;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(f, target);
    }
    QDir().mkpath(to + QStringLiteral("/ksdata"));
    return to;
}

int errorNumberOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const RunError& e) {
        return e.number;
    }
    return 0;
}

} // namespace testsupport

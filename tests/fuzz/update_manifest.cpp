// The update manifest as the server may send it: the version check of its answer and the
// plan of its files. Whatever the lines say, every planned target stays inside the program
// folder.
#include "FuzzSupport.h"
#include "formats/Cp936.h"
#include "formats/TextFile.h"
#include "update/UpdateManifest.h"

namespace {

// The program folder is only a path for the planner; local stamps come from the callback below, so
// nothing on disk under it is read.
const QString kProgram = QStringLiteral("/opt/trainer/program");

// Accepts an empty path; otherwise the cleaned path must be the folder or lie below it, and the
// raw text must hold no ".." component, so "/opt/trainer/program/x/../y" is refused even though it
// cleans to "/opt/trainer/program/y".
bool inside(const QString& path)
{
    if (path.isEmpty())
        return true;
    const QString clean = QDir::cleanPath(path);
    return (clean == kProgram || clean.startsWith(kProgram + QLatin1Char('/'))) && !path.contains(QLatin1String("/../")) &&
           !path.endsWith(QLatin1String("/.."));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString answer = cp936::decode(bytes);
    // The local stamp "202001010000" is given, so a Newer verdict is only allowed for a remote
    // stamp that begins with "20".
    const bankupdate::Check check = bankupdate::checkAnswer(answer, QStringLiteral("202001010000"));
    fuzz::require(check.verdict != bankupdate::Verdict::Newer || check.remote.startsWith(QLatin1String("20")),
                  "only a stamp beginning with 20 is newer");

    const bankupdate::PlanInputs in{kProgram, QStringLiteral("wydata"), QStringLiteral("module"), QStringLiteral("trainer")};
    int asked = 0;
    const bankupdate::Plan plan = bankupdate::planFiles(textfile::splitLines(answer), in, [&](const QString& path) {
        fuzz::require(inside(path), "a local stamp is only read inside the program folder");
        // Odd calls report the local file as missing and even calls give a late stamp, so within
        // one plan both answers reach the planner.
        return (++asked % 2) ? bankupdate::MissingFileStamp : QStringLiteral("209912312359");
    });
    for (const bankupdate::PlannedFile& f : plan.files) {
        fuzz::require(inside(f.target), "every planned target stays inside the program folder");
        fuzz::require(f.address.startsWith(bankupdate::updateBase(in.moduleName)), "every address is under the bank's path");
        // Both name mappings are run on each planned local name only to exercise them; their sizes
        // go to a volatile value and are not checked.
        volatile qsizetype n = bankupdate::localNameOf(f.localName).size() + bankupdate::serverNameOf(f.localName).size();
        (void)n;
    }
    fuzz::require(inside(plan.upRunTarget), "the program update stays inside the program folder");
    return 0;
}

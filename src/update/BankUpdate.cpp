#include "BankUpdate.h"

#include "UpdateManifest.h"

#include "core/Endpoints.h"
#include "core/ErrorGuard.h"
#include "core/HttpGet.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "formats/Columns.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"
#include "platform/Downloader.h"
#include "platform/SystemBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

namespace bankupdate {

namespace {

const QString kRoutine = QStringLiteral("tkup");

Services defaults()
{
    Services s;
    s.httpGet = [](const QString& address, int16_t seconds) { return getHtmlStr(address, seconds); };
    s.download = [](const QString& address, const QString& localPath, const DownloadLimits& limits) {
        QtDownloader downloader;
        return downloader.download(address, localPath, limits).ok;
    };
    s.askYesNo = [](const QString& prompt, const QString& title) {
        QMessageBox box(QMessageBox::Question, title, prompt, QMessageBox::Yes | QMessageBox::No);
        systembox::prepare(box);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    };
    s.tell = [](const QString& text, const QString& title) {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
        systembox::prepare(box);
        box.exec();
    };
    s.startProgram = [](const QString& program, const QString& workingFolder) {
        return QProcess::startDetached(program, {}, workingFolder);
    };
    return s;
}

QString executableName()
{
    const QString injected = services().executableName;
    if (!injected.isEmpty())
        return injected;
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString localStamp(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return MissingFileStamp;
    return stampOf(info.lastModified());
}

} // namespace

Services& services()
{
    static Services s = defaults();
    return s;
}

void resetServices()
{
    services() = defaults();
}

bool downloadFromServer(const QString& path, const QString& localPath, const DownloadLimits& limits)
{
    return services().download(endpoints::updateServer() + path, localPath, limits);
}

Outcome TKUP(const std::function<void()>& hideWindow, const std::function<bool()>& abandoned)
{
    auto step = [](auto&& f) { return errors::guarded(kRoutine, f); };
    const SessionState& s = sessionState();
    const QString programFolder = s.programFolder;

    // 1-2. Names and the manifest's address.
    const QString folderName = dataFolderName(s.dataPath, programFolder);
    const QString manifest = manifestPath(s.moduleName, folderName);

    // 3-7. First reading of the manifest: only a strictly newer stamp goes on.
    QString answer;
    step([&] { answer = services().httpGet(endpoints::updateServer() + manifest, 2); });
    if (abandoned && abandoned())
        return Outcome::Abandoned;
    switch (checkAnswer(answer, s.bankVersion).verdict) {
    case Verdict::Newer:
        break;
    case Verdict::NotNewer:
        return Outcome::UpToDate;
    case Verdict::NoAnswer:
    case Verdict::NoStamp:
        return Outcome::CheckFailed;
    }

    // 8. The ksdata copy. Only a fresh, whole copy that still names a newer bank is worked
    // through: a copy left by an earlier update is never taken for this one.
    const QString ksdataCopy = programFolder + QStringLiteral("/ksdata/288895.mxy");
    bool fresh = false;
    step([&] { fresh = downloadFromServer(manifest, ksdataCopy, services().smallFile); });
    if (fresh) {
        const TextFile copy = textfile::read(ksdataCopy);
        fresh = copy.ok() && checkAnswer(columns::trim(copy.line(1)), s.bankVersion).verdict == Verdict::Newer;
    }
    if (!fresh)
        return Outcome::CheckFailed;

    // 9-10. Ask.
    step([&] {
        if (hideWindow)
            hideWindow();
    });
    bool yes = false;
    step([&] { yes = services().askYesNo(QStringLiteral("题库有新文件，是否要进行升级？"), QStringLiteral("升级软件")); });
    if (!yes)
        return Outcome::Declined;

    // 11. The file list. Without a readable copy there is nothing to install: the update ends
    // here, reported, and the installed version stays as it was.
    QStringList lines;
    if (!step([&] { lines = textfile::readOrThrow(ksdataCopy); }))
        return Outcome::NotInstalled;

    // 12. Work through the listed files. A refused name is a file that cannot be put in place:
    // reported and counted as failed.
    PlanInputs in;
    in.programFolder = programFolder;
    in.dataFolderName = folderName;
    in.moduleName = s.moduleName;
    in.executableName = executableName();
    const Plan plan = planFiles(lines, in, localStamp);
    int okCount = 0;
    int triedCount = 0;
    for (const QString& name : plan.refusedNames) {
        errors::report(kRoutine, RunError(RunError::BadFileNameOrNumber,
                                          RunError::describe(RunError::BadFileNameOrNumber) + ": " + name));
        ++triedCount;
    }
    QString handOff; // the new copy of the program, when one arrived whole
    for (const PlannedFile& f : plan.files) {
        if (!f.outOfDate)
            continue;
        bool ok = false;
        step([&] { ok = downloadFromServer(f.address, f.target, services().bankFile); });
        if (ok)
            ++okCount;
        ++triedCount;
        if (ok && f.selfUpdate)
            handOff = f.target;
    }

    // The self-update program is only ever handed a program file that was just downloaded.
    if (!handOff.isEmpty() && !step([&] { textfile::write(programFolder + QStringLiteral("/uprun.dll"), {handOff}); }))
        handOff.clear();

    // 14. Record the new version once every listed file is in place; otherwise the installed
    // version stays and the next check offers the same update again.
    if (okCount == triedCount) {
        step([&] {
            QFile source(ksdataCopy);
            if (!source.open(QIODevice::ReadOnly))
                throw RunError(RunError::FileNotFound);
            textfile::writeBytes(s.dataPath + QStringLiteral("288895.mxy"), source.readAll());
        });
    }

    // 15. Tell.
    step([&] { services().tell(resultMessage(okCount, triedCount), applicationTitle(s)); });

    // 16. Hand over to the self-update program.
    if (!handOff.isEmpty()) {
        step([&] {
            const QString program = programFolder + QStringLiteral("/vqitpk.rar");
            if (!QFileInfo::exists(program) || !services().startProgram(program, programFolder))
                throw RunError(RunError::FileNotFound);
        });
    }

    // 17. End.
    endProgram();
    return Outcome::Ended;
}

} // namespace bankupdate

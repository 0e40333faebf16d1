#include "BankUpdate.h"

#include "UpdateManifest.h"

#include "core/Endpoints.h"
#include "core/ErrorGuard.h"
#include "core/HttpGet.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/StartCheck.h"
#include "formats/Columns.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"
#include "platform/Downloader.h"
#include "platform/SystemBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
    s.download = [](const QString& address, const QString& localPath, const DownloadLimits& limits,
                    const DownloadWatch& watch) {
        QtDownloader downloader;
        return downloader.download(address, localPath, limits, watch);
    };
    s.askYesNo = [](const QString& prompt, const QString& title) {
        QMessageBox box(QMessageBox::Question, title, prompt, QMessageBox::Yes | QMessageBox::No);
        systembox::prepare(box);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    };
    s.tell = [](const QString& text, const QString& title) {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
        // Above the update window, which stays above all others.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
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
    // A folder in the file's place is no copy of the file.
    const QFileInfo info(path);
    if (!info.isFile())
        return MissingFileStamp;
    return stampOf(info.lastModified());
}

// One download of the update, its errors reported under the update's name; a download that
// raised an error counts as failed.
DownloadResult fetch(const QString& path, const QString& localPath, const DownloadLimits& limits,
                     const DownloadWatch& watch)
{
    DownloadResult result;
    errors::guarded(kRoutine, [&] { result = downloadFromServer(path, localPath, limits, watch); });
    return result;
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

DownloadResult downloadFromServer(const QString& path, const QString& localPath, const DownloadLimits& limits,
                                  const DownloadWatch& watch)
{
    return services().download(endpoints::updateServer() + path, localPath, limits, watch);
}

Outcome TKUP(const WindowHooks& hooks)
{
    auto step = [](auto&& f) { return errors::guarded(kRoutine, f); };
    const SessionState& s = sessionState();
    const QString programFolder = s.programFolder;

    // Names and the manifest's address.
    const QString folderName = dataFolderName(s.dataPath, programFolder);
    const QString manifest = manifestPath(s.moduleName, folderName);

    // First reading of the manifest: only a strictly newer stamp goes on.
    QString answer;
    step([&] { answer = services().httpGet(endpoints::updateServer() + manifest, 2); });
    if (hooks.abandoned && hooks.abandoned())
        return Outcome::Abandoned;
    const Check first = checkAnswer(answer, s.bankVersion);
    switch (first.verdict) {
    case Verdict::Newer:
        break;
    case Verdict::NotNewer:
        return Outcome::UpToDate;
    case Verdict::NoAnswer:
    case Verdict::NoStamp:
        return Outcome::CheckFailed;
    }

    auto found = [&](const QString& version) {
        if (hooks.newerFound)
            hooks.newerFound(version);
    };
    found(first.remote);

    // The ksdata copy. Only a fresh, whole copy that still names a newer bank is worked
    // through: a copy left by an earlier update is never taken for this one. A copy that
    // arrived but could not be stored is the disk's fault, not the server's, and is told so.
    const QString ksdataFolder = programFolder + QStringLiteral("/ksdata");
    const QString ksdataCopy = ksdataFolder + QStringLiteral("/288895.mxy");
    DownloadWatch copyWatch;
    copyWatch.answering = hooks.window;
    copyWatch.cancelled = hooks.abandoned;
    const DownloadResult copied = fetch(manifest, ksdataCopy, services().smallFile, copyWatch);
    if (hooks.abandoned && hooks.abandoned())
        return Outcome::Abandoned;
    if (copied.failure == DownloadResult::Failure::Write || copied.failure == DownloadResult::Failure::FolderInPlace) {
        const QString message = copied.failure == DownloadResult::Failure::Write ? storageFailureMessage({ksdataFolder})
                                                                                 : folderInPlaceMessage({ksdataCopy});
        step([&] { services().tell(message, storageFailureTitle()); });
        return Outcome::NotStored;
    }
    Check fresh;
    if (copied.ok) {
        const TextFile copy = textfile::read(ksdataCopy);
        if (copy.ok())
            fresh = checkAnswer(columns::trim(copy.line(1)), s.bankVersion);
    }
    if (fresh.verdict != Verdict::Newer)
        return Outcome::CheckFailed;
    found(fresh.remote);

    // Ask the user whether to update.
    step([&] {
        if (hooks.hideWindow)
            hooks.hideWindow();
    });
    bool yes = false;
    step([&] { yes = services().askYesNo(QStringLiteral("题库有新文件，是否要进行升级？"), QStringLiteral("升级软件")); });
    if (!yes)
        return Outcome::Declined;

    // The file list. Without a readable copy there is nothing to install: the update ends
    // here, reported, and the installed version stays as it was.
    QStringList lines;
    if (!step([&] { lines = textfile::readOrThrow(ksdataCopy); }))
        return Outcome::NotInstalled;

    // Work through the listed files. A refused name is a file that cannot be put in place:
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
    // The downloads. Each file is judged by its rate and all of them share one deadline; the
    // window shows which file of how many and how far, and may cancel. Files not fetched by
    // the deadline or the cancel count as failed. Files that arrived but could not be stored
    // name their folders in the closing message.
    int toFetch = 0;
    for (const PlannedFile& f : plan.files)
        toFetch += f.outOfDate;
    QElapsedTimer clock;
    clock.start();
    StorageFailures unstored;
    auto cannotWrite = [&](const QString& path) {
        const QString folder = QFileInfo(path).absolutePath();
        if (!unstored.folders.contains(folder))
            unstored.folders.append(folder);
    };
    auto cancelled = [&] { return hooks.cancelled && hooks.cancelled(); };
    Progress progress{0, toFetch};
    auto show = [&] {
        if (hooks.progress)
            hooks.progress(progress);
    };
    DownloadWatch watch;
    watch.cancelled = cancelled;
    watch.answering = hooks.window;
    watch.progress = [&](qint64 received, qint64 total) {
        progress.received = received;
        progress.total = total;
        show();
    };
    QString handOff; // the new copy of the program, when one arrived whole
    for (const PlannedFile& f : plan.files) {
        if (!f.outOfDate)
            continue;
        ++triedCount;
        const qint64 left = services().updateDeadlineMs - clock.elapsed();
        if (left <= 0 || cancelled())
            continue;
        progress = {progress.file + 1, toFetch};
        show();
        DownloadLimits limits = services().bankFile;
        limits.deadlineMs = int(limits.deadlineMs > 0 ? qMin<qint64>(limits.deadlineMs, left) : left);
        // A file that would leave the program unable to start (a product file naming a data
        // folder outside, a bank index without units) is not put in place: the start's own
        // check judges the files with it in place of the installed one. Installed files that
        // the check refuses already (a bank damaged since the start) hold no file back.
        watch.accept = [&](const QString& stored) {
            if (f.record && !records::mayReplaceWith(f.target, *f.record, stored))
                return false; // a user's record is held to its rule, and a damaged one kept
            return !startcheck::problem(s).isEmpty() ||
                   startcheck::problemIfReplaced(programFolder, f.target, stored).isEmpty();
        };
        const DownloadResult r = fetch(f.address, f.target, limits, watch);
        if (r.failure == DownloadResult::Failure::Refused)
            unstored.unusable.append(f.placeFolder + f.localName);
        if (r.failure == DownloadResult::Failure::Write)
            cannotWrite(f.target);
        if (r.failure == DownloadResult::Failure::FolderInPlace)
            unstored.foldersInPlace.append(f.target);
        if (r.failure == DownloadResult::Failure::NameTooLong)
            unstored.longNames.append(f.localName);
        if (!r.ok)
            continue;
        ++okCount;
        if (f.selfUpdate)
            handOff = f.target;
    }

    // A cancel before any file was replaced leaves the bank as it was: the user is told so and
    // goes on with it. Once a file is replaced the update ends as below, whatever the cancel.
    if (okCount == 0 && cancelled()) {
        step([&] {
            if (hooks.hideWindow)
                hooks.hideWindow();
        });
        step([&] { services().tell(cancelledMessage(), applicationTitle(s)); });
        return Outcome::Cancelled;
    }

    // The self-update program is only ever handed a program file that was just downloaded.
    const QString upRun = programFolder + QStringLiteral("/uprun.dll");
    if (!handOff.isEmpty() && !step([&] { textfile::write(upRun, {handOff}); })) {
        handOff.clear();
        cannotWrite(upRun);
    }

    // Record the new version once every listed file is in place; otherwise the installed
    // version stays and the next check offers the same update again.
    if (okCount == triedCount) {
        const QString installed = s.dataPath + QStringLiteral("288895.mxy");
        QByteArray copy;
        const bool read = step([&] {
            QFile source(ksdataCopy);
            if (!source.open(QIODevice::ReadOnly))
                throw RunError(RunError::FileNotFound);
            copy = source.readAll();
        });
        if (read && !step([&] { textfile::writeBytes(installed, copy); }))
            cannotWrite(installed);
    }

    // Tell, with the window (kept above all others) out of the message's way.
    step([&] {
        if (hooks.hideWindow)
            hooks.hideWindow();
    });
    // A cancel that gave up files says so: it is why they were not updated.
    QString message = resultMessage(okCount, triedCount, okCount < triedCount && cancelled());
    if (!unstored.isEmpty())
        message += QStringLiteral("\n\n") + unstored.message();
    step([&] { services().tell(message, applicationTitle(s)); });

    // Hand over to the self-update program.
    if (!handOff.isEmpty()) {
        step([&] {
            const QString program = programFolder + QStringLiteral("/vqitpk.rar");
            if (!QFileInfo::exists(program) || !services().startProgram(program, programFolder))
                throw RunError(RunError::FileNotFound);
        });
    }

    // The program ends: the new bank is read at the next start.
    endProgram();
    return Outcome::Ended;
}

} // namespace bankupdate

#include "BankUpdate.h"

#include "ArrivedFiles.h"
#include "UpdateManifest.h"

#include "core/Endpoints.h"
#include "core/ErrorGuard.h"
#include "core/HttpGet.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/StartCheck.h"
#include "formats/Columns.h"
#include "formats/FileSet.h"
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
#include <QSet>
#include <optional>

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

// A listed file as the user is told of it: its place folder and its name.
QString listedName(const PlannedFile& f)
{
    return f.placeFolder + f.localName;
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

namespace {

// One run of the update: the names it works with and what its steps gather on the way.
class UpdateRun {
public:
    explicit UpdateRun(const WindowHooks& hooks)
        : hooks_(hooks),
          s_(sessionState()),
          programFolder_(s_.programFolder),
          folderName_(dataFolderName(s_.dataPath, programFolder_)),
          manifest_(manifestPath(s_.moduleName, folderName_)),
          ksdataFolder_(programFolder_ + QStringLiteral("/ksdata")),
          ksdataCopy_(ksdataFolder_ + QStringLiteral("/288895.mxy"))
    {
    }

    Outcome run()
    {
        if (const auto end = readManifest())
            return *end;
        if (const auto end = copyManifest())
            return *end;
        if (!askToUpdate())
            return Outcome::Declined;
        QStringList lines;
        if (!readFileList(lines))
            return Outcome::NotInstalled;
        const Plan plan = planFrom(lines);
        countRefused(plan);
        const bool begun = beginSet(plan);
        if (begun)
            downloadFiles(plan);
        else
            countUnfetched(plan);
        if (cancelled()) {
            set_.cancel();
            return tellCancelled();
        }
        if (begun)
            replaceSet();
        tellResult();
        // With nothing replaced the program goes on with the bank it has.
        if (!replacedAny())
            return Outcome::Unchanged;
        handOver();
        // The program ends: the new bank is read at the next start.
        endProgram();
        return Outcome::Ended;
    }

private:
    // A statement of the routine: an error is reported under its name and the run goes on.
    template <class F>
    static bool step(F&& f)
    {
        return errors::guarded(kRoutine, std::forward<F>(f));
    }

    bool abandoned() const { return hooks_.abandoned && hooks_.abandoned(); }
    bool cancelled() const { return hooks_.cancelled && hooks_.cancelled(); }
    void found(const QString& version) const
    {
        if (hooks_.newerFound)
            hooks_.newerFound(version);
    }
    void hideWindow() const
    {
        step([&] {
            if (hooks_.hideWindow)
                hooks_.hideWindow();
        });
    }
    void waitFor(Waiting what) const
    {
        if (hooks_.waiting)
            hooks_.waiting(waitingText(what));
    }
    void showProgress() const
    {
        if (hooks_.progress)
            hooks_.progress(progress_);
    }

    // First reading of the manifest: only a strictly newer stamp goes on.
    std::optional<Outcome> readManifest()
    {
        waitFor(Waiting::Version);
        QString answer;
        step([&] { answer = services().httpGet(endpoints::updateServer() + manifest_, 2); });
        if (abandoned())
            return Outcome::Abandoned;
        const Check first = checkAnswer(answer, s_.bankVersion);
        switch (first.verdict) {
        case Verdict::Newer:
            break;
        case Verdict::NotNewer:
            return Outcome::UpToDate;
        case Verdict::NoAnswer:
        case Verdict::NoStamp:
            return Outcome::CheckFailed;
        }
        found(first.remote);
        return std::nullopt;
    }

    // The ksdata copy. Only a fresh, whole copy that still names a newer bank is worked
    // through: a copy left by an earlier update is never taken for this one. A copy that
    // arrived but could not be stored is the disk's fault, not the server's, and is told so.
    std::optional<Outcome> copyManifest()
    {
        waitFor(Waiting::FileList);
        DownloadWatch copyWatch;
        copyWatch.answering = hooks_.window;
        copyWatch.cancelled = hooks_.abandoned;
        const DownloadResult copied = fetch(manifest_, ksdataCopy_, services().smallFile, copyWatch);
        if (abandoned())
            return Outcome::Abandoned;
        if (copied.failure == DownloadResult::Failure::Write ||
            copied.failure == DownloadResult::Failure::FolderInPlace) {
            const QString message = copied.failure == DownloadResult::Failure::Write
                                        ? storageFailureMessage({ksdataFolder_})
                                        : folderInPlaceMessage({ksdataCopy_});
            step([&] { services().tell(message, storageFailureTitle()); });
            return Outcome::NotStored;
        }
        Check fresh;
        if (copied.ok) {
            const TextFile copy = textfile::read(ksdataCopy_);
            if (copy.ok())
                fresh = checkAnswer(columns::trim(copy.line(1)), s_.bankVersion);
        }
        if (fresh.verdict != Verdict::Newer)
            return Outcome::CheckFailed;
        found(fresh.remote);
        return std::nullopt;
    }

    // Ask the user whether to update.
    bool askToUpdate() const
    {
        hideWindow();
        bool yes = false;
        step([&] { yes = services().askYesNo(QStringLiteral("题库有新文件，是否要进行升级？"), QStringLiteral("升级软件")); });
        return yes;
    }

    // The file list. Without a readable copy there is nothing to install: the update ends
    // here, reported, and the installed version stays as it was.
    bool readFileList(QStringList& lines) const
    {
        return step([&] { lines = textfile::readOrThrow(ksdataCopy_); });
    }

    Plan planFrom(const QStringList& lines) const
    {
        PlanInputs in;
        in.programFolder = programFolder_;
        in.dataFolderName = folderName_;
        in.moduleName = s_.moduleName;
        in.executableName = executableName();
        in.installedVersion = s_.bankVersion;
        return planFiles(lines, in, localStamp);
    }

    // A refused name is a file that cannot be put in place: reported and counted as failed.
    void countRefused(const Plan& plan)
    {
        for (const QString& name : plan.refusedNames) {
            errors::report(kRoutine, RunError(RunError::BadFileNameOrNumber,
                                              RunError::describe(RunError::BadFileNameOrNumber) + ": " + name));
            missed_.addBadName(name);
            ++triedCount_;
        }
    }

    // The set of the version's files: every file to download, the hand-off to the self-update
    // program and, last, the version. A file in whose place a folder stands cannot be put in
    // place, so it is not fetched. False when the set cannot be begun (told with its folder).
    bool beginSet(const Plan& plan)
    {
        QByteArray version;
        const bool read = step([&] {
            QFile source(ksdataCopy_);
            if (!source.open(QIODevice::ReadOnly))
                throw RunError(RunError::FileNotFound);
            version = source.readAll();
        });
        if (!read)
            return false;
        return step([&] {
            for (const PlannedFile& f : plan.files) {
                if (!f.outOfDate)
                    continue;
                if (QFileInfo(f.target).isDir()) {
                    unstored_.foldersInPlace.append(f.target);
                    ++triedCount_;
                    continue;
                }
                // A name the set refuses (its folder links out of the program folder) is one
                // no file may have: told with the list's unusable names.
                try {
                    set_.addFilledByCaller(f.target);
                } catch (const RunError&) {
                    errors::report(kRoutine, RunError(RunError::BadFileNameOrNumber,
                                                      RunError::describe(RunError::BadFileNameOrNumber) + ": " + f.target));
                    missed_.addBadName(listedName(f));
                    ++triedCount_;
                    refusedTargets_.insert(f.target);
                    continue;
                }
                if (f.selfUpdate)
                    handOff_ = f.target;
            }
            if (!handOff_.isEmpty())
                set_.add(programFolder_ + QStringLiteral("/uprun.dll"), textfile::encodeLines({handOff_}));
            set_.add(s_.dataPath + QStringLiteral("288895.mxy"), version);
            try {
                set_.begin();
            } catch (const RunError& e) {
                if (!e.setJournal.isEmpty()) {
                    unstored_.stuckJournal = e.setJournal;
                    unstored_.stuckFile = e.path;
                } else {
                    cannotWrite(e.path.isEmpty() ? programFolder_ : e.path);
                }
                throw;
            }
        });
    }

    // A set that could not be begun fetches nothing: every file due counts as not updated.
    void countUnfetched(const Plan& plan)
    {
        for (const PlannedFile& f : plan.files)
            triedCount_ += f.outOfDate && !QFileInfo(f.target).isDir() && !refusedTargets_.contains(f.target);
    }

    // The downloads. Each file is judged by its rate and all of them share one deadline; the
    // window shows which file of how many and how far, and may cancel. Files not fetched by
    // the deadline or the cancel count as failed.
    void downloadFiles(const Plan& plan)
    {
        int toFetch = 0;
        for (const PlannedFile& f : plan.files)
            toFetch += f.outOfDate && !refusedTargets_.contains(f.target);
        clock_.start();
        progress_ = Progress{0, toFetch};
        watch_.cancelled = [this] { return cancelled(); };
        watch_.answering = hooks_.window;
        watch_.progress = [this](qint64 received, qint64 total) {
            progress_.received = received;
            progress_.total = total;
            showProgress();
        };
        for (const PlannedFile& f : plan.files) {
            if (!f.outOfDate || QFileInfo(f.target).isDir() || refusedTargets_.contains(f.target))
                continue;
            ++triedCount_;
            const qint64 left = services().updateDeadlineMs - clock_.elapsed();
            if (cancelled()) {
                missed_.addCancelled(listedName(f));
                continue;
            }
            if (left <= 0) {
                missed_.addOutOfTime(listedName(f));
                continue;
            }
            progress_ = {progress_.file + 1, toFetch};
            showProgress();
            downloadFile(f, left);
        }
    }

    // One file, within the time left of the update's deadline.
    void downloadFile(const PlannedFile& f, qint64 left)
    {
        DownloadLimits limits = services().bankFile;
        limits.deadlineMs = int(limits.deadlineMs > 0 ? qMin<qint64>(limits.deadlineMs, left) : left);
        // A file that would leave the program unable to start (a product file naming a data
        // folder outside, a bank index without units) is not put in place: the start's own
        // check judges the files with it in place of the installed one. Installed files that
        // the check refuses already (a bank damaged since the start) hold no file back.
        bool badRecord = false;
        watch_.accept = [&](const QString& stored) {
            if (f.record && !records::mayReplaceWith(f.target, *f.record, stored)) {
                badRecord = true;
                return false; // a user's record is held to its rule, and a damaged one kept
            }
            return !startcheck::problem(s_).isEmpty() ||
                   startcheck::problemIfReplaced(programFolder_, f.target, stored).isEmpty();
        };
        // Into the file's side file: the set replaces every file of the version at once.
        const DownloadResult r = fetch(f.address, fileset::sideFileOf(f.target), limits, watch_);
        if (badRecord && r.failure == DownloadResult::Failure::Refused)
            unfit_.append({listedName(f), QStringLiteral("记录文件是空的或已损坏")});
        else
            noteUnstored(f, r);
        if (!r.ok) {
            // A file cut short by the update's own deadline is out of time, not slow.
            if (r.failure == DownloadResult::Failure::TimedOut && limits.deadlineMs == left)
                missed_.addOutOfTime(listedName(f));
            else
                missed_.addFailed(listedName(f), r);
            return;
        }
        ++okCount_;
        arrived_.append({listedName(f), f.target, fileset::sideFileOf(f.target)});
    }

    // Files that arrived but could not be stored name their folders in the closing message.
    void noteUnstored(const PlannedFile& f, const DownloadResult& r)
    {
        if (r.failure == DownloadResult::Failure::Refused)
            unstored_.unusable.append(listedName(f));
        if (r.failure == DownloadResult::Failure::Write)
            cannotWrite(f.target);
        if (r.failure == DownloadResult::Failure::FolderInPlace)
            unstored_.foldersInPlace.append(f.target);
        if (r.failure == DownloadResult::Failure::NameTooLong)
            unstored_.longNames.append(f.localName);
    }

    void cannotWrite(const QString& path)
    {
        const QString folder = QFileInfo(path).absolutePath();
        // A folder the list names that is not there is no full or read-only disk.
        if (!QFileInfo(folder).isDir()) {
            if (!unstored_.missingFolders.contains(folder))
                unstored_.missingFolders.append(folder);
            return;
        }
        if (!unstored_.folders.contains(folder))
            unstored_.folders.append(folder);
    }

    // A cancel leaves the bank as it was: nothing is replaced before every file has arrived.
    // The user is told so and goes on with it.
    Outcome tellCancelled() const
    {
        hideWindow();
        step([&] { services().tell(cancelledMessage(), applicationTitle(s_)); });
        return Outcome::Cancelled;
    }

    // Once every file of the version has arrived whole, the set is replaced: the files, the
    // hand-off and the version last. Otherwise nothing is: the installed version stays and the
    // next check offers the same update again.
    void replaceSet()
    {
        if (okCount_ != triedCount_) {
            set_.cancel();
            return;
        }
        // Every file arrived: each is held to its kind before any is put in place.
        step([&] { unfit_ = unfitFiles(programFolder_, s_.dataPath, arrived_); });
        if (!unfit_.isEmpty()) {
            set_.cancel();
            return;
        }
        if (step([&] { set_.commit(); }))
            replaced_ = true;
        else
            cannotWrite(s_.dataPath);
    }

    // Whether the version's files were replaced: only then must the program be restarted.
    bool replacedAny() const { return replaced_; }

    // Tell, with the window (kept above all others) out of the message's way: how many files
    // were updated, each file that was not and why, and whether the program must be restarted.
    void tellResult() const
    {
        hideWindow();
        // A cancel that gave up files says so: it is why they were not updated.
        QString message = resultMessage(replaced_ ? okCount_ : 0, triedCount_, replaced_);
        if (!replaced_ && okCount_ > 0 && unfit_.isEmpty())
            message += QStringLiteral("\n已下载的%1个文件也没有更新：题库的文件要全部下载完整后才一起更新。").arg(okCount_);
        if (!missed_.isEmpty())
            message += QStringLiteral("\n\n") + missed_.message();
        if (!unstored_.isEmpty())
            message += QStringLiteral("\n\n") + unstored_.message();
        if (!unfit_.isEmpty())
            message += QStringLiteral("\n\n") + unfitFilesMessage(unfit_);
        step([&] { services().tell(message, applicationTitle(s_)); });
    }

    // Hand over to the self-update program.
    void handOver() const
    {
        if (handOff_.isEmpty() || !replaced_)
            return;
        step([&] {
            const QString program = programFolder_ + QStringLiteral("/vqitpk.rar");
            if (!QFileInfo::exists(program) || !services().startProgram(program, programFolder_))
                throw RunError(RunError::FileNotFound);
        });
    }

    const WindowHooks& hooks_;
    const SessionState& s_;
    const QString programFolder_;
    const QString folderName_;
    const QString manifest_;
    const QString ksdataFolder_;
    const QString ksdataCopy_;

    int okCount_ = 0;
    int triedCount_ = 0;
    fileset::Replacement set_{programFolder_};
    bool replaced_ = false;
    StorageFailures unstored_;
    QList<ArrivedFile> arrived_; // the files downloaded whole, waiting in their side files
    QList<UnfitFile> unfit_;     // files that arrived but fail their kind's rule
    QSet<QString> refusedTargets_; // files the set refused: not fetched
    MissedFiles missed_;
    QElapsedTimer clock_;
    Progress progress_;
    DownloadWatch watch_;
    QString handOff_; // the new copy of the program, when one arrived whole
};

} // namespace

Outcome TKUP(const WindowHooks& hooks)
{
    return UpdateRun(hooks).run();
}

} // namespace bankupdate

#include "BankUpdate.h"

#include "UpdateManifest.h"

#include "core/Endpoints.h"
#include "core/ErrorGuard.h"
#include "core/HttpGet.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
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
    s.download = [](const QString& address, const QString& localPath) {
        QtDownloader downloader;
        return downloader.download(address, localPath);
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

bool downloadFromServer(const QString& path, const QString& localPath)
{
    return services().download(endpoints::updateServer() + path, localPath);
}

void TKUP(const std::function<void()>& hideWindow, const std::function<bool()>& abandoned)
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
        return;
    if (checkAnswer(answer, s.bankVersion).verdict != Verdict::Newer)
        return;

    // 8. The ksdata copy; a failed download leaves an earlier copy in place.
    const QString ksdataCopy = programFolder + QStringLiteral("/ksdata/288895.mxy");
    step([&] { downloadFromServer(manifest, ksdataCopy); });

    // 9-10. Ask.
    step([&] {
        if (hideWindow)
            hideWindow();
    });
    bool yes = false;
    step([&] { yes = services().askYesNo(QStringLiteral("题库有新文件，是否要进行升级？"), QStringLiteral("升级软件")); });
    if (!yes)
        return;

    // 11. The file list. Without a readable copy there is nothing to install: the update ends
    // here, reported, and the installed version stays as it was.
    QStringList lines;
    if (!step([&] { lines = textfile::readOrThrow(ksdataCopy); }))
        return;

    // 12. Work through the listed files.
    PlanInputs in;
    in.programFolder = programFolder;
    in.dataFolderName = folderName;
    in.moduleName = s.moduleName;
    in.executableName = executableName();
    const Plan plan = planFiles(lines, in, localStamp);
    int okCount = 0;
    int triedCount = 0;
    for (const PlannedFile& f : plan.files) {
        if (f.selfUpdate) {
            step([&] { textfile::write(programFolder + QStringLiteral("/uprun.dll"), {f.target}); });
        }
        if (!f.outOfDate)
            continue;
        bool ok = false;
        step([&] { ok = downloadFromServer(f.address, f.target); });
        if (ok)
            ++okCount;
        ++triedCount;
    }

    // 14. Record the new version, whatever the downloads did.
    step([&] {
        QFile source(ksdataCopy);
        if (!source.open(QIODevice::ReadOnly))
            throw RunError(RunError::FileNotFound);
        textfile::writeBytes(s.dataPath + QStringLiteral("288895.mxy"), source.readAll());
    });

    // 15. Tell.
    step([&] { services().tell(resultMessage(okCount, triedCount), applicationTitle(s)); });

    // 16. Hand over to the self-update program.
    if (plan.selfUpdatePending) {
        step([&] {
            const QString program = programFolder + QStringLiteral("/vqitpk.rar");
            if (!QFileInfo::exists(program) || !services().startProgram(program, programFolder))
                throw RunError(RunError::FileNotFound);
        });
    }

    // 17. End.
    endProgram();
}

} // namespace bankupdate

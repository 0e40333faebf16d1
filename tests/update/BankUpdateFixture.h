// The bank update's test fixture: a program folder, a server on 127.0.0.1 and the update's
// services answered by the test. Each test program includes it once.

#pragma once

#include "update/BankUpdate.h"

#include "core/Endpoints.h"
#include "core/ErrorGuard.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "formats/Cp936.h"
#include "formats/TextFile.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;
using testsupport::TempFolder;
using Outcome = bankupdate::Outcome;

namespace {

// What SetUp writes as the installed version, so installedVersion() equals this until an update
// records a new one.
const QByteArray kOldVersion = "201201010000\r\n";
const QByteArray kManifestPath = "/up/dorvn/wy/wydata/288895.txt";

// Lines encoded as the update's text files, so tests can compare what was written byte for byte.
QByteArray crlf(const QStringList& lines)
{
    return textfile::encodeLines(lines);
}

// Each test starts from reset session state and services, a program folder with wydata, ksdata and
// examdata, installed version 201201010000, and every service answered by lambdas that record into
// the lists below.
class BankUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both are reset before being set again, so nothing from an earlier test carries over.
        resetSessionState();
        bankupdate::resetServices();
        for (const char* f : {"app/wydata", "app/ksdata", "app/examdata"})
            folder.mkdir(QString::fromLatin1(f));
        program = folder.file(QStringLiteral("app"));
        SessionState& s = sessionState();
        s.programFolder = program;
        s.dataPath = program + QStringLiteral("/wydata/");
        s.moduleName = QStringLiteral("wy");
        s.bankVersion = QStringLiteral("201201010000");
        // Same stamp as bankVersion, so only a manifest with a later stamp counts as newer.
        folder.writeLines(QStringLiteral("app/wydata/288895.mxy"), {QStringLiteral("201201010000")});

        endpoints::setUpdateServer(server.baseUrl());
        errors::setReportHook([this](const QString& key, int number, const QString&) {
            reports.append(key + QLatin1Char(':') + QString::number(number));
        });
        setEndProgramHandler([this] { ++ended; });
        bankupdate::Services& sv = bankupdate::services();
        // Records "title|prompt" and answers answerYes; a test declines by setting it false before
        // run().
        sv.askYesNo = [this](const QString& prompt, const QString& title) {
            questions.append(title + QLatin1Char('|') + prompt);
            return answerYes;
        };
        sv.tell = [this](const QString& text, const QString& title) {
            messages.append(text);
            titles.append(title);
        };
        sv.startProgram = [this](const QString& p, const QString&) {
            started.append(p);
            return true;
        };
        sv.executableName = QStringLiteral("prog");
    }
    // The hooks capture this, so each is cleared before the fixture is destroyed.
    void TearDown() override
    {
        bankupdate::resetServices();
        endpoints::setUpdateServer({});
        errors::setReportHook({});
        setEndProgramHandler({});
    }

    void serveManifest(const QStringList& lines)
    {
        server.serve("/up/dorvn/wy/wydata/288895.txt", HttpAnswer::ok(crlf(lines)));
    }
    // Builds fresh window hooks on every call, but progress, cancelAt and cancelNow are members
    // that persist across calls; tests that loop clear them.
    bankupdate::Outcome run()
    {
        bankupdate::WindowHooks hooks;
        hooks.hideWindow = [this] { ++hidden; };
        hooks.newerFound = [this](const QString& v) { found = v; };
        // Each report is kept; once cancelAt matches one, cancelNow stays true, and the next
        // cancelled() poll returns it.
        hooks.progress = [this](const bankupdate::Progress& p) {
            progress.append(p);
            if (cancelAt && cancelAt(p))
                cancelNow = true;
        };
        hooks.cancelled = [this] { return cancelNow; };
        return bankupdate::TKUP(hooks);
    }
    // The files of a folder that are not name (temporaries left behind would show here).
    QStringList filesIn(const char* sub) const
    {
        return QDir(folder.file(QString::fromUtf8(sub))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QByteArray installedVersion() const { return bytes("app/wydata/288895.mxy"); }
    QByteArray bytes(const char* name) const { return folder.readBytes(QString::fromUtf8(name)); }
    bool exists(const char* name) const { return QFile::exists(folder.file(QString::fromUtf8(name))); }
    // Counts every request the server has recorded since the fixture started, so a loop compares
    // against a count taken before its run.
    int requestsFor(const QByteArray& path) const
    {
        int n = 0;
        for (const auto& r : server.requests())
            n += r.path == path;
        return n;
    }
    // The file must already exist; a failed ASSERT here returns only from setStamp, and the test
    // goes on.
    void setStamp(const char* name, const QDateTime& when)
    {
        QFile f(folder.file(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }

    TempFolder folder;
    LocalHttpServer server;
    QString program;
    // Read by askYesNo each time it is asked.
    bool answerYes = true;
    int hidden = 0;
    QString found;
    QList<bankupdate::Progress> progress;
    std::function<bool(const bankupdate::Progress&)> cancelAt;
    bool cancelNow = false;
    int ended = 0;
    QStringList questions, messages, titles, started, reports;
};

} // namespace

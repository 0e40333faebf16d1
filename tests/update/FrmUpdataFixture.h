// The update window's test fixture: a copy of the sample program, a server on 127.0.0.1 serving
// the banner, the update's questions and messages answered by the test, and a watch that looks
// at the window during its own waits. Each test program includes it once.

#pragma once

#define QTEST_QPA_MOUSE_HANDLING
#include "update/BankUpdate.h"
#include "update/FrmUpdata.h"
#include "update/UpdateManifest.h"

#include "core/Endpoints.h"
#include "core/ErrorGuard.h"
#include "core/HttpGet.h"
#include "core/PictureLoader.h"
#include "core/ProgramEnd.h"
#include "core/SessionState.h"
#include "core/WindowInstance.h"
#include "formats/Cp936.h"
#include "formats/UserRecords.h"

#include "LocalHttpServer.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <optional>
#include <algorithm>
#include <gtest/gtest.h>

using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;
using testsupport::TempFolder;

namespace {

class FrmUpdataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSessionState();
        bankupdate::resetServices();
        program = testsupport::copySampleProgram(folder);
        ASSERT_FALSE(program.isEmpty());
        SessionState& s = sessionState();
        s.programFolder = program;
        s.dataPath = program + QLatin1Char('/') + QDir(testsupport::sampleDataPath()).dirName() + QLatin1Char('/');
        s.moduleName = QStringLiteral("wy");
        s.productTitle = QStringLiteral("网页制作练习");
        s.productInfo[12] = QStringLiteral("site7");
        s.bankVersion = QStringLiteral("201201010000");
        s.scaleX = s.scaleY = 1;
        manifestPath = "/up/dorvn/wy/" + QDir(s.dataPath).dirName().toUtf8() + "/288895.txt";

        endpoints::setUpdateServer(server.baseUrl());
        server.serve("/up/ad/site7/170100.rar", HttpAnswer::ok(cp936::encode(QStringLiteral("新公告\r\n&H000000FF\r\nhttp://example.com\r\n"))));
        errors::setReportHook([this](const QString& key, int number, const QString&) {
            reports.append(key + QLatin1Char(':') + QString::number(number));
        });
        setEndProgramHandler([this] { ++ended; });
        bankupdate::services().askYesNo = [this](const QString&, const QString&) {
            ++questions;
            return yes;
        };
        bankupdate::services().tell = [this](const QString& text, const QString&) { told.append(text); };
    }
    void TearDown() override
    {
        WindowInstance<FrmUpdata>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bankupdate::resetServices();
        endpoints::setUpdateServer({});
        errors::setReportHook({});
        setEndProgramHandler({});
    }

    int requestsFor(const QByteArray& path) const
    {
        int n = 0;
        for (const auto& r : server.requests())
            n += r.path == path;
        return n;
    }
    // The manifest held back for seconds still comes within the check's time-out: the time-out
    // is not what these cases are about, and a busy machine must not reach it.
    static void answerComesWithinTheTimeOut()
    {
        bankupdate::services().httpGet = [](const QString& address, int16_t) {
            return getHtmlStr(address, int16_t(testsupport::LongWaitMs / 1000));
        };
    }

    // Runs `act` from the check's own event loop once the check waits for the manifest (the
    // server holds its answer back for a while from the request on).
    void whileTheManifestIsAwaited(const QPointer<FrmUpdata>& w, const std::function<void()>& act)
    {
        awaitPoll.disconnect();
        awaitPoll.setInterval(5);
        QObject::connect(&awaitPoll, &QTimer::timeout, [this, w, act] {
            if (w && w->checkRunning() && requestsFor(manifestPath) > 0) {
                awaitPoll.stop();
                act();
            }
        });
        awaitPoll.start();
    }

    // Waits until the window's check has run and returned.
    void waitForCheck(FrmUpdata* w)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Timer1.isEnabled() && !w->checkRunning(); }, testsupport::LongWaitMs));
    }

    TempFolder folder;
    LocalHttpServer server;
    QTimer awaitPoll;
    QString program;
    QByteArray manifestPath;
    QStringList reports;
    QStringList told;
    int ended = 0;
    int questions = 0;
    bool yes = false;
};

// Looks at the update window every 50 ms while the test waits, also inside the window's own
// waits (its load, its downloads): asks it to repaint, counts the paints that came, notes
// whether it was visible and what its progress line said.
class WindowWatch : public QObject {
public:
    WindowWatch()
    {
        QCoreApplication::instance()->installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start(50);
    }
    ~WindowWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    static FrmUpdata* window()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* u = qobject_cast<FrmUpdata*>(w))
                return u;
        }
        return nullptr;
    }

    std::function<void(FrmUpdata*)> onLook; // run at each look while the window exists
    int paints = 0;
    int visibleLooks = 0;
    QStringList progressLines; // each distinct line once, in order

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<FrmUpdata*>(receiver))
            ++paints;
        return false;
    }

private:
    void look()
    {
        FrmUpdata* w = window();
        if (!w)
            return;
        if (w->isVisible())
            ++visibleLooks;
        w->update();
        const QString line = w->LblProgress->text();
        if (!line.isEmpty() && !progressLines.contains(line))
            progressLines.append(line);
        if (onLook)
            onLook(w);
    }

    QTimer timer_;
};

} // namespace

#pragma once
// The home page on a small bank for the list and help panels' window tests: one unit of three
// one-step questions, the bank files the page reads, the user's books, and the answers given
// to the program's message boxes.
#include "MessageBoxAnswer.h"
#include "SessionFixture.h"
#include "core/FrmVQMSGBOX.h"
#include "core/ProductInfo.h"
#include "core/ProgramEnd.h"
#include "core/WindowInstance.h"
#include "core/WrappedLabel.h"
#include "formats/TextLines.h"
#include "formats/Cp936.h"
#include "home/CommandTable.h"
#include "home/FrmFengmian.h"
#include "home/HelpBrowser.h"
#include "home/HelpPages.h"
#include "home/ListPanels.h"
#include "platform/LinkOpener.h"
#include <QBuffer>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

namespace listsfixture {

using namespace sessionfixture;

const QString A = "0001", B = "0002", C = "0003";

// One unit of three one-step questions, the bank files the page reads, and the user's books.
struct ListsFixture {
    Bank bank{{1, 1, 1}};
    FakeWindows windows;
    QStringList opened;
    int abouts = 0;

    ListsFixture()
    {
        SessionState& s = sessionState();
        bank.t.writeLines("wydata/288891.mxy", {"0001", "03"});
        bank.t.writeLines("wydata/288899.mxy", {"12"});
        bank.t.writeLines("wydata/288895.mxy", {"2026.12"});
        s.productInfo = productinfo::defaults();
        s.productNumber = 12;
        s.unitTable[0][1] = QStringLiteral("第1章");
        setEndProgramHandler([] {});
        FrmFengmian::setSessionWindows(&windows);
        FrmFengmian::setAboutBox([this] { ++abouts; });
        links::setOpener([this](const QString& l) { opened << l; });
        errors::setReportHook([](const QString&, int, const QString&) {});
    }
    ~ListsFixture()
    {
        WindowInstance<FrmFengmian>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FrmFengmian::setSessionWindows(nullptr);
        FrmFengmian::setAboutBox({});
        links::setOpener({});
        setEndProgramHandler({});
        errors::setReportHook(nullptr);
    }
    void books(const QString& marked, const QString& markedFlags)
    {
        bank.t.writeLines("ksdata/288862.mxy", {marked});
        bank.t.writeLines("ksdata/288872.mxy", {markedFlags});
    }
    FrmFengmian* page() { return WindowInstance<FrmFengmian>::get(); }
};


} // namespace listsfixture

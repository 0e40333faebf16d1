// FengMainCsh: the home page build. One pass reads what the page shows, places every control,
// gives the buttons their faces and pointer and prepares each panel. A failing step is
// reported under "fengmaincsh" and the next step runs; nothing carries over from an earlier run.
#include "FrmFengmian.h"

#include "CommandTable.h"
#include "HomeLayout.h"
#include "ListPanels.h"
#include "PaperPanel.h"
#include "UnitPanel.h"
#include "core/ErrorGuard.h"
#include "core/PictureCache.h"
#include "core/PictureLoader.h"
#include "core/ProgramEnd.h"
#include "core/Pointers.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"

namespace {

const QString kBuildKey = QStringLiteral("fengmaincsh");

template <class F>
void step(F&& f)
{
    errors::guarded(kBuildKey, std::forward<F>(f));
}

QRect scaled(const QRectF& design)
{
    return twips::rect(design.left(), design.top(), design.width(), design.height());
}

void setFontSize(QWidget* w, double points)
{
    QFont f = w->font();
    f.setPointSizeF(points * sessionState().scaleX);
    w->setFont(f);
}

} // namespace

void FrmFengmian::FengMainCsh()
{
    QString versionLine;

    // Bank version and module check: a bank of another module ends the program at once.
    versionLine = bankloading::loadBankVersion();
    if (!bankloading::bankModuleMatches()) {
        endProgram();
        return;
    }

    buildContactLines();
    // Input-method setting.
    bankloading::loadImeSetting();
    buildCaptions(versionLine);

    // Pointer of every button: the custom pointer picture, loaded for each button.
    buildPointers();

    // The spare buttons hidden, the update button shown.
    for (int i : commandtable::SpareButtons)
        step([&] { button(i)->hide(); });
    step([&] { button(commandtable::UpdateButton)->show(); });

    // Information line.
    buildInfoLine(versionLine);

    // Bank header and the stored random papers.
    bankloading::loadBankHeader();
    randomPapers = bankloading::loadRandomPapers();
    randomPaperCount = randomPapers.count;

    // Faces of the buttons before the unit list's (its summary and unit buttons get theirs with the panel).
    buildFaces();

    // Window buttons: minimise and exit on the home screen and the same two in the top bar.
    for (int i : {commandtable::MinimiseButton, commandtable::ExitButton, commandtable::BarMinimiseButton,
                  commandtable::BarExitButton})
        step([&] { button(i)->setGeometry(scaled(*homelayout::fixedButtonRect(i))); });

    // Home-screen layout by productInfo entry 34.
    buildHomeScreen();

    placeBottomRowAndTabs();

    // Unit panel; it ends on the summary of the whole bank.
    loadUnitPanel();
    buildUnitPanel();

    // Paper panel: ends on its first category.
    buildPaperPanel();

    // Marked-question and wrong-answer panels.
    buildReviewPanels();

    // Help panel: ends on its first topic.
    buildHelpPanel();
}

void FrmFengmian::buildContactLines()
{
    const SessionState& s = sessionState();
    step([&] { LblInfo[1]->setText(QStringLiteral("官方网站：") + s.productInfo[16]); });
    step([&] { LblInfo[2]->setText(QStringLiteral("客服电话：") + s.productInfo[10]); });
    step([&] { LblInfo[3]->setText(QStringLiteral("客服QQ：") + s.productInfo[11]); });
}

// The window caption, the version line and the title in the top bar.
void FrmFengmian::buildCaptions(const QString& versionLine)
{
    const SessionState& s = sessionState();
    step([&] { setWindowTitle(homelayout::windowCaption()); });
    step([&] { LblCaption->move(twips::x(homelayout::CaptionLeft), twips::y(homelayout::CaptionTop)); });
    step([&] {
        LblInfo[0]->setText(homelayout::infoLine(s, versionLine).caption[0]);
        windows::fitToText(LblInfo[0]);
    });
    step([&] {
        LblCaption->setText(s.productTitle);
        windows::setTextColour(LblCaption, Qt::white);
        setFontSize(LblCaption, homelayout::CaptionFontSize);
        windows::fitToText(LblCaption);
    });
}

// The bottom row, the tabs and the panels' start and clear buttons.
void FrmFengmian::placeBottomRowAndTabs()
{
    const listpanels::ReviewList& markedList = listpanels::reviewList(BookKind::Marked);
    const listpanels::ReviewList& wrongList = listpanels::reviewList(BookKind::Wrong);
    for (int i : {commandtable::UpdateButton, commandtable::HelpButton, commandtable::WebLinkButton,
                  commandtable::HomeTab, commandtable::UnitTab, commandtable::PaperTab, commandtable::MarkedTab,
                  commandtable::WrongTab, unitpanel::StartButton, paperpanel::DrawButton, markedList.startButton,
                  markedList.clearButton, wrongList.startButton, wrongList.clearButton})
        step([&] { button(i)->setGeometry(scaled(*homelayout::fixedButtonRect(i))); });
}

QStringList FrmFengmian::buildPictureNames()
{
    QStringList names{QStringLiteral("l62011"), QStringLiteral("l20060"), QStringLiteral("l20051"),
                      QStringLiteral("l20052"), QStringLiteral("l20053")};
    for (int i = 0; i < unitpanel::SummaryButton; ++i) {
        if (homelayout::containerOf(i) != homelayout::Container::None)
            names << homelayout::faceName(i);
    }
    names << homelayout::unitLeftPicture() << homelayout::faceName(45) << homelayout::faceName(44)
          << homelayout::faceName(86) << homelayout::faceName(46) << homelayout::unitGridPicture()
          << homelayout::highlightedFaceName(unitpanel::FirstFilterButton) << homelayout::unitMarkerPicture();
    names << paperpanel::cardPicture() << paperpanel::generatorPicture();
    for (BookKind kind : {BookKind::Marked, BookKind::Wrong}) {
        const listpanels::ReviewList& list = listpanels::reviewList(kind);
        names << list.background << listpanels::toggleFace(list.notReviewedToggle, true)
              << listpanels::toggleFace(list.reviewedToggle, false);
    }
    names.removeDuplicates();
    return names;
}

void FrmFengmian::prepareBuildPictures()
{
    // The page's pictures are decoded on the picture cache's helper threads while the build
    // creates and places the controls, in the order the build needs them. A picture the build
    // comes to before any helper does, it decodes itself: each is decoded once.
    QStringList paths;
    for (const QString& name : buildPictureNames())
        paths << pictures::dataPicturePath(name);
    pictures::PictureCache::shared().prepare(paths);
}

void FrmFengmian::buildPointers()
{
    const QString path = pictures::dataPicturePath(homelayout::pointerName());
    for (int i = 0; i < 100; ++i) {
        if (!button(i))
            continue;
        step([&] { button(i)->setMousePointer(pointers::Custom); });
        step([&] { button(i)->setMouseIcon(pointers::loadPointer(path)); });
    }
}

void FrmFengmian::buildInfoLine(const QString& versionLine)
{
    const homelayout::InfoLine info = homelayout::infoLine(sessionState(), versionLine);
    for (int i = 0; i < 4; ++i) {
        QLabel* l = LblInfo[size_t(i)];
        step([&] { l->move(l->x(), twips::y(homelayout::InfoLine::Top)); });
        step([&] {
            setFontSize(l, homelayout::InfoLine::FontSize);
            windows::fitToText(l);
        });
        step([&] { windows::setTextColour(l, info.colour); });
    }
    // At their design lefts, moved apart where a font draws them wider than the design's.
    std::array<int, 4> designLefts{}, widths{};
    for (int i = 0; i < 4; ++i) {
        QLabel* l = LblInfo[size_t(i)];
        step([&] { windows::fitToText(l); });
        designLefts[size_t(i)] = twips::x(info.left[size_t(i)]);
        widths[size_t(i)] = l->width();
    }
    const int gap = LblInfo[0]->fontMetrics().horizontalAdvance(QChar(0x3000)); // an ideographic space
    const std::array<int, 4> lefts =
        homelayout::infoLefts(designLefts, widths, gap, twips::x(homelayout::WindowWidth));
    for (int i = 0; i < 4; ++i) {
        QLabel* l = LblInfo[size_t(i)];
        step([&] { l->move(lefts[size_t(i)], l->y()); });
    }
}

void FrmFengmian::buildFaces()
{
    for (int i = 0; i < unitpanel::SummaryButton; ++i) {
        if (!button(i))
            continue;
        step([&] { setFace(button(i), homelayout::faceName(i)); });
    }
}

void FrmFengmian::buildHomeScreen()
{
    const homelayout::HomeTiles tiles = homelayout::homeTiles(sessionState().productInfo[34]);
    for (int i = commandtable::FirstHomeTile; i < commandtable::FirstHomeTile + commandtable::HomeTiles; ++i) {
        const size_t k = size_t(i - commandtable::FirstHomeTile);
        if (tiles.tileVisible[k])
            step([&] { button(i)->setGeometry(scaled(tiles.tileRect[k])); });
        else
            step([&] { button(i)->hide(); });
    }
    for (int i = 17; i <= 21; ++i) {
        QLabel* l = LblInfo[size_t(i)];
        if (tiles.linkAreasVisible) {
            step([&] {
                l->setGeometry(scaled(tiles.linkAreaRect[size_t(i - 17)]));
                l->setText(QString());
                l->show();
            });
        } else {
            step([&] { l->hide(); });
        }
    }
}

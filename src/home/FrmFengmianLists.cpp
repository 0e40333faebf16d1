// The home page's marked-question, wrong-answer and help panels, the notice banner and the
// information links: their controls, their part of the load and the build, and their commands.
#include "FrmFengmian.h"

#include "ClearLists.h"
#include "HelpBrowser.h"
#include "CommandTable.h"
#include "HelpPages.h"
#include "ListPanels.h"
#include "QuestionSetBuilder.h"
#include "SessionLaunch.h"
#include "SessionStart.h"
#include "core/ErrorGuard.h"
#include "core/FrmVQMSGBOX.h"
#include "core/PictureLoader.h"
#include "core/Pointers.h"
#include "core/SessionState.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "core/WrappedLabel.h"
#include "formats/Columns.h"
#include "formats/DataPaths.h"
#include "formats/ReviewedBook.h"
#include "formats/TextFile.h"
#include "formats/UserRecords.h"
#include "platform/LinkOpener.h"
#include "session/SaveFailure.h"
#include "update/FrmAbout.h"

#include <QMouseEvent>

namespace {

const QString kLoadKey = QStringLiteral("fmload");
const QString kBuildKey = QStringLiteral("fengmaincsh");
const QString kCommandKey = QStringLiteral("clickbotn");
const QString kInfoKey = QStringLiteral("lblinfo");

template <class F>
void build(F&& f)
{
    errors::guarded(kBuildKey, std::forward<F>(f));
}

template <class F>
void command(F&& f)
{
    errors::guarded(kCommandKey, std::forward<F>(f));
}

std::function<void()>& aboutBox()
{
    static std::function<void()> show;
    return show;
}

// A click (left button released over the label) on a label runs the action.
class LabelClick final : public QObject {
public:
    LabelClick(QLabel* label, std::function<void()> action) : QObject(label), action_(std::move(action))
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            auto* w = static_cast<QWidget*>(watched);
            if (e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint())) {
                action_();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> action_;
};

void setFontPoints(QWidget* w, double points)
{
    QFont f = w->font();
    f.setPointSizeF(points * sessionState().scaleX);
    w->setFont(f);
}

} // namespace

void FrmFengmian::setAboutBox(std::function<void()> show)
{
    aboutBox() = std::move(show);
}

void FrmFengmian::createListControls()
{
    auto counter = [](QLabel* panel) {
        auto* l = new QLabel(QStringLiteral("00"), panel);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        windows::setTextColour(l, Qt::red);
        return l;
    };
    ImgBiaoZhiBack = new QLabel(PicBiaoZhi);
    ImgBiaoZhiBack->lower();
    LblBiaoZhiWei = counter(PicBiaoZhi);
    LblBiaoZhiYI = counter(PicBiaoZhi);
    ImgCuoTiBack = new QLabel(PicCuoTi);
    ImgCuoTiBack->lower();
    LblCuoTiWei = counter(PicCuoTi);
    LblCuoTiYI = counter(PicCuoTi);
    for (auto [note, panel] : {std::pair{&LblBiaoZhiDamaged, PicBiaoZhi}, std::pair{&LblCuoTiDamaged, PicCuoTi}}) {
        *note = new WrappedLabel(panel);
        (*note)->setTextFormat(Qt::PlainText);
        (*note)->setWordWrap(true);
        (*note)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        windows::setTextColour(*note, Qt::red);
        (*note)->hide();
    }

    PicHelpLeft = new QLabel(PicHelp);
    PicHelpLeft->lower();
    WebHelpCON = new HelpBrowser(PicHelp);
    LlbHelpCAP = new QLabel(PicHelp);

    // The links; the version line (0) and the last link area (21) open the About box by their
    // own click, and label 2 does nothing.
    for (int i : {1, 3, 17, 18, 19, 20}) {
        if (QLabel* l = LblInfo[size_t(i)])
            new LabelClick(l, [this, i] { LblInfo_Click(i); });
    }
    new LabelClick(LblAD, [this] { LblAD_Click(); });
}

// The notice banner, a step of the window's load: read the record, lay the banner out, hide it.
void FrmFengmian::loadNotice()
{
    auto step = [](auto&& f) { errors::guarded(kLoadKey, f); };
    helppages::Notice notice;
    noticeLink.clear();
    step([&] { notice = helppages::readNotice(sessionState().programFolder); });
    noticeLink = notice.link;
    step([&] { PicAd->move(twips::x(helppages::NoticeLeft), twips::y(helppages::NoticeTop)); });
    step([&] {
        LblAD->move(0, 0);
        LblAD->setCursor(pointers::loadPointer(pictures::dataPicturePath(QStringLiteral("9l0015"))));
    });
    step([&] { setFontPoints(LblAD, helppages::NoticeFontSize); });
    step([&] {
        LblAD->setText(notice.caption);
        windows::setTextColour(LblAD, notice.colour);
        windows::fitToText(LblAD);
    });
    step([&] { PicAd->resize(LblAD->size()); });
    step([&] { PicAd->hide(); });
}

// The notice banner on the open page, unless a shown paper card reaches its place (the random
// papers with a fifth row of cards): there it would lie over the ninth card's line and take
// the clicks meant for its review link, so it stays hidden.
void FrmFengmian::showNotice()
{
    const QRect banner = PicAd->geometry();
    bool clear = true;
    if (PicKaCH->isVisibleTo(this)) {
        for (const QLabel* card : ImgShiJuan) {
            if (card && card->isVisibleTo(this) && banner.intersects(QRect(card->mapTo(this, QPoint(0, 0)), card->size())))
                clear = false;
        }
    }
    PicAd->setVisible(clear);
}

// Build step: pictures, counters and filter buttons of the two list panels.
void FrmFengmian::buildReviewPanels()
{
    struct Panel {
        BookKind kind;
        QLabel* back;
        QLabel* notReviewed;
        QLabel* reviewed;
        QLabel* damagedNote;
        int* filter;
    };
    for (const Panel& p :
         {Panel{BookKind::Marked, ImgBiaoZhiBack, LblBiaoZhiWei, LblBiaoZhiYI, LblBiaoZhiDamaged, &markedFilter},
          Panel{BookKind::Wrong, ImgCuoTiBack, LblCuoTiWei, LblCuoTiYI, LblCuoTiDamaged, &wrongFilter}}) {
        const listpanels::ReviewList& list = listpanels::reviewList(p.kind);
        build([&] {
            p.back->move(0, 0);
            setPicture(p.back, list.background);
        });
        for (QLabel* c : {p.notReviewed, p.reviewed}) {
            build([&] {
                c->setText(QStringLiteral("00"));
                c->setAlignment(Qt::AlignCenter);
                setFontPoints(c, listpanels::CounterFontSize);
            });
        }
        const listpanels::CounterGeometry nr = listpanels::notReviewedCounter(p.kind);
        const listpanels::CounterGeometry rv = listpanels::reviewedCounter(p.kind);
        build([&] {
            p.notReviewed->setGeometry(twips::x(nr.left), twips::y(nr.top), twips::toPx(nr.width, 1.0),
                                       twips::toPx(nr.height, 1.0));
        });
        build([&] {
            p.reviewed->setGeometry(twips::x(rv.left), twips::y(rv.top), twips::toPx(rv.width, 1.0),
                                    twips::toPx(rv.height, 1.0));
        });
        build([&] {
            button(list.notReviewedToggle)
                ->setGeometry(twips::rect(listpanels::ToggleLeft, listpanels::NotReviewedToggleTop,
                                          listpanels::ToggleWidth, listpanels::ToggleHeight));
        });
        build([&] {
            button(list.reviewedToggle)
                ->setGeometry(twips::rect(listpanels::ToggleLeft, listpanels::ReviewedToggleTop,
                                          listpanels::ToggleWidth, listpanels::ToggleHeight));
        });
        *p.filter = listpanels::NotReviewed;
        build([&] { setFace(button(list.notReviewedToggle), listpanels::toggleFace(list.notReviewedToggle, true)); });
        build([&] { setFace(button(list.reviewedToggle), listpanels::toggleFace(list.reviewedToggle, false)); });

        // Counters: the list's codes by their flags, grouped as the practice and the clear
        // group them. A book that cannot be read or is damaged is reported and counts nothing;
        // a damaged one, or one with a folder in a file's place, is named under the counters
        // with the way to start it again, until it is (the start names it once as well).
        listpanels::Counts counts;
        bool damaged = false, folder = false;
        build([&] {
            try {
                counts = listpanels::countReviewFlags(records::readBook(sessionState().programFolder, p.kind));
            } catch (const RunError& e) {
                damaged = e.number == RunError::BadFileFormat;
                folder = e.number == RunError::FolderInPlace;
                throw;
            }
        });
        build([&] { p.notReviewed->setText(QString::number(counts.notReviewed)); });
        build([&] { p.reviewed->setText(QString::number(counts.reviewed)); });
        build([&] {
            p.damagedNote->setGeometry(twips::rect(listpanels::DamagedNoteLeft, listpanels::DamagedNoteTop,
                                                   listpanels::DamagedNoteWidth, listpanels::DamagedNoteHeight));
            setFontPoints(p.damagedNote, listpanels::DamagedNoteFontSize);
            p.damagedNote->setText(folder ? listpanels::folderNote(p.kind) : listpanels::damagedNote(p.kind));
            p.damagedNote->setVisible(damaged || folder);
        });
    }
}

// Build step: the help panel, ending on its first topic.
void FrmFengmian::buildHelpPanel()
{
    build([&] {
        PicHelpLeft->move(PicUnitLeft->pos());
        PicHelpLeft->setPixmap(PicUnitLeft->pixmap());
        PicHelpLeft->resize(PicUnitLeft->size());
    });
    for (int n = 0; n < helppages::TopicCount; ++n) {
        build([&] {
            button(helppages::FirstTopicButton + n)
                ->setGeometry(twips::rect(helppages::TopicLeft, helppages::TopicTop + helppages::TopicPitch * n,
                                          helppages::TopicWidth, helppages::TopicHeight));
        });
    }
    build([&] {
        WebHelpCON->setGeometry(twips::rect(helppages::BrowserLeft, helppages::BrowserTop, helppages::BrowserWidth,
                                            helppages::BrowserHeight));
    });
    // The notice banner lies over the bottom of the help view: the view's text ends above it.
    build([&] {
        const QRect view(WebHelpCON->mapTo(this, QPoint(0, 0)), WebHelpCON->size());
        const QRect banner = PicAd->geometry();
        WebHelpCON->keepBottomClear(banner.intersects(view) ? view.bottom() - banner.top() + 1 : 0);
    });
    build([&] {
        LlbHelpCAP->setText(QString());
        LlbHelpCAP->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        LlbHelpCAP->move(twips::x(helppages::TitleLeft), twips::y(helppages::TitleTop));
        setFontPoints(LlbHelpCAP, helppages::TitleFontSize);
    });
    // The first topic, as a click on its button does; its page is read when the help panel is
    // shown.
    showHelpTopic(0, true);
}

void FrmFengmian::toggleReviewFilter(BookKind kind, int bit)
{
    const listpanels::ReviewList& list = listpanels::reviewList(kind);
    int& filter = kind == BookKind::Marked ? markedFilter : wrongFilter;
    filter = commandtable::toggledFilter(filter, bit);
    const int b = bit == listpanels::NotReviewed ? list.notReviewedToggle : list.reviewedToggle;
    command([&] { setFace(button(b), listpanels::toggleFace(b, (filter & bit) != 0)); });
}

void FrmFengmian::startReviewPractice(BookKind kind)
{
    const int filter = kind == BookKind::Marked ? markedFilter : wrongFilter;
    if (filter == 0)
        return;
    SessionState& s = sessionState();
    ReviewedBook book;
    bool damaged = false;
    command([&] {
        try {
            book = records::readBook(s.programFolder, kind);
        } catch (const RunError& e) {
            damaged = e.number == RunError::BadFileFormat;
            throw; // reported as every failing command is
        }
    });
    const listpanels::StartDecision d = damaged ? listpanels::damagedStart(kind) : listpanels::decideStart(kind, filter, book);
    switch (d.kind) {
    case listpanels::StartDecision::Kind::Nothing:
        return;
    case listpanels::StartDecision::Kind::Message:
        if (d.writesModeFirst) {
            beginSession(s, d.plan.sessionMode, d.plan.panelMode);
            s.fileOffset = d.plan.fileOffset;
        }
        showMsgBox(d.title, MsgBoxIcon::Notice, d.prompt, kCommandKey);
        return;
    case listpanels::StartDecision::Kind::Launch:
        launch([&](SessionLaunchWindows& windows) { launch::launchSession(d.plan, windows); });
        return;
    }
}

void FrmFengmian::clearReviewList(BookKind kind)
{
    const int filter = kind == BookKind::Marked ? markedFilter : wrongFilter;
    const std::optional<clearlists::Confirmation> ask = clearlists::confirmation(kind, filter);
    if (!ask)
        return;
    if (!showMsgBox(ask->title, MsgBoxIcon::Question, ask->prompt, kCommandKey))
        return;
    std::optional<clearlists::Cleared> cleared;
    const QString record = kind == BookKind::Marked ? savefailure::marks() : savefailure::wrongAnswers();
    QStringList unsaved;
    command([&] {
        try {
            cleared = clearlists::clearBook(sessionState().programFolder, kind, filter);
        } catch (const RunError& e) {
            unsaved << savefailure::nameFor(record, e);
            throw; // reported as every failing command is
        } catch (...) {
            unsaved << record;
            throw;
        }
    });
    savefailure::tell(unsaved);
    if (!cleared)
        return;
    const bool marked = kind == BookKind::Marked;
    // A clear that wrote the book has made it usable again.
    (marked ? LblBiaoZhiDamaged : LblCuoTiDamaged)->hide();
    if (cleared->zeroNotReviewed)
        command([&] { (marked ? LblBiaoZhiWei : LblCuoTiWei)->setText(QStringLiteral("0")); });
    if (cleared->zeroReviewed)
        command([&] { (marked ? LblBiaoZhiYI : LblCuoTiYI)->setText(QStringLiteral("0")); });
}

void FrmFengmian::showHelpTopic(int topic, bool pageWhenShown)
{
    for (int i = 0; i < helppages::TopicCount; ++i)
        command([&] { button(helppages::FirstTopicButton + i)->setEnabled(true); });
    const QString path = helppages::topicPagePath(sessionState().dataPath, topic);
    command([&] { LlbHelpCAP->setText(helppages::topicTitle(topic)); });
    command([&] { windows::fitToText(LlbHelpCAP); });
    command([&] { button(helppages::FirstTopicButton + topic)->setEnabled(false); });
    // The browser shows what it finds: a page that cannot be read leaves it empty.
    command([&] { pageWhenShown ? WebHelpCON->showTopicPageWhenShown(path) : WebHelpCON->showTopicPage(path); });
}

void FrmFengmian::LblInfo_Click(int index)
{
    helppages::InfoClick click;
    errors::guarded(kInfoKey, [&] { click = helppages::infoClick(index, sessionState().productInfo); });
    switch (click.kind) {
    case helppages::InfoClick::Kind::Nothing:
        return;
    case helppages::InfoClick::Kind::About:
        errors::guarded(kInfoKey, [&] {
            if (aboutBox())
                aboutBox()();
            else
                showAbout(LblInfo[0]->text());
        });
        return;
    case helppages::InfoClick::Kind::Link:
        links::open(click.link);
        return;
    }
}

void FrmFengmian::LblAD_Click()
{
    links::open(noticeLink);
}

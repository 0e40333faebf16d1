// The paper panel PicKaCH of the home page: the cards of the paper slots, the four categories,
// the opening choice, and the actions of a card (start, review of its wrong questions,
// deletion of a random paper) and of the generator (drawing a new random paper).
#include "FrmFengmian.h"

#include "CommandTable.h"
#include "PaperPanel.h"
#include "PaperStart.h"
#include "RandomPapers.h"
#include "SessionLaunch.h"
#include "SessionStart.h"
#include "UnitPanel.h"
#include "core/ErrorGuard.h"
#include "core/FrmVQMSGBOX.h"
#include "core/LocalClock.h"
#include "core/PictureLoader.h"
#include "core/Pointers.h"
#include "core/Remembered.h"
#include "core/SessionState.h"
#include "core/TextMeasures.h"
#include "core/Twips.h"
#include "core/WindowHelpers.h"
#include "formats/NumericValue.h"
#include "formats/UserRecords.h"
#include "HomeLayout.h"
#include "session/SaveFailure.h"

#include <QFontMetrics>
#include <QPainter>
#include <QMouseEvent>
#include <algorithm>

namespace {

const QString kBuildKey = QStringLiteral("fengmaincsh");
const QString kCommandKey = QStringLiteral("clickbotn");

// A card's link: a label that runs its action when the mouse button is released on it.
class LinkLabel final : public QLabel {
public:
    LinkLabel(QWidget* parent, std::function<void()> onClick) : QLabel(parent), onClick_(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick_)
            onClick_();
    }

private:
    std::function<void()> onClick_;
};

void setFontSize(QWidget* w, double points)
{
    QFont f = w->font();
    f.setPointSizeF(points * sessionState().scaleX);
    w->setFont(f);
}

void setColour(QLabel* l, const char* colour)
{
    windows::setTextColour(l, QColor(QLatin1String(colour)));
}

void setCaption(QLabel* l, const QString& text)
{
    l->setText(text);
    windows::fitToText(l);
}

// The width of a text in a font, in whole pixels. The thirty cards measure the same few texts
// on every build of the page.
int advance(const QFont& font, const QString& text)
{
    return qRound(textmeasures::advance(font, text));
}

// A card's caption "最好成绩：    分": its text, drawn with the run of blanks at least as wide
// as asked, so that the best score fits in between (the text itself stays as it is).
class ScoreCaption final : public QLabel {
public:
    using QLabel::QLabel;

    void setBlankWidth(int width)
    {
        blankWidth_ = width;
        updateGeometry();
        update();
    }
    // Where the blank lies in the label, left and right edge.
    std::pair<int, int> blank() const
    {
        const Parts t = parts();
        const int from = advance(font(), t.before);
        return {from, from + std::max(blankWidth_, advance(font(), t.blanks))};
    }
    QSize sizeHint() const override
    {
        const QSize natural = naturalSize();
        return {natural.width() + std::max(0, blankWidth_ - advance(font(), parts().blanks)), natural.height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        const Parts t = parts();
        const QRect r = contentsRect();
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t.before);
        p.drawText(r.adjusted(blank().second, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t.after);
    }

private:
    struct Parts {
        QString before, blanks, after;
    };
    Parts parts() const
    {
        const QString t = text();
        const qsizetype first = t.indexOf(QLatin1Char(' '));
        if (first < 0)
            return {t, {}, {}};
        const qsizetype end = t.lastIndexOf(QLatin1Char(' ')) + 1;
        return {t.left(first), t.mid(first, end - first), t.mid(end)};
    }
    // The size a plain label of this text and font asks for. Every caption is made alike (no
    // margin, indent, frame or word wrap), so the text and the font decide it.
    QSize naturalSize() const
    {
        static Remembered<std::pair<QFont, QString>, QSize> sizes(64);
        return sizes.get({font(), text()}, [this] { return QLabel::sizeHint(); });
    }
    int blankWidth_ = 0;
};

// The best score stands in the blank of its card's caption, centred, with at least a blank's
// width of room on either side, so that every card reads "最好成绩： 7.5 分" alike. The blank
// is made wide enough for the widest scores ("100", "97.5") and for this one, so that "分"
// keeps one place on every card.
void fitScoreIntoBlank(QLabel* captionLabel, QLabel* score)
{
    auto* caption = dynamic_cast<ScoreCaption*>(captionLabel);
    if (!caption)
        return;
    int widest = advance(score->font(), score->text());
    for (const char* wide : {"100", "97.5"})
        widest = std::max(widest, advance(score->font(), QLatin1String(wide)));
    caption->setBlankWidth(widest + 2 * QFontMetrics(caption->font()).horizontalAdvance(QLatin1Char(' ')));
    caption->adjustSize();
    windows::fitToText(score);
    const auto [from, to] = caption->blank();
    score->move(caption->x() + (from + to - score->width()) / 2, caption->y());
}

} // namespace

void FrmFengmian::createPaperControls()
{
    PicKaCHLeft = new QLabel(PicKaCH);
    PicKaCHLeft->lower();
    ImgSuiJi = new QLabel(PicKaCH);
    ImgSuiJi->hide();
    LblNoHis = new QLabel(QStringLiteral("您还没有练习过随机试卷！"), PicKaCH);
    LblNoHis->hide();
    // The draw button lies on the generator's picture.
    if (button(paperpanel::DrawButton))
        button(paperpanel::DrawButton)->raise();
}

void FrmFengmian::makePaperCards()
{
    if (paperCardsMade())
        return;
    for (size_t s = 0; s < ImgShiJuan.size(); ++s) {
        const int slot = int(s);
        ImgShiJuan[s] = new QLabel(PicKaCH);
        ImgShiJuan[s]->setScaledContents(true);
        LblShiJuanBiao[s] = new QLabel(PicKaCH);
        QFont bold = LblShiJuanBiao[s]->font();
        bold.setBold(true);
        LblShiJuanBiao[s]->setFont(bold);
        LblShiJuanTime[s] = new QLabel(PicKaCH);
        LblShiJuanSSSS[s] = new ScoreCaption(QStringLiteral("最好成绩：    分"), PicKaCH);
        LblShiJuanScore[s] = new QLabel(PicKaCH);
        LblShiJuanScore[s]->setFont(bold);
        LblShiJuanCCC[s] = new LinkLabel(PicKaCH, [this, slot] { LblShiJuanCCC_Click(slot); });
        LblShiJuanCCC[s]->setText(QStringLiteral("错题复习"));
        LblShiJuanCuoTi[s] = new QLabel(PicKaCH);
        LblShiJuanDel[s] = new LinkLabel(PicKaCH, [this, slot] { LblShiJuanDel_Click(slot); });
        for (QLabel* l : {LblShiJuanTime[s], LblShiJuanSSSS[s], LblShiJuanCuoTi[s]})
            setColour(l, "#666666");
        setColour(LblShiJuanScore[s], "#0c7fe9");
        setColour(LblShiJuanDel[s], "#0c7fe9");
        setColour(LblShiJuanCCC[s], "#e00000");
    }
    // The note of an empty random category, the start buttons and the draw button lie over
    // the cards.
    LblNoHis->raise();
    for (int i = paperpanel::FirstStartButton; i < paperpanel::FirstStartButton + paperpanel::Slots; ++i) {
        if (button(i))
            button(i)->raise();
    }
    if (button(paperpanel::DrawButton))
        button(paperpanel::DrawButton)->raise();
    for (int slot = 0; slot < paperpanel::Slots; ++slot)
        applyPaperCard(slot);
}

// A card is shown or hidden as a whole (its start button with it, whether or not the card's
// labels are made yet).
static void showCard(FrmFengmian* p, int s, bool on)
{
    const size_t k = size_t(s);
    for (QWidget* w : std::initializer_list<QWidget*>{p->ImgShiJuan[k], p->LblShiJuanBiao[k], p->LblShiJuanTime[k],
                                                      p->LblShiJuanSSSS[k], p->LblShiJuanScore[k], p->LblShiJuanCCC[k],
                                                      p->LblShiJuanCuoTi[k], p->LblShiJuanDel[k],
                                                      p->ClickBotn[size_t(paperpanel::FirstStartButton + s)]}) {
        if (w)
            w->setVisible(on);
    }
}

void FrmFengmian::applyPaperCard(int slot)
{
    auto step = [](auto&& f) { errors::guarded(kBuildKey, f); };
    const size_t k = size_t(slot);
    const PaperCard& c = paperCards_[k];
    QLabel* img = ImgShiJuan[k];
    const double left = paperpanel::cardLeft(slot);
    const double top = paperpanel::cardTop(slot, lastSprintSlot);
    step([&] {
        setCaption(LblShiJuanBiao[k], c.name);
        setColour(LblShiJuanBiao[k], c.nameHighlighted ? "#0c7fe9" : "#333333");
    });
    step([&] { setCaption(LblShiJuanDel[k], c.deleteCaption); });
    step([&] {
        img->setGeometry(twips::x(left), twips::y(top), twips::x(4410), twips::y(1200));
        if (!paperCardPicture_.isNull())
            img->setPixmap(paperCardPicture_);
    });
    auto place = [&](QLabel* l, double x, double y, double points) {
        step([&] {
            l->move(twips::x(x), twips::y(y));
            setFontSize(l, points);
            windows::fitToText(l);
        });
    };
    place(LblShiJuanBiao[k], left + 120, top + 210, 10);
    place(LblShiJuanTime[k], left + 120, top + 555, 9);
    place(LblShiJuanSSSS[k], left + 120, top + 870, 9);
    place(LblShiJuanScore[k], left + 1140, top + 870, 9);
    step([&] { LblShiJuanScore[k]->setAlignment(Qt::AlignCenter); });
    place(LblShiJuanCCC[k], left + 1800, top + 870, 9);
    place(LblShiJuanCuoTi[k], left + 2520, top + 870, 9);
    place(LblShiJuanDel[k], left + 1800, top + 225, 9);
    const QString pointerPath = pictures::dataPicturePath(homelayout::pointerName());
    for (QLabel* link : {LblShiJuanCCC[k], LblShiJuanDel[k]})
        step([&] { pointers::apply(link, pointers::Custom, pointers::loadPointer(pointerPath)); });
    showCard(this, slot, paperCardShown_[k]);
    step([&] { setCaption(LblShiJuanCuoTi[k], c.wrongCaption); });
    step([&] { setCaption(LblShiJuanTime[k], c.timeCaption); });
    step([&] { setCaption(LblShiJuanScore[k], c.score); });
    step([&] { fitScoreIntoBlank(LblShiJuanSSSS[k], LblShiJuanScore[k]); });
}

void FrmFengmian::buildPaperPanel()
{
    SessionState& s = sessionState();
    auto step = [](auto&& f) { errors::guarded(kBuildKey, f); };

    // The left strip as the unit panel's.
    step([&] {
        PicKaCHLeft->setGeometry(PicUnitLeft->geometry());
        PicKaCHLeft->setPixmap(PicUnitLeft->pixmap());
    });
    // Category buttons.
    for (int i = paperpanel::SprintButton; i <= paperpanel::RandomButton; ++i)
        step([&] { button(i)->setGeometry(twips::rect(15, 15 + 750 * (i - 28), 2700, 750)); });
    // Sprint papers by the number of papers.
    step([&] { lastSprintSlot = paperpanel::lastSprintSlot(s.paperCount); });
    // Names, rows and delete captions; only the sprint cards are shown.
    for (int slot = 0; slot < paperpanel::Slots; ++slot) {
        PaperCard& c = paperCards_[size_t(slot)];
        c.name = paperpanel::paperName(slot, lastSprintSlot);
        c.nameHighlighted = paperpanel::nameIsHighlighted(slot, lastSprintSlot);
        c.deleteCaption = paperpanel::deleteCaption(slot);
        paperCardShown_[size_t(slot)] = slot <= lastSprintSlot;
    }
    // The exam history over its defaults (a missing file keeps the defaults).
    examHistoryLines = ExamHistory();
    step([&] { examHistoryLines = records::readExamHistory(s.programFolder); });

    // Every card's texts from the records; a record that cannot be read shows as none (the
    // history's defaults, no wrong question).
    step([&] { paperCardPicture_ = pictures::loadDataPicture(paperpanel::cardPicture()); });
    for (int slot = 0; slot < paperpanel::Slots; ++slot) {
        PaperCard& c = paperCards_[size_t(slot)];
        step([&] { button(paperpanel::FirstStartButton + slot)
                       ->setGeometry(twips::rect(paperpanel::cardLeft(slot) + 3000,
                                                 paperpanel::cardTop(slot, lastSprintSlot) + 630, 1275, 450)); });
        c.wrongCaption = paperpanel::wrongCountCaption(QString()); // what a list that cannot be read shows
        step([&] { c.wrongCaption = paperpanel::wrongCountCaption(records::readPaperWrongList(s.programFolder, slot)); });
        step([&] { c.timeCaption = paperpanel::timeCaption(examHistoryLines.time(slot)); });
        step([&] { c.score = examHistoryLines.bestScore(slot); });
    }
    // The cards, once made, show what was read.
    if (paperCardsMade()) {
        for (int slot = 0; slot < paperpanel::Slots; ++slot)
            applyPaperCard(slot);
    } else {
        for (int slot = 0; slot < paperpanel::Slots; ++slot)
            showCard(this, slot, paperCardShown_[size_t(slot)]);
    }
    // The generator's picture and the label of an empty random category, hidden.
    step([&] {
        ImgSuiJi->move(twips::x(2730), twips::y(90));
        const QPixmap p = pictures::loadDataPicture(paperpanel::generatorPicture());
        ImgSuiJi->setPixmap(p);
        ImgSuiJi->resize(p.size());
        ImgSuiJi->hide();
    });
    step([&] { button(paperpanel::DrawButton)->setVisible(false); });
    step([&] {
        LblNoHis->move(twips::x(4680), twips::y(2160));
        setFontSize(LblNoHis, 20);
        windows::fitToText(LblNoHis);
        LblNoHis->hide();
    });
    // Every build ends on the sprint papers.
    selectPaperCategory(paperpanel::SprintButton, kBuildKey);
}

void FrmFengmian::selectPaperCategory(int index, const QString& key)
{
    auto step = [&](auto&& f) { errors::guarded(key, f); };
    const paperpanel::CategoryView v =
        paperpanel::categoryView(index, sessionState().paperCount, randomPaperCount);
    step([&] { LblNoHis->hide(); });
    for (int i = paperpanel::SprintButton; i <= paperpanel::RandomButton; ++i)
        step([&] { button(i)->setEnabled(true); });
    step([&] { button(index)->setEnabled(false); });

    QPixmap face;
    if (!v.startFace.isEmpty())
        step([&] { face = pictures::loadDataPicture(v.startFace); });
    for (int slot = 0; slot < paperpanel::Slots; ++slot) {
        const size_t k = size_t(slot);
        paperCardShown_[k] = v.cardVisible[k];
        if (ImgShiJuan[k])
            step([&] { ImgShiJuan[k]->setVisible(v.cardVisible[k]); });
        if (v.startFaceSet[k] && !face.isNull())
            step([&] { button(paperpanel::FirstStartButton + slot)->setPicture(face); });
    }
    step([&] { ImgSuiJi->setVisible(v.generatorVisible); });
    step([&] { LblNoHis->setVisible(v.noPaperLabelVisible); });
    step([&] { button(paperpanel::DrawButton)->setVisible(ImgSuiJi->isVisibleTo(PicKaCH)); });
    for (int slot = 0; slot < paperpanel::Slots; ++slot)
        showCard(this, slot, paperCardShown_[size_t(slot)]);
    // The cards shown may reach the notice banner's place.
    if (PicKaCH->isVisibleTo(this))
        step([&] { showNotice(); });
}

void FrmFengmian::openPaperPanel()
{
    makePaperCards();
    showListPanel(PicKaCH, commandtable::PaperTab, [this] {
        selectPaperCategory(paperpanel::openingCategory(examHistoryLines, lastSprintSlot));
    });
}

void FrmFengmian::startPaper(int index)
{
    const int slot = index - paperpanel::FirstStartButton;
    if (slot < 0 || slot >= paperpanel::Slots)
        return;
    const launch::Plan plan = paperstart::paperPlan(slot);
    launch([&](SessionLaunchWindows& windows) { launch::launchSession(plan, windows); });
}

void FrmFengmian::drawRandomPaper()
{
    SessionState& s = sessionState();
    // Only units with a question set of their own (the first 20) can be played, so only they
    // are drawn from, however many units the bank declares.
    std::vector<int> sizes;
    errors::guarded(kCommandKey, [&] {
        const int units = std::min<int>(unitpanel::shownUnits(s.unitCount), int(s.unitTable.size()));
        for (int u = 0; u < units; ++u)
            sizes.push_back(int(numeric::value(s.unitTable[size_t(u)][2])));
    });
    const QString paper = randompapers::drawPaper(sizes, randompapers::clockSeededSource());
    if (paper.isEmpty()) {
        // The bank cannot give a paper of 40 different questions: nothing is stored.
        showMsgBox(randompapers::tooFewQuestionsTitle(), MsgBoxIcon::Notice, randompapers::tooFewQuestionsPrompt(),
                   kCommandKey);
        return;
    }
    const int storedBefore = randomPaperCount;
    launch([&](SessionLaunchWindows& windows) {
        // The paper is stored once its question set is written, before its exam starts. A paper
        // whose records could not be stored is not started: its hand-in would record its result
        // in the slot of another paper.
        launch::launchSession(launch::newRandomPaper(paper), windows, [&] {
            const QStringList unsaved = randompapers::storeDrawnPaper(
                s.programFolder, paper, storedBefore, localNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            savefailure::tell(unsaved);
            return unsaved.isEmpty();
        });
    });
}

void FrmFengmian::LblShiJuanCCC_Click(int slot)
{
    const std::optional<launch::Plan> plan = paperstart::wrongReviewPlan(slot);
    if (!plan) {
        showMsgBox(paperstart::noWrongQuestionsTitle(), MsgBoxIcon::Notice, paperstart::noWrongQuestionsPrompt(),
                   QStringLiteral("lblshijuancc"));
        return;
    }
    launch([&](SessionLaunchWindows& windows) { launch::launchSession(*plan, windows); });
}

void FrmFengmian::LblShiJuanDel_Click(int slot)
{
    // Only the cards of stored random papers carry the link.
    if (slot < paperpanel::FirstRandomSlot || slot >= paperpanel::FirstRandomSlot + randomPaperCount)
        return;
    const QString key = QStringLiteral("lblshijuandel");
    if (!showMsgBox(randompapers::deleteTitle(), MsgBoxIcon::Question, randompapers::deletePrompt(), key))
        return;
    const QStringList unsaved = randompapers::deleteStoredPaper(sessionState().programFolder, slot, randomPaperCount);
    FengMainCsh();
    savefailure::tell(unsaved);
}

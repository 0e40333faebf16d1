// The hints of the staged sample bank: every hint a step shows stands in sight next to what its
// step asks for, clear of what the screen keeps in sight and of the editor's own controls.

#include "SampleBankFixture.h"

namespace {

// A rectangle of design twips in pixels of the editor window; none when a side is missing.
std::optional<QRect> pixels(const RectField& r)
{
    if (!r.left || !r.top || !r.width || !r.height)
        return std::nullopt;
    return QRect(int(*r.left / 15), int(*r.top / 15), int(*r.width / 15), int(*r.height / 15));
}

// The hint a step shows: its caption and label. A step whose hint columns are all "0" keeps the
// hint of the step before.
struct ShownHint {
    QString text;
    QRect label;
};

// What a step with a hint asks the candidate to act on, in pixels of the editor window: its
// text box or hot spot (the one an earlier step left, where the step keeps it). None for the
// steps that name no place of their own (menu-bar choices, keys, waits, picture drags, the
// last step).
std::optional<QRect> askedFor(const StepLine& l, const std::optional<QRect>& keptSpot)
{
    const ActionCode code = l.code();
    if (code.isMenuBarChoice() || code.isKey() || code.isTimed() || code.isImageDrag() || code.isLastStep())
        return std::nullopt;
    if (l.showsTextBox())
        return pixels(l.textBox());
    const auto spot = l.hotSpotKeepsPlace() ? keptSpot : pixels(l.hotSpot());
    if (spot && spot->left() >= 800) // parked off the window
        return std::nullopt;
    return spot;
}

// While a tabbed dialog waits for its tab, the tab: the hint's place shows the prompt to
// choose it first.
std::optional<QRect> tabAskedFor(const StepLine& l)
{
    const auto tab = l.tabSpec();
    if (!tab || l.showsMenuBar() || tab->shownTab == tab->targetTab)
        return std::nullopt;
    const ImagePlacement dialog = l.image(tab->dialogImage);
    const auto text = TabLayout::textOf(tab->key);
    if (dialog.hidden || !dialog.left || !dialog.top || !text)
        return std::nullopt;
    const TabLayout layout(*text);
    return QRect(int((*dialog.left + layout.leftEdge(tab->targetTab)) / 15), int((*dialog.top + layout.stripTop()) / 15),
                 layout.tabWidth(tab->targetTab) / 15, layout.tabHeight() / 15);
}

// The editor window's title bar and menu bar end here (pixels): a hint above would hide the
// menu titles.
constexpr int kMenuRowsBottom = 50;
// Where the question panel docks over the editor window (pixels): a hint there is hidden.
const QRect kPanelPlace(800 - 332, 600 - 242, 332, 242);
// How far (pixels) a hint may stand from what its step asks for and still read as its label.
constexpr double kNearPx = 40;

// The label a caption is shown in: 14 pixels a Chinese character, 8 any other, 8 of margin; 24
// high.
QSize hintLabelSize(const QString& caption)
{
    int width = 8;
    for (QChar c : caption)
        width += c.unicode() >= 0x2000 ? 14 : 8;
    return {width, 24};
}

// The caption a step's hint is shown with: a typing or selection step names what to type or
// select (the first of the accepted texts) and how to end it.
QString hintCaption(const ActionCode& code, const QString& hint)
{
    struct Prompt {
        const char* code;
        const char* before;
        const char* after;
    };
    static const Prompt prompts[] = {{"0020", "输入 ", ""},          {"0021", "输入 ", ""},
                                     {"0025", "输入 ", ""},          {"0024", "输入 ", " 并按回车键"},
                                     {"0023", "请选中 ", ""},        {"0026", "输入 ", " 并点击红色方框处"}};
    for (const Prompt& p : prompts)
        if (code.text() == QLatin1String(p.code))
            return QString::fromUtf8(p.before) + steptext::firstAlternative(hint) + QString::fromUtf8(p.after);
    return hint;
}

// The pixels between two rectangles; 0 when they touch or overlap.
double gapBetween(const QRect& a, const QRect& b)
{
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return std::hypot(dx, dy);
}

// What the bank's pictures say of themselves: their size and what a hint laid over them must
// leave in sight (the note "Keep": "name:x,y,w,h;..."; a dialog's title bar and labels, the page's
// heading, a layer's text).
struct PictureFacts {
    QSize size;
    QList<std::pair<QString, QRect>> kept;
};

// The screen of one step as the editor shows it: the background and the five picture layers,
// carried from step to step within a question as the step lines say.
struct StepScreen {
    struct Layer {
        bool shown = false;
        QPoint at;
        QString picture;
    };
    QString background;
    Layer layers[6]; // 1..5

    void follow(const StepLine& l, bool firstOfQuestion)
    {
        if (firstOfQuestion)
            *this = StepScreen();
        if (!l.background().keepsCurrent())
            background = l.background().text();
        for (int k = 1; k <= 5; ++k) {
            const ImagePlacement p = l.image(k);
            layers[k].shown = !p.hidden;
            if (p.hidden)
                continue;
            layers[k].at = QPoint(int(p.left.value_or(0) / 15), int(p.top.value_or(0) / 15));
            if (!p.picture.keepsCurrent())
                layers[k].picture = p.picture.text();
        }
    }
};

// Every hint a step shows stands in sight beside what the step asks for: inside the editor's
// area below its menu rows, clear of the question panel's place, over neither what the step
// asks for (nor the tab it waits for) nor what the pictures keep in sight (a dialog's title
// bar and labels, the page's heading, a layer's text, and the editor's own controls: the
// document's tool bar and 标题 box, the page's scroll bar, the panels, the property
// inspector's captions, boxes and colour swatch), and within kNearPx of what the step asks
// for. The hints that steps keep from the step before are held to the same; while a tabbed
// dialog waits for its tab, the hint's place shows the prompt to choose the tab, which stands
// next to that tab as well.
TEST_F(SampleBank, HintsStandInSightNextToWhatTheirStepAsksFor)
{
    QMap<QString, PictureFacts> facts;
    auto factsOf = [&](const QString& id) -> const PictureFacts& {
        if (!facts.contains(id)) {
            PictureFacts f;
            if (const auto path = PictureId(id).fileIn(data)) {
                QImageReader r(*path);
                r.setDecideFormatFromContent(true);
                f.size = r.size();
                for (const QString& entry : r.text(QStringLiteral("Keep")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                    const QString name = entry.section(QLatin1Char(':'), 0, 0);
                    const QStringList n = entry.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
                    if (n.size() == 4)
                        f.kept.append({name, QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt())});
                }
            }
            facts.insert(id, f);
        }
        return facts[id];
    };
    int keptSeen = 0;
    int labelsSeen = 0;
    int controlsSeen = 0;
    // The hints that no place within reach of what their step asks for keeps clear of the
    // editor's own controls: the generator takes the place that covers least of them and says
    // so as it builds the bank; they are named here, and a hint named that covers none is named
    // in vain.
    const QSet<QString> kNoFreePlace = {
        // the 文件 panel, where the hot spot is, is narrower than the hint; left of it the page's
        // scroll bar, above it the document's tool bar
        QStringLiteral("unit 0 question 3 step 1"),
        // the same panel's tool bar and file rows around the 上传文件 button
        QStringLiteral("unit 11 question 2 step 3"),
    };
    QSet<QString> overControls;
    std::optional<ShownHint> shown;
    std::optional<QRect> spot;
    StepScreen screen;
    bool firstOfQuestion = true;
    for (const StepRef& s : steps) {
        const StepLine& l = s.line;
        screen.follow(l, firstOfQuestion);
        if (firstOfQuestion)
            shown.reset(), spot.reset();
        firstOfQuestion = s.lastOfQuestion;
        if (!l.hintKeepsPlace()) {
            const QString hint = steptext::lookup(stepTextPath, l.hintTextRef());
            shown.reset();
            if (!hint.isEmpty() && l.hintLeft() && l.hintTop()) {
                const QString caption = hintCaption(l.code(), hint);
                shown = ShownHint{caption, QRect(QPoint(int(*l.hintLeft() / 15), int(*l.hintTop() / 15)),
                                                 hintLabelSize(caption))};
            }
        }
        const auto target = askedFor(l, spot);
        if (!l.hotSpotKeepsPlace())
            spot = pixels(l.hotSpot());
        if (!shown || l.code().isLastStep()) // the last step shows the success message instead
            continue;
        // While a tabbed dialog waits for its tab the label shows the prompt to choose it first.
        QRect label = shown->label;
        if (tabAskedFor(l))
            label.setSize(label.size().expandedTo(hintLabelSize(QStringLiteral("请选择第0个选项卡"))));
        const std::string hintAt = s.where + ": hint \"" + shown->text.toStdString() + "\" at " +
                                   std::to_string(label.x()) + "," + std::to_string(label.y()) + " " +
                                   std::to_string(label.width()) + "x" + std::to_string(label.height());
        EXPECT_TRUE(QRect(0, kMenuRowsBottom, 800, 600 - kMenuRowsBottom).contains(label))
            << hintAt << " leaves the editor's area below its menu rows";
        EXPECT_FALSE(label.intersects(kPanelPlace)) << hintAt << " runs under the question panel";
        // What the pictures keep in sight, unless a picture above hides it.
        QList<QRect> above;
        for (int k = 5; k >= 0; --k) {
            const bool isLayer = k > 0;
            if (isLayer && !screen.layers[k].shown)
                continue;
            const QString id = isLayer ? screen.layers[k].picture : screen.background;
            const QPoint at = isLayer ? screen.layers[k].at : QPoint(0, 0);
            const PictureFacts& f = factsOf(id);
            for (const auto& [name, r] : f.kept) {
                const QRect onScreen = r.translated(at);
                const bool hidden = std::any_of(above.begin(), above.end(),
                                                [&](const QRect& a) { return a.contains(onScreen.center()); });
                ++keptSeen;
                labelsSeen += name == QLatin1String("label");
                controlsSeen += name == QLatin1String("control");
                if (hidden || !label.intersects(onScreen))
                    continue;
                if (name == QLatin1String("control") && kNoFreePlace.contains(QString::fromStdString(s.where))) {
                    overControls.insert(QString::fromStdString(s.where));
                    continue;
                }
                ADD_FAILURE() << hintAt << " covers the " << name.toStdString() << " at " << onScreen.x() << ","
                              << onScreen.y() << " " << onScreen.width() << "x" << onScreen.height();
            }
            if (isLayer)
                above << QRect(at, f.size);
        }
        for (const auto& asked : {tabAskedFor(l), target}) {
            if (!asked)
                continue;
            const std::string what = std::to_string(asked->x()) + "," + std::to_string(asked->y()) + " " +
                                     std::to_string(asked->width()) + "x" + std::to_string(asked->height());
            EXPECT_FALSE(label.intersects(*asked)) << hintAt << " covers what its step asks for at " << what;
            EXPECT_LE(gapBetween(label, *asked), kNearPx) << hintAt << " stands far from " << what;
        }
    }
    EXPECT_GT(keptSeen, 0); // the pictures name what they keep in sight
    EXPECT_GT(labelsSeen, 0); // the dialogs' labels among them
    EXPECT_GT(controlsSeen, 0); // and the editor's own controls
    EXPECT_EQ(overControls, kNoFreePlace) << "a hint named as having no free place has one now";
    RecordProperty("hintsOverTheEditorsControls", QStringList(overControls.values()).join(QStringLiteral("; ")).toStdString());
}


} // namespace

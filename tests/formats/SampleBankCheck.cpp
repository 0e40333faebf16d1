// Checks the staged sample program folder as a whole: every file the program reads is there
// and decodes, and every reference between the bank's files resolves: question lines to step
// lines, step lines to pictures, step texts, menu entries, tab pages and pointer files, the
// bank index to questions, a question's effect picture to the question it was drawn for.
// Fields are read through the same readers the editor uses.

#include "TestSupport.h"

#include "formats/ActionCode.h"
#include "formats/BankIndex.h"
#include "formats/Columns.h"
#include "formats/DigitPacked.h"
#include "formats/MenuBlock.h"
#include "formats/NumericValue.h"
#include "formats/QuestionLine.h"
#include "formats/QuestionList.h"
#include "formats/QuestionSetNames.h"
#include "formats/StepLine.h"
#include "formats/StepText.h"
#include "formats/TabLayout.h"
#include "formats/TextFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

// The questions of a question file whose effect picture was not drawn for them: the generator
// records in every effect picture the code of its question (a "Question" text note); a
// picture shown with another question, or one without the note, is named here.
QStringList foreignEffectPictures(const QString& data, const QStringList& questionLines)
{
    QStringList out;
    for (const QString& text : questionLines) {
        const QuestionLine q(text);
        if (q.isBlank() || !q.hasPicture())
            continue;
        const QString code = text.left(4);
        QString madeFor;
        if (const auto path = q.picture().fileIn(data)) {
            QImageReader r(*path);
            r.setDecideFormatFromContent(true);
            madeFor = r.text(QStringLiteral("Question"));
        }
        if (madeFor != code)
            out << QStringLiteral("question %1 shows picture %2, drawn for %3")
                       .arg(code, q.picture().text(), madeFor.isEmpty() ? QStringLiteral("no question") : madeFor);
    }
    return out;
}

struct UnitFiles {
    QStringList questions;
    QStringList steps;
};

struct StepRef {
    std::string where;
    StepLine line;
    bool lastOfQuestion = false;
};

class SampleBank : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = testsupport::sampleProgramFolder();
        ASSERT_FALSE(program.isEmpty()) << "TRAINER_SAMPLE_DIR is not set";
        const TextFile ver = textfile::read(program + "/ver.txt");
        ASSERT_TRUE(ver.ok()) << "ver.txt missing";
        for (const QString& l : ver.lines)
            verLines << digitpacked::unpackLine(l, [&](const RunError& e) { ADD_FAILURE() << "ver.txt: " << e.what(); });
        ASSERT_GE(verLines.size(), 4);
        data = program + "/" + columns::trim(verLines.at(2)) + "/";
        index = bankfiles::readBankIndex(data);
        for (int u = 0; u < index.unitCount(); ++u) {
            UnitFiles f;
            f.questions = textfile::read(data + questionset::questionFileName(20 + u)).lines;
            f.steps = textfile::read(data + questionset::stepFileName(20 + u)).lines;
            units << f;
        }
        stepTextPath = questionset::stepTextFilePath(data);
        stepTextCount = int(textfile::read(stepTextPath).lines.size());
        for (int u = 0; u < units.size(); ++u) {
            const QStringList& qs = units.at(u).questions;
            const std::vector<int16_t> first = questionset::firstStepLines(qs);
            for (int q = 0; q < qs.size(); ++q) {
                const int n = QuestionLine(qs.at(q)).stepCount();
                for (int s = 1; s <= n; ++s)
                    steps.push_back({QStringLiteral("unit %1 question %2 step %3").arg(u).arg(q + 1).arg(s).toStdString(),
                                     StepLine(units.at(u).steps.value(questionset::stepLineNumber(first.at(size_t(q)), s) - 1)),
                                     s == n});
            }
        }
    }

    bool pictureLoads(const PictureId& id) const
    {
        const auto path = id.fileIn(data);
        if (!path)
            return false;
        QImageReader r(*path);
        r.setDecideFormatFromContent(true);
        return !r.read().isNull();
    }

    QString program;
    QString data;
    QStringList verLines;
    BankIndex index;
    QList<UnitFiles> units;
    QString stepTextPath;
    int stepTextCount = 0;
    std::vector<StepRef> steps;
};

TEST_F(SampleBank, ProductFilesDecodeAndMatchTheBank)
{
    EXPECT_FALSE(columns::trim(verLines.at(0)).isEmpty());
    EXPECT_TRUE(QDir(data).exists());
    EXPECT_TRUE(QDir(program + "/ksdata").exists());
    const TextFile info = textfile::read(data + "288901.mxy");
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info.count(), 41);
    for (const QString& l : info.lines)
        digitpacked::unpackLine(l, [&](const RunError& e) { ADD_FAILURE() << "288901.mxy: " << e.what(); });
    EXPECT_EQ(numeric::value(bankfiles::readBankModuleLine(data)), numeric::value(verLines.at(3)));
    EXPECT_EQ(textfile::read(data + "288892.mxy").line(1), QStringLiteral("0"));
    EXPECT_FALSE(columns::trim(bankfiles::readBankVersionLine(data)).isEmpty());
    for (int u = 0; u < index.unitCount() && u <= 20; ++u)
        EXPECT_FALSE(columns::trim(verLines.value(4 + u)).isEmpty()) << "unit " << u << " has no name in ver.txt";
}

TEST_F(SampleBank, IndexNamesUnitsAndPapersOfExistingQuestions)
{
    EXPECT_EQ(index.paperCount(), 4);
    EXPECT_GE(index.unitCount(), 12);
    EXPECT_LE(index.unitCount(), 20); // working-file numbers 20-39 and 70-89
    int total = 0;
    for (int u = 0; u < index.unitCount(); ++u) {
        EXPECT_EQ(index.unitQuestionCount(u), units.at(u).questions.size()) << "unit " << u;
        EXPECT_GE(index.unitQuestionCount(u), 4) << "unit " << u;
        total += index.unitQuestionCount(u);
    }
    EXPECT_GT(total, 40);
    for (int p = 0; p < index.paperCount(); ++p) {
        const QString list = index.paper(p);
        ASSERT_EQ(questionlist::listCount(list), 40) << "paper " << p;
        QSet<QString> seen;
        for (int i = 1; i <= 40; ++i) {
            const QString code = questionlist::listCode(list, i);
            const int value = questionlist::codeValue(code);
            const int unit = value / 100;
            const int q = value % 100;
            ASSERT_LT(unit, index.unitCount()) << "paper " << p << " code " << code.toStdString();
            EXPECT_GE(q, 1);
            EXPECT_LE(q, units.at(unit).questions.size()) << "paper " << p << " code " << code.toStdString();
            EXPECT_FALSE(seen.contains(code)) << "paper " << p << " repeats " << code.toStdString();
            seen.insert(code);
        }
    }
}

TEST_F(SampleBank, StepCountsMatchTheStepFilesAndEveryQuestionEndsOnItsLastStep)
{
    for (int u = 0; u < units.size(); ++u) {
        int sum = 0;
        for (const QString& text : units.at(u).questions) {
            const QuestionLine q(text);
            EXPECT_GE(q.stepCount(), 1);
            EXPECT_FALSE(q.taskText().trimmed().isEmpty());
            if (q.hasPicture()) {
                EXPECT_TRUE(pictureLoads(q.picture())) << "question picture of " << text.toStdString();
            }
            sum += q.stepCount();
        }
        EXPECT_EQ(sum, units.at(u).steps.size()) << "unit " << u;
    }
    for (const StepRef& s : steps) {
        EXPECT_GE(s.line.text().size(), 196) << s.where;
        EXPECT_EQ(s.line.code().isLastStep(), s.lastOfQuestion) << s.where;
    }
}

TEST_F(SampleBank, StepsReferToPicturesAndTextsThatExist)
{
    for (const StepRef& s : steps) {
        const StepLine& l = s.line;
        if (!l.background().keepsCurrent()) {
            EXPECT_TRUE(pictureLoads(l.background())) << s.where << " background " << l.background().text().toStdString();
        }
        for (int k = 1; k <= 5; ++k) {
            const ImagePlacement img = l.image(k);
            if (!img.hidden && !img.picture.keepsCurrent()) {
                EXPECT_TRUE(pictureLoads(img.picture)) << s.where << " layer " << k << " " << img.picture.text().toStdString();
            }
        }
        for (const QString& ref : {l.initialTextRef(), l.expectedTextRef(), l.hintTextRef()}) {
            if (steptext::isNone(ref))
                continue;
            const int n = numeric::int16Of(ref);
            EXPECT_GE(n, 1) << s.where;
            EXPECT_LE(n, stepTextCount) << s.where << " step text " << ref.toStdString();
        }
        const ActionCode code = l.code();
        if (code.isTypedIgnoringCase() || code.isRename() || code.isSelection() || code.isTypedWithEnter() ||
            code.isTypedWithCase() || code.isTypedThenClick()) {
            EXPECT_TRUE(l.showsTextBox()) << s.where << " has no text box";
            const QString& ref = code.isSelection() ? l.hintTextRef() : l.expectedTextRef();
            EXPECT_FALSE(steptext::lookup(stepTextPath, ref).isEmpty()) << s.where << " names no text to type or select";
        }
        if (const auto tab = l.tabSpec(); tab && !l.showsMenuBar()) {
            const auto text = TabLayout::textOf(tab->key);
            ASSERT_TRUE(text.has_value()) << s.where;
            const TabLayout layout(*text);
            EXPECT_GE(tab->targetTab, 1) << s.where;
            EXPECT_LE(tab->targetTab, layout.tabCount()) << s.where;
            EXPECT_FALSE(l.image(tab->dialogImage).hidden) << s.where << " tab dialog layer hidden";
            for (int t = 1; t <= layout.tabCount(); ++t)
                EXPECT_TRUE(pictureLoads(PictureId(layout.pageId(t).value_or(QString())))) << s.where << " tab page " << t;
        }
    }
}

TEST_F(SampleBank, MenuCodesNameRealEntries)
{
    const QStringList menu = textfile::read(program + "/sMenu.sys").lines;
    ASSERT_EQ(menu.size(), 5 * menublock::SetLines);
    auto check = [&](const std::string& where, int set, int32_t c) {
        const MenuBlock b = MenuBlock::readFromProgramFolder(program, set, actioncode::menuDigit(c));
        const auto entries = b.group(actioncode::itemGroupDigit(c));
        ASSERT_TRUE(entries.has_value()) << where << " names a group that the menu does not show";
        const int y = actioncode::entryDigit(c);
        ASSERT_LT(y, entries->size()) << where;
        EXPECT_NE(entries->at(y), QStringLiteral("-")) << where << " names a separator";
        EXPECT_FALSE(entries->at(y).isEmpty()) << where;
    };
    for (const StepRef& s : steps) {
        const ActionCode code = s.line.code();
        if (code.isMenuBarChoice())
            check(s.where, actioncode::menuSetForExpected(*code.expectedCode()), *code.expectedCode());
        else if (code.isContextMenu())
            check(s.where, actioncode::menuSetForExpected(code.number()), code.number());
        if (s.line.hasAltCode() && actioncode::opensContextMenu(*s.line.altCode()))
            check(s.where, actioncode::menuSetForAlt(*s.line.altCode()), *s.line.altCode());
    }
}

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

// The drawn menu bar belongs to the steps that choose from it: on any other step its titles
// would show the captions no menu step has written.
TEST_F(SampleBank, OnlyMenuBarChoicesShowTheMenuBar)
{
    for (const StepRef& s : steps)
        if (s.line.showsMenuBar()) {
            EXPECT_TRUE(s.line.code().isMenuBarChoice()) << s.where << " shows the menu bar for code "
                                                         << s.line.codeText().toStdString();
        }
}

// The hot spot of a .CUR file's first image, or (-1, -1) when the file is no cursor.
QPoint curHotSpot(const QByteArray& b)
{
    if (b.size() < 22)
        return {-1, -1};
    const auto word = [&b](int at) { return int(uchar(b.at(at))) | (int(uchar(b.at(at + 1))) << 8); };
    if (word(0) != 0 || word(2) != 2)
        return {-1, -1};
    return {word(10), word(12)};
}

TEST_F(SampleBank, PointerFilesAreCursorsWithHotSpotsInside)
{
    QStringList names = {"ico01.CUR"}; // the player's pointer for stock-pointer fields
    for (const StepRef& s : steps) {
        if (s.line.showsTextBox())
            continue;
        for (const CursorSpec& c : {s.line.cursorSpec(), s.line.dragCursorSpec()})
            if (c.isFile())
                names << c.fileName();
    }
    names.removeDuplicates();
    EXPECT_GT(names.size(), 1);
    for (const QString& n : names) {
        QFile f(program + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n.toStdString();
        const QByteArray bytes = f.readAll();
        const QPoint hot = curHotSpot(bytes);
        EXPECT_GE(hot.x(), 0) << n.toStdString() << " is no cursor file";
        const int w = quint8(bytes.at(6)) ? quint8(bytes.at(6)) : 256;
        const int h = quint8(bytes.at(7)) ? quint8(bytes.at(7)) : 256;
        EXPECT_LT(hot.x(), w);
        EXPECT_LT(hot.y(), h);
        QImageReader r(program + "/" + n);
        r.setDecideFormatFromContent(true);
        EXPECT_FALSE(r.read().isNull()) << n.toStdString() << " does not load";
    }
}

TEST_F(SampleBank, ProgramPicturesAndHelpPagesExist)
{
    for (const char* id : {"l20059", "l62011", "l20069", "l20067", "l20071", "l20072", "l20000", "l20001", "l20002",
                           "l20003"})
        EXPECT_TRUE(pictureLoads(PictureId(QString::fromLatin1(id)))) << id;
    for (const char* name : {"l62011.rar", "l62009.rar"}) {
        QImageReader r(data + name);
        r.setDecideFormatFromContent(true);
        EXPECT_FALSE(r.read().isNull()) << name;
    }
    // button faces: four frames of equal width side by side
    for (const char* id : {"l20000", "l20001", "l20002", "l20003"}) {
        QImageReader r(data + id + ".mxy");
        r.setDecideFormatFromContent(true);
        EXPECT_EQ(r.read().width() % 4, 0) << id;
    }
    for (int n = 0; n < 5; ++n) {
        const TextFile page = textfile::read(data + QStringLiteral("l3818%1.mxy").arg(n));
        ASSERT_TRUE(page.ok()) << n;
        EXPECT_TRUE(page.lines.join(QString()).contains(QLatin1String("charset=gb2312"))) << n;
    }
}

TEST_F(SampleBank, EffectPicturesShowTheirOwnQuestion)
{
    int withPicture = 0;
    for (const UnitFiles& u : units) {
        for (const QString& q : u.questions)
            withPicture += QuestionLine(q).hasPicture() ? 1 : 0;
        const QStringList foreign = foreignEffectPictures(data, u.questions);
        EXPECT_TRUE(foreign.isEmpty()) << foreign.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_GE(withPicture, 2); // the check has something to look at
}

} // namespace

// A question whose effect picture was drawn for another question, or for none, fails the
// check; the question the picture was drawn for passes.
TEST(EffectPictureCheck, APictureOfAnotherQuestionIsNamed)
{
    testsupport::TempFolder t;
    const auto picture = [&](const QString& id, const QString& madeFor) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        if (!madeFor.isEmpty())
            image.setText(QStringLiteral("Question"), madeFor);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "png").write(image));
        t.writeBytes(id + QStringLiteral(".mxy"), bytes);
    };
    picture(QStringLiteral("qp0001"), QStringLiteral("0502"));
    picture(QStringLiteral("qp0002"), QString());
    const QString data = t.path() + QStringLiteral("/");

    EXPECT_EQ(foreignEffectPictures(data, {QStringLiteral("050202pictureqp0001合并第一行"),
                                           QStringLiteral("050301拖动表格的右边框")}),
              QStringList());
    EXPECT_EQ(foreignEffectPictures(data, {QStringLiteral("050602pictureqp0001拖动表格的右边框")}),
              QStringList{QStringLiteral("question 0506 shows picture qp0001, drawn for 0502")});
    EXPECT_EQ(foreignEffectPictures(data, {QStringLiteral("050702pictureqp0002插入表格"),
                                           QStringLiteral("050802pictureqp0009插入表格")}),
              (QStringList{QStringLiteral("question 0507 shows picture qp0002, drawn for no question"),
                           QStringLiteral("question 0508 shows picture qp0009, drawn for no question")}));
}

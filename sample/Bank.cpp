/*
 * Turns a source file of keyword lines into a question bank: `load` reads alias, unit, question
 * and step lines, collects each question's steps, and `finishQuestion` turns them into one
 * question line and one fixed-width step line per step when the next unit or question begins or
 * the file ends. `composeStep` keeps a `Stage` (background and five picture layers) across the
 * steps of one question, so a step can keep what the previous one showed and name regions drawn on
 * the pictures now on screen. `resolveRect` turns those names into pixel rectangles, which are
 * written in twips. `StepTexts` gives each distinct text a three-digit reference and lists the
 * texts for their own file. Every broken rule is reported through the source line's `fail`.
 */
#include "Bank.h"

#include "Screens.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Pixels are written in twips at 15 per pixel, so 100 px becomes 1500.
constexpr int TwipsPerPixel = 15;

// Writes a twips value as five zero-padded digits, e.g. 1500 -> "01500". A negative value, or a
// pixel coordinate of 6667 or more (6667 * 15 = 100005), throws instead of widening the column.
QString num5(int twips)
{
    if (twips < 0 || twips > 99999)
        throw std::runtime_error(("value out of the 5-digit field: " + QString::number(twips)).toStdString());
    return QStringLiteral("%1").arg(twips, 5, 10, QLatin1Char('0'));
}

// Gives 20 columns: x, y, width and height in twips, five digits each; QRect(10, 20, 30, 40) gives
// "00150003000045000600".
QString rectField(const QRect& px)
{
    return num5(px.x() * TwipsPerPixel) + num5(px.y() * TwipsPerPixel) + num5(px.width() * TwipsPerPixel)
           + num5(px.height() * TwipsPerPixel);
}

// Fillers for empty 20- and 10-column fields. `kKeep` in a six-column picture id field stands
// where a step leaves the previous step's picture in place.
const QString kZeros20(20, QLatin1Char('0'));
const QString kZeros10(10, QLatin1Char('0'));
const QString kKeep = QStringLiteral("888888");

// The typed-text codes. Together with 0026 they make up the steps that need a text box
// (`needsText` in `composeStep`).
bool isTextCode(const QString& c)
{
    return c == QLatin1String("0020") || c == QLatin1String("0021") || c == QLatin1String("0023")
           || c == QLatin1String("0024") || c == QLatin1String("0025");
}

// Value of the digits before the first non-digit: "8003" -> 8003, "12AB" -> 12, and "A012" or an
// empty code -> 0. Menu-bar codes therefore count as 0.
int leadingNumber(const QString& code)
{
    int v = 0;
    for (const QChar ch : code) {
        if (!ch.isDigit())
            break;
        v = v * 10 + ch.digitValue();
    }
    return v;
}

} // namespace

// ---------------------------------------------------------------- step texts

QString StepTexts::ref(const QString& text)
{
    // The empty text is never stored; it is always written as reference "000".
    if (text.isEmpty())
        return QStringLiteral("000");
    // `index_` maps a text to its 1-based line; 0 means not seen yet. Repeated texts share one
    // number: ref("a") -> "001", ref("b") -> "002", then ref("a") -> "001" again.
    int n = index_.value(text, 0);
    if (n == 0) {
        lines_ << text;
        n = int(lines_.size());
        index_.insert(text, n);
    }
    // The limit is checked after the text was appended, so the 1000th text is already in `lines_`
    // when this throws.
    if (n > 999)
        throw std::runtime_error("more than 999 step texts");
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Texts come out in order of first use, each prefixed by the same three-digit number `ref`
// returned for it.
QStringList StepTexts::fileLines() const
{
    QStringList out;
    for (int i = 0; i < lines_.size(); ++i)
        out << QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')) + lines_.at(i);
    return out;
}

// ---------------------------------------------------------------- reading

void Bank::load(const QString& path)
{
    // Each line is dispatched on its first token. A unit or question line first closes the open
    // question, so pending steps go to the question they were written under.
    for (const SourceLine& l : readSource(path)) {
        const QString kw = l.tokens.value(0);
        if (kw == QLatin1String("alias")) {
            if (l.tokens.size() != 3)
                l.fail(QStringLiteral("alias NAME REFERENCE expected"));
            pictures_.alias(l.tokens.at(1), l.tokens.at(2));
        } else if (kw == QLatin1String("unit")) {
            finishQuestion();
            if (units_.size() >= 20)
                l.fail(QStringLiteral("at most 20 units fit the working-file numbers"));
            units_.append(ComposedUnit{l.rest, {}});
        } else if (kw == QLatin1String("question")) {
            finishQuestion();
            if (units_.isEmpty())
                l.fail(QStringLiteral("question before the first unit"));
            inQuestion_ = true;
            questionSource_ = l;
            QString text = l.rest;
            questionPicture_.clear();
            // The picture name runs from after "picture=" up to the first space; the rest of the
            // line, trimmed, is the question text.
            if (text.startsWith(QLatin1String("picture="))) {
                const qsizetype sp = text.indexOf(QLatin1Char(' '));
                questionPicture_ = text.mid(8, sp - 8);
                text = text.mid(sp + 1).trimmed();
            }
            questionText_ = text;
        } else if (kw == QLatin1String("step")) {
            if (!inQuestion_)
                l.fail(QStringLiteral("step outside a question"));
            steps_ << l;
        } else {
            l.fail(QStringLiteral("unknown keyword ") + kw);
        }
    }
    // Nothing follows the last question in the file, so it is closed here.
    finishQuestion();
}

// Builds the question code from the 0-based unit index and the 1-based question number, two digits
// each: the third question of the second unit is "0103". The question line is that code, the step
// count in two digits, an optional "picture" plus picture id, and the text.
void Bank::finishQuestion()
{
    if (!inQuestion_)
        return;
    inQuestion_ = false;
    const SourceLine& q = questionSource_;
    if (steps_.isEmpty())
        q.fail(QStringLiteral("question without steps"));
    if (steps_.size() > 99)
        q.fail(QStringLiteral("more than 99 steps"));
    ComposedUnit& unit = units_.last();
    ComposedQuestion cq;
    const int unitIndex = int(units_.size()) - 1;
    const int number = int(unit.questions.size()) + 1;
    cq.code = QStringLiteral("%1%2").arg(unitIndex, 2, 10, QLatin1Char('0')).arg(number, 2, 10, QLatin1Char('0'));
    if (questionText_.isEmpty())
        q.fail(QStringLiteral("question without text"));
    QString line = cq.code + QStringLiteral("%1").arg(steps_.size(), 2, 10, QLatin1Char('0'));
    if (!questionPicture_.isEmpty())
        line += QStringLiteral("picture") + pictures_.get(questionPicture_).id;
    line += questionText_;
    cq.questionLine = line;

    // What on the page any step of the question names: every hint of the question leaves it
    // in sight where a place lets it.
    pageNamed_.clear();
    // Takes each spot=, spot2= or text= value that begins with "page.", without its key:
    // "spot=page.ok" adds "page.ok".
    for (const SourceLine& step : steps_)
        for (const QString& token : step.tokens)
            for (const char* key : {"spot=", "spot2=", "text="})
                if (token.startsWith(QLatin1String(key)) && token.mid(int(qstrlen(key))).startsWith(QLatin1String("page.")))
                    pageNamed_ << token.mid(int(qstrlen(key)));
    // The stage lives only while this question's steps are composed. `stage_` points to it just
    // for these calls and is reset afterwards, so `composeStep` must only be reached from here.
    Stage stage;
    stage_ = &stage;
    for (int i = 0; i < steps_.size(); ++i) {
        QStringList kinds;
        QString stepLine = composeStep(steps_.at(i), i + 1, i + 1 == steps_.size(), kinds);
        // `composeStep` leaves columns 1-5 as zeros. The question code fills the first four, and
        // column 5 takes only the last digit of the step number, so step 12 writes '2', like step
        // 2.
        stepLine.replace(0, 4, cq.code);
        stepLine[4] = QChar(QLatin1Char('0' + (i + 1) % 10));
        cq.stepLines << stepLine;
        cq.kinds << kinds.join(QLatin1Char(' '));
    }
    stage_ = nullptr;
    unit.questions << cq;
    steps_.clear();
}

// ---------------------------------------------------------------- geometry

QRect Bank::resolveRect(const SourceLine& line, const QString& descIn, const Stage& stage) const
{
    QString desc = descIn;
    QRect sub;
    // A trailing "@x,y,w,h" picks a rectangle relative to the found region's top-left corner: a
    // region at (100,50) with "@4,2,20,10" gives (104,52,20,10). Width and height come from the
    // suffix alone.
    const qsizetype at = desc.indexOf(QLatin1Char('@'));
    if (at >= 0) {
        const QStringList n = desc.mid(at + 1).split(QLatin1Char(','));
        if (n.size() != 4)
            line.fail(QStringLiteral("region@x,y,w,h expected in ") + descIn);
        sub = QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
        desc = desc.left(at);
    }
    // A literal "x,y,w,h" is taken in screen pixels as given. Only x and y may be negative.
    static const QRegularExpression rect(QStringLiteral("^(-?\\d+),(-?\\d+),(\\d+),(\\d+)$"));
    const auto m = rect.match(desc);
    if (m.hasMatch())
        return QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    // An optional "layer:" prefix limits the search to "bg" or "img1".."img5"; without it the
    // whole screen is searched.
    QString layerName;
    QString region = desc;
    const qsizetype colon = desc.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        layerName = desc.left(colon);
        region = desc.mid(colon + 1);
    }
    // Layer 0 is the background, whose regions are already in screen coordinates. Layers 1-5 count
    // only when shown with a picture, and their regions move by the layer's position: a region
    // (10,10,40,20) in a layer placed at 200,100 gives (210,110,40,20).
    auto inLayer = [&](int k, QRect& out) -> bool {
        if (k == 0) {
            if (stage.bgRef.isEmpty())
                return false;
            const Picture& p = pictures_.get(stage.bgRef);
            if (!p.regions.contains(region))
                return false;
            out = p.regions.value(region);
            return true;
        }
        const Layer& l = stage.layers[k];
        if (!l.shown || l.ref.isEmpty())
            return false;
        const Picture& p = pictures_.get(l.ref);
        if (!p.regions.contains(region))
            return false;
        out = p.regions.value(region).translated(l.x, l.y);
        return true;
    };
    QRect found;
    bool ok = false;
    if (layerName.isEmpty()) {
        // Searches from img5 down to the background, so the topmost layer that has the region
        // wins.
        for (int k = 5; k >= 0 && !ok; --k)
            ok = inLayer(k, found);
    } else if (layerName == QLatin1String("bg")) {
        ok = inLayer(0, found);
    } else if (layerName.startsWith(QLatin1String("img")) && layerName.size() == 4) {
        // The single character after "img" gives the layer number.
        ok = inLayer(layerName.at(3).digitValue(), found);
    }
    if (!ok)
        line.fail(QStringLiteral("no region \"%1\" on the screen of this step").arg(descIn));
    // The sub-rectangle is applied whichever layer the region came from.
    if (!sub.isNull())
        found = QRect(found.x() + sub.x(), found.y() + sub.y(), sub.width(), sub.height());
    return found;
}

// ---------------------------------------------------------------- one step line

QString Bank::composeStep(const SourceLine& line, int stepNumber, bool last, QStringList& kinds)
{
    // Relies on `finishQuestion` having set `stage_`; changes to the layers persist into the
    // question's next step.
    Stage& stage = *stage_;
    // Attributes start at the third token; "ee" is the only bare word accepted.
    const Attributes a = Attributes::of(line.tokens, 2, {QStringLiteral("ee")});
    for (const QString& w : a.words)
        if (w != QLatin1String("ee"))
            line.fail(QStringLiteral("unexpected word ") + w);
    static const QStringList known = {"bg", "img1", "img2", "img3", "img4", "img5", "spot", "spot2", "text", "init",
                                      "expect", "select", "hint", "hintat", "font", "alt", "key", "cursor", "cursor2",
                                      "menu", "tab", "back", "target"};
    for (auto it = a.values.cbegin(); it != a.values.cend(); ++it)
        if (!known.contains(it.key()))
            line.fail(QStringLiteral("unknown attribute ") + it.key());

    // --- action code
    QString code = line.tokens.value(1);
    // A code containing ':' is a menu path that `menus_` turns into a four-character code; its
    // exception becomes a failure on this line.
    try {
        if (code.contains(QLatin1Char(':')))
            code = menus_.codeFor(code);
    } catch (const std::exception& e) {
        line.fail(QString::fromStdString(e.what()));
    }
    if (code.size() != 4)
        line.fail(QStringLiteral("action code of four characters expected"));
    if ((code == QLatin1String("9999")) != last)
        line.fail(QStringLiteral("\"9999\" must be the last step of a question, and only that"));
    const QChar first = code.at(0);
    // Codes beginning A-D choose from the drawn menu bar. `contextCode` covers numeric codes
    // 3000-5999 (right-click menus), `dragLabel4` covers 004x and 005x, and `dragImage5` covers
    // 80xx except 8888.
    const bool menuBarCode = first == QLatin1Char('A') || first == QLatin1Char('B') || first == QLatin1Char('C')
                             || first == QLatin1Char('D');
    const int v = leadingNumber(code);
    const bool dragLabel4 = code.startsWith(QLatin1String("004")) || code.startsWith(QLatin1String("005"));
    const bool dragImage5 = code.startsWith(QLatin1String("80")) && code != QLatin1String("8888");
    const bool contextCode = !menuBarCode && v / 1000 >= 3 && v / 1000 <= 5;
    kinds << code;

    // --- background
    if (stepNumber == 1) {
        // A question's first step clears all five layers and forgets the background written
        // before, so its background id is always written out.
        for (int k = 1; k <= 5; ++k)
            stage.layers[k] = Layer{};
        if (!a.has("bg"))
            line.fail(QStringLiteral("the first step of a question names its background (bg=)"));
        stage.bgShownId.clear();
    }
    if (a.has("bg"))
        stage.bgRef = pictures_.expand(a.get("bg"));
    // The drawn menu bar's titles get their captions from the menu steps: on any other step
    // they would show whatever the last menu step left (in the player, its first captions).
    if (a.has("menu") && !menuBarCode)
        line.fail(QStringLiteral("menu= belongs to the steps that choose from the menu bar"));
    const bool showsMenuBar = menuBarCode;
    QString bgField = kKeep;
    {
        // On menu-bar steps an "ed" background gets "menu=0" added as a query part, with '?' or
        // '&'. The id is written only when it differs from the last one written or bg= is given;
        // otherwise the field keeps the picture. Moving between menu-bar and other steps therefore
        // rewrites the background.
        QString ref = stage.bgRef;
        if (showsMenuBar && ref.startsWith(QLatin1String("ed")))
            ref += ref.contains(QLatin1Char('?')) ? QStringLiteral("&menu=0") : QStringLiteral("?menu=0");
        const QString id = pictures_.get(ref).id;
        if (id != stage.bgShownId || a.has("bg")) {
            bgField = id;
            stage.bgShownId = id;
        }
    }

    // --- picture layers
    QString layerField[6];
    // Each layer value means: "hide" clears the layer; "keep" leaves it; "X,Y[,picture]" places
    // it; "under(region),picture" or "above(region),picture" places it against a field; a bare
    // picture name swaps the picture of a layer already shown.
    for (int k = 1; k <= 5; ++k) {
        Layer& l = stage.layers[k];
        const QString key = QStringLiteral("img%1").arg(k);
        QString idField = kKeep;
        if (a.has(key)) {
            const QString val = a.get(key);
            if (val == QLatin1String("hide")) {
                l = Layer{};
            } else if (val != QLatin1String("keep")) {
                static const QRegularExpression placed(QStringLiteral("^(\\d+),(\\d+)(?:,(.+))?$"));
                static const QRegularExpression relative(QStringLiteral("^(under|above)\\(([^)]+)\\),(.+)$"));
                const auto m = placed.match(val);
                const auto r = relative.match(val);
                QString ref;
                if (r.hasMatch()) {
                    // a list that opens under (or above) a field of the screen
                    const QRect field = resolveRect(line, r.captured(2), stage);
                    ref = r.captured(3);
                    const QSize size = pictures_.get(ref).image.size();
                    l.x = field.left();
                    l.y = r.captured(1) == QLatin1String("under") ? field.bottom() + 1 : field.top() - size.height();
                } else if (m.hasMatch()) {
                    l.x = m.captured(1).toInt();
                    l.y = m.captured(2).toInt();
                    ref = m.captured(3);
                } else {
                    if (!l.shown)
                        line.fail(key + QStringLiteral(": a hidden layer needs a place (X,Y,picture)"));
                    ref = val;
                }
                // A picture id is written only when a new picture was named; moving a layer to X,Y
                // without a picture leaves `kKeep`.
                if (!ref.isEmpty() && ref != QLatin1String("keep")) {
                    l.ref = pictures_.expand(ref);
                    idField = pictures_.get(l.ref).id;
                } else if (!l.shown || l.ref.isEmpty()) {
                    line.fail(key + QStringLiteral(": nothing to keep"));
                }
                l.shown = true;
            }
        }
        // Each layer takes 16 columns: 16 zeros when hidden, else x and y in twips plus the
        // six-column id or `kKeep`.
        if (!l.shown)
            layerField[k] = kZeros10 + QStringLiteral("000000");
        else
            layerField[k] = num5(l.x * TwipsPerPixel) + num5(l.y * TwipsPerPixel) + idField;
    }
    // A first step has no earlier picture to keep, so any shown layer must carry an id.
    if (stepNumber == 1)
        for (int k = 1; k <= 5; ++k)
            if (stage.layers[k].shown && layerField[k].endsWith(kKeep))
                line.fail(QStringLiteral("a first step cannot keep a layer's picture"));

    // --- hot spot
    QString spotField = kZeros20;
    QRect spotRect;
    QString spotSpec = a.get("spot");
    // Without spot=, menu-bar steps get "off". Typed text, 8888, 9999, picture drags and 6xxx
    // codes get "none". Every other code must name a spot.
    if (spotSpec.isEmpty()) {
        if (menuBarCode)
            spotSpec = QStringLiteral("off");
        else if (isTextCode(code) || code == QLatin1String("8888") || code == QLatin1String("9999") || dragImage5
                 || (!menuBarCode && v / 1000 == 6))
            spotSpec = QStringLiteral("none");
        else
            line.fail(QStringLiteral("this code needs a hot spot (spot=)"));
    }
    if (spotSpec == QLatin1String("off")) {
        // "off" writes a fixed rectangle of 12000,0,150,150 twips, which is 800,0,10,10 in pixels.
        spotField = num5(12000) + num5(0) + num5(150) + num5(150);
    } else if (spotSpec != QLatin1String("none")) {
        spotRect = resolveRect(line, spotSpec, stage);
        if (screens::mostlyUnderPanel(spotRect))
            line.fail(QStringLiteral("the hot spot lies under the question panel"));
        spotField = rectField(spotRect);
    }

    // --- text box or the fields that share its columns
    QString boxField = kZeros20;
    QRect textRect;
    const bool needsText = isTextCode(code) || code == QLatin1String("0026");
    if (a.has("text")) {
        textRect = resolveRect(line, a.get("text"), stage);
        if (screens::mostlyUnderPanel(textRect))
            line.fail(QStringLiteral("the text box lies under the question panel"));
        boxField = rectField(textRect);
        if (a.has("alt") || a.has("key") || a.has("cursor") || a.has("cursor2"))
            line.fail(QStringLiteral("a step with a text box has no alt, key or cursor field"));
        kinds << QStringLiteral("text-box");
    } else {
        if (needsText)
            line.fail(QStringLiteral("this code needs a text box (text=)"));
        if (a.has("alt") && a.has("key"))
            line.fail(QStringLiteral("alt and key share column 86"));
        if (a.has("alt")) {
            QString alt = a.get("alt");
            try {
                if (alt.contains(QLatin1Char(':')))
                    alt = menus_.codeFor(alt);
            } catch (const std::exception& e) {
                line.fail(QString::fromStdString(e.what()));
            }
            if (alt.size() != 4 || leadingNumber(alt) == 0)
                line.fail(QStringLiteral("alt code of four digits expected"));
            boxField.replace(0, 5, QStringLiteral("R") + alt);
            kinds << QStringLiteral("R") + alt;
        }
        if (a.has("key")) {
            const QStringList k = a.get("key").split(QLatin1Char(','));
            if (k.size() != 2 || k[0].size() != 1 || k[1].size() != 2)
                line.fail(QStringLiteral("key=SHIFT,NN expected"));
            boxField.replace(0, 5, QStringLiteral("P0") + k[0] + k[1]);
            kinds << QStringLiteral("P") + k[0] + k[1];
        }
        auto cursor = [&](const QString& key, int offset) {
            if (!a.has(key))
                return;
            const QString cval = a.get(key);
            if (cval.size() != 3 || (cval.at(0) != QLatin1Char('S') && cval.at(0) != QLatin1Char('M')))
                line.fail(key + QStringLiteral("=S12 or M02 expected"));
            boxField.replace(offset, 5, cval.left(1) + QStringLiteral("00") + cval.mid(1));
            kinds << key + QLatin1Char('=') + cval;
        };
        cursor(QStringLiteral("cursor"), 15);
        cursor(QStringLiteral("cursor2"), 10);
    }
    // Init and expect texts are given shared references. Every typed-text step except 0023 must
    // name its expected text, and only typed-text steps may have one.
    const QString initRef = texts_.ref(a.get("init"));
    QString expected = a.get("expect");
    if ((needsText && code != QLatin1String("0023")) && expected.isEmpty())
        line.fail(QStringLiteral("this code needs an expected text (expect=)"));
    if (!needsText && !expected.isEmpty())
        line.fail(QStringLiteral("expect= only on typed-text steps"));
    if (!expected.isEmpty() && expected.contains(QLatin1Char('|')))
        kinds << QStringLiteral("alternatives");
    // Alternatives are separated by '|' and compared trimmed and lower-cased, so init=" Hello"
    // fails against expect="x|hello". Steps 0023 and 0021 are exempt.
    if (!a.get("init").isEmpty() && code != QLatin1String("0023") && code != QLatin1String("0021")) {
        const QString init = a.get("init").trimmed().toLower();
        for (const QString& alt : expected.split(QLatin1Char('|')))
            if (alt.trimmed().toLower() == init)
                line.fail(QStringLiteral("the initial text already passes the step"));
    }
    const QString expectRef = texts_.ref(expected);

    // --- hint
    QString hint = a.get("hint");
    // The hint depends on the step: a 0023 step shows its select= text; other typed steps default
    // to the expected text; 8888 has a default text. Every other step but the last must give one.
    if (code == QLatin1String("0023")) {
        if (!a.has("select") || !a.get("init").contains(a.get("select")))
            line.fail(QStringLiteral("a selection step names select= inside its init= text"));
        if (a.has("hint"))
            line.fail(QStringLiteral("on a selection step the hint is the text to select"));
        hint = a.get("select");
    } else if (hint.isEmpty() && needsText) {
        hint = expected;
    } else if (hint.isEmpty() && code == QLatin1String("8888")) {
        hint = QStringLiteral("请稍候……");
    } else if (hint.isEmpty() && !last) {
        line.fail(QStringLiteral("every step but the last gives its hint (hint=)"));
    }
    if (code == QLatin1String("0026") && hint != expected)
        line.fail(QStringLiteral("on a 0026 step the hint is the text to type"));
    // `placeHint` returns the hint's pixel position. It is written as 10 columns of twips before
    // the three-digit hint reference, filling 112-124.
    QString hintPos = kZeros10;
    if (!hint.isEmpty()) {
        const QPoint at = placeHint(line, hint, code, a.get("hintat"), a.get("tab"), spotSpec, spotRect, textRect, dragImage5);
        hintPos = num5(at.x() * TwipsPerPixel) + num5(at.y() * TwipsPerPixel);
    }
    const QString hintRef = texts_.ref(hint);

    // --- columns 125-134
    QString specField = kZeros10;
    // Menu bar, tab, back and font all write columns 125-134. `used` counts them so that a second
    // one is rejected rather than silently overwriting the first.
    int used = 0;
    if (showsMenuBar) {
        QPoint origin(screens::MenuBarLeftPx, screens::MenuBarTopPx);
        // menu=1 or no menu= keeps the standard menu bar origin; "menu=X,Y" moves it.
        if (a.has("menu") && a.get("menu") != QLatin1String("1")) {
            const QStringList n = a.get("menu").split(QLatin1Char(','));
            origin = QPoint(n.value(0).toInt(), n.value(1).toInt());
        }
        specField = num5(origin.x() * TwipsPerPixel) + num5(origin.y() * TwipsPerPixel);
        ++used;
        kinds << QStringLiteral("menu-bar");
    }
    if (a.has("tab")) {
        // Four one-character parts give "X" + KEY + SHOWN + TARGET + LAYER + "00000", 10 columns.
        // The kind notes "(switch)" when the shown page differs from the target page.
        const QStringList t = a.get("tab").split(QLatin1Char(','));
        if (t.size() != 4 || t[0].size() != 1 || t[1].size() != 1 || t[2].size() != 1 || t[3].size() != 1)
            line.fail(QStringLiteral("tab=KEY,SHOWN,TARGET,LAYER expected"));
        const int layer = t[3].toInt();
        if (layer < 1 || layer > 5 || !stage.layers[layer].shown)
            line.fail(QStringLiteral("the tabbed dialog's layer is not shown"));
        if (!stage.layers[layer].ref.startsWith(QStringLiteral("tab") + t[0]))
            line.fail(QStringLiteral("the dialog's layer does not show a page of layout ") + t[0]);
        specField = QStringLiteral("X") + t[0] + t[1] + t[2] + t[3] + QStringLiteral("00000");
        ++used;
        kinds << QStringLiteral("tab") + t[0] + (t[1] == t[2] ? QString() : QStringLiteral("(switch)"));
    }
    QString targetField = kZeros10;
    // The comma must sit at index 1, so N is a single digit. The region's top-left corner, in
    // twips, goes to columns 167-176, the same columns a drag target uses.
    if (a.has("back")) {
        const QString b = a.get("back");
        const qsizetype comma = b.indexOf(QLatin1Char(','));
        if (comma != 1)
            line.fail(QStringLiteral("back=N,REGION expected"));
        const QRect r = resolveRect(line, b.mid(2), stage);
        specField = QStringLiteral("Q000") + b.left(1) + QStringLiteral("00000");
        targetField = num5(r.x() * TwipsPerPixel) + num5(r.y() * TwipsPerPixel);
        ++used;
        if (b.left(1).toInt() >= stepNumber)
            line.fail(QStringLiteral("the step-back spot would go before the first step"));
        kinds << QStringLiteral("Q") + b.left(1);
    }
    // Only the size part is length-checked here. If the other four parts are not one character
    // each, the step line misses 196 columns and fails at the end.
    if (a.has("font")) {
        if (textRect.isNull())
            line.fail(QStringLiteral("font= needs a text box"));
        const QStringList f = a.get("font").split(QLatin1Char(','));
        if (f.size() != 5 || f[0].size() != 3)
            line.fail(QStringLiteral("font=SIZE3,STYLE,FONT,COLOUR,BACK expected"));
        specField = QStringLiteral("F") + f[0] + QStringLiteral("00") + f[1] + f[2] + f[3] + f[4];
        ++used;
        kinds << QStringLiteral("font");
    }
    if (used > 1)
        line.fail(QStringLiteral("menu bar, tab, back and font share columns 125-134"));

    // --- drag target
    if (a.has("target")) {
        if (a.has("back"))
            line.fail(QStringLiteral("target and back share columns 167-176"));
        const QStringList t = a.get("target").split(QLatin1Char(','));
        const QPoint tp(t.value(0).toInt(), t.value(1).toInt());
        targetField = num5(tp.x() * TwipsPerPixel) + num5(tp.y() * TwipsPerPixel);
        if (!dragImage5)
            line.fail(QStringLiteral("target= belongs to the picture drags 8001-8009"));
        const Layer& l5 = stage.layers[5];
        if (!l5.shown)
            line.fail(QStringLiteral("a picture drag moves img5, which is not shown"));
        const int L = l5.x;
        const int T = l5.y;
        bool passesAtStart = false;
        switch (v) {
        case 8001: passesAtStart = L <= tp.x(); break;
        case 8002: passesAtStart = L >= tp.x(); break;
        case 8003: passesAtStart = T <= tp.y(); break;
        case 8004: passesAtStart = T >= tp.y(); break;
        case 8006: passesAtStart = T >= tp.y() && L <= tp.x(); break;
        case 8007: passesAtStart = T >= tp.y() && L >= tp.x(); break;
        case 8008: passesAtStart = T <= tp.y() && L <= tp.x(); break;
        case 8009: passesAtStart = T <= tp.y() && L >= tp.x(); break;
        default: line.fail(QStringLiteral("no judge for this drag code"));
        }
        if (passesAtStart)
            line.fail(QStringLiteral("the picture already lies on the passing side of its target"));
    } else if (dragImage5) {
        line.fail(QStringLiteral("a picture drag needs its target (target=X,Y)"));
    }

    // --- second hot spot
    QString spot2Field = kZeros20;
    // The 004x and 005x drags start from the second hot spot, and "ee" also requires one.
    if (a.has("spot2")) {
        const QRect r2 = resolveRect(line, a.get("spot2"), stage);
        if (screens::mostlyUnderPanel(r2))
            line.fail(QStringLiteral("the second hot spot lies under the question panel"));
        spot2Field = rectField(r2);
        kinds << QStringLiteral("spot2");
    } else if (dragLabel4) {
        line.fail(QStringLiteral("a drag from the second hot spot needs spot2="));
    }
    const bool ee = a.words.contains(QStringLiteral("ee"));
    if (ee) {
        if (!a.has("spot2"))
            line.fail(QStringLiteral("ee without a second hot spot"));
        kinds << QStringLiteral("EE");
    }
    if (code.startsWith(QLatin1String("005")) && !a.has("cursor") && !a.has("cursor2"))
        line.fail(QStringLiteral("a 005s drag needs its pointer (cursor=)"));
    // `spotRect` stays null for "none" and "off", so a right-click code needs a region-based spot.
    if (contextCode && spotRect.isNull())
        line.fail(QStringLiteral("a right-click menu opens on a hot spot"));

    // The parts add up to 196 columns. Layers 1-3 sit before the hot spot and layers 4-5 after
    // column 134, so the layer fields are split in two.
    QString out;
    out += QStringLiteral("00000");                     // 1-5 (question code and step, written later)
    out += ee ? QStringLiteral("EE") : QStringLiteral("00"); // 6-7
    out += code;                                         // 8-11
    out += bgField;                                      // 12-17
    out += layerField[1] + layerField[2] + layerField[3]; // 18-65
    out += spotField;                                    // 66-85
    out += boxField;                                     // 86-105
    out += initRef + expectRef;                          // 106-111
    out += hintPos + hintRef;                            // 112-124
    out += specField;                                    // 125-134
    out += layerField[4] + layerField[5];                // 135-166
    out += targetField;                                  // 167-176
    out += spot2Field;                                   // 177-196
    // The final length check catches any field that came out with the wrong width, such as
    // unchecked font parts.
    if (out.size() != 196)
        line.fail(QStringLiteral("internal: step line of %1 columns").arg(out.size()));
    return out;
}

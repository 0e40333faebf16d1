// Random and mutated lines through every accessor and lookup: nothing crashes, nothing throws.
#include "formats/MenuBlock.h"
#include "formats/QuestionLine.h"
#include "formats/QuestionSetNames.h"
#include "formats/StepLine.h"
#include "formats/StepText.h"
#include "formats/TabLayout.h"
#include "StepLineBuilder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Ten zeros weight random picks toward "0", which many markers test for. The other characters
// include the column-prefix letters (R, P, Q, X, S, M), decimal, exponent and hex characters, a
// tab and non-Latin text.
const QString kAlphabet = QStringLiteral("0000000000123456789 ..--++EEDDeHh&|RPQXSMAB CT网页\t");

// Every draw comes from one seeded generator, so a given seed reproduces the same sequence of
// lines on every run.
class Fuzzer {
public:
    explicit Fuzzer(unsigned seed) : rng_(seed) {}

    // n must be greater than 0; below(0) would divide by zero.
    int below(int n) { return int(rng_() % unsigned(n)); }

    QString randomLine(int maxLength)
    {
        QString s;
        // The length runs from 0 to maxLength inclusive, so empty lines are tried too.
        const int len = below(maxLength + 1);
        for (int i = 0; i < len; ++i)
            s.append(kAlphabet.at(below(int(kAlphabet.size()))));
        return s;
    }

    QString mutate(QString s)
    {
        // Makes 1 to 12 edits, stopping early if deletions empty the string.
        const int edits = 1 + below(12);
        for (int i = 0; i < edits && !s.isEmpty(); ++i) {
            const int pos = below(int(s.size()));
            switch (below(3)) {
            case 0: s[pos] = kAlphabet.at(below(int(kAlphabet.size()))); break;
            // QString::remove clamps a count that runs past the end, so this can cut the tail of
            // the line.
            case 1: s.remove(pos, 1 + below(20)); break;
            default: s.insert(pos, randomLine(6)); break;
            }
        }
        return s;
    }

private:
    std::mt19937 rng_;
};

// Touches every accessor of a step line.
int exercise(const StepLine& s)
{
    // Every result is added into sink, so each accessor's result is actually used.
    int sink = 0;
    sink += s.eeFlag();
    const ActionCode c = s.code();
    sink += c.isDoubleClick() + c.isRightPress() + c.isPlainClick() + c.isTypedThenClick() +
            c.isHover() + c.isMarkerDrag() + c.isPointerDrag() + c.dragShift() + c.acceptsSecondSpotPress() +
            c.isContextMenu() + c.contextMenuNumber() + c.isMenuBarChoice() + c.showsMenuBar() + c.isKey() +
            c.keyShift() + c.keyNumber() + c.isImageDrag() + c.shrinksHotSpots() + c.isTimed() +
            c.isButtonPress() + c.pressButton() + c.pressShift() + c.isLastStep();
    sink += c.expectedCode().value_or(0) % 7;
    sink += s.background().keepsCurrent();
    for (int k = 1; k <= 5; ++k) {
        const ImagePlacement p = s.image(k);
        // Only whether fileIn finds a path under the made-up folder "/d/" is counted.
        sink += p.hidden + p.left.value_or(0) + p.top.value_or(0) + p.picture.fileIn("/d/").has_value();
    }
    auto rect = [&](const RectField& r) {
        sink += r.left.value_or(0) + r.top.value_or(0) + r.width.value_or(0) + r.height.value_or(0);
    };
    sink += s.hotSpotKeepsPlace() + s.showsTextBox() + s.hasAltCode() + s.altCode().value_or(0) % 7;
    rect(s.hotSpot());
    rect(s.textBox());
    rect(s.secondHotSpot());
    if (const auto k = s.keySpec())
        sink += k->shift + k->keyNumber;
    sink += s.cursorSpec().stockNumber() + s.dragCursorSpec().fileName().size();
    sink += s.initialTextRef().size() + s.expectedTextRef().size() + s.hintTextRef().size();
    sink += s.hintKeepsPlace() + s.hintLeft().value_or(0) + s.hintTop().value_or(0);
    sink += s.showsMenuBar() + s.menuBarLeft().value_or(0) + s.menuBarTop().value_or(0);
    if (const auto t = s.tabSpec()) {
        sink += t->shownTab + t->targetTab + t->dialogImage;
        // A TabLayout is built only when textOf has a text for the tab key.
        if (const auto text = TabLayout::textOf(t->key)) {
            const TabLayout l(*text);
            sink += l.tabCount() + l.pageId(t->shownTab).value_or(QString()).size() + l.leftEdge(t->targetTab) +
                    l.tabWidth(t->targetTab) + l.backLeft();
        }
    }
    if (const auto b = s.backSpec())
        sink += b->count();
    const FontSpec f = s.fontSpec();
    sink += int(f.sizePoints) + f.setsStyle() + f.family().has_value() + f.foreRgb().has_value() +
            f.backRgb().has_value();
    sink += s.dragTargetX().value_or(0) + s.dragTargetY().value_or(0) + s.hasSecondHotSpot();
    sink += s.plainClickCounts() + s.secondSpotPressCounts();
    return sink;
}

} // namespace

TEST(StepFormatsRobustness, RandomAndMutatedLinesNeverThrow)
{
    // The fixed seed makes the 100000 lines the same on every run.
    Fuzzer fz(20260611);
    // Fills most field groups, including a tab spec at column 125, so mutations start from a
    // realistic layout.
    const QString valid = testsupport::StepLineBuilder()
                              .code("A215")
                              .background("711001")
                              .image(3, 300, 600, "700002")
                              .hotSpot(1200, 2400, 900, 300)
                              .textBox(2000, 3000, 2400, 315)
                              .hint(6000, 7000, "014")
                              .at(125, "XA233")
                              .dragTarget(3210, 4321)
                              .secondHotSpot(100, 200, 300, 400)
                              .str();
    testsupport::TempFolder dir;
    long long sink = 0;
    for (int i = 0; i < 100000; ++i) {
        // Odd rounds mutate the valid line; even rounds use a fresh random line of up to 260
        // characters.
        const QString line = (i % 2) ? fz.mutate(valid) : fz.randomLine(260);
        // On failure, the offending line is printed so it can be replayed.
        ASSERT_NO_THROW(sink += exercise(StepLine(line))) << line.toStdString();
        ASSERT_NO_THROW({
            const QuestionLine q(line);
            sink += q.stepCount() + q.isBlank() + q.hasPicture() + q.taskText().size() + q.picture().text().size();
            sink += menublock::entries(line).size();
            const steptext::Alternatives a = steptext::alternatives(line);
            sink += a.first.size() + a.second.size();
            sink += TabLayout(line).tabCount() + TabLayout(line).backHeight() + TabLayout(line).leftEdge(fz.below(12));
        }) << line.toStdString();
    }
    // Lookups against random files and fields.
    for (int i = 0; i < 300; ++i) {
        // Each round overwrites the same file with up to 39 random lines.
        QStringList lines;
        const int n = fz.below(40);
        for (int k = 0; k < n; ++k)
            lines << fz.randomLine(60);
        dir.writeLines("f.mxy", lines);
        const QString field = fz.randomLine(4);
        ASSERT_NO_THROW({
            sink += steptext::lookup(dir.file("f.mxy"), field).size();
            sink += stepfile::lookupLine(dir.file("f.mxy"), fz.below(60) - 10).value_or(QString()).size();
            sink += questionset::readFirstStepLines(dir.file("f.mxy")).size();
            const MenuBlock b = MenuBlock::read(dir.file("f.mxy"), fz.below(7) - 1, fz.below(13) - 1);
            for (int g = 0; g <= 10; ++g)
                sink += b.group(g).value_or(QStringList()).size();
        });
    }
    // This check only keeps sink in use; it never fails in practice.
    EXPECT_NE(sink, -1);
}

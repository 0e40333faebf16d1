// Step files and the step-text file: every line through every accessor of a step line, the
// step look-ups against the same bytes as a file, and the tabbed-dialog layouts a line names.
#include "FuzzSupport.h"
#include "formats/Cp936.h"
#include "formats/StepLine.h"
#include "formats/StepText.h"
#include "formats/TabLayout.h"
#include "formats/TextFile.h"

namespace {

// Calls every accessor of a step line and adds the results into one sum so that none of them goes
// uncalled; the sum itself means nothing and ends in the caller's volatile sink.
long long touch(const StepLine& s)
{
    long long sink = s.eeFlag();
    const ActionCode c = s.code();
    sink += c.isDoubleClick() + c.isRightPress() + c.isPlainClick() + c.isTypedThenClick() +
            c.isHover() + c.isMarkerDrag() + c.isPointerDrag() + c.dragShift() + c.acceptsSecondSpotPress() +
            c.isContextMenu() + c.contextMenuNumber() + c.isMenuBarChoice() + c.showsMenuBar() + c.isKey() +
            c.keyShift() + c.keyNumber() + c.isImageDrag() + c.shrinksHotSpots() + c.isTimed() +
            c.isButtonPress() + c.pressButton() + c.pressShift() + c.isLastStep();
    // An absent expected code adds 0, so only the accessor call matters here.
    sink += c.expectedCode().value_or(0);
    sink += s.background().keepsCurrent();
    // Image slots 1 to 5 are each read, and each picture is also resolved against a made-up
    // folder.
    for (int k = 1; k <= 5; ++k) {
        const ImagePlacement p = s.image(k);
        sink += p.hidden + p.left.value_or(0) + p.top.value_or(0) + p.picture.fileIn(QStringLiteral("/d/")).has_value();
    }
    // Adds the four parts of a rectangle field, counting each missing part as 0.
    const auto rect = [&](const RectField& r) {
        sink += r.left.value_or(0) + r.top.value_or(0) + r.width.value_or(0) + r.height.value_or(0);
    };
    sink += s.hotSpotKeepsPlace() + s.showsTextBox() + s.hasAltCode() + s.altCode().value_or(0);
    rect(s.hotSpot());
    rect(s.textBox());
    rect(s.secondHotSpot());
    if (const auto k = s.keySpec())
        sink += k->shift + k->keyNumber;
    sink += s.cursorSpec().stockNumber() + s.dragCursorSpec().fileName().size();
    sink += s.hintKeepsPlace() + s.hintLeft().value_or(0) + s.hintTop().value_or(0);
    sink += s.showsMenuBar() + s.menuBarLeft().value_or(0) + s.menuBarTop().value_or(0);
    // A layout is built only when the line has a tab spec and TabLayout::textOf finds text for its
    // key; the shown and target tab numbers come straight from the line, so out-of-range tab
    // numbers reach the layout's accessors.
    if (const auto t = s.tabSpec()) {
        sink += t->shownTab + t->targetTab + t->dialogImage;
        if (const auto text = TabLayout::textOf(t->key)) {
            const TabLayout l(*text);
            sink += l.tabCount() + l.pageId(t->shownTab).value_or(QString()).size() + l.leftEdge(t->targetTab) +
                    l.tabWidth(t->targetTab) + l.backLeft();
        }
    }
    if (const auto b = s.backSpec())
        sink += b->count();
    const FontSpec f = s.fontSpec();
    sink += int(f.sizePoints) + f.setsStyle() + f.family().has_value() + f.foreRgb().has_value() + f.backRgb().has_value();
    sink += s.dragTargetX().value_or(0) + s.dragTargetY().value_or(0) + s.hasSecondHotSpot();
    sink += s.plainClickCounts() + s.secondSpotPressCounts();
    return sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QStringList lines = textfile::splitLines(cp936::decode(bytes));
    volatile long long sink = 0;
    for (qsizetype i = 0; i < lines.size() && i < 64; ++i) {
        const StepLine s(lines.at(i));
        sink = sink + touch(s);
        const TabLayout l(lines.at(i));
        sink = sink + l.tabCount() + l.backHeight() + l.leftEdge(int(i % 12));
    }

    // The same bytes as the step file and as the step-text file.
    const QString path = fuzz::putFile(QStringLiteral("288801.mxy"), bytes);
    // The step numbers cover values below the range (-1, 0), the first lines, the last line, one
    // past it and a number far beyond it.
    for (int n : {-1, 0, 1, 2, int(lines.size()), int(lines.size()) + 1, 40000}) {
        const std::optional<QString> line = stepfile::lookupLine(path, n);
        // Step n is line n - 1 of the split text, so any number from 1 to the line count must give
        // back that exact line; numbers past the end are only called, with no result required.
        fuzz::require(n >= 1 || !line, "a step number below 1 reads nothing");
        if (n >= 1 && n <= lines.size())
            fuzz::require(line && *line == lines.at(n - 1), "a step look-up within the file reads that line");
    }
    // The same file now serves as the step-text file: each of the first 16 lines' three text
    // references is looked up in it.
    for (qsizetype i = 0; i < lines.size() && i < 16; ++i) {
        const StepLine s(lines.at(i));
        for (const QString& ref : {s.initialTextRef(), s.expectedTextRef(), s.hintTextRef()}) {
            const QString text = steptext::lookup(path, ref);
            // Only the sizes of the two alternatives are used, so the split is exercised without
            // its contents being checked.
            const steptext::Alternatives a = steptext::alternatives(text);
            sink = sink + a.first.size() + a.second.size();
        }
    }
    return 0;
}

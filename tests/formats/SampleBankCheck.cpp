// Checks the staged sample program folder as a whole: every file the program reads is there
// and decodes, and every reference between the bank's files resolves: question lines to step
// lines, step lines to pictures, step texts, menu entries, tab pages and pointer files, the
// bank index to questions, a question's effect picture to the question it was drawn for.
// Fields are read through the same readers the editor uses.
// The hints' places are checked in SampleBankHintsCheck.cpp.

#include "SampleBankFixture.h"

namespace {

// The questions of a question file whose effect picture was not drawn for them: the generator
// records in every effect picture the code of its question (a "Question" text note); a
// picture shown with another question, or one without the note, is named here.
QStringList foreignEffectPictures(const QString& data, const QStringList& questionLines)
{
    QStringList out;
    // Builds one report line per picture question whose picture note does not equal its code.
    for (const QString& text : questionLines) {
        const QuestionLine q(text);
        if (q.isBlank() || !q.hasPicture())
            continue;
        // The code is the first four characters of the line, e.g. "0506" from "050602picture…".
        const QString code = text.left(4);
        QString madeFor;
        // If fileIn gives no path, or the file is missing or carries no note, madeFor stays empty.
        // Such a question is then reported as drawn for no question.
        if (const auto path = q.picture().fileIn(data)) {
            QImageReader r(*path);
            // The .mxy ending names no image format, so the reader must find it from the bytes.
            r.setDecideFormatFromContent(true);
            madeFor = r.text(QStringLiteral("Question"));
        }
        if (madeFor != code)
            out << QStringLiteral("question %1 shows picture %2, drawn for %3")
                       .arg(code, q.picture().text(), madeFor.isEmpty() ? QStringLiteral("no question") : madeFor);
    }
    return out;
}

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
        // Every paper lists exactly 40 question codes, read one by one with a 1-based index.
        ASSERT_EQ(questionlist::listCount(list), 40) << "paper " << p;
        QSet<QString> seen;
        for (int i = 1; i <= 40; ++i) {
            const QString code = questionlist::listCode(list, i);
            const int value = questionlist::codeValue(code);
            // A code's value splits into unit and question: 502 is unit 5, question 2. The
            // question is 1-based and must lie within that unit's question file.
            const int unit = value / 100;
            const int q = value % 100;
            ASSERT_LT(unit, index.unitCount()) << "paper " << p << " code " << code.toStdString();
            EXPECT_GE(q, 1);
            EXPECT_LE(q, units.at(unit).questions.size()) << "paper " << p << " code " << code.toStdString();
            // The set catches a question repeated within one paper; papers may still share
            // questions.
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
        // A unit's step counts must add up to the lines of its step file, which is what makes the
        // first-step table line up with the steps.
        EXPECT_EQ(sum, units.at(u).steps.size()) << "unit " << u;
    }
    for (const StepRef& s : steps) {
        EXPECT_GE(s.line.text().size(), 196) << s.where;
        // The last-step flag in a step's action code must match whether it is really the final
        // step of its question.
        EXPECT_EQ(s.line.code().isLastStep(), s.lastOfQuestion) << s.where;
    }
}

TEST_F(SampleBank, StepsReferToPicturesAndTextsThatExist)
{
    for (const StepRef& s : steps) {
        const StepLine& l = s.line;
        // A background or layer that keeps the current picture names no file, so only the others
        // need to load.
        if (!l.background().keepsCurrent()) {
            EXPECT_TRUE(pictureLoads(l.background())) << s.where << " background " << l.background().text().toStdString();
        }
        // Layers are numbered 1 to 5, and hidden layers are not checked.
        for (int k = 1; k <= 5; ++k) {
            const ImagePlacement img = l.image(k);
            if (!img.hidden && !img.picture.keepsCurrent()) {
                EXPECT_TRUE(pictureLoads(img.picture)) << s.where << " layer " << k << " " << img.picture.text().toStdString();
            }
        }
        for (const QString& ref : {l.initialTextRef(), l.expectedTextRef(), l.hintTextRef()}) {
            if (steptext::isNone(ref))
                continue;
            // A text reference other than "none" must be a 1-based index into the step-text file.
            const int n = numeric::int16Of(ref);
            EXPECT_GE(n, 1) << s.where;
            EXPECT_LE(n, stepTextCount) << s.where << " step text " << ref.toStdString();
        }
        const ActionCode code = l.code();
        if (code.isTypedIgnoringCase() || code.isRename() || code.isSelection() || code.isTypedWithEnter() ||
            code.isTypedWithCase() || code.isTypedThenClick()) {
            EXPECT_TRUE(l.showsTextBox()) << s.where << " has no text box";
            // A selection step takes its text from the hint reference, and the typed kinds from
            // the expected reference. Either way the referenced text must not be empty.
            const QString& ref = code.isSelection() ? l.hintTextRef() : l.expectedTextRef();
            EXPECT_FALSE(steptext::lookup(stepTextPath, ref).isEmpty()) << s.where << " names no text to type or select";
        }
        // Tab pages are checked only when the menu bar is not shown. The target tab must lie
        // within the layout, the dialog layer must be visible, and every page picture must load.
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
    // The menu file holds five sets of a fixed number of lines each.
    ASSERT_EQ(menu.size(), 5 * menublock::SetLines);
    auto check = [&](const std::string& where, int set, int32_t c) {
        // The action code's digits pick the block, then the group within it, then the 0-based
        // entry. The entry must exist and must not be a separator "-" or empty.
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
        // Menu-bar choices are checked by their expected code and context menus by the code's
        // number. An alternative code is checked too when it opens a context menu.
        if (code.isMenuBarChoice())
            check(s.where, actioncode::menuSetForExpected(*code.expectedCode()), *code.expectedCode());
        else if (code.isContextMenu())
            check(s.where, actioncode::menuSetForExpected(code.number()), code.number());
        if (s.line.hasAltCode() && actioncode::opensContextMenu(*s.line.altCode()))
            check(s.where, actioncode::menuSetForAlt(*s.line.altCode()), *s.line.altCode());
    }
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
    // The 22 bytes are the 6-byte header plus one 16-byte directory entry. The header must have
    // reserved word 0 and type 2, the cursor type of the ICO/CUR format.
    if (b.size() < 22)
        return {-1, -1};
    // Reads a little-endian 16-bit word.
    const auto word = [&b](int at) { return int(uchar(b.at(at))) | (int(uchar(b.at(at + 1))) << 8); };
    if (word(0) != 0 || word(2) != 2)
        return {-1, -1};
    // In a cursor directory entry, the words at offsets 10 and 12 hold the hot spot's x and y.
    return {word(10), word(12)};
}

TEST_F(SampleBank, PointerFilesAreCursorsWithHotSpotsInside)
{
    QStringList names = {"ico01.CUR"}; // the player's pointer for stock-pointer fields
    for (const StepRef& s : steps) {
        // Steps with a text box are skipped, so their pointer fields are not gathered.
        if (s.line.showsTextBox())
            continue;
        for (const CursorSpec& c : {s.line.cursorSpec(), s.line.dragCursorSpec()})
            if (c.isFile())
                names << c.fileName();
    }
    names.removeDuplicates();
    // More than one name means at least one step named a pointer file besides the default.
    EXPECT_GT(names.size(), 1);
    for (const QString& n : names) {
        QFile f(program + "/" + n);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n.toStdString();
        const QByteArray bytes = f.readAll();
        const QPoint hot = curHotSpot(bytes);
        EXPECT_GE(hot.x(), 0) << n.toStdString() << " is no cursor file";
        // A width or height byte of 0 means 256 in the ICO/CUR format.
        const int w = quint8(bytes.at(6)) ? quint8(bytes.at(6)) : 256;
        const int h = quint8(bytes.at(7)) ? quint8(bytes.at(7)) : 256;
        EXPECT_LT(hot.x(), w);
        EXPECT_LT(hot.y(), h);
        QImageReader r(program + "/" + n);
        r.setDecideFormatFromContent(true);
        // Beyond the header checks, Qt must also be able to decode the cursor as an image.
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
        // A width divisible by 4 lets the face split into four whole frames.
        EXPECT_EQ(r.read().width() % 4, 0) << id;
    }
    for (int n = 0; n < 5; ++n) {
        const TextFile page = textfile::read(data + QStringLiteral("l3818%1.mxy").arg(n));
        ASSERT_TRUE(page.ok()) << n;
        // The five help pages 0 to 4 must each declare the gb2312 charset somewhere in their text.
        EXPECT_TRUE(page.lines.join(QString()).contains(QLatin1String("charset=gb2312"))) << n;
    }
}

TEST_F(SampleBank, EffectPicturesShowTheirOwnQuestion)
{
    // Counts the picture questions across all units.
    int withPicture = 0;
    for (const UnitFiles& u : units) {
        for (const QString& q : u.questions)
            withPicture += QuestionLine(q).hasPicture() ? 1 : 0;
        const QStringList foreign = foreignEffectPictures(data, u.questions);
        EXPECT_TRUE(foreign.isEmpty()) << foreign.join(QLatin1Char('\n')).toStdString();
    }
    // At least two are required so that an empty foreign list proves something.
    EXPECT_GE(withPicture, 2); // the check has something to look at
}

} // namespace

// A question whose effect picture was drawn for another question, or for none, fails the
// check; the question the picture was drawn for passes.
TEST(EffectPictureCheck, APictureOfAnotherQuestionIsNamed)
{
    testsupport::TempFolder t;
    const auto picture = [&](const QString& id, const QString& madeFor) {
        // Writes a small PNG as an .mxy file, with the "Question" note set only when madeFor is
        // not empty.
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

    // qp0001 carries note 0502, so question 0502 passes, and the second line has no picture and is
    // skipped.
    EXPECT_EQ(foreignEffectPictures(data, {QStringLiteral("050202pictureqp0001合并第一行"),
                                           QStringLiteral("050301拖动表格的右边框")}),
              QStringList());
    // The same picture shown with question 0506 is named with the question it was drawn for.
    EXPECT_EQ(foreignEffectPictures(data, {QStringLiteral("050602pictureqp0001拖动表格的右边框")}),
              QStringList{QStringLiteral("question 0506 shows picture qp0001, drawn for 0502")});
    // qp0002 has no note and qp0009 has no file, so both report "no question".
    EXPECT_EQ(foreignEffectPictures(data, {QStringLiteral("050702pictureqp0002插入表格"),
                                           QStringLiteral("050802pictureqp0009插入表格")}),
              (QStringList{QStringLiteral("question 0507 shows picture qp0002, drawn for no question"),
                           QStringLiteral("question 0508 shows picture qp0009, drawn for no question")}));
}

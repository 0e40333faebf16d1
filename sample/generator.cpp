// Writes the sample program folder from the readable sources in this folder:
//   product.txt        product information (ver.txt, 288901.mxy, version, module number)
//   bank/menus.txt     the menu captions (sMenu.sys)
//   bank/*.txt         picture aliases, units, questions and their steps
//   help/l3818N.html   the five help pages
// and the pictures drawn by the picture families. Running it twice gives identical files.
//
// Usage: sample_generator <sample source folder> <program folder> [coverage list file] [preview folder]
// (the preview folder receives every step composed as the editor shows it, for reviewing)

#include "Bank.h"
#include "CursorFile.h"
#include "exam_pictures.h"
#include "home_pictures.h"
#include "update_pictures.h"
#include "list_pictures.h"
#include "MenuBook.h"
#include "PictureBook.h"
#include "Screens.h"
#include "panel_pictures.h"
#include "paper_pictures.h"
#include "SourceText.h"

#include "formats/DigitPacked.h"
#include "formats/TextFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <cstdio>

namespace {

// Product description read from product.txt; readProduct requires module, dataFolder and number,
// while title and version may stay empty.
struct Product {
    QString module;
    QString title;
    QString dataFolder;
    QString number;
    QString version;
    // Forty-one empty entries, so every index readProduct accepts (0 to 40) already exists and is
    // set by plain assignment; the whole list goes to 288901.mxy and entries 26 to 40 into
    // ver.txt.
    QStringList info = QStringList(41);
};

// Dispatches each source line on its first token; a later line with the same keyword overwrites
// the earlier value, and any other keyword is reported through the line's fail.
Product readProduct(const QString& path)
{
    Product p;
    for (const SourceLine& l : readSource(path)) {
        const QString kw = l.tokens.value(0);
        if (kw == QLatin1String("module"))
            p.module = l.rest;
        else if (kw == QLatin1String("title"))
            p.title = l.rest;
        else if (kw == QLatin1String("datafolder"))
            p.dataFolder = l.rest;
        else if (kw == QLatin1String("number"))
            p.number = l.rest;
        else if (kw == QLatin1String("version")) {
            // The update orders versions by comparing the stamps as text, which is their
            // chronological order only for stamps of twelve digits.
            p.version = l.rest;
            // "20" followed by ten digits, twelve digits in all, so that text comparison and time
            // order agree.
            static const QRegularExpression stamp(QStringLiteral("^20\\d{10}$"));
            if (!stamp.match(p.version).hasMatch())
                l.fail(QStringLiteral("the version is a time stamp YYYYMMDDHHMM"));
        }
        else if (kw == QLatin1String("info")) {
            // toInt yields 0 for a non-numeric token, so such a line lands in entry 0 instead of
            // failing the range check.
            const int n = l.tokens.value(1).toInt();
            if (n < 0 || n > 40)
                l.fail(QStringLiteral("info entries are 0-40"));
            const QString t = l.rest;
            // Keeps what follows the first space of the rest; when the rest holds no space,
            // indexOf gives -1 and mid(0) keeps the whole rest, which the token count check below
            // then clears.
            p.info[n] = t.mid(t.indexOf(QLatin1Char(' ')) + 1).trimmed();
            // With fewer than three tokens the line names an index but no text, so the entry is
            // emptied.
            if (l.tokens.size() < 3)
                p.info[n].clear();
        } else
            l.fail(QStringLiteral("unknown keyword ") + kw);
    }
    // Checked only after all lines are read, so the keywords may come in any order.
    if (p.module.isEmpty() || p.dataFolder.isEmpty() || p.number.isEmpty())
        throw std::runtime_error("product.txt names module, datafolder and number");
    return p;
}

// Encodes in memory and throws if the encoder fails, so a picture that cannot be encoded stops the
// run.
QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "png");
    w.setCompression(100); // Qt maps 0-100 to the PNG levels: the smallest files
    if (!w.write(image))
        throw std::runtime_error("cannot encode a picture");
    return bytes;
}

// Zero-pads to at least two digits: 7 gives "07" and 42 stays "42"; a value over 99 keeps all its
// digits, which is why run caps a unit at 99 questions.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Four fixed papers of 40 questions: each draws from every unit in turn, in an order shuffled
// by a fixed linear congruential sequence, so the papers differ but never change.
QStringList papers(const QList<ComposedUnit>& units, int count)
{
    QStringList out;
    for (int p = 0; p < count; ++p) {
        QList<QStringList> pools;
        // Each paper has its own starting seed (paper 0 starts at 12345, paper 1 at 20264), so the
        // papers shuffle differently yet the same way on every run.
        quint32 seed = 12345u + 7919u * quint32(p);
        auto next = [&seed]() {
            // Unsigned 32-bit arithmetic wraps modulo 2^32; bits 16 to 30 of the new state give a
            // value from 0 to 32767.
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) & 0x7fff;
        };
        for (const ComposedUnit& u : units) {
            QStringList codes;
            for (const ComposedQuestion& q : u.questions)
                codes << q.code;
            // Fisher-Yates shuffle from the last code down; all units of a paper draw from one
            // sequence, so each unit's shuffle also depends on the units before it.
            for (int i = int(codes.size()) - 1; i > 0; --i)
                codes.swapItemsAt(i, int(next() % quint32(i + 1)));
            pools << codes;
        }
        QStringList paper;
        int round = 0;
        // Round-robin: round r takes the r-th shuffled code of every unit that has one, until 40
        // are collected; with units of 3, 5 and 40 questions, rounds 0 to 2 take three codes each
        // and later rounds fewer.
        while (paper.size() < 40) {
            bool any = false;
            for (int u = 0; u < pools.size() && paper.size() < 40; ++u) {
                // The starting unit rotates with the paper number: with three units, paper 1
                // visits units 1, 2, 0 and paper 2 visits 2, 0, 1.
                const int unit = (u + p) % int(pools.size());
                if (round < pools.at(unit).size()) {
                    paper << pools.at(unit).at(round);
                    any = true;
                }
            }
            // A round in which no unit has a code left means every pool is used up; -1 plus the
            // increment below restarts at round 0, so codes repeat.
            if (!any)
                round = -1; // fewer than 40 questions in the bank: repeat
            ++round;
        }
        // A paper is its 40 codes concatenated without a separator, one line per paper.
        out << paper.join(QString());
    }
    return out;
}

// Writes every picture of the book as its id plus ".mxy"; the ".rar" copies follow, and the ".mxy"
// of l62009 is deleted afterwards, leaving that picture only under its ".rar" name.
void writePictures(PictureBook& book, const QString& dataDir)
{
    for (const Picture* pic : book.all()) {
        const QByteArray png = pngBytes(pic->image);
        textfile::writeBytes(dataDir + pic->id + QStringLiteral(".mxy"), png);
    }
    // The editor window's and the player's icon, and the editor's logo, use ".rar" names.
    textfile::writeBytes(dataDir + QStringLiteral("l62011.rar"), pngBytes(book.get(QStringLiteral("l62011")).image));
    textfile::writeBytes(dataDir + QStringLiteral("l62009.rar"), pngBytes(book.get(QStringLiteral("l62009")).image));
    QFile::remove(dataDir + QStringLiteral("l62009.mxy"));
}

// A UTF-8 source file as lines, without line ends and trailing empty lines.
QStringList readTextLines(const QString& src)
{
    // Reads the whole file as UTF-8, splits on LF and strips one CR per line, so LF and CRLF files
    // give the same lines; the empty line after a final line end is dropped with any other
    // trailing empty lines.
    QFile f(src);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + src).toStdString());
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void writeHelp(const QString& sampleDir, const QString& dataDir)
{
    // Pages l38180 to l38184 are read from help/ and written to the data folder as l3818N.mxy; a
    // missing page throws from readTextLines.
    for (int n = 0; n < 5; ++n) {
        const QString src = sampleDir + QStringLiteral("/help/l3818%1.html").arg(n);
        const QStringList lines = readTextLines(src);
        // The declaration is searched for in the whole page, not only its first lines.
        if (!lines.join(QString()).contains(QLatin1String("charset=gb2312")))
            throw std::runtime_error(("help page without a gb2312 charset declaration: " + src).toStdString());
        textfile::write(dataDir + QStringLiteral("l3818%1.mxy").arg(n), lines);
    }
}

// The notice banner that the update delivers into ksdata (text with "◎" for a line break,
// colour, link), so that the list pages show it on the sample bank too.
void writeNotice(const QString& sampleDir, const QString& out)
{
    QStringList lines = readTextLines(sampleDir + QStringLiteral("/notice.txt"));
    // Lines starting with '#' are comments; exactly three lines must remain and the first may not
    // be blank.
    lines.removeIf([](const QString& l) { return l.startsWith(QLatin1Char('#')); });
    if (lines.size() != 3 || lines.at(0).trimmed().isEmpty())
        throw std::runtime_error("notice.txt: three lines expected (text, colour, link)");
    // Written into ksdata under the program folder, which run keeps, while the data folder is
    // rebuilt.
    textfile::write(out + QStringLiteral("/ksdata/170100.mxy"), lines);
}

void writeCursors(const QString& out)
{
    // One file per cursor number at the program folder's root: number 4 becomes ico04.CUR.
    for (int n : cursorfile::numbers()) {
        QPoint hot;
        const QImage img = cursorfile::draw(n, &hot);
        textfile::writeBytes(out + QStringLiteral("/ico%1.CUR").arg(two(n)), cursorfile::encode(img, hot));
    }
}

// Developer preview: every step of every question composed as the editor would show it
// (background, layers, red hot spot, blue second hot spot, green text box, yellow hint).
void writePreview(PictureBook& book, const QList<ComposedUnit>& units, StepTexts& texts, const QString& dir)
{
    QDir().mkpath(dir);
    QMap<QString, QImage> byId;
    for (const Picture* p : book.all())
        byId.insert(p->id, p->image);
    const QStringList textLines = texts.fileLines();
    for (const ComposedUnit& u : units)
        for (const ComposedQuestion& q : u.questions) {
            // Each question starts on a white screen; within a question the background carries
            // over from step to step.
            QImage screen(800, 600, QImage::Format_RGB32);
            screen.fill(Qt::white);
            // Layer slots persist across the steps of one question and are cleared at its first
            // step.
            QImage layers[6];
            for (int s = 0; s < q.stepLines.size(); ++s) {
                const QString l = q.stepLines.at(s);
                // col is 1-based: col(12, 6) is characters 12 to 17. n divides a twips field by 15
                // to get pixels, so "03000" becomes 200.
                auto col = [&](int c, int w) { return l.mid(c - 1, w); };
                auto n = [&](int c, int w) { return col(c, w).toInt() / 15; };
                // "888888" keeps the previous background; an id missing from the map also keeps
                // it, because value falls back to the current screen.
                if (col(12, 6) != QLatin1String("888888"))
                    screen = byId.value(col(12, 6), screen);
                // Overlays go onto a copy so the hot spots and labels do not carry into the next
                // step's background.
                QImage shot = screen.copy();
                QPainter p(&shot);
                // Each slot is a 10-character position (x then y, five characters each) followed
                // by a 6-character picture id.
                const int starts[] = {18, 34, 50, 135, 151};
                for (int k = 0; k < 5; ++k) {
                    const int c = starts[k];
                    if (s == 0)
                        layers[k] = QImage();
                    // An all-zero position hides the slot for this step without forgetting its
                    // picture, so a later step can show it again with "888888".
                    if (col(c, 10) == QLatin1String("0000000000"))
                        continue;
                    // A new id replaces the slot's picture; an id missing from the map leaves a
                    // null image, which is not drawn.
                    if (col(c + 10, 6) != QLatin1String("888888"))
                        layers[k] = byId.value(col(c + 10, 6));
                    if (!layers[k].isNull())
                        p.drawImage(n(c, 5), n(c + 5, 5), layers[k]);
                }
                // Four five-character twips fields from column c: x, y, width and height.
                auto rect = [&](int c) { return QRect(n(c, 5), n(c + 5, 5), n(c + 10, 5), n(c + 15, 5)); };
                p.setBrush(Qt::NoBrush);
                if (col(66, 20) != QString(20, QLatin1Char('0'))) {
                    p.setPen(QPen(Qt::red, 2));
                    p.drawRect(rect(66));
                }
                // Tested on the width and height fields alone (characters 187 to 196) of the
                // rectangle that starts at column 177.
                if (col(187, 10) != QString(10, QLatin1Char('0'))) {
                    p.setPen(QPen(Qt::blue, 2));
                    p.drawRect(rect(177));
                }
                // A non-numeric or all-zero field means no text box.
                if (col(86, 20).toLongLong() != 0) {
                    p.setPen(QPen(QColor(0, 160, 0), 2));
                    p.drawRect(rect(86));
                }
                // A 1-based line number into the step texts; 0 or a non-numeric field means no
                // hint. The first three characters of that text line are dropped before the hint
                // caption is built.
                const int hintLine = col(122, 3).toInt();
                if (hintLine > 0) {
                    const QString hint = Bank::hintCaption(col(8, 4), textLines.value(hintLine - 1).mid(3));
                    p.setFont(art::uiFont(13, true));
                    const QRect at(QPoint(n(112, 5), n(117, 5)), Bank::hintSize(hint));
                    p.fillRect(at, QColor(255, 255, 0));
                    p.setPen(Qt::red);
                    p.drawText(at, Qt::AlignCenter, hint);
                }
                p.setPen(Qt::darkMagenta);
                p.setFont(art::uiFont(11, true));
                p.drawText(QRect(4, 584, 400, 16), Qt::AlignLeft | Qt::AlignVCenter,
                           q.code + QStringLiteral(" step %1 code %2").arg(s + 1).arg(col(8, 4)));
                p.end();
                // Named by question code and step number padded to two digits, so step 3 of a
                // question is saved as its code followed by "-03.png".
                shot.save(dir + QStringLiteral("/%1-%2.png").arg(q.code).arg(s + 1, 2, 10, QLatin1Char('0')));
            }
        }
}

int run(const QString& sampleDir, const QString& out, const QString& coveragePath, const QString& previewDir)
{
    // Read first, so a faulty product.txt stops the run before anything is written.
    const Product product = readProduct(sampleDir + QStringLiteral("/product.txt"));
    PictureBook book;
    // The picture families are registered before any get asks for a picture by id.
    screens::registerProgramArt(book);
    screens::registerEditor(book);
    screens::registerDialogs(book);
    screens::registerTabPages(book);
    screens::registerLayerArt(book);
    screens::registerPanelArt(book);
    // the program's own pictures and every page of the tabbed dialogs exist whether or not a
    // step names them
    for (const char* id : {"l20059", "l62011", "l62009", "l20069", "l20067", "l20071", "l20072", "l20000",
                              "l20001", "l20002", "l20003"})
        book.get(QString::fromLatin1(id));
    // For tab keys A to I, page 1 is always requested and page N (2 to 6) only when page 1 has a
    // region named tabN: if tabC?p=1 has regions tab2 and tab3, pages 1 to 3 of C are requested.
    for (const QChar key : QStringLiteral("ABCDEFGHI"))
        for (int p = 1; p <= 6; ++p)
            if (p == 1 || book.get(QStringLiteral("tab%1?p=1").arg(key)).regions.contains(QStringLiteral("tab%1").arg(p)))
                book.get(QStringLiteral("tab%1?p=%2").arg(key).arg(p));

    // Loaded before the bank, which is built with the menu book.
    MenuBook menus;
    menus.load(sampleDir + QStringLiteral("/bank/menus.txt"));
    Bank bank(book, menus);
    QDir bankDir(sampleDir + QStringLiteral("/bank"));
    // Sorted by name so the files load in the same order on every run; menus.txt was already
    // loaded above.
    for (const QString& f : bankDir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        if (f != QLatin1String("menus.txt"))
            bank.load(bankDir.filePath(f));
    const QList<ComposedUnit>& units = bank.units();
    if (units.isEmpty())
        throw std::runtime_error("the bank has no unit");

    // Program folder. The data folder is written afresh; ksdata (the user's state) is kept, but
    // for the notice banner, which comes with the bank (writeNotice).
    const QString dataDir = out + QLatin1Char('/') + product.dataFolder + QLatin1Char('/');
    // Deleting the data folder first removes files of earlier runs that this run no longer writes.
    QDir(dataDir).removeRecursively();
    if (!QDir().mkpath(dataDir) || !QDir().mkpath(out + QStringLiteral("/ksdata")))
        throw std::runtime_error("cannot create the program folder");

    // ver.txt holds 40 lines: the four product fields, 21 unit names (units 0 to 20, empty where
    // the bank has fewer), then info entries 26 to 40; units past 20 are not named here.
    QStringList ver = {product.module, product.title, product.dataFolder, product.number};
    for (int u = 0; u <= 20; ++u)
        ver << (u < units.size() ? units.at(u).name : QString());
    for (int k = 26; k <= 40; ++k)
        ver << product.info.at(k);
    textfile::write(out + QStringLiteral("/ver.txt"), digitpacked::packLines(ver));
    textfile::write(dataDir + QStringLiteral("288901.mxy"), digitpacked::packLines(product.info));
    textfile::write(dataDir + QStringLiteral("288892.mxy"), {QStringLiteral("0")});
    textfile::write(dataDir + QStringLiteral("288895.mxy"), {product.version});
    textfile::write(dataDir + QStringLiteral("288899.mxy"), {product.number});

    // Unit question sets 20 + u (step file) and 70 + u (question file).
    QString counts;
    // Unit u's step lines go to 2888(20+u) and its question lines to 2888(70+u): unit 0 gives
    // 288820.mxy and 288870.mxy.
    for (int u = 0; u < units.size(); ++u) {
        QStringList steps;
        QStringList questions;
        for (const ComposedQuestion& q : units.at(u).questions) {
            questions << q.questionLine;
            steps << q.stepLines;
        }
        // The count is written with two digits below, so 99 is the most a unit can report.
        if (questions.size() > 99)
            throw std::runtime_error("a unit holds at most 99 questions");
        textfile::write(dataDir + QStringLiteral("2888%1.mxy").arg(two(20 + u)), steps);
        textfile::write(dataDir + QStringLiteral("2888%1.mxy").arg(two(70 + u)), questions);
        counts += two(int(questions.size()));
    }
    const int paperCount = 4;
    // First line: paper count then unit count, two digits each ("0403" for four papers and three
    // units); second line the per-unit counts ("0712" for units of 7 and 12); then one line per
    // paper.
    QStringList index = {two(paperCount) + two(int(units.size())), counts};
    index << papers(units, paperCount);
    textfile::write(dataDir + QStringLiteral("288891.mxy"), index);
    textfile::write(dataDir + QStringLiteral("288890.mxy"), bank.texts().fileLines());
    textfile::write(out + QStringLiteral("/sMenu.sys"), menus.fileLines());
    writeHelp(sampleDir, dataDir);
    writePictures(book, dataDir);
    writeHomePictures(dataDir);
    writeUpdatePictures(dataDir);
    writeExamPictures(dataDir);
    writePaperPictures(dataDir);
    writeListPictures(dataDir);
    // Cursors and the notice go to the program folder, not the data folder.
    writeCursors(out);
    writeNotice(sampleDir, out);

    if (!coveragePath.isEmpty()) {
        QStringList cov;
        for (const ComposedUnit& u : units)
            for (const ComposedQuestion& q : u.questions)
                cov << q.code + QStringLiteral(": ") + q.kinds.join(QStringLiteral(" | "));
        QFile f(coveragePath);
        // A coverage file that cannot be opened is skipped without stopping the run.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write((cov.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    if (!previewDir.isEmpty())
        writePreview(book, units, bank.texts(), previewDir);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Created before the argument check because the pictures draw text, which needs a
    // QGuiApplication.
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: sample_generator <sample folder> <program folder> [coverage file]\n");
        return 2;
    }
    // Exit codes: 0 on success, 1 when run throws, 2 when fewer than two folders are given.
    try {
        return run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                   argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString(),
                   argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
    } catch (const RunError& e) {
        std::fprintf(stderr, "sample_generator: %s\n", e.description.toUtf8().constData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sample_generator: %s\n", e.what());
    }
    return 1;
}

#pragma once
// The built-in layouts of simulated tabbed dialogs, one 125-character text per key "A" to "I"
// ("J", "K" and "L" have the key and a blank). All numbers are design twips relative to the
// top-left corner of the picture layer that shows the dialog:
//
//   column 1          key
//   column 2          number of tabs N
//   columns 3-6       top of the tab strip
//   columns 7-9       height of the tabs
//   10i..10i+5        PictureId of the page with tab i selected (i = 1..N)
//   10i+6..10i+9      left edge of tab i; for i = N + 1 the right edge of tab N
//   columns 110-125   left, top, width, height of the step-back spot (4 columns each)

#include <QString>
#include <optional>

class TabLayout {
public:
    explicit TabLayout(QString text = {}) : text_(std::move(text)) {}

    // The layout text of a key "A" to "L"; empty for any other key.
    static std::optional<QString> textOf(QChar key);

    const QString& text() const { return text_; }
    QChar key() const { return text_.isEmpty() ? QChar() : text_.at(0); }
    int tabCount() const { return number(2, 1); }
    int stripTop() const { return number(3, 4); }
    int tabHeight() const { return number(7, 3); }

    // Characters 10 * tab to 10 * tab + 5: the page of a tab. Empty for a tab below 1 (no such
    // characters); a tab past the last gives whatever the text holds there.
    std::optional<QString> pageId(int tab) const;
    // Left edge of tab i (tab N + 1: the right edge of tab N).
    int leftEdge(int tab) const;
    int tabWidth(int tab) const { return leftEdge(tab + 1) - leftEdge(tab); }

    int backLeft() const { return number(110, 4); }
    int backTop() const { return number(114, 4); }
    int backWidth() const { return number(118, 4); }
    int backHeight() const { return number(122, 4); }

private:
    int number(int first, int length) const;
    QString text_;
};

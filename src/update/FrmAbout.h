#pragma once
// FrmAbout: the About box. A frameless topmost box with the product's titles, the home page's
// version line, the program folder (a click opens it in the file browser) and the maker's line.
// Either of its two buttons closes it; its top strip drags it. It reads the product settings
// and writes nothing.

#include "core/VemoButton.h"

#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>

class QLabel;

class FrmAbout : public QDialog {
    Q_OBJECT
public:
    // Lays the box out from the product settings; versionLine is the caption of the home
    // page's version line LblInfo(0).
    explicit FrmAbout(const QString& versionLine = {}, QWidget* parent = nullptr);

    QLabel* lblMove = nullptr;
    QLabel* ImgLogo1 = nullptr;
    // The text labels, by their index in Label1 (the design's; 5 is not used).
    enum Label : size_t {
        VersionLabel = 0,    // the home page's version line
        TitleLabel = 1,      // the program title, blue
        StripTitleLabel = 2, // the program title again, white on the drag strip
        FolderLabel = 3,     // "系统工作目录: " and the program folder; a click opens the folder
        ProductLabel = 4,    // "── " and the product title, red and bold
        AuthorLabel = 6,     // product settings entry 7
    };
    static constexpr std::array<Label, 6> Labels{VersionLabel, TitleLabel,   StripTitleLabel,
                                                 FolderLabel,  ProductLabel, AuthorLabel};
    std::array<QLabel*, 7> Label1{};
    std::array<VemoButton*, 2> LblClick{};

    // The separator lines in pixels: Line1(4) grey, Line1(3) its white edge.
    QLine line4() const { return line4_; }
    QLine line3() const { return line3_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Label1_Click(int index);

    QPixmap background_;
    QLine line4_;
    QLine line3_;
};

// Opens a folder in the platform's file browser (tests replace it; empty restores the real one).
void setFolderOpener(std::function<void(const QString& folder)> opener);

// The home page's information labels: shows the About box modally, with no owner, and returns
// when it has closed.
void showAbout(const QString& versionLine);

// Makes a left-button click (on release) on label show the About box with the version line
// that versionLine gives at that moment.
void openAboutOnClick(QLabel* label, std::function<QString()> versionLine);

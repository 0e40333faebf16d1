#pragma once
// FrmFengmian: the home page, a frameless 800 x 600 window from which every study mode starts.
// Two views: the home screen (background picture with the large entry buttons) and a panel
// view (top bar with tabs over one of five panels). Every button is one member of the command
// array ClickBotn(0..99), dispatched by ClickBotn_Click. The page is built completely by
// FengMainCsh each time the window is created; the window is unloaded when a session starts and
// created again when it ends, and TimFH then runs the command named by returnButton.

#include "BankLoading.h"
#include "formats/ExamHistory.h"
#include "core/FormTimer.h"
#include "core/HomePageLink.h"
#include "core/VemoButton.h"
#include "formats/ReviewedBook.h"

#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class HelpBrowser;
namespace homelayout {
enum class Container;
}
class SessionLaunchWindows;

class FrmFengmian : public QWidget {
    Q_OBJECT
public:
    // Creates the window and runs its load (Form_Load); it is not shown.
    FrmFengmian();
    ~FrmFengmian() override;

    // The page build: every control's face, place and caption, the panels' first contents.
    void FengMainCsh();

    // The pictures the build loads from the data folder, in the order it loads them
    // (FrmFengmianBuild.cpp).
    static QStringList buildPictureNames();

    // The command of index 0-99, exactly as a click of that button.
    void ClickBotn_Click(int index);

    // The deferred command after a session: 100 ms, disabled until a returning window arms it.
    FormTimer* TimFH = nullptr;

    // The command buttons; indexes 9, 10, 26 and 27 are not on the page (null).
    std::array<VemoButton*, 100> ClickBotn{};

    // Layers and containers.
    QLabel* picShouYe = nullptr;       // home-screen background, drag area
    std::array<QLabel*, 22> LblInfo{}; // 0-3 information line, 17-21 link areas (others null)
    QLabel* PicTOP = nullptr;          // top bar
    QLabel* lblMove = nullptr;         // drag label of the top bar
    QLabel* LblCaption = nullptr;      // title in the top bar
    QLabel* PicTiKu = nullptr;         // unit panel
    QLabel* PicKaCH = nullptr;         // paper panel
    QLabel* PicBiaoZhi = nullptr;      // marked-question panel
    QLabel* PicCuoTi = nullptr;        // wrong-answer panel
    QLabel* PicHelp = nullptr;         // help panel
    QLabel* PicAd = nullptr;           // notice banner box
    QLabel* LblAD = nullptr;

    // Unit panel controls.
    QLabel* PicUnitLeft = nullptr;
    QLabel* ImgUnitGezi = nullptr;
    QLabel* ImgUnitD = nullptr;        // bar of the done questions
    QLabel* ImgUnitC = nullptr;        // bar of the not-done questions
    QLabel* imgPicIII = nullptr;
    std::array<QLabel*, 5> LblUnitDQCAP{};

    // Form-level choices of the unit panel.
    int selectedUnit = -1;
    int unitFilter = 0;

    // Marked-question and wrong-answer panels: background, counters (not reviewed, reviewed),
    // the note shown while the book's files are damaged, and the review filters (bit 1 not
    // reviewed, bit 2 reviewed).
    QLabel* ImgBiaoZhiBack = nullptr;
    QLabel* LblBiaoZhiWei = nullptr;
    QLabel* LblBiaoZhiYI = nullptr;
    QLabel* LblBiaoZhiDamaged = nullptr;
    QLabel* ImgCuoTiBack = nullptr;
    QLabel* LblCuoTiWei = nullptr;
    QLabel* LblCuoTiYI = nullptr;
    QLabel* LblCuoTiDamaged = nullptr;
    int markedFilter = 1;
    int wrongFilter = 1;

    // Help panel: side picture, the page browser and the topic title.
    QLabel* PicHelpLeft = nullptr;
    HelpBrowser* WebHelpCON = nullptr;
    QLabel* LlbHelpCAP = nullptr;

    // The notice banner's link (line 3 of the notice record), opened by a click on the notice.
    QString noticeLink;

    // Clicks on the information labels and on the notice.
    void LblInfo_Click(int index);
    void LblAD_Click();

    // Shows the About box modally for LblInfo_Click(0 or 21); tests replace it (an empty
    // function restores the About box).
    static void setAboutBox(std::function<void()> show);

    // The stored random papers, read by each build (the paper panel labels them).
    bankloading::RandomPaperTable randomPapers;
    int randomPaperCount = 0;

    // Paper panel controls: one card per paper slot 0-29 (its start button is ClickBotn 70 + s).
    // The cards' labels are made when the panel is first opened or one of its categories is
    // chosen (most visits of the page never show them): until then their arrays hold null,
    // and each build keeps what the cards will show. Once made, every build updates them.
    void makePaperCards();
    bool paperCardsMade() const { return ImgShiJuan[0] != nullptr; }
    QLabel* PicKaCHLeft = nullptr;
    std::array<QLabel*, 30> ImgShiJuan{};
    std::array<QLabel*, 30> LblShiJuanBiao{};
    std::array<QLabel*, 30> LblShiJuanTime{};
    std::array<QLabel*, 30> LblShiJuanSSSS{};
    std::array<QLabel*, 30> LblShiJuanScore{};
    std::array<QLabel*, 30> LblShiJuanCCC{};   // "错题复习": review of the wrong questions
    std::array<QLabel*, 30> LblShiJuanCuoTi{};
    std::array<QLabel*, 30> LblShiJuanDel{};   // "删除试卷" on random cards
    QLabel* ImgSuiJi = nullptr;                // the generator category's picture
    QLabel* LblNoHis = nullptr;

    // Form-level values of the paper panel, set by each build.
    int lastSprintSlot = 7;
    ExamHistory examHistoryLines;

    // The links of card s, exactly as a click on them.
    void LblShiJuanCCC_Click(int slot);
    void LblShiJuanDel_Click(int slot);

    // The window's own picture (drawn under every control).
    const QPixmap& picture() const { return picture_; }

    // The windows a session is handed to (the log-on, the question panel and the editor),
    // wired at program start; tests use a fake. Without them a start goes no further than the
    // session state.
    static void setSessionWindows(SessionLaunchWindows* windows);
    static SessionLaunchWindows* sessionWindows();

protected:
    void paintEvent(QPaintEvent* event) override;
    // A close from the window manager (title bar, Alt+F4, task bar) is the page's own leave
    // command: it asks first, and only a confirmation ends the program. The program's own
    // unload (a session start) closes the page as usual.
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void createControls();
    // The buttons of one container of the page's layout, made on its parent.
    void createButtons(homelayout::Container where, QWidget* parent);
    void createUnitControls(const QFont& pageFont);

    // Views.
    // Shows the top bar and one list panel, its tab disabled, runs the panel's opening choice
    // and shows the notice banner.
    void showListPanel(QLabel* panel, int tab, const std::function<void()>& opening);
    void showHelpPanel();
    void showHomeScreen();
    void minimise();
    void exitProgram();
    void setTabs(int openTab);

    // Build steps.
    void buildFaces();
    static void prepareBuildPictures(); // decodes the page's pictures ahead (FrmFengmianBuild.cpp)
    void buildPointers();
    void buildInfoLine(const QString& versionLineAsRead);
    void buildContactLines();
    void buildCaptions(const QString& versionLine);
    void placeBottomRowAndTabs();
    void buildHomeScreen();

    // Unit panel (build and commands).
    void loadUnitPanel();
    void buildUnitPanel();
    void buildUnitList();
    void buildUnitChart();
    void openUnitPanel();
    void selectUnit(int unit);
    void showUnitSummary();
    void showUnitPage(int page);
    void setUnitFilter(int filter);
    void showUnitProgress(int count, int notDone, int button);
    void applyUnitPage(int unit);

    // Marked-question, wrong-answer and help panels, and the notice banner.
    void createListControls();
    void loadNotice();
    void showNotice();
    void buildReviewPanels();
    void buildHelpPanel();
    void toggleReviewFilter(BookKind kind, int bit);
    void startReviewPractice(BookKind kind);
    void clearReviewList(BookKind kind);
    // Shows a help topic; pageWhenShown leaves its page to be read when the help view is next
    // shown (the build's opening topic).
    void showHelpTopic(int topic, bool pageWhenShown = false);

    // Unit practice start (command 20).
    void startUnitPractice();

    // Paper panel (build, commands and the starts of its cards).
    void createPaperControls();
    void buildPaperPanel();
    void applyPaperCard(int slot);
    void openPaperPanel();
    void selectPaperCategory(int index, const QString& key = QStringLiteral("clickbotn"));
    void startPaper(int index);
    void drawRandomPaper();

    // Loads a data-folder picture into a label; a picture that cannot be loaded is reported by
    // the caller's guard and leaves the previous picture.
    static void setPicture(QLabel* label, const QString& name, bool takeSize = true);
    static void setFace(VemoButton* button, const QString& name);
    VemoButton* button(int index) const;

    // Runs a session start through the session windows, unloading this page on hand-over.
    void launch(const std::function<void(SessionLaunchWindows&)>& start);

    // What each paper card shows, as the last build read it, and whether it is shown.
    struct PaperCard {
        QString name;
        bool nameHighlighted = false;
        QString deleteCaption;
        QString wrongCaption;
        QString timeCaption;
        QString score;
    };
    std::array<PaperCard, 30> paperCards_{};
    std::array<bool, 30> paperCardShown_{};
    QPixmap paperCardPicture_;

    QPixmap picture_;
    QPixmap doneBar_;
    QPixmap notDoneBar_;
};

// The home page as start-up and the returning windows reach it: loads it when it is not
// loaded, then shows it (unless its load has ended the program) and runs at once the return
// command that the end of a session armed.
class FrmFengmianLink final : public HomePageLink {
public:
    void show() override;
    void armReturn() override;
};

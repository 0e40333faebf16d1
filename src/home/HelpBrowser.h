#pragma once
// The help view of the home page: shows a help page file of the bank as rich text. Its web
// links open in the desktop's browser (http and https only), its links to other pages of the
// help folder open in the view, and its pictures and style sheets load from the help folder
// by their relative names; every other link or resource is refused.

#include <QString>
#include <QTextBrowser>

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // Shows the page file of a help topic; its folder is the help folder from then on. A page
    // that cannot be read leaves the view empty.
    void showTopicPage(const QString& path);

    // The same, except that a view not on screen reads and lays the page out only when it is
    // next shown (the home page opens its help view on the first topic at every build, and
    // most visits of the page never show it).
    void showTopicPageWhenShown(const QString& path);

    // Keeps the bottom pixels of the view free of text (something of the page lies over them):
    // the text ends above them, and its last line can be scrolled into sight.
    void keepBottomClear(int pixels);

    // The page file shown ("" before the first).
    const QString& currentPage() const { return page_; }

    // A picture or style sheet of the page: the file's bytes when the name is relative and
    // leads to a file inside the help folder, else nothing.
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void followLink(const QUrl& link);
    void showPage(const QString& path, const QString& fragment);

    QString folder_;
    QString page_;
    bool pagePending_ = false; // page_ is to be read when the view is shown
};

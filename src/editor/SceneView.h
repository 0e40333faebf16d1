#pragma once
// Drawing helpers of the editor window: the conversion between the editor's twips and the
// window's pixels, the pictures and pointers by file (decoded once), and the lightweight
// controls that draw one control of the scene and report its mouse events: picture layers,
// invisible hot spots, frames that never take the pointer, menu-bar titles and their
// highlight blocks.

#include "EditorScene.h"

#include <QCursor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QMouseEvent;

namespace sceneview {

// The editor's twips (design twips times scaleX / scaleY) to pixels and back: the screen
// has 15 x scale twips per pixel. A scale not yet computed counts as 1.
int pxX(double twips);
int pxY(double twips);
double twipsX(double px);
double twipsY(double px);
QRect rectPx(const SceneControl& c);

// A picture file from the shared picture cache (decoded once while the file stays the same);
// null when it does not load.
QPixmap picture(const QString& path);

// The pointer of a pointer file, read once; empty when the file does not load.
std::optional<QCursor> pointerFile(const QString& path);

// The system colours of the drawn menu bar.
QColor buttonTextColour();
QColor highlightColour();
QColor highlightTextColour();

} // namespace sceneview

// One lightweight control of the editor window.
class SceneWidget : public QWidget {
    Q_OBJECT
public:
    enum class Kind {
        Picture,   // a picture layer: its picture at its top-left corner
        HotSpot,   // draws nothing and takes the pointer
        Frame,     // an outline inside its rectangle; never takes the pointer
        MenuTitle, // a caption with its access letter underlined, no background
        Block,     // a block in the highlight colour
    };

    SceneWidget(Kind kind, QWidget* parent);

    Kind kind() const { return kind_; }

    // Shows the scene control: visibility, place and size (a menu title sizes itself to its
    // caption), picture, caption, highlight.
    void apply(const SceneControl& c);

    void setFramePen(const QColor& colour, int width, Qt::PenStyle style = Qt::SolidLine);
    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return pixmap_; }
    const QString& picturePath() const { return picturePath_; }
    const QString& caption() const { return caption_; }
    bool highlighted() const { return highlighted_; }

    // A menu title's size for a caption in its font (pixels).
    QSize titleSize(const QString& caption) const;

    // Mouse events, as the control receives them (positions relative to the control).
    std::function<void(QMouseEvent*)> onPress;
    std::function<void(QMouseEvent*)> onDoubleClick; // the second press of a double click
    std::function<void(QMouseEvent*)> onMove;
    std::function<void(QMouseEvent*)> onRelease;
    std::function<void()> onClick; // left press and release on the control

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Kind kind_;
    // The menu title's size for its caption, measured again when the caption or font changes.
    QString measuredCaption_;
    QSize measuredSize_;
    bool measured_ = false;
    QPixmap pixmap_;
    QString picturePath_;
    QString caption_;
    bool highlighted_ = false;
    QColor penColour_ = Qt::red;
    int penWidth_ = 2;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    bool leftPressed_ = false;
};

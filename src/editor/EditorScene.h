#pragma once
// The model of the simulated editor's screen: every control the step layout and the judges
// touch, with what a window needs to draw it. The engine and the judges write it; the editor
// window only draws it and forwards events.
//
// Geometry is in the window's twips: design twips multiplied by scaleX (left, width) or scaleY
// (top, height), as the layout computes it; with the scale factors at 1 (Linux) these are the
// design twips themselves, 15 per pixel.

#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>

struct SceneFont {
    QString family = QStringLiteral("宋体");
    double size = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct SceneControl {
    bool visible = false;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    QString picture;         // path of the picture shown; empty = no picture
    QString caption;         // a label's caption or a text box's text
    bool autoSize = false;   // a label that sizes itself to its caption
    bool highlighted = false; // a menu-bar title drawn in the highlight-text colour
    int mousePointer = 0;    // 0 default, 1-15 stock pointers, 99 the custom pointer mouseIcon
    QString mouseIcon;       // path of the custom pointer file

    QRectF rect() const { return {left, top, width, height}; }
    void setRect(const QRectF& r)
    {
        left = r.left();
        top = r.top();
        width = r.width();
        height = r.height();
    }
};

struct SceneTextBox : SceneControl {
    SceneFont font;
    uint32_t foreColor = 0x000000; // 0xRRGGBB
    uint32_t backColor = 0xFFFFFF;
    int selStart = 0;
    int selLength = 0;
    bool focused = false;          // the layout gave it the keyboard focus
};

struct EditorScene {
    static constexpr int ArraySize = 11; // LblXXK, LMenu and LMBack: indexes 0 to 10

    QString picture;                 // the window's own picture: the step's background

    SceneControl Image1, Image2, Image3, Image4, Image5;   // picture layers, Image5 topmost
    SceneControl Label1;             // the step's invisible hot spot
    SceneControl Shape1;             // its red frame
    SceneControl Label4;             // the second hot spot
    SceneControl Shape4;             // its frame
    SceneControl Shape6;             // the marker frame of drags from the second hot spot
    SceneTextBox Text1;              // the answer box
    SceneTextBox Text2;              // the rename box of "0021" steps
    SceneControl LHelp;              // the hint label: yellow, red bold "宋体" 10.5 pt, sized to its caption
    SceneControl LblSuccess;         // "操作成功！"
    std::array<SceneControl, ArraySize> LblXXK{}; // 0 the step-back spot, 1..N the tabs of a dialog
    std::array<SceneControl, ArraySize> LMenu{};  // menu-bar titles
    std::array<SceneControl, ArraySize> LMBack{}; // their highlight blocks

    // Rename steps ("0021"): the rename box takes the answer box's text and place, the answer
    // box and the red frame are hidden. Any other step hides the rename box.
    void placeRenameBox(bool renameStep);

    // Captions the ten menu-bar titles, 文件(&F) to 帮助(&H), left to right; the bar never
    // shows an eleventh title.
    void captionMenuBarTitles();

    // Picture layer k = 1..5; nullptr for any other k.
    SceneControl* image(int k)
    {
        switch (k) {
        case 1: return &Image1;
        case 2: return &Image2;
        case 3: return &Image3;
        case 4: return &Image4;
        case 5: return &Image5;
        default: return nullptr;
        }
    }
    const SceneControl* image(int k) const { return const_cast<EditorScene*>(this)->image(k); }

    // The design state before the first layout.
    EditorScene();
};

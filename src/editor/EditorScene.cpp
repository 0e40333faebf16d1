/*
 * Sets the scene's design-time captions and provides the layout helpers that caption the menu-bar
 * titles and swap the answer box for the rename box.
 */
#include "EditorScene.h"

#include <iterator>

EditorScene::EditorScene()
{
    Text2.caption = QStringLiteral("新建文件夹");
    LHelp.autoSize = true;
    LblSuccess.caption = QStringLiteral("操作成功！");
}

void EditorScene::captionMenuBarTitles()
{
    static const char* const kTitles[] = {"文件(&F)", "编辑(&E)", "查看(&V)", "插入(&I)", "格式(&O)",
                                          "工具(&T)", "表格(&A)", "框架(&R)", "窗口(&W)", "帮助(&H)"};
    // Ties the ten captions to ArraySize - 1, leaving index 10 for the hidden slot.
    static_assert(std::size(kTitles) == ArraySize - 1);
    for (size_t i = 0; i < std::size(kTitles); ++i)
        LMenu[i].caption = QString::fromUtf8(kTitles[i]);
    LMenu[ArraySize - 1].visible = false;
}

void EditorScene::placeRenameBox(bool renameStep)
{
    if (!renameStep) {
        Text2.visible = false;
        return;
    }
    Shape1.visible = false;
    // Text2 takes Text1's text and geometry before Text1 is hidden, so the rename box sits exactly
    // where the answer box was.
    Text2.caption = Text1.caption;
    Text2.left = Text1.left;
    Text2.top = Text1.top;
    Text2.height = Text1.height;
    Text2.width = Text1.width;
    Text2.visible = true;
    Text1.visible = false;
}

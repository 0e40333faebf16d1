#include "EditorScene.h"

EditorScene::EditorScene()
{
    Text2.caption = QStringLiteral("新建文件夹");
    LHelp.autoSize = true;
    LblSuccess.caption = QStringLiteral("操作成功！");
}

void EditorScene::placeRenameBox(bool renameStep)
{
    if (!renameStep) {
        Text2.visible = false;
        return;
    }
    Shape1.visible = false;
    Text2.caption = Text1.caption;
    Text2.left = Text1.left;
    Text2.top = Text1.top;
    Text2.height = Text1.height;
    Text2.width = Text1.width;
    Text2.visible = true;
    Text1.visible = false;
}

#include "EditorScene.h"

EditorScene::EditorScene()
{
    Text2.caption = QStringLiteral("新建文件夹");
    LHelp.autoSize = true;
    LblSuccess.caption = QStringLiteral("操作成功！");
}

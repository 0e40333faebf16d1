/*
 * Holds the panel's single EditorLink pointer, null until set.
 */
#include "EditorLink.h"

namespace {
EditorLink*& current()
{
    static EditorLink* link = nullptr;
    return link;
}
} // namespace

EditorLink* editorLink()
{
    return current();
}

void setEditorLink(EditorLink* link)
{
    current() = link;
}

#include "EditorTimer.h"

FormEditorTimer::FormEditorTimer(int intervalMs) : timer_(nullptr, intervalMs, false)
{
    timer_.onTick = [this] {
        if (onTick)
            onTick();
    };
}

/*
 * Wraps a named SessionTimer whose ticks run onTick only when it is set.
 */
#include "EditorTimer.h"

FormEditorTimer::FormEditorTimer(int intervalMs, const QString& name) : timer_(nullptr, intervalMs, false)
{
    timer_.setObjectName(name);
    timer_.onTick = [this] {
        if (onTick)
            onTick();
    };
}

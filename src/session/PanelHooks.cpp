/*
 * Returns the one PanelHooks, a function-local static created on first call and shared by every
 * caller.
 */
#include "PanelHooks.h"

PanelHooks& panelHooks()
{
    static PanelHooks hooks;
    return hooks;
}

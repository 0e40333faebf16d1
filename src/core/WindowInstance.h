#pragma once
// The program-wide instance of a window: created on first use, destroyed on unload.
// Unloading closes the window (its close handler may refuse) and deletes it later, so a
// window can unload itself from inside one of its own handlers.

#include <QPointer>
#include <QWidget>

template <class W>
class WindowInstance {
public:
    // The instance, created (loaded, not shown) when it is not loaded.
    static W* get()
    {
        if (!ptr())
            ptr() = new W();
        return ptr().data();
    }

    static bool isLoaded() { return !ptr().isNull(); }

    // Closes and deletes the instance. Returns false when the window refused to close; it then
    // stays loaded with all its state.
    static bool unload()
    {
        QPointer<W>& p = ptr();
        if (!p)
            return true;
        if (!p->close())
            return false;
        if (!p) // the window unloaded itself while closing
            return true;
        W* w = p.data();
        p.clear();
        w->deleteLater();
        return true;
    }

private:
    static QPointer<W>& ptr()
    {
        static QPointer<W> p;
        return p;
    }
};

#include "SessionBus.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace sessionbus {

namespace {

// A D-Bus address value: bytes other than letters, digits and "-_/.*" are written as %XX.
QByteArray escaped(const QByteArray& value)
{
    return value.toPercentEncoding("/.*_-", "~");
}

// The address of the per-user bus socket, when it is a socket owned by this user.
QByteArray runtimeBus()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    const QByteArray socket = runtime + "/bus";
    struct stat st {};
    if (::stat(socket.constData(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != ::getuid())
        return {};
    return "unix:path=" + escaped(socket);
}

} // namespace

void useOnlyTheDesktopsBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray bus = runtimeBus();
    // "disabled:" is no transport: a connection to it fails at once and nothing is started.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.isEmpty() ? QByteArray("disabled:") : bus);
}

} // namespace sessionbus

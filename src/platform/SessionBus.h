#pragma once
// The desktop's session bus, only where the desktop runs one. Qt's D-Bus library starts a bus
// of its own when the environment names none ("autolaunch": a dbus-launch and a dbus-daemon
// that outlive the program and write under the home folder). The program never does: it takes
// the address from the environment, else the desktop's standard per-user socket
// ($XDG_RUNTIME_DIR/bus); without either, it sets an address that connects nowhere, so every
// part of the program (Qt's own included) finds no bus and goes on without one.

namespace sessionbus {

// Sets DBUS_SESSION_BUS_ADDRESS as above when it is unset or empty. Run before the
// application object is made (Qt may ask for the bus while it starts) and before any use of
// the session bus; running it again changes nothing.
void useOnlyTheDesktopsBus();

} // namespace sessionbus

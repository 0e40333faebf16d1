#pragma once
// The web servers of the program: the error report goes to one, the update manifest, the
// bank downloads and the notice banner come from the other. Fixed in the program; tests
// point them at a local server.

#include <QString>

namespace endpoints {

// Scheme and host, without a closing "/".
QString errorServer();   // "http://err.example.com"
QString updateServer();  // "http://update.example.com"

// Tests: another address; an empty text restores the fixed one.
void setErrorServer(const QString& address);
void setUpdateServer(const QString& address);

} // namespace endpoints

/*
 * Returns two server addresses, each a fixed default unless a non-empty override set through a
 * setter replaces it. The overrides live in function-local statics, so they exist from first use
 * whatever the order of static initialisation.
 */
#include "Endpoints.h"

namespace {

const QString kErrorServer = QStringLiteral("http://err.example.com");
const QString kUpdateServer = QStringLiteral("http://update.example.com");

QString& errorOverride()
{
    static QString s;
    return s;
}

QString& updateOverride()
{
    static QString s;
    return s;
}

} // namespace

namespace endpoints {

QString errorServer()
{
    return errorOverride().isEmpty() ? kErrorServer : errorOverride();
}

QString updateServer()
{
    return updateOverride().isEmpty() ? kUpdateServer : updateOverride();
}

void setErrorServer(const QString& address)
{
    errorOverride() = address;
}

void setUpdateServer(const QString& address)
{
    updateOverride() = address;
}

} // namespace endpoints

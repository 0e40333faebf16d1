/*
 * Turns a picture name into its file path in the data folder, refusing names that could leave it.
 */
#include "PictureId.h"

std::optional<QString> PictureId::fileIn(const QString& dataPath) const
{
    if (keepsCurrent() || id_.isEmpty())
        return std::nullopt;
    if (id_.contains(QLatin1Char('/')) || id_.contains(QLatin1Char('\\')) || id_.contains(QLatin1String("..")))
        return std::nullopt;
    return dataPath + id_ + QStringLiteral(".mxy");
}

/*
 * Keeps registry values in an INI file under the user's config folder: SetRegValue accepts only
 * the current user's root, converts the value by its type and hands it to Registry::writeValue.
 * Results are numeric codes: 0 for success, 5 when the file cannot be written, 6 for another root,
 * 87 for a bad size or value.
 */
#include "Registry.h"

#include "formats/Cp936.h"
#include "formats/NumericValue.h"
#include "formats/RunError.h"
#include "formats/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

IniRegistry::IniRegistry(QString filePath) : path_(std::move(filePath))
{
    if (path_.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        path_ = base + QStringLiteral("/webeditor-trainer/registry.ini");
    }
}

int IniRegistry::writeValue(const QString& keyPath, const QString& valueName, const QVariant& data)
{
    // Without its folder the file cannot be written, so the call stops with 5 before QSettings is
    // opened.
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return 5; // access denied
    QSettings ini(path_, QSettings::IniFormat);
    QString group = keyPath;
    // Key paths come with backslashes while QSettings nests groups by slashes, so Software\App
    // becomes the group Software/App.
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    ini.beginGroup(group);
    ini.setValue(valueName, data);
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError ? 0 : 5;
}

void IniRegistry::removeStaleTemporaries()
{
    textfile::removeStaleTemporariesOf(path_);
}

int32_t SetRegValue(Registry& registry, int32_t rootKey, const QString& keyPath, const QString& valueName,
                    int valueType, QVariant& value, int32_t& dataSize)
{
    if (rootKey != HKEY_CURRENT_USER_ROOT)
        return 6; // invalid handle: only the current user's keys are kept
    try {
        switch (valueType) {
        case RegSz:
        case RegExpandSz: {
            const QString text = value.toString();
            // The size counts the CP936 bytes plus a terminating zero: "ab" gives 3.
            dataSize = int32_t(cp936::encode(text).size() + 1);
            return registry.writeValue(keyPath, valueName, text);
        }
        case RegDword: {
            // The caller's value is replaced by the converted number, so it sees what was stored.
            const int32_t n = numeric::toInt32(numeric::value(value.toString()));
            value = n;
            dataSize = 4;
            return registry.writeValue(keyPath, valueName, n);
        }
        case RegBinary: {
            if (dataSize > 4 || dataSize < 0)
                return 87; // invalid parameter
            const int32_t n = numeric::toInt32(numeric::value(value.toString()));
            value = n;
            // Only the low dataSize bytes are kept: dataSize 2 masks with 0xFFFF, so 70000 is
            // stored as 4464, and dataSize 0 stores 0.
            const uint32_t mask = dataSize >= 4 ? 0xFFFFFFFFu : ((1u << (8 * dataSize)) - 1u);
            return registry.writeValue(keyPath, valueName, qint64(uint32_t(n) & mask));
        }
        default:
            return 0;
        }
    } catch (const RunError&) {
        return 87;
    }
}

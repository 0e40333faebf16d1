#pragma once
// Stand-in for the per-user registry: string and number values under a key path.
// The Linux implementation keeps them in an INI file in the user's configuration folder,
// with the same key and value names.

#include <QString>
#include <QVariant>
#include <cstdint>

class Registry {
public:
    virtual ~Registry() = default;
    // Writes one value under the current user's keyPath, creating the key. Returns 0 on success,
    // a non-zero platform code otherwise.
    virtual int writeValue(const QString& keyPath, const QString& valueName, const QVariant& data) = 0;
    // Removes what a write killed half-way left beside the stored values (run at start, when
    // no write is under way); the values themselves stay.
    virtual void removeStaleTemporaries() {}
};

class IniRegistry final : public Registry {
public:
    // filePath empty: "registry.ini" in the user's configuration folder for this program.
    explicit IniRegistry(QString filePath = {});
    int writeValue(const QString& keyPath, const QString& valueName, const QVariant& data) override;
    // The INI file's temporaries ("registry.ini.XXXXXX").
    void removeStaleTemporaries() override;
    QString filePath() const { return path_; }

private:
    QString path_;
};

// Root key of the current user; the only root the system writes under.
constexpr int32_t HKEY_CURRENT_USER_ROOT = int32_t(0x80000001u);

// Registry value types.
enum RegValueType : int { RegSz = 1, RegExpandSz = 2, RegBinary = 3, RegDword = 4 };

// Writes value under rootKey\keyPath as valueType and sets dataSize to the number of bytes
// written: types 1 and 2 as CP936 text with a terminating NUL; 4 as a 32-bit number (value
// receives the converted number); 3 as a 32-bit number of the caller's dataSize (at most 4).
// Any other type writes nothing and returns 0. Returns the registry's result code (0 = success).
int32_t SetRegValue(Registry& registry, int32_t rootKey, const QString& keyPath, const QString& valueName,
                    int valueType, QVariant& value, int32_t& dataSize);

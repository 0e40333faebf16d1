#pragma once
// Where the editor's layout loads pictures. A picture that does not load leaves the control's
// picture as it was.

#include <QDateTime>
#include <QHash>
#include <QSize>
#include <QString>
#include <optional>

class PictureStore {
public:
    virtual ~PictureStore() = default;
    // The picture's size in pixels when the file at path loads as a picture; empty otherwise.
    virtual std::optional<QSize> load(const QString& path) = 0;
};

// Pictures from files, recognised by their content whatever the extension. A file that has
// been checked once is not decoded again until its size or modification time changes.
class FilePictureStore : public PictureStore {
public:
    std::optional<QSize> load(const QString& path) override;

private:
    struct Entry {
        QDateTime modified;
        qint64 bytes = -1;
        std::optional<QSize> size;
    };
    QHash<QString, Entry> checked_;
};

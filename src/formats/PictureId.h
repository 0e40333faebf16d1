#pragma once
// A picture name of the bank: six characters naming the data folder's file id & ".mxy".
// The name "888888" names no file: it keeps the picture shown now.

#include <QString>
#include <optional>

class PictureId {
public:
    PictureId() = default;
    explicit PictureId(QString id) : id_(std::move(id)) {}

    static constexpr const char* KeepMarker = "888888";

    const QString& text() const { return id_; }
    // "888888": the picture shown now stays.
    bool keepsCurrent() const { return id_ == QLatin1String(KeepMarker); }

    // The picture file in the data folder (dataPath ends in "/"). Empty for the keep marker,
    // for an empty name, and for a name that would leave the data folder (a path separator
    // or "..").
    std::optional<QString> fileIn(const QString& dataPath) const;

    bool operator==(const PictureId&) const = default;

private:
    QString id_;
};

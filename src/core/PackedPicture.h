#pragma once
// A decoded picture kept compressed in memory (LZ4): drawn interface pictures shrink to a few
// per cent of their decoded size and come back in a fraction of the time a PNG or JPEG decode
// takes. Plain functions on QImage: safe on any thread.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

#include <optional>

namespace pictures {

struct PackedPicture {
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    qsizetype bytesPerLine = 0;
    QList<QRgb> colours; // indexed formats only
    QByteArray data;
    // What keeping it costs.
    qint64 cost() const { return qint64(data.size()) + qint64(colours.size()) * qint64(sizeof(QRgb)); }
};

// The picture compressed; empty when it is null, too large for the compressor, or when the
// compressed copy would not save at least half of the decoded size (photographs, noise).
std::optional<PackedPicture> pack(const QImage& image);

// The picture back as it was packed; a null image when the data do not decode to exactly the
// picture's bytes.
QImage unpack(const PackedPicture& packed);

} // namespace pictures

/*
 * Compresses a QImage's raw pixel bytes with LZ4 and restores them. The size, format, line stride
 * and colour table are kept beside the data so that unpack can rebuild an identical image. pack
 * gives up when the output would pass half the input. unpack refuses data unless a fresh image has
 * the same stride and decodes to exactly its byte count.
 */
#include "PackedPicture.h"

#include "PictureLoader.h"

#include <lz4.h>

namespace pictures {

std::optional<PackedPicture> pack(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    const qsizetype raw = image.sizeInBytes();
    if (raw <= 0 || raw > LZ4_MAX_INPUT_SIZE)
        return std::nullopt;
    // Worth keeping only at half the decoded size or less: the output buffer stops there.
    const int limit = int(raw / 2);
    QByteArray data(limit, Qt::Uninitialized);
    // Returns 0 when the output does not fit in limit: a 400000-byte image that compresses to
    // 250000 bytes overflows the 200000-byte buffer and is not packed.
    const int written = LZ4_compress_default(reinterpret_cast<const char*>(image.constBits()), data.data(), int(raw), limit);
    if (written <= 0)
        return std::nullopt;
    data.resize(written);
    // Drops the spare capacity, so the array holds only the written bytes that cost() counts.
    data.squeeze();
    PackedPicture packed;
    packed.size = image.size();
    packed.format = image.format();
    packed.bytesPerLine = image.bytesPerLine();
    packed.colours = image.colorTable();
    packed.data = std::move(data);
    return packed;
}

QImage unpack(const PackedPicture& packed)
{
    if (packed.size.isEmpty() || packed.format == QImage::Format_Invalid || packed.data.isEmpty())
        return {};
    QImage image = imageToFill(packed.size, packed.format);
    // The bytes were stored with the packed image's line padding, so a different stride would
    // shift every row.
    if (image.isNull() || image.bytesPerLine() != packed.bytesPerLine || image.sizeInBytes() > LZ4_MAX_INPUT_SIZE)
        return {};
    const int raw = int(image.sizeInBytes());
    const int read = LZ4_decompress_safe(packed.data.constData(), reinterpret_cast<char*>(image.bits()), int(packed.data.size()), raw);
    // A negative or short result means corrupt or mismatched data.
    if (read != raw)
        return {};
    if (!packed.colours.isEmpty())
        image.setColorTable(packed.colours);
    return image;
}

} // namespace pictures

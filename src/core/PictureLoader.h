#pragma once
// Pictures loaded by file name, whatever the file's extension: the format is decided from the
// content (the bank's pictures carry ".mxy", a few ".rar"). Bitmap, GIF, JPEG, PNG, icon and
// pointer (.ico, .cur) files are recognised.

#include <QImage>
#include <QPixmap>
#include <QString>

namespace pictures {

// Throws RunError 53 (file not found) when no file has that name, 75 (path/file access error)
// when the name is a folder or the file cannot be opened, and 481 (invalid picture) when the
// content is not a picture that can be decoded.
QImage loadImage(const QString& path);

// The pixel format the screen takes a picture in, so that the pixmap is made without converting
// or scanning the pixels again: a picture with an alpha channel whose pixels are all opaque (as
// many are saved) is an opaque picture; one with transparency is premultiplied.
void readyForScreen(QImage& image);

// An image of that size and format to be written in full (its pixels are not set). A large
// one gets memory of its own (see PictureCache::shared), whose pages are mapped here in one
// call instead of one fault per page as the pixels are first written.
QImage imageToFill(QSize size, QImage::Format format);

// Whether a file is there and its content decodes as a picture (nothing is reported).
bool looksLoadable(const QString& path);

// The same, as a pixmap for the widgets (GUI thread). Decoded once while the file stays the
// same: the pixmap is shared by every caller (see PictureCache).
QPixmap loadPicture(const QString& path);

// The data folder's picture of that name: dataPath & name & ".mxy".
QString dataPicturePath(const QString& name);
QPixmap loadDataPicture(const QString& name);

} // namespace pictures

/*
 * Gives each classic error number its text: the one-number constructor fills description from
 * describe, and what() hands that same description to std::exception callers as UTF-8 bytes.
 */
#include "RunError.h"

RunError::RunError(int n) : number(n), description(describe(n)) {}

const char* RunError::what() const noexcept
{
    // The converted bytes are kept in the mutable member so the returned pointer stays valid after
    // the call, until the next what() on this error or its destruction.
    utf8_ = description.toStdString();
    return utf8_.c_str();
}

QString RunError::describe(int number)
{
    // Any number not listed, such as 0 from a default-built error, gets the generic
    // application-defined text.
    switch (number) {
    case InvalidCall: return QStringLiteral("Invalid procedure call or argument");
    case Overflow: return QStringLiteral("Overflow");
    case OutOfMemory: return QStringLiteral("Out of memory");
    case SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case TypeMismatch: return QStringLiteral("Type mismatch");
    case BadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case FileNotFound: return QStringLiteral("File not found");
    case FolderInPlace: return QStringLiteral("File already exists");
    case BadFileMode: return QStringLiteral("Bad file mode");
    case DeviceIoError: return QStringLiteral("Device I/O error");
    case DiskFull: return QStringLiteral("Disk full");
    case InputPastEnd: return QStringLiteral("Input past end of file");
    case PermissionDenied: return QStringLiteral("Permission denied");
    case PathFileAccess: return QStringLiteral("Path/File access error");
    case PathNotFound: return QStringLiteral("Path not found");
    case BadFileFormat: return QStringLiteral("Invalid file format");
    case ObjectRequired: return QStringLiteral("Object required");
    case InvalidPicture: return QStringLiteral("Invalid picture");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

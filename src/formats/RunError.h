#pragma once
// A run-time error as the system's routines see it: a classic error number and its text.
// Low-level helpers (files, pictures, numbers, columns) throw it; a routine's guard
// (core/ErrorGuard.h) catches it, reports it where the routine reports, and goes on.

#include <QString>
#include <stdexcept>

struct RunError : std::exception {
    int number = 0;
    QString description;
    QString path; // the file the error is about, where one is known
    // When the write was refused because a set of files replaced together (formats/FileSet.h)
    // stands unfinished in its folder: that set's journal; path is then the file that stops it.
    QString setJournal;

    RunError() = default;
    RunError(int n, QString text) : number(n), description(std::move(text)) {}
    RunError(int n, QString text, QString file) : number(n), description(std::move(text)), path(std::move(file)) {}
    // The error with its classic description.
    explicit RunError(int n);

    const char* what() const noexcept override;

    // Classic run-time error numbers used by the system.
    enum : int {
        InvalidCall = 5,         // invalid procedure call or argument
        Overflow = 6,
        OutOfMemory = 7,
        SubscriptOutOfRange = 9,
        TypeMismatch = 13,
        BadFileNameOrNumber = 52,
        FileNotFound = 53,
        FolderInPlace = 58,      // "file already exists": a folder has the name of a file to write
        BadFileMode = 54,
        DeviceIoError = 57,
        DiskFull = 61,
        InputPastEnd = 62,
        PermissionDenied = 70,
        PathFileAccess = 75,
        PathNotFound = 76,
        BadFileFormat = 321,     // a record whose content cannot have been written by the system
        ObjectRequired = 424,
        InvalidPicture = 481,
    };

    // Text of a classic error number ("Application-defined or object-defined error" otherwise).
    static QString describe(int number);

private:
    mutable std::string utf8_;
};

// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Byte streams under the crystal files: bytes in memory, a file opened for
// reading, and a file being saved that replaces its target only once every
// byte has been stored.
#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <cstdint>

#include "Errors.h"

namespace trelvano {

// Fewer bytes remained than an item needs.
class EReadError : public EError {
public:
    EReadError() : EError("Stream-Read-Fehler ") {}
};

// The stream took fewer bytes than were written, or could not store them.
class EWriteError : public EError {
public:
    EWriteError() : EError("Stream-Write-Fehler ") {}
};

// "Kann Datei %s nicht öffnen"
class EFOpenError : public EError {
public:
    explicit EFOpenError(const QString& fileName);
};

// "Kann Datei %s nicht erstellen"
class EFCreateError : public EError {
public:
    explicit EFCreateError(const QString& fileName);
};

class TStream {
public:
    TStream() = default;
    virtual ~TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    // Reads up to count bytes at the position; returns how many it read.
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    // Writes up to count bytes at the position; returns how many the stream took.
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    virtual std::int64_t Position() const = 0;
    virtual std::int64_t Size() const = 0;
    // Pushes buffered bytes on to where they are stored; false when that failed.
    virtual bool Flush() { return true; }

    // Exactly count bytes or EReadError; the position stays where the short read stopped.
    void ReadBuffer(void* buffer, std::int64_t count);
    // Exactly count bytes or EWriteError.
    void WriteBuffer(const void* buffer, std::int64_t count);
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(QByteArray bytes) : bytes_(std::move(bytes)) {}

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Position() const override { return pos_; }
    std::int64_t Size() const override { return bytes_.size(); }

    void Seek(std::int64_t position) { pos_ = position; }
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    std::int64_t pos_ = 0;
};

// A file opened for reading; EFOpenError when that is impossible.
class TFileStream : public TStream {
public:
    explicit TFileStream(const QString& fileName);

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Position() const override { return file_.pos(); }
    std::int64_t Size() const override { return file_.size(); }

private:
    QFile file_;
};

// A file being saved. The bytes go to a temporary file beside the target; only
// Commit replaces the target, so a save that stops early leaves the old file as it
// was. Where the folder allows no temporary file but the target is writable, the
// target is written in place (a save that stops early then leaves it cut short).
// EFCreateError when neither can be opened.
class TSaveFileStream : public TStream {
public:
    explicit TSaveFileStream(const QString& fileName);

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Position() const override { return file_.pos(); }
    std::int64_t Size() const override { return file_.size(); }
    bool Flush() override { return file_.flush(); }

    // Stores everything and replaces the target; false when any of it failed.
    // Without a commit the temporary file is thrown away.
    bool Commit();

private:
    QSaveFile file_;
};

}  // namespace trelvano

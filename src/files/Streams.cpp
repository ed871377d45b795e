// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace trelvano {

namespace {
std::string WithFileName(const char* pattern, const QString& fileName) {
    return QString::fromUtf8(pattern).arg(fileName).toStdString();
}
}  // namespace

EFOpenError::EFOpenError(const QString& fileName)
    : EError(WithFileName("Kann Datei %1 nicht öffnen", fileName)) {}

EFCreateError::EFCreateError(const QString& fileName)
    : EError(WithFileName("Kann Datei %1 nicht erstellen", fileName)) {}

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
    if (count != 0 && Read(buffer, count) != count) throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError();
}

// ---------------------------------------------------------------- TMemoryStream

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
    if (count <= 0 || pos_ < 0 || pos_ >= bytes_.size()) return 0;
    const std::int64_t n = std::min<std::int64_t>(count, bytes_.size() - pos_);
    std::memcpy(buffer, bytes_.constData() + pos_, static_cast<std::size_t>(n));
    pos_ += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0 || pos_ < 0) return 0;
    const std::int64_t end = pos_ + count;
    // Writing past the end fills the gap with zeros.
    if (end > bytes_.size()) bytes_.append(QByteArray(end - bytes_.size(), '\0'));
    std::memcpy(bytes_.data() + pos_, buffer, static_cast<std::size_t>(count));
    pos_ = end;
    return count;
}

// ---------------------------------------------------------------- TFileStream

TFileStream::TFileStream(const QString& fileName) {
    // Only regular files: opening a named pipe without a writer would block for
    // ever, and a device or socket is no crystal. The open itself must not wait,
    // and the check looks at what was opened, not at the name again.
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = path.isEmpty() ? -1 : ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw EFOpenError(fileName);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0 ||
        !file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw EFOpenError(fileName);
    }
}

std::int64_t TFileStream::Read(void* buffer, std::int64_t count) {
    const qint64 n = file_.read(static_cast<char*>(buffer), count);
    return n < 0 ? 0 : n;
}

std::int64_t TFileStream::Write(const void*, std::int64_t) { return 0; }

// ---------------------------------------------------------------- TSaveFileStream

TSaveFileStream::TSaveFileStream(const QString& fileName) : file_(fileName) {
    // A folder the user may not write can still hold a file the user may: there
    // no temporary file can be made, and the file is written in place.
    file_.setDirectWriteFallback(true);
    if (!file_.open(QIODevice::WriteOnly)) throw EFCreateError(fileName);
}

std::int64_t TSaveFileStream::Read(void*, std::int64_t) { return 0; }

std::int64_t TSaveFileStream::Write(const void* buffer, std::int64_t count) {
    const qint64 n = file_.write(static_cast<const char*>(buffer), count);
    return n < 0 ? 0 : n;
}

bool TSaveFileStream::Commit() { return file_.commit(); }

}  // namespace trelvano

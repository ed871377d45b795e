// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for the file tests: raw byte building and error capture.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <string>

#include "Errors.h"
#include "Streams.h"

namespace trelvano {

// Builds raw bytes item by item, for files the writer would never produce.
class TBytes {
public:
    TBytes& I32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int s = 0; s < 32; s += 8) b_.append(static_cast<char>((u >> s) & 0xFF));
        return *this;
    }
    TBytes& U8(std::uint8_t v) {
        b_.append(static_cast<char>(v));
        return *this;
    }
    TBytes& Str(const std::string& s) {
        U8(static_cast<std::uint8_t>(s.size()));
        b_.append(s.data(), static_cast<qsizetype>(s.size()));
        return *this;
    }
    TBytes& Cmd(std::int32_t code) { return I32(763).I32(code); }
    TBytes& Raw(const QByteArray& raw) {
        b_.append(raw);
        return *this;
    }
    const QByteArray& Get() const { return b_; }
    operator QByteArray() const { return b_; }  // NOLINT

private:
    QByteArray b_;
};

// The whole file, or "<fehlt>" when it cannot be read.
inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<fehlt>";
    return f.readAll();
}

// "AE BD F4 3C" -> bytes.
inline QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

// The message of the EError that f raises, or "<kein Fehler>".
template <typename F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const EError& e) {
        return e.what();
    }
    return "<kein Fehler>";
}

// A stream over memory that takes only the first Limit bytes written, like a full disk.
class TLimitedStream : public TMemoryStream {
public:
    explicit TLimitedStream(std::int64_t limit) : limit_(limit) {}
    std::int64_t Write(const void* buffer, std::int64_t count) override {
        const std::int64_t room = std::max<std::int64_t>(0, limit_ - Position());
        return TMemoryStream::Write(buffer, std::min(count, room));
    }

private:
    std::int64_t limit_;
};

}  // namespace trelvano

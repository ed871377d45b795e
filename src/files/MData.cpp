// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MData.h"

#include <algorithm>

namespace trelvano {

// Turns typed items into bytes and back through the stream's ReadBuffer and WriteBuffer, so a
// short transfer ends in their exception. Integers are split and joined byte by byte, and
// signatures and commands are built from integers. Plain items carry no type mark, so a reader
// must ask for them in exactly the order they were written; only the signature and the command
// marker are checked.
TMData::~TMData() {
    if (ownsStream_) delete stream_;
}

void TMData::WriteSignature() {
    WriteInteger(kSignature1);
    WriteInteger(kSignature2);
}

void TMData::WriteCommand(std::uint8_t code) {
    WriteInteger(kCommandMarker);
    WriteInteger(code);
}

void TMData::WriteByte(std::uint8_t value) { stream_->WriteBuffer(&value, 1); }

void TMData::WriteInteger(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    // The lowest byte goes first on every machine: 763 (0x2FB) is stored as FB 02 00 00.
    const unsigned char bytes[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                    static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    stream_->WriteBuffer(bytes, 4);
}

void TMData::WriteString(const std::string& text) {
    const std::size_t n = std::min(text.size(), kMaxString);
    // The length has a single byte, hence the cut to 255. An empty text is this one zero byte.
    WriteByte(static_cast<std::uint8_t>(n));
    stream_->WriteBuffer(text.data(), static_cast<std::int64_t>(n));
}

bool TMData::AtEnd() const { return stream_->Position() >= stream_->Size(); }

void TMData::ReadSignature() {
    // The second word is not read when the first is already wrong.
    if (ReadInteger() != kSignature1 || ReadInteger() != kSignature2)
        throw ESignatureError();
}

std::string TMData::ReadString() {
    const std::uint8_t n = ReadByte();
    std::string text(n, '\0');
    stream_->ReadBuffer(text.data(), n);
    return text;
}

std::int32_t TMData::ReadInteger() {
    unsigned char b[4];
    stream_->ReadBuffer(b, 4);
    // Each byte is widened before its shift, so a high byte from 0x80 on cannot overflow a signed
    // int.
    const std::uint32_t u = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                            std::uint32_t(b[3]) << 24;
    return static_cast<std::int32_t>(u);
}

std::uint8_t TMData::ReadByte() {
    std::uint8_t b;
    stream_->ReadBuffer(&b, 1);
    return b;
}

void TMData::NextCommand() {
    // The end counts only between commands; a stream that breaks off inside one throws EReadError.
    if (AtEnd()) {
        Command = ieEnd;
        return;
    }
    if (ReadInteger() != kCommandMarker) throw EError("MData: Befehl erwartet!");
    Command = static_cast<std::uint8_t>(ReadInteger());  // only the low 8 bits count
}

}  // namespace trelvano

// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tagged record stream under crystal files: a signature, then integers,
// bytes, short strings and commands, all little-endian, written and read in
// the same order.
#include <cstdint>
#include <string>

#include "Streams.h"

namespace trelvano {

// Command codes.
constexpr std::uint8_t ieSettings = 0;
constexpr std::uint8_t ieGitter = 1;
constexpr std::uint8_t ieRow = 2;
constexpr std::uint8_t ieEnd = 5;  // never written: the stream is exhausted

// The first bytes of a file are not the stream's signature: it is no file of this kind at all.
class ESignatureError : public EError {
public:
    ESignatureError() : EError("MData: Das ist keine Vodurivoru-Datei.") {}
};

class TMData {
public:
    static constexpr std::int32_t kSignature1 = 0x3CF4BDAE;
    static constexpr std::int32_t kSignature2 = 0x6209D772;
    static constexpr std::int32_t kCommandMarker = 763;
    static constexpr std::size_t kMaxString = 255;

    // With ownsStream the TMData destroys the stream with itself.
    TMData(TStream* stream, bool ownsStream) : stream_(stream), ownsStream_(ownsStream) {}
    ~TMData();
    TMData(const TMData&) = delete;
    TMData& operator=(const TMData&) = delete;

    TStream& Stream() const { return *stream_; }
    bool OwnsStream() const { return ownsStream_; }

    void WriteSignature();
    void WriteCommand(std::uint8_t code);
    void WriteByte(std::uint8_t value);
    void WriteInteger(std::int32_t value);
    // Longer texts are cut to their first 255 characters.
    void WriteString(const std::string& text);

    bool AtEnd() const;
    void ReadSignature();
    std::string ReadString();
    std::int32_t ReadInteger();
    std::uint8_t ReadByte();
    // Reads the next command into Command; at the end of the stream Command is ieEnd.
    void NextCommand();

    std::uint8_t Command = 0;

private:
    TStream* stream_;
    bool ownsStream_;
};

}  // namespace trelvano

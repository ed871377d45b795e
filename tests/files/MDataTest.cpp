// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "FileTestUtils.h"
#include "MData.h"

namespace trelvano {
namespace {

// Checks TMData, which reads and writes integers, bytes, strings, a signature and commands on a
// stream, against memory streams with known bytes. Reading tests build the input by hand or rewind
// what was just written; then they compare the value, the error text and often the stream
// position, which shows how much was consumed. Writing failures come from a stream with limited
// room. The last tests cover who destroys the stream and what construction leaves alone.
const std::string kBadSignature = "MData: Das ist keine Vodurivoru-Datei.";
// The trailing space belongs to the message; the comparison is exact.
const std::string kReadError = "Stream-Read-Fehler ";

// A command is two integers, the marker 763 (0x2FB, stored as FB 02 00 00) and then the code.
// Negative numbers are stored in two's complement, so -2 becomes FE FF FF FF.
TEST(MData, WritesLittleEndianItemsAndCommands) {
    TMemoryStream s;
    TMData md(&s, false);
    md.WriteSignature();
    md.WriteCommand(ieRow);
    md.WriteCommand(255);
    md.WriteInteger(-2);
    md.WriteInteger(0x01020304);
    md.WriteByte(0xAB);
    EXPECT_EQ(s.Bytes(), Hex("AE BD F4 3C 72 D7 09 62"
                             "FB 02 00 00 02 00 00 00"
                             "FB 02 00 00 FF 00 00 00"
                             "FE FF FF FF"
                             "04 03 02 01"
                             "AB"));
}

TEST(MData, ReadsBackWhatItWrote) {
    TMemoryStream s;
    {
        TMData md(&s, false);
        md.WriteSignature();
        md.WriteInteger(INT32_MIN);
        md.WriteInteger(INT32_MAX);
        md.WriteByte(0);
        md.WriteByte(200);
        md.WriteCommand(ieGitter);
    }
    // Both TMData objects work on the same stream and share its position, so it has to be rewound
    // before reading.
    s.Seek(0);
    TMData md(&s, false);
    md.ReadSignature();
    EXPECT_EQ(md.ReadInteger(), INT32_MIN);
    EXPECT_EQ(md.ReadInteger(), INT32_MAX);
    EXPECT_EQ(md.ReadByte(), 0);
    EXPECT_EQ(md.ReadByte(), 200);
    md.NextCommand();
    EXPECT_EQ(md.Command, ieGitter);
    // Holds only if each read took exactly as many bytes as its write had produced, 26 in all.
    EXPECT_TRUE(md.AtEnd());
}

// The length is stored in a single byte before the text, so 255 is the longest possible. A text of
// 300 characters takes 256 bytes in the stream.
TEST(MData, StringsAreCutTo255Characters) {
    struct Case {
        std::string text;
        std::size_t stored;
    };
    const std::string x300(300, 'x');
    // Changing letters show which part is kept, which 300 equal ones cannot: the first 255
    // characters start with 'a', the last 255 would start with 't' (45 % 26 = 19).
    const std::string abc300 = [] {
        std::string t;
        for (int i = 0; i < 300; ++i) t += static_cast<char>('a' + i % 26);
        return t;
    }();
    for (const Case& c : {Case{"", 0}, Case{"HL", 2}, Case{std::string(255, 'y'), 255}, Case{x300, 255},
                          Case{abc300, 255}}) {
        TMemoryStream s;
        TMData md(&s, false);
        md.WriteString(c.text);
        ASSERT_EQ(s.Size(), static_cast<std::int64_t>(1 + c.stored)) << c.text.size();
        // Where char is signed, a length of 255 would otherwise read as -1.
        EXPECT_EQ(static_cast<unsigned char>(s.Bytes()[0]), c.stored);
        s.Seek(0);
        EXPECT_EQ(md.ReadString(), c.text.substr(0, c.stored));
        EXPECT_TRUE(md.AtEnd());
    }
}

TEST(MData, ShortReadsFailWithTheStreamErrorAndStayWhereTheyStopped) {
    struct Case {
        const char* name;
        QByteArray bytes;
        std::function<void(TMData&)> read;
    };
    // The cases cover both nothing at all and a partial item. In the last one the first signature
    // word is right and the second breaks off after 2 of its 4 bytes.
    const std::vector<Case> cases{
        {"integer from 3 bytes", Hex("01 02 03"), [](TMData& m) { m.ReadInteger(); }},
        {"byte from nothing", QByteArray(), [](TMData& m) { m.ReadByte(); }},
        {"string missing its length", QByteArray(), [](TMData& m) { m.ReadString(); }},
        {"string shorter than its length", TBytes().U8(5).Raw("abc"), [](TMData& m) { m.ReadString(); }},
        {"signature from 2 bytes", Hex("AE BD"), [](TMData& m) { m.ReadSignature(); }},
        {"signature with half a second word", Hex("AE BD F4 3C 72 D7"), [](TMData& m) { m.ReadSignature(); }},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        TMData md(&s, false);
        EXPECT_EQ(ErrorOf([&] { c.read(md); }), kReadError) << c.name;
        // The bytes that were there have been consumed: after the failed integer the position is
        // 3, not back at 0.
        EXPECT_EQ(s.Position(), s.Size()) << c.name;
    }
}

TEST(MData, SignatureFailsAfterTheFirstWrongWord) {
    struct Case {
        QByteArray bytes;
        std::string error;
        std::int64_t positionAfter;
    };
    // The position tells how many words were read: 4 after a wrong first word, 8 after a wrong
    // second one. In the second case the extra FF stays unread.
    const std::vector<Case> cases{
        {Hex("AE BD F4 3C 72 D7 09 62"), "<kein Fehler>", 8},
        {Hex("AE BD F4 3C 72 D7 09 63 FF"), kBadSignature, 8},
        {Hex("AF BD F4 3C 72 D7 09 62"), kBadSignature, 4},
        // The second word is not read, so a file too short for it still reports the signature.
        {Hex("00 00 00 00 72"), kBadSignature, 4},
        {Hex("72 D7 09 62 AE BD F4 3C"), kBadSignature, 4},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        TMData md(&s, false);
        EXPECT_EQ(ErrorOf([&] { md.ReadSignature(); }), c.error) << c.bytes.toHex().constData();
        EXPECT_EQ(s.Position(), c.positionAfter) << c.bytes.toHex().constData();
    }
}

TEST(MData, NextCommandAtTheEndAndWithTooFewBytes) {
    {
        TMemoryStream s;
        TMData md(&s, false);
        // Set to something other than ieEnd, so that the check below sees NextCommand assign it.
        md.Command = ieRow;
        md.NextCommand();
        EXPECT_EQ(md.Command, ieEnd);
        EXPECT_EQ(s.Position(), 0);
    }
    {
        // Positioned past the end counts as the end too.
        TMemoryStream s(Hex("FB 02"));
        s.Seek(7);
        TMData md(&s, false);
        md.NextCommand();
        EXPECT_EQ(md.Command, ieEnd);
    }
    // One to three bytes are neither the end nor a whole marker, so this is a read error and not
    // ieEnd.
    for (int left = 1; left <= 3; ++left) {
        TMemoryStream s(Hex("FB 02 00").left(left));
        TMData md(&s, false);
        EXPECT_EQ(ErrorOf([&] { md.NextCommand(); }), kReadError) << left;
    }
    {
        // The marker is there but the code is cut off.
        TMemoryStream s(TBytes().I32(763).U8(1));
        TMData md(&s, false);
        EXPECT_EQ(ErrorOf([&] { md.NextCommand(); }), kReadError);
    }
}

TEST(MData, NextCommandNeedsTheMarkerAndKeepsTheLowByteOfTheCode) {
    struct Case {
        QByteArray bytes;
        std::string error;
        int command;
    };
    // Only the low byte of the code counts: 258 is 0x102 and gives 2, -1 is all ones and gives
    // 255. The marker is compared in full, so 763 + 256, which has the same low byte, is refused.
    // A command of -1 marks the rows that must fail.
    const std::vector<Case> cases{
        {TBytes().Cmd(0), "<kein Fehler>", ieSettings},
        {TBytes().Cmd(2), "<kein Fehler>", ieRow},
        {TBytes().Cmd(258), "<kein Fehler>", 2},
        {TBytes().Cmd(256), "<kein Fehler>", 0},
        {TBytes().Cmd(-1), "<kein Fehler>", 255},
        {TBytes().Cmd(0x7FFFFF05), "<kein Fehler>", 5},
        {TBytes().I32(762).I32(2), "MData: Befehl erwartet!", -1},
        {TBytes().I32(763 + 256).I32(2), "MData: Befehl erwartet!", -1},
    };
    for (const Case& c : cases) {
        TMemoryStream s(c.bytes);
        TMData md(&s, false);
        // None of the rows expects 99, so a Command that was left untouched is noticed.
        md.Command = 99;
        EXPECT_EQ(ErrorOf([&] { md.NextCommand(); }), c.error) << c.bytes.toHex().constData();
        if (c.command >= 0) {
            EXPECT_EQ(md.Command, c.command) << c.bytes.toHex().constData();
        } else {
            EXPECT_EQ(s.Position(), 4) << "a failing marker leaves the code unread";
        }
    }
}

TEST(MData, ShortWritesFailWithTheStreamError) {
    // Each limit is short of the 4 bytes an integer needs, from no room at all to one byte
    // missing.
    for (int limit : {0, 1, 3}) {
        TLimitedStream s(limit);
        TMData md(&s, false);
        EXPECT_EQ(ErrorOf([&] { md.WriteInteger(1); }), "Stream-Write-Fehler ") << limit;
    }
    // "HL" takes its length byte and two characters, exactly the 3 bytes allowed; the next byte is
    // the first to fail.
    TLimitedStream s(3);
    TMData md(&s, false);
    EXPECT_EQ(ErrorOf([&] { md.WriteString("HL"); }), "<kein Fehler>");
    EXPECT_EQ(ErrorOf([&] { md.WriteByte(1); }), "Stream-Write-Fehler ");
}

class TWatchedStream : public TMemoryStream {
public:
    // Keeps a reference to the flag, which must outlive the stream because the destructor writes
    // to it.
    explicit TWatchedStream(bool& destroyed) : destroyed_(destroyed) {}
    ~TWatchedStream() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

TEST(MData, DestroysOnlyAStreamItOwns) {
    // Declared before the stream, so it is destroyed after it.
    bool destroyed = false;
    TWatchedStream kept(destroyed);
    {
        TMData md(&kept, false);
        md.WriteInteger(7);
    }
    EXPECT_FALSE(destroyed);
    // Still open and usable after the TMData has gone.
    kept.Seek(0);
    // Reads back the 7 written by the first TMData, which shows that the stream and its bytes
    // survived it.
    TMData again(&kept, false);
    EXPECT_EQ(again.ReadInteger(), 7);

    bool ownedDestroyed = false;
    { TMData md(new TWatchedStream(ownedDestroyed), true); }
    EXPECT_TRUE(ownedDestroyed);
}

TEST(MData, ConstructionLeavesThePositionAndStartsWithCommandZero) {
    TMemoryStream s(Hex("01 02 03 04 05"));
    // A position in the middle shows that the constructor neither rewinds nor reads: 3 stays 3,
    // with two bytes left before the end.
    s.Seek(3);
    TMData md(&s, false);
    EXPECT_EQ(md.Command, 0);
    EXPECT_EQ(s.Position(), 3);
    EXPECT_FALSE(md.AtEnd());
}

}  // namespace
}  // namespace trelvano

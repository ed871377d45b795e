// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>

#include "FileTestUtils.h"
#include "Fifo.h"
#include "Streams.h"

namespace trelvano {
namespace {

// Tests the three kinds of stream: memory, a file opened for reading, and a file being saved. They
// check how far reads and writes get, which paths are refused and with which message, and that a
// save takes effect only on Commit. Files are prepared in temporary folders with the helper here,
// then read back or listed after the stream has done its work.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(MemoryStream, ReadsUpToTheEndAndWritesPastIt) {
    TMemoryStream s(Hex("01 02 03"));
    char buf[8] = {};
    EXPECT_EQ(s.Read(buf, 2), 2);
    // Asked for 8 with one byte left, Read returns 1 instead of failing; at the end it returns 0.
    EXPECT_EQ(s.Read(buf, 8), 1);
    EXPECT_EQ(buf[0], 3);
    EXPECT_EQ(s.Read(buf, 8), 0);
    // Two past the end of the 3 bytes. The write fills the gap with zeros and makes the stream 6
    // bytes long.
    s.Seek(5);
    EXPECT_EQ(s.Write("\x09", 1), 1);
    EXPECT_EQ(s.Bytes(), Hex("01 02 03 00 00 09"));
    s.Seek(1);
    // A write inside the stream replaces just that byte and does not cut off what follows.
    EXPECT_EQ(s.Write("\x07", 1), 1);
    EXPECT_EQ(s.Bytes(), Hex("01 07 03 00 00 09"));
}

TEST(FileStream, FailsToOpenWhatIsNoReadableFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A missing file, a folder, and a file in a folder that does not exist.
    for (const QString& path : {dir.filePath("fehlt.hl"), dir.path(), dir.filePath("kein/ordner.hl")}) {
        EXPECT_EQ(ErrorOf([&] { TFileStream f(path); }), "Kann Datei " + path.toStdString() + " nicht öffnen");
    }
}

TEST(FileStream, OpensOnlyRegularFilesAndNeverWaits) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFifo fifo(dir);
    ASSERT_TRUE(fifo.Made());
    // A listening socket of this process.
    const QString socketPath = dir.filePath("socket.hl");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    // Strictly less, so that a terminating zero from the cleared address remains after the copied
    // path.
    ASSERT_LT(static_cast<std::size_t>(encoded.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, encoded.constData(), encoded.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(sock, 1), 0);
    // A symbolic link to a regular file is a regular file; one to the pipe is not.
    const QString regular = dir.filePath("a.hl"), linkToRegular = dir.filePath("link.hl"),
                  linkToFifo = dir.filePath("linkfifo.hl");
    WriteAll(regular, Hex("0A"));
    ASSERT_TRUE(QFile::link(regular, linkToRegular));
    ASSERT_TRUE(QFile::link(fifo.Path(), linkToFifo));
    // Pipes, sockets and devices must fail at opening, with the same message as a missing file.
    // /dev/zero would never come to an end if it were read.
    for (const QString& path : {fifo.Path(), linkToFifo, socketPath, QStringLiteral("/dev/null"),
                                QStringLiteral("/dev/zero"), QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(ErrorOf([&] { TFileStream f(path); }), "Kann Datei " + path.toStdString() + " nicht öffnen");
    }
    // An ordinary open of a pipe for reading blocks until someone opens it for writing, so
    // refusing the pipe is not enough: it must happen without waiting.
    EXPECT_FALSE(fifo.Unblocked()) << "opening the pipe waited for a writer";
    TFileStream viaLink(linkToRegular);
    EXPECT_EQ(viaLink.Size(), 1);
    ::close(sock);
}

TEST(FileStream, ReadsTheFileAndRefusesWrites) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.hl");
    WriteAll(path, Hex("0A 0B 0C"));
    TFileStream f(path);
    EXPECT_EQ(f.Size(), 3);
    char buf[4];
    f.ReadBuffer(buf, 2);
    EXPECT_EQ(f.Position(), 2);
    // One of the three bytes is left. Unlike Read, ReadBuffer treats a short count as an error.
    EXPECT_EQ(ErrorOf([&] { f.ReadBuffer(buf, 2); }), "Stream-Read-Fehler ");
    EXPECT_EQ(ErrorOf([&] { f.WriteBuffer(buf, 1); }), "Stream-Write-Fehler ");
}

TEST(SaveFileStream, ReplacesTheTargetOnlyOnCommit) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.hl");
    WriteAll(path, "alt");
    {
        TSaveFileStream s(path);
        // 15 counts bytes, not characters: the text has 14 characters, and its ä takes two bytes
        // in UTF-8.
        s.WriteBuffer("neu und länger", 15);
        // While the stream is open the target still holds its old content, even though bytes have
        // been written.
        EXPECT_EQ(ReadAll(path), "alt");
        // No commit: the new bytes are thrown away.
    }
    EXPECT_EQ(ReadAll(path), "alt");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.hl"});
    {
        TSaveFileStream s(path);
        s.WriteBuffer("neu", 3);
        // Commit is called while the stream is alive; leaving the block without it discards the
        // bytes, as above.
        EXPECT_TRUE(s.Commit());
    }
    EXPECT_EQ(ReadAll(path), "neu");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.hl"});
}

// The constructor itself throws, so a bad path is reported before a single byte is written.
TEST(SaveFileStream, FailsToCreateWhereNoFileCanBe) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("ordner");
    for (const QString& path : {dir.filePath("kein/ordner.hl"), dir.filePath("ordner")}) {
        EXPECT_EQ(ErrorOf([&] { TSaveFileStream s(path); }), "Kann Datei " + path.toStdString() + " nicht erstellen");
    }
}

}  // namespace
}  // namespace trelvano

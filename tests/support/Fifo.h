// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A named pipe with no writer, for tests that a file is refused rather than
// waited on. If the code under test does block in its open, the watchdog opens
// the writing end after a few seconds: the open returns and the test fails on its
// time instead of hanging the suite.
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace trelvano {

class TFifo {
public:
    explicit TFifo(const QTemporaryDir& dir, const QString& name = QStringLiteral("pipe.hl"))
        : path_(dir.filePath(name)) {
        made_ = ::mkfifo(path_.toLocal8Bit().constData(), 0600) == 0;
        if (made_) watchdog_ = std::thread([this] { Watch(); });
    }
    ~TFifo() {
        done_ = true;
        if (watchdog_.joinable()) watchdog_.join();
    }
    bool Made() const { return made_; }
    const QString& Path() const { return path_; }
    // Whether the watchdog had to free a blocked reader.
    bool Unblocked() const { return unblocked_; }

private:
    void Watch() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() < until) continue;
            // Succeeds only while someone has the reading end open.
            const int fd = ::open(path_.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                unblocked_ = true;
                ::close(fd);
            }
        }
    }

    QString path_;
    bool made_ = false;
    std::atomic<bool> done_{false}, unblocked_{false};
    std::thread watchdog_;
};

}  // namespace trelvano

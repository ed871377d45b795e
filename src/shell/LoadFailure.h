// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a crystal file did not load, told as a teacher would want to hear it: what
// the file is (missing, a folder, unreadable, empty, cut short, another kind of
// file, damaged), naming it, with the reader's own message as a detail line.
#include <QString>
#include <cstdint>
#include <exception>

#include "Errors.h"

namespace trelvano {

enum class TLoadProblem {
    Missing,
    Folder,
    NotAFile,    // a pipe, a device, a socket
    Unreadable,  // no permission
    NotOpened,   // any other reason the system gave
    Empty,
    CutShort,
    NotACrystalFile,  // begins like no file of this program
    WrongTag,         // a file of the program's format, but not a crystal
    OtherVersion,
    Damaged,
};

struct TLoadDiagnosis {
    TLoadProblem Problem = TLoadProblem::Damaged;
    std::int64_t Size = 0;  // bytes in the file
    QString Tag;            // for WrongTag
};

// What is wrong with the file, from the file itself and the error its load
// raised (none for a load that stopped at a wrong tag).
TLoadDiagnosis DiagnoseLoad(const QString& fileName, std::exception_ptr error);

// The error to show: the diagnosis in the program's language, naming the file,
// and the load's own message on a line of its own.
EShownError LoadFailure(const QString& fileName, std::exception_ptr error);

}  // namespace trelvano

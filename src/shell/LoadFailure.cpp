// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoadFailure.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <iterator>

#include "CrystalFile.h"
#include "Handler.h"
#include "Language.h"
#include "MData.h"
#include "Streams.h"

namespace trelvano {

namespace {

// Turns a failed crystal load into the error to show. LoadFailure asks DiagnoseLoad what went
// wrong; that weighs the exception's type and message and, unless the file could not be opened,
// has FromContents look at the file's first bytes again. The resulting TLoadProblem picks a
// sentence from kSentences, and Compose fills it in twice, once in German and once in the current
// language.
std::int32_t IntegerAt(const QByteArray& b, int at) {
    // Lowest byte first, so 00 01 00 00 gives 256. Going through uint8_t keeps a byte above 0x7F
    // from being sign-extended over the higher ones. The caller makes sure that at + 3 lies inside
    // the array.
    const auto u = std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
                   std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
    return static_cast<std::int32_t>(u);
}

// The order matters: a missing path and a folder fail isFile() too, so both must be ruled out
// before NotAFile can be the answer.
TLoadProblem WhyNotOpened(const QFileInfo& info) {
    if (!info.exists()) return TLoadProblem::Missing;
    if (info.isDir()) return TLoadProblem::Folder;
    if (!info.isFile()) return TLoadProblem::NotAFile;
    if (!info.isReadable()) return TLoadProblem::Unreadable;
    return TLoadProblem::NotOpened;
}

// Where the first failure lies in the layout every crystal file has: its start
// (signature and tag), then the header up to the range, whose size the range
// decides. Only the start is read; a damaged range cannot make it read more.
TLoadDiagnosis FromContents(const QString& fileName, bool rangeRefused, bool otherVersion) {
    TLoadDiagnosis d;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        d.Problem = WhyNotOpened(QFileInfo(fileName));
        return d;
    }
    d.Size = file.size();
    // 70 bytes reach just past the last of the four range integers, which starts at 66.
    const QByteArray head = file.read(70);
    if (d.Size == 0) {
        d.Problem = TLoadProblem::Empty;
        return d;
    }
    QByteArray signature(8, '\0');
    for (int i = 0; i < 4; ++i) {
        signature[i] = char(std::uint32_t(TMData::kSignature1) >> (8 * i));
        signature[4 + i] = char(std::uint32_t(TMData::kSignature2) >> (8 * i));
    }
    // Asked this way round so that a file shorter than the signature still matches by what it has:
    // three right bytes go on to CutShort, one wrong byte ends here.
    if (!signature.startsWith(head.left(8))) {
        d.Problem = TLoadProblem::NotACrystalFile;
        return d;
    }
    // Holds for the early returns below until a later check finds something more definite.
    d.Problem = TLoadProblem::CutShort;
    if (head.size() < 9) return d;
    const int tagLength = std::uint8_t(head[8]);
    if (head.size() < 9 + tagLength) return d;
    const QByteArray tag = head.mid(9, tagLength);
    if (tag != "HL") {
        d.Problem = TLoadProblem::WrongTag;
        d.Tag = QString::fromLatin1(tag);
        return d;
    }
    // Settled before the range is read, so the fixed offsets below are not applied to a file whose
    // version the reader refused.
    if (otherVersion) {
        d.Problem = TLoadProblem::OtherVersion;
        return d;
    }
    if (head.size() < 70) return d;
    const TCrystalRange range{IntegerAt(head, 54), IntegerAt(head, 58), IntegerAt(head, 62), IntegerAt(head, 66)};
    // A refused range is not used to work out a length. Otherwise a file shorter than its range
    // demands is cut short, and one that is long enough but still failed counts as damaged.
    if (!rangeRefused && d.Size < CrystalFileLength(range)) return d;
    d.Problem = TLoadProblem::Damaged;
    return d;
}

}  // namespace

TLoadDiagnosis DiagnoseLoad(const QString& fileName, std::exception_ptr error) {
    bool rangeRefused = false, otherVersion = false;
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const EFOpenError&) {
            return {WhyNotOpened(QFileInfo(fileName)), 0, {}};
        } catch (const std::exception& e) {
            // The reader's messages are told apart by their text: rewording one there without
            // changing it here loses the range or version finding.
            const std::string message = e.what();
            rangeRefused = message == kRangeTooLargeMessage;
            otherVersion = message.rfind("HL.Load: Version ", 0) == 0;
        } catch (...) {
        }
    }
    return FromContents(fileName, rangeRefused, otherVersion);
}

namespace {

// One sentence for each problem, in the order of TLoadProblem.
const char* const kSentences[] = {
    QT_TRANSLATE_NOOP("LoadFailure", "„%1“ gibt es nicht."),
    QT_TRANSLATE_NOOP("LoadFailure", "„%1“ ist ein Ordner, keine Kristalldatei."),
    QT_TRANSLATE_NOOP("LoadFailure", "„%1“ ist keine gewöhnliche Datei und wird nicht geöffnet."),
    QT_TRANSLATE_NOOP("LoadFailure", "„%1“ darf nicht gelesen werden: es fehlt das Leserecht."),
    QT_TRANSLATE_NOOP("LoadFailure", "„%1“ lässt sich nicht öffnen."),
    QT_TRANSLATE_NOOP("LoadFailure", "„%1“ ist keine Kristalldatei: sie ist leer."),
    QT_TRANSLATE_NOOP("LoadFailure", "„%1“ ist keine vollständige Kristalldatei: sie endet nach %2 Bytes."),
    QT_TRANSLATE_NOOP("LoadFailure", "„%1“ ist keine Kristalldatei: so beginnt keine Datei dieses Programms."),
    QT_TRANSLATE_NOOP("LoadFailure",
                      "„%1“ ist keine Kristalldatei, sondern eine andere Art Datei dieses Programms (Kennung „%2“ statt „HL“)."),
    QT_TRANSLATE_NOOP("LoadFailure", "„%1“ stammt aus einer anderen Version des Programms und kann nicht gelesen werden."),
    QT_TRANSLATE_NOOP("LoadFailure", "„%1“ ist beschädigt und kann nicht geladen werden."),
};
// The enum value is the index into the table: Damaged is 10, so there must be 11 sentences. This
// checks the number, not the order; a new problem goes before Damaged, with its sentence at the
// same place.
static_assert(std::size(kSentences) == std::size_t(TLoadProblem::Damaged) + 1);

QString Compose(const QString& sentence, const QString& name, const TLoadDiagnosis& d, const QString& detail) {
    QString text = sentence.arg(name);
    // Only these two sentences have a %2; calling arg on the others would find no marker left.
    if (d.Problem == TLoadProblem::CutShort) text = text.arg(d.Size);
    if (d.Problem == TLoadProblem::WrongTag) text = text.arg(d.Tag);
    return detail.isEmpty() ? text : text + QStringLiteral("\n\n") + detail;
}

}  // namespace

EShownError LoadFailure(const QString& fileName, std::exception_ptr error) {
    const TLoadDiagnosis d = DiagnoseLoad(fileName, error);
    // Stays empty without an error or for one that is no std::exception; Compose then adds no
    // detail line.
    QString detail;
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            detail = QString::fromUtf8(e.what());
        } catch (...) {
        }
    }
    // A path ending in a slash has no file name part, so it is shown whole.
    const QString name = QFileInfo(fileName).fileName().isEmpty() ? fileName : QFileInfo(fileName).fileName();
    const char* sentence = kSentences[static_cast<std::size_t>(d.Problem)];
    const QString german = Compose(QString::fromUtf8(sentence), name, d, detail);
    const QString shown = Compose(Tr("LoadFailure", sentence), name, d, DisplayedError(detail));
    return EShownError(german.toStdString(), shown.toStdString());
}

}  // namespace trelvano

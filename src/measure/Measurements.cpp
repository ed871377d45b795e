// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Measurements.h"
#include "Language.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <cmath>

#include "Streams.h"

namespace trelvano {

// Reduces the carriers in view to four counts, keeps samples in a fixed ring and turns that ring
// into spreadsheet text. The record hands out its samples oldest first, whatever slot they lie in,
// and MeasureCsv makes one row of each. SaveMeasureCsv encodes the finished text and writes it in
// one piece.
TCarrierCounts CountCarriers(const TCarriersInView& v) {
    return {static_cast<int>(v.Electrons.size()), static_cast<int>(v.Holes.size()), static_cast<int>(v.Donors.size()),
            static_cast<int>(v.Acceptors.size())};
}

// At least one slot exists, so the modulo in Add and At never divides by zero.
TMeasureRecord::TMeasureRecord(int capacity) : ring_(static_cast<std::size_t>(std::max(1, capacity))) {}

void TMeasureRecord::Add(const TMeasureSample& s) {
    const int n = Capacity();
    if (count_ < n) {
        ring_[static_cast<std::size_t>((first_ + count_++) % n)] = s;
        return;
    }
    // The ring is full: the new sample takes the oldest one's slot, then first_ moves to the next
    // oldest. With capacity 3, a fourth sample lands in slot 0 and first_ becomes 1; At(2) then
    // reads slot (1 + 2) % 3 = 0, the newest.
    ring_[static_cast<std::size_t>(first_)] = s;
    first_ = (first_ + 1) % n;
}

// i must lie in 0 .. Count() - 1; the modulo wraps the slot but does not check i.
const TMeasureSample& TMeasureRecord::At(int i) const {
    return ring_[static_cast<std::size_t>((first_ + i) % Capacity())];
}

double Rounded(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // For -0.04 and one decimal, round(-0.4) gives -0.0, which the next line turns into 0.
    const double r = std::round(v * scale) / scale;
    return r == 0 ? 0.0 : r;  // -0.0 == 0 too: both become a plain 0
}

namespace {

QString Number(double v, int decimals, bool german) {
    QString s = QString::number(Rounded(v, decimals), 'f', decimals);
    // QString::number writes a point and no thousands separators in any locale, so this replaces
    // only the decimal sign.
    if (german) s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

}  // namespace

QString MeasureCsv(const TMeasureRecord& r, bool german) {
    const QString sep = german ? QStringLiteral(";") : QStringLiteral(",");
    const char* heads[] = {QT_TRANSLATE_NOOP("TMesswerteForm", "Zeit [s]"),
                           QT_TRANSLATE_NOOP("TMesswerteForm", "Temperatur [Stufe]"),
                           QT_TRANSLATE_NOOP("TMesswerteForm", "Spannung [Stufe]"),
                           QT_TRANSLATE_NOOP("TMesswerteForm", "Freie Elektronen"),
                           QT_TRANSLATE_NOOP("TMesswerteForm", "Löcher"),
                           QT_TRANSLATE_NOOP("TMesswerteForm", "Erzeugt je s"),
                           QT_TRANSLATE_NOOP("TMesswerteForm", "Rekombiniert je s"),
                           QT_TRANSLATE_NOOP("TMesswerteForm", "Strom [Ladungen/s]")};
    QStringList header;
    for (const char* h : heads)
        header << (german ? QString::fromUtf8(h) : Tr("TMesswerteForm", h));
    QString out = header.join(sep) + QStringLiteral("\r\n");
    for (int i = 0; i < r.Count(); ++i) {
        const TMeasureSample& s = r.At(i);
        out += QStringList{Number(s.TimeS, 1, german), QString::number(s.Temperature), QString::number(s.Voltage),
                           QString::number(s.Electrons), QString::number(s.Holes),
                           Number(s.GeneratedPerS, 1, german), Number(s.RecombinedPerS, 1, german),
                           Number(s.Current, 1, german)}
                   .join(sep);
        out += QStringLiteral("\r\n");
    }
    return out;
}

void SaveMeasureCsv(const TMeasureRecord& r, bool german, const QString& fileName) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) throw EFCreateError(fileName);
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + MeasureCsv(r, german).toUtf8();
    // commit runs only after every byte was taken; until it succeeds, an existing file keeps its
    // old content.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        throw EWriteError();
    }
}

}  // namespace trelvano

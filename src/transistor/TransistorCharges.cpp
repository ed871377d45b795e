// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TransistorCharges.h"

#include <algorithm>

#include "TransistorModel.h"

namespace trelvano {

namespace {

constexpr double kBaseContact = 0.2;  // x where holes enter
constexpr double kBodyLeft = 0.35;
constexpr double kBaseBottom = 0.55;  // the base-emitter junction
constexpr double kEmitter = 0.9;      // y where electrons start
constexpr double kCollector = 0.1;    // y where electrons leave

// The distance the electron has risen at clock s; negative before it starts.
double ElectronDistance(const TElOb& ev, double s, double m) { return s - (m - ev.ElectronPath); }

// An event may still turn into a recombination only while its electron has
// not risen past the base's lower edge: lowering the collector voltage must
// not pull an electron back out of the collector.
bool MayStillRecombine(const TElOb& ev, double s, double m) {
    const double e = ElectronDistance(ev, s, m);
    return e < 0 || kEmitter - e > kBaseBottom;
}

}  // namespace

TElectronFate ElectronFateAt(double y) {
    if (y > kCollector) return TElectronFate::Drawn;
    if (y < kCollector) return TElectronFate::Gone;
    return TElectronFate::Hidden;
}

double RandomBetween(IRandom& random, double a, double b) { return a + random.RandReal() * (b - a); }

TElOb& CreateElOb(TElObList& list, double emitterJunctionWidth, IRandom& random) {
    TElOb ev;
    ev.ElectronX = RandomBetween(random, kBodyLeft, 0.75);
    ev.HoleY = RandomBetween(random, 0.45, kBaseBottom);
    // The meeting point lies in the base-emitter zone, never above HoleY.
    const double lo = std::max(ev.HoleY, kBaseBottom - emitterJunctionWidth);
    ev.MeetY = RandomBetween(random, lo, kBaseBottom + emitterJunctionWidth / 2);
    const bool insideBase = ev.MeetY <= kBaseBottom;
    // Inside the base the meeting point lies on the line from the base's
    // lower-left corner in the body to (ElectronX, HoleY); below it, straight
    // under the electron's column.
    ev.MeetX = insideBase ? Interpolate(ev.MeetY, kBaseBottom, ev.HoleY, kBodyLeft, ev.ElectronX) : ev.ElectronX;
    ev.HolePath = ev.MeetX - kBaseContact + (insideBase ? 0.0 : ev.MeetY - kBaseBottom);
    ev.ElectronPath = insideBase ? kBodyLeft + ev.ElectronX - ev.MeetX : kEmitter - ev.MeetY;
    list.push_back(ev);
    return list.back();
}

std::vector<TChargeStamp> MoveCharges(TElObList& list, double baseLevel, double collectorLevel, IRandom& random) {
    const double step = ProgressStep(collectorLevel);
    for (TElOb& ev : list) ev.Progress += step;

    for (std::size_t k = list.size(); k-- > 0;)
        if (list[k].Recombines && list[k].Progress >= 1) list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));

    const double p = CreationProbability(baseLevel, collectorLevel);
    const double wE = EmitterJunctionWidth(baseLevel);
    for (int i = 0; i < 6; ++i)
        if (random.RandReal() < p) CreateElOb(list, wE, random);

    const double limit = RecombinationLimit(collectorLevel);
    std::vector<TChargeStamp> stamps;
    // Newest first; an event dropped here never disturbs the ones still to come.
    for (std::size_t k = list.size(); k-- > 0;) {
        TElOb& ev = list[k];
        // A common clock: the shorter way starts later so that both arrive together.
        const double m = std::max(ev.HolePath, ev.ElectronPath);
        const double s = m * ev.Progress;

        if (s >= m - ev.HolePath) {
            const double h = kBaseContact + s - (m - ev.HolePath);
            if (ev.ElectronX < limit && kBaseContact <= h && h < kBodyLeft && MayStillRecombine(ev, s, m))
                ev.Recombines = true;
            if (ev.Recombines) {
                double x = h, y;
                if (h <= kBodyLeft) {
                    y = ev.HoleY;
                } else if (h <= ev.ElectronX) {
                    y = Interpolate(h, kBodyLeft, ev.MeetX, ev.HoleY, std::min(ev.MeetY, kBaseBottom));
                } else {
                    x = ev.ElectronX;
                    y = kBaseBottom + h - ev.ElectronX;
                }
                stamps.push_back({TChargeKind::Hole, x, y});
            }
        }

        if (s >= m - ev.ElectronPath) {
            const double e = ElectronDistance(ev, s, m);
            if (ev.ElectronX < limit && MayStillRecombine(ev, s, m)) ev.Recombines = true;
            double x = ev.ElectronX, y = kEmitter - e;
            if (ev.Recombines && !(y > kBaseBottom)) {
                // Inside the base a recombining electron turns toward the meeting point.
                x = ev.ElectronX + kBodyLeft - e;
                y = Interpolate(x, ev.ElectronX, ev.MeetX, kBaseBottom, ev.MeetY);
            }
            switch (ElectronFateAt(y)) {
                case TElectronFate::Drawn:
                    stamps.push_back({TChargeKind::Electron, x, y});
                    break;
                case TElectronFate::Gone:
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
                    break;
                case TElectronFate::Hidden:
                    break;
            }
        }
    }
    return stamps;
}

}  // namespace trelvano

#include "Clock.h"

namespace trelvano {

IClock& GlobalClock() {
    static TSteadyClock clock;
    return clock;
}

}  // namespace trelvano

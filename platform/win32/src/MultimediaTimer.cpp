/*
 * Keeps a count of the timer periods asked for; no call here changes a real timer. Each begin must
 * be matched by an end with the same period, and the counts live in one process-wide map behind a
 * mutex.
 */
#include "win32/MultimediaTimer.h"

#include <map>
#include <mutex>

namespace win32 {

namespace {

// The range Windows reports on usual machines; Linux timers are finer than its lower end.
constexpr TIMECAPS supportedPeriods{1, 1000000};

struct PeriodRequests {
    std::mutex mutex;
    std::map<UINT, unsigned long> outstanding;  // period -> begins not yet ended
};

PeriodRequests& periodRequests() {
    static PeriodRequests requests;
    return requests;
}

}  // namespace

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size) {
    if (caps == nullptr || size < sizeof(TIMECAPS)) {
        return TIMERR_NOCANDO;
    }
    *caps = supportedPeriods;
    return TIMERR_NOERROR;
}

MMRESULT timeBeginPeriod(UINT period) {
    if (period < supportedPeriods.wPeriodMin || period > supportedPeriods.wPeriodMax) {
        return TIMERR_NOCANDO;
    }
    PeriodRequests& requests = periodRequests();
    std::lock_guard lock(requests.mutex);
    ++requests.outstanding[period];
    return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT period) {
    PeriodRequests& requests = periodRequests();
    std::lock_guard lock(requests.mutex);
    const auto found = requests.outstanding.find(period);
    if (found == requests.outstanding.end()) {
        return TIMERR_NOCANDO;
    }
    // An entry goes when its count reaches 0, so the keys are just the periods in force: after
    // begins of 5 and 1 and an end of 1, only 5 is left.
    if (--found->second == 0) {
        requests.outstanding.erase(found);
    }
    return TIMERR_NOERROR;
}

UINT activeTimerPeriod() {
    PeriodRequests& requests = periodRequests();
    std::lock_guard lock(requests.mutex);
    // The map is sorted by period, so its first key is the finest request. 0 can mean "none",
    // since timeBeginPeriod refuses it.
    return requests.outstanding.empty() ? 0 : requests.outstanding.begin()->first;
}

}  // namespace win32

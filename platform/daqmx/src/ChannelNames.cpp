/*
 * Splits comma-separated name lists and turns numbers and ranges in them into single names.
 * ChannelNamer parses its list once and hands out one name per call, stretching the last item over
 * the channels that remain, while expandNameList writes out a whole list at once. The names of the
 * channels created last are kept separately for each thread.
 */
#include "ChannelNames.h"

#include <cctype>

#include "PhysicalChannel.h"

namespace daqmxsim {

namespace {

// Blank items are dropped: "a, ,b" gives a and b. The loop ends because the last item sets `start`
// one past the size.
std::vector<std::string> splitList(const std::string& list) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) comma = list.size();
        std::string item = trim(list.substr(start, comma - start));
        if (!item.empty()) items.push_back(item);
        start = comma + 1;
    }
    return items;
}

// The trailing number of `text` from `end` backwards: its start, or `end` when there is none.
size_t digitsBefore(const std::string& text, size_t end) {
    size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1]))) --begin;
    return begin;
}

// Nine digits at most keep std::stol in range even where long has 32 bits. It tests the length
// alone, so text not known to be digits needs a check of its own.
bool shortNumber(const std::string& digits) {
    return !digits.empty() && digits.size() <= 9;
}

// Pads with zeros and never shortens: base "ch" and width 2 give ch07 for 7 and ch123 for 123.
std::string numbered(const std::string& base, long number, size_t width) {
    std::string digits = std::to_string(number);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return base + digits;
}

}  // namespace

ChannelNamer::ChannelNamer(const char* requested, size_t count) : count_(count) {
    for (const std::string& text : splitList(requested ? requested : "")) {
        Item item;
        item.text = text;
        size_t colon = text.rfind(':');
        size_t end = colon == std::string::npos ? text.size() : colon;
        size_t begin = digitsBefore(text, end);
        std::string lastDigits = colon == std::string::npos ? "" : text.substr(colon + 1);
        // "ai08:10" becomes base "ai", first 8, last 10 and width 2. Anything that does not fit,
        // such as "ch:3" with no number before the colon, is kept whole as a plain name.
        if (shortNumber(text.substr(begin, end - begin)) &&
            (colon == std::string::npos ||
             (shortNumber(lastDigits) &&
              lastDigits.find_first_not_of("0123456789") == std::string::npos))) {
            item.base = trim(text.substr(0, begin));
            item.first = std::stol(text.substr(begin, end - begin));
            item.last = colon == std::string::npos ? -1 : std::stol(lastDigits);
            item.width = end - begin;
        } else {
            item.base = text;
        }
        items_.push_back(item);
    }
}

std::string ChannelNamer::next(const std::string& fallback) {
    if (items_.empty()) return fallback;
    // Counts the name about to be made, and stays at 1 if more names are asked for than announced.
    const size_t remaining = count_ > made_ ? count_ - made_ : 1;
    ++made_;
    Item& item = items_[std::min(item_, items_.size() - 1)];
    const bool lastItem = item_ + 1 >= items_.size();
    const long step = item.last >= 0 && item.last < item.first ? -1 : 1;
    std::string name;
    // For three channels, "a,b" gives a, b0, b1. The test of offset_ keeps the numbering going for
    // the last channel, when just one remains.
    if (item.first < 0) {
        // A plain name: one channel, or numbered from 0 when it has to name all that remain.
        name = lastItem && (remaining > 1 || offset_ > 0) ? numbered(item.base, offset_, 0)
                                                          : item.base;
    } else if (item.last < 0 && !(lastItem && (remaining > 1 || offset_ > 0))) {
        name = item.text;
    } else {
        // Also counts on from a last item without a range: "ch5" for three channels gives ch5,
        // ch6, ch7. A last range that is too short runs past its end in the same way.
        name = numbered(item.base, item.first + step * offset_, item.width);
    }
    ++offset_;
    // offset_ has already moved on, hence the 1 taken off to get the number just used.
    const bool rangeDone = item.last >= 0 && item.first + step * (offset_ - 1) == item.last;
    if (!lastItem && (item.last < 0 || rangeDone)) {
        ++item_;
        offset_ = 0;
    }
    return name;
}

std::vector<std::string> expandNameList(const std::string& list) {
    std::vector<std::string> names;
    for (const std::string& item : splitList(list)) {
        size_t colon = item.rfind(':');
        size_t begin = colon == std::string::npos ? 0 : digitsBefore(item, colon);
        std::string from = colon == std::string::npos ? "" : item.substr(begin, colon - begin);
        std::string to = colon == std::string::npos ? "" : item.substr(colon + 1);
        // An item that is not a proper range goes into the result unchanged, including a single
        // numbered name.
        if (!shortNumber(from) || !shortNumber(to) ||
            to.find_first_not_of("0123456789") != std::string::npos) {
            names.push_back(item);
            continue;
        }
        const std::string base = item.substr(0, begin);
        long first = std::stol(from), last = std::stol(to);
        long step = last < first ? -1 : 1;
        // The test follows the push, so both ends are included in either direction: "ai3:1" gives
        // ai3, ai2, ai1, and equal ends give one name.
        for (long n = first;; n += step) {
            names.push_back(numbered(base, n, from.size()));
            if (n == last) break;
        }
    }
    return names;
}

namespace {
thread_local std::string lastCreated;
}

void rememberCreatedChannels(std::string names) {
    lastCreated = std::move(names);
}

// The reference is to the calling thread's own string, which its next rememberCreatedChannels
// overwrites.
const std::string& lastCreatedChannels() {
    return lastCreated;
}

}  // namespace daqmxsim

// The parts of a text between separators, as users write lists ("0:3", "a,b,c").
// Thread-safety: a plain function.
#pragma once

#include <string_view>
#include <vector>

namespace vxdaq {

// Every part, empty ones included: "a::b" is {"a", "", "b"}.
inline std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

}  // namespace vxdaq

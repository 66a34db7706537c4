/*
 * Keeps named keys and typed values in nested maps and converts them to and from JSON text.
 * Lookups, creation and removal cut a path at its backslashes and walk down from top_, whose
 * children are the fixed roots. Writing descends from toJson through keyToJson to valueToJson;
 * reading mirrors it from fromJson through keyFromJson to valueFromJson. The reading helpers throw
 * on bad input, and fromJson turns that into an error text and an empty result. The two directions
 * must stay in step, so that a stored value comes back with the same bytes.
 */
#include "RegistryTree.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "com/Text.h"

namespace daqcom {
namespace {

using nlohmann::json;

// fromJson demands an exact match of both constants, so changing either one makes files already
// written unreadable.
constexpr const char* kFormat = "daqcom-registry";
constexpr int kVersion = 1;
// The constructor creates these keys, create and fromJson refuse any other first component, and
// erase refuses a path without a backslash, so the set stays fixed.
constexpr const char16_t* kRoots[] = {u"HKEY_CLASSES_ROOT", u"HKEY_CURRENT_USER",
                                      u"HKEY_LOCAL_MACHINE", u"HKEY_USERS"};

// Only a to z change, so "clsid" equals "CLSID" while accented letters still differ by case.
char16_t folded(char16_t c) {
    return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c;
}

// A REG_SZ value as text when the text gives back exactly the same bytes.
std::optional<std::string> textOf(const RegistryValue& v) {
    if (v.type != 1 && v.type != 2) return std::nullopt;
    if (v.data.size() % 2 != 0 || v.data.size() < 2) return std::nullopt;
    std::u16string wide(v.data.size() / 2, u'\0');
    std::memcpy(wide.data(), v.data.data(), v.data.size());
    // The text form leaves out the final NUL and valueFromJson puts it back, so data without one
    // must go to hex or it would grow by two bytes.
    if (wide.back() != u'\0') return std::nullopt;
    wide.pop_back();
    std::string narrow = toNarrow(wide);
    // An unpaired surrogate does not survive the trip through narrow text; such data falls back to
    // hex.
    if (toWide(narrow) != wide) return std::nullopt;
    return narrow;
}

std::string hexOf(const std::vector<BYTE>& data) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // The high half comes first: 0x3f becomes "3f".
    for (BYTE b : data) hex += {digits[b >> 4], digits[b & 15]};
    return hex;
}

// Accepts the lower-case digits hexOf writes. Bytes are appended to out, which may hold a partial
// result when the answer is false.
bool bytesOfHex(const std::string& hex, std::vector<BYTE>& out) {
    if (hex.size() % 2 != 0) return false;
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<BYTE>(hi * 16 + lo));
    }
    return true;
}

// Picks the most readable form that loses nothing: text, then a number for type 4 with exactly
// four bytes, then hex. Empty data ends up as an empty hex string.
json valueToJson(const RegistryValue& v) {
    json j{{"type", v.type}};
    if (auto text = textOf(v)) {
        j["text"] = *text;
    } else if (v.type == 4 && v.data.size() == 4) {
        DWORD number = 0;
        std::memcpy(&number, v.data.data(), 4);
        j["dword"] = number;
    } else {
        j["hex"] = hexOf(v.data);
    }
    return j;
}

// Fills `out` in place: building each level as a value and copying it into its parent would
// copy every subtree once per level above it.
void keyToJson(const RegistryKey& key, json& out) {
    json& values = out["values"] = json::object();
    for (const auto& [name, value] : key.values) values[toNarrow(name)] = valueToJson(value);
    json& keys = out["keys"] = json::object();
    // The key's own name is written rather than the map's, and the recursion fills the new JSON
    // node directly.
    for (const auto& [name, sub] : key.subkeys) keyToJson(sub, keys[toNarrow(sub.name)]);
}

// Not derived from std::exception, so fromJson needs a separate catch for it.
struct ParseError {
    std::string what;
};

// The forms are tried in the order text, dword, hex. Each contains test precedes its lookup
// because operator[] on a const json must not be given a missing name.
RegistryValue valueFromJson(const json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_number_unsigned())
        throw ParseError{"value " + where + " has no type"};
    RegistryValue v;
    v.type = j["type"].get<DWORD>();
    if (j.contains("text") && j["text"].is_string()) {
        std::u16string wide = toWide(j["text"].get<std::string>());
        wide.push_back(u'\0');
        v.data.resize(wide.size() * 2);
        std::memcpy(v.data.data(), wide.data(), v.data.size());
    } else if (j.contains("dword") && j["dword"].is_number_unsigned()) {
        const auto number = j["dword"].get<std::uint64_t>();
        // JSON numbers are read as 64 bits; without this test 4294967296 would be cut to 0.
        if (number > 0xFFFFFFFFu) throw ParseError{"value " + where + " is out of range"};
        const auto dword = static_cast<DWORD>(number);
        v.data.resize(4);
        std::memcpy(v.data.data(), &dword, 4);
    } else if (!(j.contains("hex") && j["hex"].is_string() &&
                 bytesOfHex(j["hex"].get<std::string>(), v.data))) {
        throw ParseError{"value " + where + " has no valid data"};
    }
    return v;
}

// Fills key from j, with depth counting the root as 1, which matches the component count that
// create checks. The limit also bounds this function's recursion.
void keyFromJson(const json& j, RegistryKey& key, const std::string& where, std::size_t depth) {
    if (depth > RegistryTree::maxDepth)
        throw ParseError{"keys nested deeper than " + std::to_string(RegistryTree::maxDepth) +
                         " levels"};
    if (!j.is_object() || !j.contains("values") || !j["values"].is_object() ||
        !j.contains("keys") || !j["keys"].is_object())
        throw ParseError{"key " + where + " is malformed"};
    for (const auto& [name, value] : j["values"].items()) {
        const std::string at = where + " value \"" + name + "\"";
        // JSON keeps "Foo" and "foo" apart but NameLess does not, so emplace fails on the second
        // and the file is refused instead of losing a value.
        if (!key.values.emplace(toWide(name), valueFromJson(value, at)).second)
            throw ParseError{"duplicate " + at};
    }
    for (const auto& [name, sub] : j["keys"].items()) {
        const std::string at = where + "\\" + name;
        // A backslash inside a name could never be reached, since split would cut the path there.
        if (name.empty() || name.find('\\') != std::string::npos)
            throw ParseError{"bad key name " + at};
        auto [it, fresh] = key.subkeys.emplace(toWide(name), RegistryKey{});
        if (!fresh) throw ParseError{"duplicate key " + at};
        it->second.name = it->first;
        keyFromJson(sub, it->second, at, depth + 1);
    }
}

}  // namespace

bool NameLess::operator()(std::u16string_view a, std::u16string_view b) const {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char16_t x, char16_t y) { return folded(x) < folded(y); });
}

RegistryTree::RegistryTree() {
    for (const char16_t* root : kRoots) top_.subkeys[root].name = root;
}

// Yields at least one part: "A\B" gives "A" and "B", "A\" gives "A" and an empty part, and an
// empty path gives one empty part. The views point into path and must not outlive it.
std::vector<std::u16string_view> RegistryTree::split(std::u16string_view path) {
    std::vector<std::u16string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = path.find(u'\\', start);
        parts.push_back(path.substr(start, end == std::u16string_view::npos ? end : end - start));
        if (end == std::u16string_view::npos) return parts;
        start = end + 1;
    }
}

const RegistryKey* RegistryTree::find(std::u16string_view path) const {
    const RegistryKey* key = &top_;
    for (auto part : split(path)) {
        // NameLess is transparent, so the view is looked up without building a string.
        const auto it = key->subkeys.find(part);
        if (it == key->subkeys.end()) return nullptr;
        key = &it->second;
    }
    return key;
}

RegistryKey* RegistryTree::find(std::u16string_view path) {
    // The cast is sound because this overload runs on a non-const tree.
    return const_cast<RegistryKey*>(std::as_const(*this).find(path));
}

bool RegistryTree::isStorableName(std::u16string_view name) {
    return toWide(toNarrow(name)) == name;
}

// Every check comes before the first insertion, so a refused path leaves the tree and created
// untouched.
RegistryKey* RegistryTree::create(std::u16string_view path, bool& created) {
    const auto parts = split(path);
    if (parts.size() > maxDepth) return nullptr;
    if (std::any_of(parts.begin(), parts.end(),
                    [](auto p) { return p.empty() || !isStorableName(p); }))
        return nullptr;
    if (!top_.subkeys.contains(parts.front())) return nullptr;
    RegistryKey* key = &top_;
    created = false;
    for (auto part : parts) {
        auto it = key->subkeys.find(part);
        // Overwritten at each level, so the value left at the end speaks for the last component
        // alone.
        created = it == key->subkeys.end();
        if (created) {
            it = key->subkeys.emplace(std::u16string(part), RegistryKey{}).first;
            it->second.name = part;
        }
        key = &it->second;
    }
    return key;
}

// "HKEY_USERS\A\B" is cut into the parent "HKEY_USERS\A" and the name "B". Pointers obtained
// earlier to the key or anything below it dangle afterwards.
bool RegistryTree::erase(std::u16string_view path) {
    const auto cut = path.rfind(u'\\');
    if (cut == std::u16string_view::npos) return false;  // roots stay
    RegistryKey* parent = find(path.substr(0, cut));
    if (!parent) return false;
    const auto it = parent->subkeys.find(path.substr(cut + 1));
    if (it == parent->subkeys.end()) return false;
    parent->subkeys.erase(it);
    return true;
}

std::string RegistryTree::toJson() const {
    json file = {{"format", kFormat}, {"version", kVersion}};
    json& roots = file["roots"] = json::object();
    for (const auto& [name, root] : top_.subkeys) keyToJson(root, roots[toNarrow(root.name)]);
    return file.dump(1) + "\n";
}

std::optional<RegistryTree> RegistryTree::fromJson(std::string_view text, std::string& error) {
    if (text.empty()) {
        error = "the file is empty (truncated)";
        return std::nullopt;
    }
    // The parser stops at a NUL byte, so what follows one would be lost on the next write.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        error = "a NUL byte at offset " + std::to_string(nul);
        return std::nullopt;
    }
    try {
        const json j = json::parse(text);
        // A format of another JSON type makes value() throw, which the first catch below handles.
        if (!j.is_object() || j.value("format", "") != kFormat)
            throw ParseError{"not a registry file"};
        if (j.value("version", 0) != kVersion) throw ParseError{"unknown version"};
        if (!j.contains("roots") || !j["roots"].is_object()) throw ParseError{"no roots"};
        // The new tree already has all roots, so one the file omits simply stays empty.
        RegistryTree tree;
        for (const auto& [name, root] : j["roots"].items()) {
            const auto it = tree.top_.subkeys.find(toWide(name));
            if (it == tree.top_.subkeys.end()) throw ParseError{"unknown root " + name};
            keyFromJson(root, it->second, name, 1);
        }
        return tree;
    } catch (const json::exception& e) {
        error = e.what();
    } catch (const ParseError& e) {
        error = e.what;
    }
    return std::nullopt;
}

}  // namespace daqcom

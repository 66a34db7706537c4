// The registry's contents in memory, and their file form (JSON). A tree is a value: the
// registry file code loads one, changes it and stores it, under its own lock.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "com/Types.h"

namespace daqcom {

// Orders names as the registry does: case ignored (ASCII letters).
struct NameLess {
    bool operator()(std::u16string_view a, std::u16string_view b) const;
    using is_transparent = void;
};

struct RegistryValue {
    DWORD type = 0;
    std::vector<BYTE> data;
    bool operator==(const RegistryValue&) const = default;
};

struct RegistryKey {
    std::u16string name;                                       // as first created
    std::map<std::u16string, RegistryValue, NameLess> values;  // "" is the default value
    std::map<std::u16string, RegistryKey, NameLess> subkeys;
};

class RegistryTree {
  public:
    // Levels a key path may have, its root included, as on Windows. Deeper files are corrupt.
    static constexpr std::size_t maxDepth = 512;

    RegistryTree();

    // The key at path ("HKEY_CLASSES_ROOT\CLSID\{...}"), or null.
    const RegistryKey* find(std::u16string_view path) const;
    RegistryKey* find(std::u16string_view path);
    // Creates the missing keys along path; created tells whether the last one was new.
    // Null when path does not start with a root, holds an empty component or a name that is no
    // UTF-16 text (an unpaired surrogate), or is deeper than maxDepth.
    RegistryKey* create(std::u16string_view path, bool& created);
    // Removes the key at path with everything below; false when there is none.
    bool erase(std::u16string_view path);

    std::string toJson() const;
    // Nothing when text is not a registry file; error receives the reason.
    static std::optional<RegistryTree> fromJson(std::string_view text, std::string& error);

    // Splits a path at '\'; empty components are kept (and refused by the callers).
    static std::vector<std::u16string_view> split(std::u16string_view path);
    // A name the file can keep as it is: no unpaired surrogate, which would become U+FFFD and
    // merge with other names.
    static bool isStorableName(std::u16string_view name);

  private:
    RegistryKey top_;  // holds the roots as subkeys
};

}  // namespace daqcom

#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "win32/Types.h"

namespace win32 {

// A module's string resources: wide texts by 16-bit id. A module registers its table for as
// long as a StringTable object lives, usually a static one that comes and goes with the module:
//
//   const win32::StringTable strings(win32::GetModuleHandleFromAddress(&strings),
//                                    {{100, u"ParallelAdaptor"}, {1007, u"..."}});
//
// The texts are copied, so the table may be a temporary. The tables of all modules share one
// process-wide registry guarded by a mutex; any thread may register or look up.
class StringTable {
  public:
    using Entry = std::pair<std::uint16_t, std::u16string_view>;

    // Throws std::invalid_argument for a null module or an id given twice, and std::logic_error
    // when the module already has a table.
    StringTable(HMODULE module, std::initializer_list<Entry> entries);
    ~StringTable();
    StringTable(const StringTable&) = delete;
    StringTable& operator=(const StringTable&) = delete;

  private:
    HMODULE module_;
};

// The text of string `id` of the module; empty when the module has no such string (a string
// stored empty cannot be told apart, as with string resources).
std::u16string LoadString(HMODULE module, std::uint16_t id);

}  // namespace win32

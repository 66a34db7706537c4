/*
 * Holds one string table per module in a process-wide registry, filled by the StringTable
 * constructor and emptied by its destructor. LoadString finds text there by module and id, so it
 * answers only while the module's StringTable object lives. One mutex guards the registry.
 */
#include "win32/StringTable.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace win32 {

namespace {

using Strings = std::map<std::uint16_t, std::u16string>;

struct Registry {
    std::mutex mutex;
    std::map<HMODULE, Strings> modules;
};

Registry& registry() {
    static Registry tables;
    return tables;
}

Strings collect(std::initializer_list<StringTable::Entry> entries) {
    Strings strings;
    for (const auto& [id, text] : entries) {
        if (!strings.emplace(id, text).second) {
            throw std::invalid_argument("StringTable: string id " + std::to_string(id) +
                                        " given twice");
        }
    }
    return strings;
}

}  // namespace

StringTable::StringTable(HMODULE module, std::initializer_list<Entry> entries) : module_(module) {
    if (module == nullptr) {
        throw std::invalid_argument("StringTable: no module");
    }
    // Built before the lock is taken, so an id given twice throws with the registry untouched.
    Strings strings = collect(entries);
    Registry& tables = registry();
    std::lock_guard lock(tables.mutex);
    // A second table for a module leaves the first in place: the constructor throws, so no
    // destructor runs to erase it.
    if (!tables.modules.emplace(module, std::move(strings)).second) {
        throw std::logic_error("StringTable: the module already has a string table");
    }
}

StringTable::~StringTable() {
    Registry& tables = registry();
    std::lock_guard lock(tables.mutex);
    tables.modules.erase(module_);
}

std::u16string LoadString(HMODULE module, std::uint16_t id) {
    Registry& tables = registry();
    std::lock_guard lock(tables.mutex);
    const auto table = tables.modules.find(module);
    if (table == tables.modules.end()) {
        return {};
    }
    const auto text = table->second.find(id);
    return text == table->second.end() ? std::u16string() : text->second;
}

}  // namespace win32

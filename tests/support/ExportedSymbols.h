// The symbols a shared library defines, read with nm.
#pragma once

#include <string>
#include <vector>

// Those of its dynamic symbol table: what it exports.
std::vector<std::string> exportedSymbols(const std::string& library);

// Those of its full symbol table, local ones included.
std::vector<std::string> definedSymbols(const std::string& library);

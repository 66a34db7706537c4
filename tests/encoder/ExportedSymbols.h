// The symbols a shared library defines in its dynamic symbol table, read with nm.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> exportedSymbols(const std::string& library);

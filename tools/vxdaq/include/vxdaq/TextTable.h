// Rows of text in aligned columns, the first row a heading. A plain value type.
#pragma once

#include <string>
#include <vector>

namespace vxdaq {

class TextTable {
  public:
    explicit TextTable(std::vector<std::string> headings);

    void addRow(std::vector<std::string> cells);
    // Columns padded to their widest cell and two spaces apart; no trailing blanks.
    std::string render() const;

  private:
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace vxdaq

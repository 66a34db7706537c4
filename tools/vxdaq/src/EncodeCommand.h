// `vxdaq encode`: bits from a file or standard input, convolutionally encoded by the encoder
// module, to a file or standard output, as 0/1 text or as bytes.
//
// Thread-safety: the command-line thread only.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace vxdaq {

class EncodeCommand {
  public:
    void add(CLI::App& app);

  private:
    void run() const;

    int constraint_ = 0;
    std::string generators_, in_, out_;
    bool bytes_ = false;
};

}  // namespace vxdaq

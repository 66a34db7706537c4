/*
 * Reads the whole input into memory, turns it into bits, encodes them through the encoder module
 * and writes the result in the same form as the input. Nothing is streamed: each stage finishes
 * before the next begins, so an exception on the way leaves the output unwritten. The --bytes flag
 * selects the conversion at both ends, packed bytes or 0/1 text.
 */
#include "EncodeCommand.h"

#include "CommandText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "vxdaq/BitText.h"
#include "vxdaq/ConvolutionalEncoder.h"
#include "vxdaq/ModuleLocation.h"

namespace vxdaq {
namespace {

constexpr const char* kEncoderModule = VXDAQ_ENCODER_MODULE;

std::string readInput(const std::string& path) {
    if (path.empty() || path == "-")
        return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeOutput(const std::string& path, const std::string& data) {
    if (path.empty() || path == "-") {
        std::fwrite(data.data(), 1, data.size(), stdout);
        // stdout may hold the data back until the program exits; flushing here lets a failure at
        // that point still be reported as an error.
        if (std::fflush(stdout) != 0) throw std::runtime_error("cannot write the output");
        return;
    }
    // An existing file is emptied at this point.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    // Tested once, after the close, because closing writes out what the stream still holds. A
    // failed open is caught here too, since writing to an unopened stream sets its error state.
    if (!out) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

}  // namespace

void EncodeCommand::add(CLI::App& app) {
    auto* cmd =
        app.add_subcommand("encode", "Convolutionally encode bits through the encoder module");
    cmd->add_option("--constraint", constraint_, "Constraint length K")->required();
    cmd->add_option("--generators", generators_, "Generator polynomials in octal, e.g. 171,133")
        ->required();
    cmd->add_option("--in", in_, "Input file (default: standard input)");
    cmd->add_option("--out", out_, "Output file (default: standard output)");
    cmd->add_flag("--bytes", bytes_, "Read and write bytes (eight bits each) instead of 0/1 text");
    cmd->footer(helpFooter("echo 1011 | vxdaq encode --constraint 3 --generators 7,5"));
    cmd->callback([this] { run(); });
}

void EncodeCommand::run() const {
    // Done before the input is read, so an exception over the constraint or the generators does
    // not first wait for standard input.
    const Trellis trellis = makeTrellis(constraint_, parseGenerators(generators_));
    const std::string input = readInput(in_);
    const auto bits = bytes_ ? bitsFromBytes(input) : bitsFromText(input);
    const auto encoded = ConvolutionalEncoder(moduleLocation(kEncoderModule)).encode(trellis, bits);
    // The output is opened only now, with the input read in full and closed, so --in and --out may
    // name the same file.
    writeOutput(out_, bytes_ ? bitsToBytes(encoded) : bitsToText(encoded));
}

}  // namespace vxdaq

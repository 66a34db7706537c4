// The extension module's entry: argument counts, argument reading and the outputs.
#include <span>

#include "encoder/Trellis.h"
#include "encoder/TrellisEncoder.h"
#include "encoder/VantreskError.h"
#include "host/zub.h"

namespace {

std::span<const double> elements(const zyArray* array) {
    return {zyGetPr(array), zyGetNumberOfElements(array)};
}

// The input bits: as many as the input has columns, which a 0-row array does not hold.
std::span<const double> inputBits(const zyArray* input) {
    // Only the first columns elements are used: a 2 x 3 input supplies three bits, the first three
    // as stored. A 0 x 5 input has five columns but no elements and is rejected.
    const std::size_t columns = zyGetN(input);
    if (zyGetNumberOfElements(input) < columns)
        throw VantreskError("comm:vantresk:InvalidInput",
                            formatMessage("The input has %zu columns but only %zu elements.",
                                          columns, zyGetNumberOfElements(input)));
    return {zyGetPr(input), columns};
}

// The arguments are the input bits, k, n, S, the output table, the next-state table and the
// initial state. The trellis is built first, so k is known to be at least 1 before it divides the
// bit count.
void encode(int nlhs, zyArray* plhs[], const zyArray* prhs[]) {
    const Trellis trellis(zyGetScalar(prhs[1]), zyGetScalar(prhs[2]), zyGetScalar(prhs[3]),
                          elements(prhs[4]), elements(prhs[5]));
    const std::span<const double> bits = inputBits(prhs[0]);
    const double initialState = zyGetScalar(prhs[6]);

    // Bits that do not fill a symbol are ignored: 7 bits with k = 2 make 3 symbols, and n = 3 then
    // gives 9 output elements.
    const std::size_t symbols = bits.size() / static_cast<std::size_t>(trellis.inputBits());
    const std::size_t outputBits = symbols * static_cast<std::size_t>(trellis.outputBits());
    plhs[0] = zyCreateDoubleMatrix_700(1, outputBits, zyREAL);
    zyArray* finalState = nullptr;
    if (nlhs >= 2) finalState = plhs[1] = zyCreateDoubleMatrix_700(1, 1, zyREAL);
    // Returns before the encoder would write through an array that was not created.
    if (!plhs[0] || (nlhs >= 2 && !zyGetPr(finalState))) return;

    const double state = TrellisEncoder(trellis).encode(
        bits.first(symbols * static_cast<std::size_t>(trellis.inputBits())),
        {zyGetPr(plhs[0]), outputBits}, initialState);
    // finalState stays null when the caller asked for fewer than two outputs.
    if (finalState) *zyGetPr(finalState) = state;
}

}  // namespace

extern "C" void zubFunction(int nlhs, zyArray* plhs[], int nrhs, const zyArray* prhs[]) {
    if (nrhs != 7)
        zubErrMsgIdAndTxt("comm:vantresk:InvalidNosOfInpArgs",
                          "Invalid number of input arguments. vantresk expects 7 input "
                          "arguments.");
    if (nlhs > 2)
        zubErrMsgIdAndTxt("comm:vantresk:InvalidNosOfOutArgs",
                          "Invalid number of output arguments. vantresk expects at most two "
                          "output arguments.");
    try {
        encode(nlhs, plhs, prhs);
    } catch (const VantreskError& error) {
        // The message is passed as an argument, not as the format, so a percent sign in it is
        // plain text.
        zubErrMsgIdAndTxt(error.identifier(), "%s", error.what());
    }
}

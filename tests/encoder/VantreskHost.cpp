/*
 * Turns plain vectors and numbers into host arrays and passes them to the loaded module. The
 * overload taking VantreskInputs builds the seven arguments and hands them to the one taking
 * arrays, which makes the call.
 */
#include "VantreskHost.h"

#include <algorithm>

ZyArrayPtr matrix(std::size_t m, std::size_t n, const std::vector<double>& columnMajor) {
    ZyArrayPtr array(zyCreateDoubleMatrix_700(m, n, zyREAL));
    std::copy(columnMajor.begin(), columnMajor.end(), zyGetPr(array.get()));
    return array;
}

ZyArrayPtr row(const std::vector<double>& values) {
    return matrix(1, values.size(), values);
}

ZyArrayPtr scalar(double value) {
    return matrix(1, 1, {value});
}

std::vector<double> values(const zyArray* array) {
    const double* data = zyGetPr(array);
    return {data, data + zyGetNumberOfElements(array)};
}

std::vector<ZyArrayPtr> VantreskHost::call(int nlhs, const VantreskInputs& in) const {
    std::vector<ZyArrayPtr> inputs;
    // The module receives its arguments by position, so this order is part of the call.
    inputs.push_back(row(in.bits));
    inputs.push_back(scalar(in.trellis.k));
    inputs.push_back(scalar(in.trellis.n));
    inputs.push_back(scalar(in.trellis.states));
    inputs.push_back(row(in.trellis.outputs));
    inputs.push_back(row(in.trellis.nextStates));
    inputs.push_back(scalar(in.initialState));
    return call(nlhs, inputs);
}

std::vector<ZyArrayPtr> VantreskHost::call(int nlhs, const std::vector<ZyArrayPtr>& inputs) const {
    // These pointers only borrow: the arrays stay owned by inputs, which outlives the call.
    std::vector<const zyArray*> raw;
    for (const ZyArrayPtr& input : inputs) raw.push_back(input.get());
    return module_.call(nlhs, raw);
}

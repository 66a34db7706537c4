/*
 * Loads an extension module and runs its entry point on the caller's thread. The constructor
 * resolves zubFunction once, and call() then checks the arguments, opens a ZyCallScope, invokes
 * the entry and hands the filled output slots to adoptOutputs. Arrays left in the scope are freed
 * when call() ends, whether it returns or throws.
 */
#include "host/ZubModule.h"

#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "host/ZubAbandon.h"
#include "host/ZubError.h"
#include "host/ZyCallScope.h"

namespace {

std::string lastLoaderError() {
    const char* text = dlerror();
    return text ? text : "unknown error";
}

void checkArguments(int nlhs, std::span<const zyArray* const> inputs) {
    if (nlhs < 0) throw std::invalid_argument("the number of outputs requested is negative");
    // The entry point takes the input count as an int, so a larger size could not be passed on.
    if (inputs.size() > static_cast<std::size_t>(INT_MAX))
        throw std::invalid_argument("too many inputs for one call");
    if (std::find(inputs.begin(), inputs.end(), nullptr) != inputs.end())
        throw std::invalid_argument("an input array is null");
}

std::vector<ZyArrayPtr> adoptOutputs(ZyCallScope& scope, const std::vector<zyArray*>& slots,
                                     const std::string& path) {
    std::vector<ZyArrayPtr> outputs;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) {
            outputs.emplace_back();
            continue;
        }
        // Adopting removes the array from the scope, so an input, or the same array placed in two
        // slots, is refused here.
        ZyArrayPtr output = scope.adopt(slots[i]);
        if (!output)
            throw ZubCallError("zub:call:InvalidOutput",
                               "Output " + std::to_string(i + 1) + " of '" + path +
                                   "' is not an array created during the call.");
        outputs.push_back(std::move(output));
    }
    return outputs;
}

}  // namespace

ZubModule::ZubModule(const std::string& path) : path_(path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw ZubLoadError("cannot load module '" + path + "': " + lastLoaderError());
    // Clears any stale loader error, so that the text read below belongs to dlsym.
    dlerror();
    entry_ = reinterpret_cast<zubEntry>(dlsym(handle_, "zubFunction"));
    if (!entry_) {
        // Copied before dlclose, which may replace the loader's message.
        const std::string reason = lastLoaderError();
        dlclose(handle_);
        throw ZubLoadError("module '" + path + "' has no entry point zubFunction: " + reason);
    }
}

ZubModule::~ZubModule() {
    dlclose(handle_);
}

std::vector<ZyArrayPtr> ZubModule::call(int nlhs, std::span<const zyArray* const> inputs) const {
    checkArguments(nlhs, inputs);
    // With nlhs 0 there is still one slot, so a module may return one output nobody requested.
    std::vector<zyArray*> slots(static_cast<std::size_t>(std::max(nlhs, 1)), nullptr);
    std::vector<const zyArray*> arguments(inputs.begin(), inputs.end());
    ZyCallScope scope;
    try {
        entry_(nlhs, slots.data(), static_cast<int>(arguments.size()), arguments.data());
    } catch (const ZubAbandon& abandon) {
        throw ZubCallError(abandon.identifier(), abandon.message());
    }
    return adoptOutputs(scope, slots, path_);
}

/*
 * Loads a small extension module and calls it through ZubModule, checking outputs, errors and the
 * number of live arrays. The first input carries a scenario number that tells the module what to
 * do. Each call owns its inputs and frees them on the way out, so afterwards only the returned
 * outputs may raise the live count above the one taken before the test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "host/ZubError.h"
#include "host/ZubModule.h"
#include "host/ZyCallScope.h"
#include "host/ZyHeap.h"

namespace {

// Sent to the module as a number, so the order must match the enum in ZubTestModule.c.
enum Scenario { kReturnOutputs, kFailAfterArrays, kReturnInput, kReturnTwice, kReturnNothing };

class ZubModuleTest : public testing::Test {
  protected:
    std::vector<ZyArrayPtr> call(int nlhs, Scenario scenario, int extraInputs = 0) {
        std::vector<ZyArrayPtr> owned;
        std::vector<const zyArray*> inputs;
        // Runs once more than extraInputs, because input 0 is the scenario.
        for (int i = 0; i <= extraInputs; ++i) {
            owned.emplace_back(zyCreateDoubleMatrix_700(1, 1, zyREAL));
            inputs.push_back(owned.back().get());
        }
        *zyGetPr(owned[0].get()) = scenario;
        // The inputs are freed when owned goes out of scope, also when the call throws.
        return module.call(nlhs, inputs);
    }

    std::string callError(int nlhs, Scenario scenario) {
        try {
            call(nlhs, scenario);
        } catch (const ZubCallError& error) {
            return error.identifier() + " | " + error.what();
        }
        return "no error";
    }

    ZubModule module{ZUB_TEST_MODULE};
    // Members are initialised in order, so the count is taken after the module has loaded.
    std::size_t liveBefore = zyhost::liveArrayCount();
};

TEST_F(ZubModuleTest, ReturnsRequestedOutputsAndFreesTemporaries) {
    struct Case {
        int nlhs;
        int extraInputs;
    };
    for (const Case c : {Case{0, 0}, Case{1, 2}, Case{3, 1}}) {
        const std::vector<ZyArrayPtr> outputs = call(c.nlhs, kReturnOutputs, c.extraInputs);
        // Even with nlhs 0 there is room for one output, which the module fills regardless.
        ASSERT_EQ(outputs.size(), static_cast<std::size_t>(std::max(c.nlhs, 1)));
        // The module answers 10 * nlhs + nrhs, and nrhs includes the scenario: case {1, 2} gives
        // 13.
        EXPECT_EQ(zyGetScalar(outputs[0].get()), 10.0 * c.nlhs + c.extraInputs + 1);
        for (std::size_t i = 1; i < outputs.size(); ++i)
            EXPECT_EQ(zyGetScalar(outputs[i].get()), static_cast<double>(i));
        // Inputs and the module's dropped temporary are gone by now.
        EXPECT_EQ(zyhost::liveArrayCount(), liveBefore + outputs.size()) << c.nlhs;
    }
}

TEST_F(ZubModuleTest, ErrorAbandonsTheCallAndFreesItsArrays) {
    // The module holds two arrays when it fails, one in an output slot and one referred to by
    // nothing.
    EXPECT_EQ(callError(1, kFailAfterArrays),
              "test:module:Failed | failed after 2 arrays, as planned");
    EXPECT_EQ(zyhost::liveArrayCount(), liveBefore);
    EXPECT_EQ(ZyCallScope::current(), nullptr);
}

TEST_F(ZubModuleTest, RefusesOutputsNotCreatedDuringTheCall) {
    std::string expected = "zub:call:InvalidOutput | Output 2 of '";
    expected.append(ZUB_TEST_MODULE).append("' is not an array created during the call.");
    // The first output is valid, but the second is the same array and cannot be handed out twice;
    // the first must then be freed too.
    EXPECT_EQ(callError(2, kReturnTwice), expected);
    // 37 characters end just before the module's path.
    EXPECT_EQ(callError(1, kReturnInput).substr(0, 37), "zub:call:InvalidOutput | Output 1 of ");
    EXPECT_EQ(zyhost::liveArrayCount(), liveBefore);
}

TEST_F(ZubModuleTest, UnsetOutputsAreNull) {
    const std::vector<ZyArrayPtr> outputs = call(2, kReturnNothing);
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0], nullptr);
    EXPECT_EQ(outputs[1], nullptr);
}

TEST_F(ZubModuleTest, RejectsBadCallsBeforeTheModuleRuns) {
    ZyArrayPtr input(zyCreateDoubleMatrix_700(1, 1, zyREAL));
    // A null among the inputs is refused even when the others are valid.
    const zyArray* withNull[] = {input.get(), nullptr};
    EXPECT_THROW(module.call(-1, {}), std::invalid_argument);
    EXPECT_THROW(module.call(1, withNull), std::invalid_argument);
}

TEST(ZubModuleLoadTest, ReportsMissingLibraryAndEntry) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // The second case is a real library that loads but lacks the entry point, so the two failures
    // are told apart by their messages.
    for (const Case c : {Case{"/nonexistent/module.so", "cannot load module '/nonexistent/"},
                         Case{ZY_LIBRARY, "has no entry point zubFunction"}}) {
        try {
            ZubModule module(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ZubLoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace

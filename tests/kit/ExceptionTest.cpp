/*
 * Pins how the kit's exceptions are caught and what they carry. AdaptorException holds an id and a
 * message and stands outside the std::exception hierarchy, while EngineException adds a code and
 * uses one fixed id. The tests throw both, and a derived driver exception, and read the fields
 * back through handlers for the base, as code that knows just the base would do.
 */
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <utility>

#include "kit/AdaptorException.h"
#include "kit/EngineException.h"

namespace daqkit {
namespace {

// Stands for an adaptor's own exception class, which adds its driver status to the base.
class DriverException : public AdaptorException {
  public:
    // Passes id and text on to the base unchanged; the status stays in this class and is not
    // worked into either.
    DriverException(int driverStatus, std::string errorId, std::string text)
        : AdaptorException(std::move(errorId), std::move(text)), status(driverStatus) {}
    int status;
};

TEST(AdaptorException, CarriesIdAndMessageThroughCopies) {
    const AdaptorException original("daq:nidaq:devicereset", "The device was reset.");
    const AdaptorException copy(original);
    EXPECT_EQ(copy.getId(), "daq:nidaq:devicereset");
    EXPECT_EQ(copy.getMessage(), "The device was reset.");
}

TEST(AdaptorException, IsNotCaughtByAStandardExceptionHandler) {
    bool caughtAsStd = false;
    bool caughtAsKit = false;
    try {
        // The inner handler gets the first chance. If AdaptorException derived from
        // std::exception, it would stop there and the outer handler would never run, so both flags
        // together prove the separation.
        try {
            throw AdaptorException("daq:x", "y");
        } catch (const std::exception&) {
            caughtAsStd = true;
        }
    } catch (const AdaptorException&) {
        caughtAsKit = true;
    }
    EXPECT_FALSE(caughtAsStd);
    EXPECT_TRUE(caughtAsKit);
}

TEST(AdaptorException, HandlerCatchesEveryDerivedException) {
    // The parameter is taken by value with its deduced type, so the throw raises the full derived
    // type instead of one sliced to the base. An exception unrelated to the base would leave the
    // lambda and fail the test.
    const auto idOf = [](auto thrown) {
        try {
            throw thrown;
        } catch (const AdaptorException& e) {
            return e.getId();
        }
        return std::string("not caught");
    };
    // The code 7 does not influence the id, whereas the DriverException below keeps the id it was
    // given.
    EXPECT_EQ(idOf(EngineException(7, "Error putting buffer to engine")), "daq:adaptorkitv3error");
    EXPECT_EQ(idOf(DriverException(-200088, "daq:nidaq:devicereset", "reset")),
              "daq:nidaq:devicereset");
}

TEST(EngineException, CaughtAsBaseKeepsIdMessageAndCode) {
    try {
        throw EngineException(5, "No buffers available.");
    } catch (AdaptorException& e) {
        EXPECT_EQ(e.getId(), "daq:adaptorkitv3error");
        EXPECT_EQ(e.getMessage(), "No buffers available.");
        // The downcast is valid because the handler binds to the thrown object by reference, which
        // keeps its dynamic type. Catching by value would slice the code away.
        EXPECT_EQ(static_cast<EngineException&>(e).getCode(), 5);
    }
}

TEST(EngineException, MadeFromAKnownErrorCarriesItsCodeAndText) {
    // Callers may depend on these numbers and texts, so they are spelled out here instead of being
    // read from the constants. Texts are compared character for character, which means a change of
    // wording must be made on both sides. The codes are not contiguous.
    const struct {
        EngineError error;
        int code;
        const char* message;
    } cases[] = {
        {engineerror::noAcquisitionInProgress, 4, "No acquisition in progress."},
        {engineerror::noBuffersAvailable, 5, "No buffers available."},
        {engineerror::unknownEngineError, 6, "Unknown engine error."},
        {engineerror::putBufferFailed, 7, "Error putting buffer to engine"},
        {engineerror::unexpectedStringDeviceId, 8, "Unexpected String Device ID"},
        {engineerror::unexpectedNumericDeviceId, 9, "Unexpected numeric device ID"},
        {engineerror::unexpectedDeviceIdType, 10, "Unexpected device ID type"},
        {engineerror::enumValueOnNonEnumProperty, 11,
         "Attempt to add enumeration to non-enum property"},
        {engineerror::notImplemented, 13, "Not yet implmented in this version of the adaptor kit"},
        {engineerror::badInputType, 14, "Bad input type passed to engine"},
        {engineerror::cannotCreatePropertyFactory, 1001,
         "Internal Error: Cannot create property factory."},
        {engineerror::subsystemNotSupported, 1002,
         "This device does not support the subsystem requested.  Use DAQHWINFO(adaptorname) to "
         "determine valid constructors."},
        {engineerror::iniEntryNotFound, 1003, "The requested INI entry could not be found."},
        {engineerror::outOfMemory, 1004, "Internal Error: Out of memory"},
    };
    for (const auto& c : cases) {
        const EngineException e(c.error);
        EXPECT_EQ(e.getCode(), c.code);
        EXPECT_EQ(e.getMessage(), c.message);
        // All known errors share one id, so only the code and message tell them apart.
        EXPECT_EQ(e.getId(), "daq:adaptorkitv3error");
    }
}

}  // namespace
}  // namespace daqkit

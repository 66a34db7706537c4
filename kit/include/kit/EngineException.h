#pragma once

#include <string>

#include "kit/AdaptorException.h"

namespace daqkit {

// One engine-side failure: its code and the text the user sees.
struct EngineError {
    int code;
    const char* message;
};

// The failures the bridge reports when the engine cannot satisfy a request. The texts are the
// ones users and scripts already know, spelling included.
namespace engineerror {
inline constexpr EngineError noAcquisitionInProgress{4, "No acquisition in progress."};
inline constexpr EngineError noBuffersAvailable{5, "No buffers available."};
inline constexpr EngineError unknownEngineError{6, "Unknown engine error."};
inline constexpr EngineError putBufferFailed{7, "Error putting buffer to engine"};
inline constexpr EngineError unexpectedStringDeviceId{8, "Unexpected String Device ID"};
inline constexpr EngineError unexpectedNumericDeviceId{9, "Unexpected numeric device ID"};
inline constexpr EngineError unexpectedDeviceIdType{10, "Unexpected device ID type"};
inline constexpr EngineError enumValueOnNonEnumProperty{
    11, "Attempt to add enumeration to non-enum property"};
inline constexpr EngineError notImplemented{
    13, "Not yet implmented in this version of the adaptor kit"};
inline constexpr EngineError badInputType{14, "Bad input type passed to engine"};
inline constexpr EngineError cannotCreatePropertyFactory{
    1001, "Internal Error: Cannot create property factory."};
inline constexpr EngineError subsystemNotSupported{
    1002,
    "This device does not support the subsystem requested.  Use DAQHWINFO(adaptorname) to "
    "determine valid constructors."};
inline constexpr EngineError iniEntryNotFound{1003, "The requested INI entry could not be found."};
inline constexpr EngineError outOfMemory{1004, "Internal Error: Out of memory"};
}  // namespace engineerror

// An AdaptorException raised by the bridge's own code; every one carries the identifier
// "daq:adaptorkitv3error" and an engine error code. A value type like its base.
class EngineException : public AdaptorException {
  public:
    static constexpr const char* identifier = "daq:adaptorkitv3error";

    EngineException(int code, std::string message);
    explicit EngineException(const EngineError& error);

    int getCode() const { return code; }

  private:
    int code;
};

}  // namespace daqkit

/*
 * Maps the engine's trigger edge and coupling codes to driver constants; each function tests for
 * one code and gives every other value the second constant.
 */
#include "nidaqmx/mxCodeTranslation.h"

#include <NIDAQmx.h>

namespace nidaqmxadaptor {

namespace {

constexpr std::int32_t engineRisingCondition = 4;
constexpr std::int32_t engineACCoupling = 2;

}  // namespace

std::int32_t triggerEdgeToDAQmx(std::int32_t condition) {
    return condition == engineRisingCondition ? DAQmx_Val_Rising : DAQmx_Val_Falling;
}

std::int32_t couplingToDAQmx(std::int32_t coupling) {
    return coupling == engineACCoupling ? DAQmx_Val_AC : DAQmx_Val_DC;
}

}  // namespace nidaqmxadaptor

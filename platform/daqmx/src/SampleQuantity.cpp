/*
 * Refuses a sample mode other than finite or continuous, then a finite count outside 1 to
 * UINT32_MAX, by throwing a DaqError with the property and the requested value.
 */
#include "SampleQuantity.h"

#include <cstdint>
#include <string>

#include "AiChannel.h"
#include "DaqError.h"

namespace daqmxsim {

void checkSampleQuantity(int32 sampleMode, uInt64 samplesPerChannel) {
    if (sampleMode != DAQmx_Val_FiniteSamps && sampleMode != DAQmx_Val_ContSamps)
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_SampQuant_SampMode")
            .requested(valueName(sampleMode))
            .hint(possibleValues({DAQmx_Val_FiniteSamps, DAQmx_Val_ContSamps}));
    // Only a finite count is limited; a continuous task passes with any count, 0 included.
    if (sampleMode == DAQmx_Val_FiniteSamps &&
        (samplesPerChannel < 1 || samplesPerChannel > UINT32_MAX))
        throw DaqError(DAQmxErrorInvalidAttributeValue)
            .property("DAQmx_SampQuant_SampPerChan")
            .requested(std::to_string(samplesPerChannel))
            .hint("Minimum Value: 1");
}

}  // namespace daqmxsim

// Entry points of TEDS: configuring, clearing and writing a physical channel's TEDS, and the
// create calls that take a channel's sensor from it.
#include <fstream>
#include <functional>

#include "AiChannelCreation.h"
#include "ChannelNames.h"
#include "DaqError.h"
#include "ScaledBridge.h"
#include "TedsTemplate.h"

using namespace daqmxsim;

namespace {

using Settings = AiSensor::Settings;

// The devices and AI channel numbers of a list, each checked to be an AI channel.
std::vector<std::pair<Device*, PhysicalChannel>> aiChannels(ApiCall& call, const char* list) {
    // Entries keep the order of the list, and a channel named twice gives two entries. One bad
    // name throws, so a caller gets the whole list or nothing and can start changing state
    // afterwards. The Device pointers are borrowed from the driver, not owned by the result.
    std::vector<std::pair<Device*, PhysicalChannel>> found;
    for (const auto& ch : parseChannelList(required(list, "physicalChannel"))) {
        Device* device = call.driver().findDevice(ch.device);
        if (!device) throw DaqError(DAQmxErrorInvalidDeviceID).device(ch.device);
        // The kind is tested before the number, so a channel of another kind gets the error about
        // TEDS and not one about a channel that does not exist.
        if (ch.kind != "ai") throw DaqError(DAQmxErrorInvalidTEDSPhysChanNotAI).channel(ch.name());
        // Channel numbers start at 0, so the count itself is out of range: with 8 channels ai7
        // passes and ai8 is refused.
        if (ch.index >= device->model().ai.channels)
            throw DaqError(DAQmxErrorPhysicalChanDoesNotExist).channel(ch.name());
        // The copy takes the name the device reports for itself in place of the text from the
        // list, so later errors and the name handed to addAiChannels agree with the device.
        PhysicalChannel named = ch;
        named.device = device->name();
        found.emplace_back(device, named);
    }
    return found;
}

// Reads the image in the sensor's memory, not the TEDS configured for the channel, which
// createTedsChannels takes from teds(). The result is a reference to an image held elsewhere, so
// copy what is needed from it before storing a new image for the channel.
const TedsImage& sensorTeds(const Device& device, const PhysicalChannel& ch) {
    const TedsImage* image = device.tedsSensor(ch.index);
    if (!image) throw DaqError(DAQmxErrorTEDSSensorNotDetected).channel(ch.name());
    return *image;
}

// Null counts as blank, and so does a text that trim leaves empty. The null test has to come
// first, because trim needs a text to work on.
bool blank(const char* text) {
    return !text || trim(text).empty();
}

// What one TEDS create call makes of a channel's template.
using TedsReading = std::function<AiReading(ApiCall&, const TedsTemplate&, const std::string&)>;

// A channel per physical channel of `list`, each from its own TEDS; none when one fails.
int32 createTedsChannels(const char* function, TaskHandle handle, const char* list,
                         const char* names, int32 terminalConfig, double min, double max,
                         const TedsReading& make) {
    // The shared path of the TEDS create calls; what differs between them is the `make` step. The
    // entry point passes its own __func__ down as `function`, because __func__ taken here would
    // not name the call the user made.
    return callDriver(function, [&](ApiCall& call) {
        Task& task = call.task(handle);
        // The list is resolved before the mark is taken, so a bad name fails while the task is
        // still unchanged.
        const auto channels = aiChannels(call, list);
        ChannelNamer namer(names, channels.size());
        // The mark records the channels the task had before this call. If the third of three
        // channels has no TEDS, the two already added are rolled back to it and channels from
        // earlier create calls stay.
        const auto mark = task.channelMark();
        try {
            for (const auto& [device, ch] : channels) {
                // This is the TEDS that DAQmxConfigureTEDS stores with setTeds and DAQmxClearTEDS
                // removes. It is separate from the sensor memory that writeTeds changes, though
                // both report a missing image with the same error.
                const TedsImage* image = device->teds(ch.index);
                if (!image) throw DaqError(DAQmxErrorTEDSSensorNotDetected).channel(ch.name());
                // The TedsTemplate is a temporary that ends with this statement, so `make` must
                // copy values out of it and never keep a reference to it in the reading.
                AiReading reading = make(call, TedsTemplate(*image), ch.name());
                // The makers do not know the limits of the call, and readingOf passes zeros for
                // them, so they are filled in here, after `make` has returned.
                reading.min = min;
                reading.max = max;
                reading.teds = true;
                // One name is drawn per physical channel in list order, which is why the namer was
                // given the number of channels beforehand.
                const std::string name = namer.next("");
                addAiChannels(call, task, ch.name().c_str(), name.c_str(), terminalConfig, reading);
            }
        } catch (...) {
            // Undo first, then rethrow the same exception, so that callDriver still sees the
            // original error.
            task.rollback(mark);
            throw;
        }
        return 0;
    });
}

// The reading of a sensor in `units`: the TEDS's own, or a custom scale's.
AiReading readingOf(ApiCall& call, int32 type, Settings settings, int32 units,
                    const char* customScaleName, std::string tedsUnits) {
    // A voltage reading has no sensor: the pointer stays null and `settings` goes unused, which is
    // why DAQmxCreateTEDSAIVoltageChan can pass an empty set. Other types build their sensor from
    // the settings.
    std::shared_ptr<const AiSensor> sensor;
    if (type != DAQmx_Val_Voltage) sensor = makeSensor(type, std::move(settings));
    // The two zeros stand where the limits would go; createTedsChannels writes the real ones into
    // the reading later.
    AiReading r = readingWithScale(call, std::move(sensor), units, customScaleName, 0, 0);
    // The unit text comes from the template for electrical and bridge readings. The temperature
    // calls pass an empty text, since their unit is the one in `units`.
    r.tedsUnits = std::move(tedsUnits);
    return r;
}

// For calls where the unit is the TEDS's own or a custom scale's, so a plain unit such as
// DAQmx_Val_Volts is refused. The force, pressure, torque and temperature calls skip this check,
// because their `units` goes into the sensor's settings as a unit attribute.
void checkTedsUnits(int32 units) {
    checkChoice("units", units, {DAQmx_Val_FromTEDS, DAQmx_Val_FromCustomScale});
}

// A bridge read as the physical quantity its TEDS maps its mV/V to, taken in the units asked
// for.
AiReading tedsScaledBridge(ApiCall& call, const TedsTemplate& t, int32 type, int32 units,
                           int32 excitSource, double excitValue, const char* customScaleName) {
    // The template's range becomes a line through two points, (electricalMin, physicalMin) and
    // (electricalMax, physicalMax). If a TEDS maps 0 to 2 mV/V onto 0 to 100, then 1 mV/V reads as
    // 50. The electrical side is fixed to mV/V and the physical side to the TEDS's unit, while
    // `units` is what the caller wants back, stored under the attribute that belongs to `type`.
    return readingOf(
        call, type,
        excitation(excitSource, excitValue, DAQmx_Val_Voltage,
                   {{ScaledBridge::unitsAttribute(type), units},
                    {DAQmx_AI_Bridge_Cfg, t.bridgeConfig()},
                    {DAQmx_AI_Bridge_NomResistance, t.bridgeResistance()},
                    {DAQmx_AI_Bridge_ElectricalUnits, DAQmx_Val_mVoltsPerVolt},
                    {DAQmx_AI_Bridge_PhysicalUnits, DAQmx_Val_FromTEDS},
                    {DAQmx_AI_Bridge_ScaleType, DAQmx_Val_TwoPointLinear},
                    {DAQmx_AI_Bridge_TwoPointLin_First_ElectricalVal, t.electricalMin()},
                    {DAQmx_AI_Bridge_TwoPointLin_Second_ElectricalVal, t.electricalMax()},
                    {DAQmx_AI_Bridge_TwoPointLin_First_PhysicalVal, t.physicalMin()},
                    {DAQmx_AI_Bridge_TwoPointLin_Second_PhysicalVal, t.physicalMax()}}),
        units, customScaleName, t.units());
}

int32 createTedsScaledBridge(const char* function, int32 type, TaskHandle task, const char* list,
                             const char* names, double min, double max, int32 units,
                             int32 excitSource, double excitValue, const char* scaleName) {
    // The lambda captures the arguments by reference. That holds because createTedsChannels runs
    // it before returning and does not keep it.
    return createTedsChannels(
        function, task, list, names, DAQmx_Val_Cfg_Default, min, max,
        [&](ApiCall& call, const TedsTemplate& t, const std::string& channel) {
            // The template is checked first, so that bridge values are read only from a bridge
            // template.
            t.expect({TedsTemplate::Bridge}, channel);
            return tedsScaledBridge(call, t, type, units, excitSource, excitValue, scaleName);
        });
}

// Common to both thermistor calls. `excitation` arrives with the excitation and wiring settings
// already in it, and the thermistor's own are added here. It is taken by value so it can be
// extended and then moved on; inside this function the name hides the excitation() helper.
AiReading tedsThermistor(ApiCall& call, const TedsTemplate& t, const std::string& channel,
                         int32 units, Settings excitation, double r1) {
    t.expect({TedsTemplate::Thermistor}, channel);
    // The three coefficients are used by position: 0 is A, 1 is B and 2 is C.
    const auto abc = t.thermistorCoefficients();
    excitation[DAQmx_AI_Temp_Units] = units;
    excitation[DAQmx_AI_Thrmstr_A] = abc[0];
    excitation[DAQmx_AI_Thrmstr_B] = abc[1];
    excitation[DAQmx_AI_Thrmstr_C] = abc[2];
    // The resistor value comes from the caller, not from the TEDS. The current-excited call has
    // none and passes 0.0.
    excitation[DAQmx_AI_Thrmstr_R1] = r1;
    return readingOf(call, DAQmx_Val_Temp_Thrmstr, std::move(excitation), units, nullptr, "");
}

// A template whose values the simulation does not read.
[[noreturn]] void unreadTemplate(const TedsTemplate& t, uInt32 id, const std::string& channel) {
    // A channel with some other template gets the mismatch error from expect; one with the right
    // template gets the "not supported" error below. Either way the function throws, as
    // [[noreturn]] promises, so callers need no return value after it.
    t.expect({id}, channel);
    throw DaqError(DAQmxErrorTEDSTemplateParametersNotSupported)
        .hint("Template ID: " + std::to_string(id))
        .channel(channel);
}

}  // namespace

// Works in two passes: collect an image for every channel, then store them. If one channel has no
// sensor, the call fails in the first pass and no channel's TEDS changes.
DAQMX_API int32 DAQmxConfigureTEDS(const char physicalChannel[], const char filePath[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        const auto channels = aiChannels(call, physicalChannel);
        std::optional<TedsImage> file;
        // A path means one file for all the listed channels, read once here. A blank path leaves
        // `file` empty, and each channel then takes the image from its own sensor.
        if (!blank(filePath)) file = TedsImage::fromFile(trim(filePath));
        std::vector<TedsImage> images;
        for (const auto& [device, ch] : channels)
            images.push_back(file ? *file : sensorTeds(*device, ch));
        // images[i] was pushed for channels[i], so the two lists must be walked with the same
        // index.
        for (size_t i = 0; i < channels.size(); ++i)
            channels[i].first->setTeds(channels[i].second.index, images[i]);
        return 0;
    });
}

// Removes the configured TEDS and leaves the sensor's memory alone, so DAQmxConfigureTEDS with a
// blank path can load it again. aiChannels checks the whole list before the loop starts, so a bad
// name clears nothing.
DAQMX_API int32 DAQmxClearTEDS(const char physicalChannel[]) {
    return callDriver(__func__, [&](ApiCall& call) {
        for (const auto& [device, ch] : aiChannels(call, physicalChannel))
            device->setTeds(ch.index, std::nullopt);
        return 0;
    });
}

namespace {

// Writes an image to the memory of each channel's sensor; DAQmx_Val_DoNotWrite keeps the
// basic fields the memory holds.
int32 writeTeds(ApiCall& call, const char* list, const TedsImage& image, int32 options) {
    // Like DAQmxConfigureTEDS this prepares every image before it stores one, so a refusal on the
    // last channel leaves the earlier sensors as they were.
    checkChoice("basicTEDSOptions", options,
                {DAQmx_Val_WriteToEEPROM, DAQmx_Val_WriteToPROM, DAQmx_Val_DoNotWrite});
    const auto channels = aiChannels(call, list);
    std::vector<TedsImage> written;
    for (const auto& [device, ch] : channels) {
        // This is needed for DAQmx_Val_WriteToEEPROM too, where `held` is not read: it refuses a
        // channel without a sensor.
        const TedsImage& held = sensorTeds(*device, ch);
        // PROM is a valid choice of the option, so it passes the check above and is refused here
        // as something the sensor lacks. A missing sensor is reported ahead of it.
        if (options == DAQmx_Val_WriteToPROM)
            throw DaqError(DAQmxErrorTEDSDoesNotContainPROM).channel(ch.name());
        // Each channel starts from a fresh copy of the new bytes, because the basic fields kept
        // below can differ from sensor to sensor.
        std::vector<uint8_t> bytes = image.bitStream();
        // Only the first kBasicBytes are taken from the sensor; everything after them still comes
        // from the new image.
        if (options == DAQmx_Val_DoNotWrite)
            std::copy_n(held.bitStream().begin(), TedsImage::kBasicBytes, bytes.begin());
        // The image is built again from the merged bytes, so that it matches them and not the
        // image passed in.
        written.push_back(TedsImage::fromBitStream(std::move(bytes)));
    }
    // Only the sensor memory is set here. To make a channel use the new content,
    // DAQmxConfigureTEDS has to be called with a blank path, which copies the sensor's image into
    // the configured TEDS.
    for (size_t i = 0; i < channels.size(); ++i)
        channels[i].first->setTedsSensor(channels[i].second.index, written[i]);
    return 0;
}

}  // namespace

DAQMX_API int32 DAQmxWriteToTEDSFromArray(const char physicalChannel[], const uInt8 bitStream[],
                                          uInt32 arraySize, int32 basicTEDSOptions) {
    return callDriver(__func__, [&](ApiCall& call) {
        // An empty array may come with a null pointer: the range from null to null + 0 is valid
        // and gives an empty vector, which is left to fromBitStream to judge. With a size above 0
        // the pointer has to pass required() before it is used in arithmetic.
        const uInt8* first = arraySize ? required(bitStream, "bitStream") : bitStream;
        // The image is built before writeTeds runs, so an error in the bytes is reported ahead of
        // one in the options or the channel list.
        return writeTeds(call, physicalChannel,
                         TedsImage::fromBitStream(std::vector<uint8_t>(first, first + arraySize)),
                         basicTEDSOptions);
    });
}

DAQMX_API int32 DAQmxWriteToTEDSFromFile(const char physicalChannel[], const char filePath[],
                                         int32 basicTEDSOptions) {
    return callDriver(__func__, [&](ApiCall& call) {
        // A blank path becomes an empty text, which the next test refuses. It does not mean "use
        // the sensor" as it does in DAQmxConfigureTEDS, since here the file is the source of the
        // data.
        const std::string path = blank(filePath) ? "" : trim(filePath);
        // The stream is a temporary opened only to see whether the file can be read, so that the
        // error can name the path.
        if (path.empty() || !std::ifstream(path))
            throw DaqError(DAQmxErrorTEDSSensorDataError).hint("File Path: " + path);
        return writeTeds(call, physicalChannel, TedsImage::fromFile(path), basicTEDSOptions);
    });
}

DAQMX_API int32 DAQmxCreateTEDSAIVoltageChan(TaskHandle taskHandle, const char physicalChannel[],
                                             const char nameToAssignToChannel[],
                                             int32 terminalConfig, float64 minVal, float64 maxVal,
                                             int32 units, const char customScaleName[]) {
    // The template is checked before the units, so a channel with the wrong kind of TEDS reports
    // that first, whatever `units` holds. The other create calls that check units keep the same
    // order.
    return createTedsChannels(
        __func__, taskHandle, physicalChannel, nameToAssignToChannel, terminalConfig, minVal,
        maxVal, [&](ApiCall& call, const TedsTemplate& t, const std::string& channel) {
            t.expect({TedsTemplate::Voltage}, channel);
            checkTedsUnits(units);
            return readingOf(call, DAQmx_Val_Voltage, {}, units, customScaleName, t.units());
        });
}

DAQMX_API int32 DAQmxCreateTEDSAICurrentChan(TaskHandle taskHandle, const char physicalChannel[],
                                             const char nameToAssignToChannel[],
                                             int32 terminalConfig, float64 minVal, float64 maxVal,
                                             int32 units, int32 shuntResistorLoc,
                                             float64 extShuntResistorVal,
                                             const char customScaleName[]) {
    return createTedsChannels(
        __func__, taskHandle, physicalChannel, nameToAssignToChannel, terminalConfig, minVal,
        maxVal, [&](ApiCall& call, const TedsTemplate& t, const std::string& channel) {
            t.expect({TedsTemplate::Current}, channel);
            checkTedsUnits(units);
            // The shunt's place and value come from the caller through shuntCurrent; the TEDS
            // supplies only the unit text.
            return readingOf(call, DAQmx_Val_Current,
                             shuntCurrent(units, shuntResistorLoc, extShuntResistorVal), units,
                             customScaleName, t.units());
        });
}

DAQMX_API int32 DAQmxCreateTEDSAIResistanceChan(TaskHandle taskHandle, const char physicalChannel[],
                                                const char nameToAssignToChannel[], float64 minVal,
                                                float64 maxVal, int32 units, int32 resistanceConfig,
                                                int32 currentExcitSource, float64 currentExcitVal,
                                                const char customScaleName[]) {
    // The call has no terminal configuration parameter, so the default is passed, as in the other
    // resistance, bridge and temperature calls.
    return createTedsChannels(
        __func__, taskHandle, physicalChannel, nameToAssignToChannel, DAQmx_Val_Cfg_Default, minVal,
        maxVal, [&](ApiCall& call, const TedsTemplate& t, const std::string& channel) {
            t.expect({TedsTemplate::Resistance}, channel);
            checkTedsUnits(units);
            return readingOf(call, DAQmx_Val_Resistance,
                             excitation(currentExcitSource, currentExcitVal, DAQmx_Val_Current,
                                        {{DAQmx_AI_Resistance_Units, units},
                                         {DAQmx_AI_Resistance_Cfg, resistanceConfig}}),
                             units, customScaleName, t.units());
        });
}

DAQMX_API int32 DAQmxCreateTEDSAIBridgeChan(TaskHandle taskHandle, const char physicalChannel[],
                                            const char nameToAssignToChannel[], float64 minVal,
                                            float64 maxVal, int32 units, int32 voltageExcitSource,
                                            float64 voltageExcitVal, const char customScaleName[]) {
    return createTedsChannels(
        __func__, taskHandle, physicalChannel, nameToAssignToChannel, DAQmx_Val_Cfg_Default, minVal,
        maxVal, [&](ApiCall& call, const TedsTemplate& t, const std::string& channel) {
            t.expect({TedsTemplate::Bridge}, channel);
            checkTedsUnits(units);
            // Uses the same two-point settings as the force, pressure and torque calls, but with
            // DAQmx_Val_Bridge as the type and with `units` already limited to the TEDS's or a
            // custom scale's.
            return tedsScaledBridge(call, t, DAQmx_Val_Bridge, units, voltageExcitSource,
                                    voltageExcitVal, customScaleName);
        });
}

DAQMX_API int32 DAQmxCreateTEDSAIForceBridgeChan(TaskHandle taskHandle,
                                                 const char physicalChannel[],
                                                 const char nameToAssignToChannel[], float64 minVal,
                                                 float64 maxVal, int32 units,
                                                 int32 voltageExcitSource, float64 voltageExcitVal,
                                                 const char customScaleName[]) {
    // Differs from the pressure and torque calls only in the type, which selects the sensor and
    // the attribute that receives `units`.
    return createTedsScaledBridge(__func__, DAQmx_Val_Force_Bridge, taskHandle, physicalChannel,
                                  nameToAssignToChannel, minVal, maxVal, units, voltageExcitSource,
                                  voltageExcitVal, customScaleName);
}

DAQMX_API int32 DAQmxCreateTEDSAIPressureBridgeChan(
    TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[],
    float64 minVal, float64 maxVal, int32 units, int32 voltageExcitSource, float64 voltageExcitVal,
    const char customScaleName[]) {
    return createTedsScaledBridge(__func__, DAQmx_Val_Pressure_Bridge, taskHandle, physicalChannel,
                                  nameToAssignToChannel, minVal, maxVal, units, voltageExcitSource,
                                  voltageExcitVal, customScaleName);
}

DAQMX_API int32 DAQmxCreateTEDSAITorqueBridgeChan(TaskHandle taskHandle,
                                                  const char physicalChannel[],
                                                  const char nameToAssignToChannel[],
                                                  float64 minVal, float64 maxVal, int32 units,
                                                  int32 voltageExcitSource, float64 voltageExcitVal,
                                                  const char customScaleName[]) {
    return createTedsScaledBridge(__func__, DAQmx_Val_Torque_Bridge, taskHandle, physicalChannel,
                                  nameToAssignToChannel, minVal, maxVal, units, voltageExcitSource,
                                  voltageExcitVal, customScaleName);
}

DAQMX_API int32 DAQmxCreateTEDSAIVoltageChanWithExcit(
    TaskHandle taskHandle, const char physicalChannel[], const char nameToAssignToChannel[],
    int32 terminalConfig, float64 minVal, float64 maxVal, int32 units, int32 voltageExcitSource,
    float64 voltageExcitVal, const char customScaleName[]) {
    return createTedsChannels(
        __func__, taskHandle, physicalChannel, nameToAssignToChannel, terminalConfig, minVal,
        maxVal, [&](ApiCall& call, const TedsTemplate& t, const std::string& channel) {
            t.expect({TedsTemplate::Bridge}, channel);
            checkTedsUnits(units);
            // Excitation is used for scaling, so the sensor yields a ratio, not volts. The
            // two-point map is therefore not among the settings as in tedsScaledBridge; it is
            // added below as a scale on the finished reading.
            AiReading r =
                readingOf(call, DAQmx_Val_Voltage_CustomWithExcitation,
                          excitation(voltageExcitSource, voltageExcitVal, DAQmx_Val_Voltage,
                                     {{DAQmx_AI_Voltage_Units, units},
                                      {DAQmx_AI_Bridge_Cfg, t.bridgeConfig()},
                                      {DAQmx_AI_Excit_UseForScaling, uInt32{1}}}),
                          units, customScaleName, t.units());
            // The reading is volts per volt of excitation; the TEDS maps mV/V.
            if (units == DAQmx_Val_FromTEDS)
                r.scale = CustomScale::map(t.electricalMin() * 1e-3, t.electricalMax() * 1e-3,
                                           t.physicalMin(), t.physicalMax());
            // With limits of 0 and 2 mV/V for 0 and 100, the map runs from 0 and 0.002 V/V, so a
            // ratio of 0.001 gives 50. For DAQmx_Val_FromCustomScale the scale from readingOf
            // stays in place.
            return r;
        });
}

DAQMX_API int32 DAQmxCreateTEDSAIThrmcplChan(TaskHandle taskHandle, const char physicalChannel[],
                                             const char nameToAssignToChannel[], float64 minVal,
                                             float64 maxVal, int32 units, int32 cjcSource,
                                             float64 cjcVal, const char*) {
    return createTedsChannels(
        __func__, taskHandle, physicalChannel, nameToAssignToChannel, DAQmx_Val_Cfg_Default, minVal,
        maxVal, [&](ApiCall& call, const TedsTemplate& t, const std::string& channel) {
            t.expect({TedsTemplate::Thermocouple}, channel);
            // Only the thermocouple type comes from the TEDS; the cold-junction source and value
            // are the caller's. A thermocouple makes its own voltage, so there are no excitation
            // settings.
            return readingOf(call, DAQmx_Val_Temp_TC,
                             {{DAQmx_AI_Temp_Units, units},
                              {DAQmx_AI_Thrmcpl_Type, t.thermocoupleType()},
                              {DAQmx_AI_Thrmcpl_CJCSrc, cjcSource},
                              {DAQmx_AI_Thrmcpl_CJCVal, cjcVal}},
                             units, nullptr, "");
        });
}

DAQMX_API int32 DAQmxCreateTEDSAIThrmstrChanIex(TaskHandle taskHandle, const char physicalChannel[],
                                                const char nameToAssignToChannel[], float64 minVal,
                                                float64 maxVal, int32 units, int32 resistanceConfig,
                                                int32 currentExcitSource, float64 currentExcitVal) {
    return createTedsChannels(
        __func__, taskHandle, physicalChannel, nameToAssignToChannel, DAQmx_Val_Cfg_Default, minVal,
        maxVal, [&](ApiCall& call, const TedsTemplate& t, const std::string& channel) {
            // With a known current the resistance follows from the measured voltage alone, so no
            // reference resistor is needed and r1 is 0.0.
            return tedsThermistor(call, t, channel, units,
                                  excitation(currentExcitSource, currentExcitVal, DAQmx_Val_Current,
                                             {{DAQmx_AI_Resistance_Cfg, resistanceConfig}}),
                                  0.0);
        });
}

DAQMX_API int32 DAQmxCreateTEDSAIThrmstrChanVex(TaskHandle taskHandle, const char physicalChannel[],
                                                const char nameToAssignToChannel[], float64 minVal,
                                                float64 maxVal, int32 units, int32 resistanceConfig,
                                                int32 voltageExcitSource, float64 voltageExcitVal,
                                                float64 r1) {
    return createTedsChannels(
        __func__, taskHandle, physicalChannel, nameToAssignToChannel, DAQmx_Val_Cfg_Default, minVal,
        maxVal, [&](ApiCall& call, const TedsTemplate& t, const std::string& channel) {
            // With voltage excitation the thermistor's share of the voltage depends on the
            // resistor in series with it, so r1 has to come from the caller.
            return tedsThermistor(call, t, channel, units,
                                  excitation(voltageExcitSource, voltageExcitVal, DAQmx_Val_Voltage,
                                             {{DAQmx_AI_Resistance_Cfg, resistanceConfig}}),
                                  r1);
        });
}

DAQMX_API int32 DAQmxCreateTEDSAIRTDChan(TaskHandle taskHandle, const char physicalChannel[],
                                         const char nameToAssignToChannel[], float64 minVal,
                                         float64 maxVal, int32 units, int32 resistanceConfig,
                                         int32 currentExcitSource, float64 currentExcitVal) {
    return createTedsChannels(
        __func__, taskHandle, physicalChannel, nameToAssignToChannel, DAQmx_Val_Cfg_Default, minVal,
        maxVal, [&](ApiCall& call, const TedsTemplate& t, const std::string& channel) {
            t.expect({TedsTemplate::Rtd}, channel);
            const auto abc = t.rtdCoefficients();
            // The type is Custom so that R0, A, B and C from the TEDS describe the curve instead
            // of one of the standard RTD types.
            return readingOf(call, DAQmx_Val_Temp_RTD,
                             excitation(currentExcitSource, currentExcitVal, DAQmx_Val_Current,
                                        {{DAQmx_AI_Temp_Units, units},
                                         {DAQmx_AI_RTD_Type, DAQmx_Val_Custom},
                                         {DAQmx_AI_RTD_R0, t.rtdR0()},
                                         {DAQmx_AI_RTD_A, abc[0]},
                                         {DAQmx_AI_RTD_B, abc[1]},
                                         {DAQmx_AI_RTD_C, abc[2]},
                                         {DAQmx_AI_Resistance_Cfg, resistanceConfig}}),
                             units, nullptr, "");
        });
}

DAQMX_API int32 DAQmxCreateTEDSAIStrainGageChan(TaskHandle taskHandle, const char physicalChannel[],
                                                const char nameToAssignToChannel[], float64 minVal,
                                                float64 maxVal, int32, int32, float64, float64,
                                                float64, const char*) {
    // Fails on the first channel, before anything is added. The lambda has no return statement, so
    // its return type must be spelled out; it would otherwise be deduced as void and not fit
    // TedsReading.
    return createTedsChannels(
        __func__, taskHandle, physicalChannel, nameToAssignToChannel, DAQmx_Val_Cfg_Default, minVal,
        maxVal, [&](ApiCall&, const TedsTemplate& t, const std::string& channel) -> AiReading {
            unreadTemplate(t, TedsTemplate::StrainGage, channel);
        });
}

/*
 * Collects the digital ports an adaptor declares and publishes them as parallel arrays, in which
 * the same index describes the same port. The order of the addPort calls therefore fixes the port
 * IDs, starting at 0. Property descriptions are kept until applyToEngine publishes them with the
 * rest.
 */
#include "bridge/ThunkDigitalIOInfo.h"

#include "InfoPublishing.h"
#include "bridge/EngineValues.h"
#include "bridge/PropertyUserCodes.h"

namespace daqkitthunk {
namespace {

std::int32_t lineMask(int lineCount) {
    // Handled apart because shifting a 32-bit value by 32 is undefined.
    if (lineCount >= 32) return -1;  // all 32 bits
    if (lineCount <= 0) return 0;
    // Sets the lowest lineCount bits: 8 lines give 256 - 1 = 255. The shift is unsigned so that 31
    // lines do not overflow a signed int.
    return static_cast<std::int32_t>((std::uint32_t{1} << lineCount) - 1);
}

// The engine's port direction: 0 input only, 1 output only, 2 both.
std::int32_t direction(int directionCaps) {
    // Codes other than 2, 3 and 4 fall through to input only.
    if (directionCaps == 2) return 1;
    if (directionCaps == 3 || directionCaps == 4) return 2;
    return 0;
}

}  // namespace

ThunkDigitalIOInfo::ThunkDigitalIOInfo() = default;

ThunkDigitalIOInfo::~ThunkDigitalIOInfo() = default;

void ThunkDigitalIOInfo::addPort(int lineCount, int directionCaps) {
    ports.push_back({lineCount, directionCaps});
}

void ThunkDigitalIOInfo::addPropInfo(daqkit::IPropInfo* prop) {
    propInfos.push_back(publish::takeDescription(prop));
}

void ThunkDigitalIOInfo::applyToEngine(IPropContainer* hardwareInfo, IPropContainer* device,
                                       IPropContainer* lines) {
    std::vector<std::int32_t> masks, directions, config, ids;
    std::int32_t total = 0;
    for (const auto& port : ports) {
        masks.push_back(lineMask(port.lineCount));
        directions.push_back(direction(port.directionCaps));
        config.push_back(0);
        // The size is read before the push, so the ports get 0, 1, 2 and so on.
        ids.push_back(static_cast<std::int32_t>(ids.size()));
        total += port.lineCount;
    }
    engine::put(hardwareInfo, u"portlinemasks", engine::longs(masks));
    engine::put(hardwareInfo, u"totallines", engine::longValue(total));
    engine::put(hardwareInfo, u"portdirections", engine::longs(directions));
    engine::put(hardwareInfo, u"portlineconfig", engine::longs(config));
    engine::put(hardwareInfo, u"portids", engine::longs(ids));
    publish::setUser(lines, u"HwLine", usercode::hwLine);
    publish::descriptions(device, propInfos);
}

}  // namespace daqkitthunk

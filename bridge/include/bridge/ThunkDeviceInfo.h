// One device of the hardware info: its ID and names, its section of the adaptor INI file and its
// subsystem infos. Owned by the hardware info; used on the engine's thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bridge/ThunkSubsystemInfo.h"
#include "engine/EngineInterfaces.h"
#include "kit/IDeviceInfo.h"
#include "kit/ISubsystemInfo.h"

namespace daqkitthunk {

class ThunkDeviceInfo : public daqkit::IDeviceInfo {
  public:
    // Texts keep at most this many characters; longer ones are cut.
    static constexpr std::size_t maxTextLength = 99;

    ThunkDeviceInfo(const char* deviceId, bool numeric);
    virtual ~ThunkDeviceInfo();

    const char* getId() override { return id.c_str(); }
    void setName(const char* deviceName) override;
    const char* getName() override { return name.c_str(); }
    void setIniSection(const char* section) override;
    const char* getIniSection() override { return iniSection.c_str(); }
    bool isRecognized() override { return recognized; }
    void setRecognized(bool isKnown) override { recognized = isKnown; }
    bool hasIniSection() override;
    bool getIniBool(const char* key, bool defaultValue) override;
    int getIniInt(const char* key, int defaultValue) override;
    void getIniIntList(const char* key, std::vector<int>& values) override;
    double getIniDouble(const char* key, double defaultValue) override;
    void getIniDoubleList(const char* key, std::vector<double>& values) override;
    std::string getIniString(const char* key, const std::string& defaultValue) override;
    daqkit::ISubsystemInfo* createSubsystemInfo(int subsystemType) override;
    // Takes one this device info created; anything else is refused with an AdaptorException.
    void addSubsystemInfo(daqkit::ISubsystemInfo* info) override;
    bool hasNumericId() override { return numericId; }

    // The first added subsystem info of the type; EngineException 1002 when there is none.
    ThunkSubsystemInfo& getSubsystemInfo(int subsystemType);
    // The subsystem infos in the order added.
    const std::vector<daqkit::ISubsystemInfo*>& getSubsystems() const { return subsystems; }
    // Writes "id" and "devicename" into the engine's hardware description.
    void applyIdentity(IPropContainer* hardwareInfo) const;

  private:
    // The key's text in the device's section; empty when absent (an empty value is the same).
    std::string iniValue(const char* key);

    std::string id;
    std::string name = "unknown";
    std::string iniSection = "unknown";
    std::vector<std::unique_ptr<ThunkSubsystemInfo>> created;
    std::vector<daqkit::ISubsystemInfo*> subsystems;
    bool numericId;
    bool recognized = true;
};

}  // namespace daqkitthunk

#pragma once

#include <string>
#include <vector>

namespace daqkit {

class ISubsystemInfo;

// One device of the hardware info: its names, its section of the adaptor's INI file and its
// subsystems. Owned by the hardware info it was added to, which alone deletes it (hence the
// protected destructor). Texts hold at most 99 characters; longer input is cut. Used on the
// engine's thread.
class IDeviceInfo {
  public:
    virtual const char* getId() = 0;
    // Sets the INI section to the same text: call setIniSection afterwards to differ.
    virtual void setName(const char* name) = 0;
    // "unknown" until set.
    virtual const char* getName() = 0;
    virtual void setIniSection(const char* section) = 0;
    virtual const char* getIniSection() = 0;
    // Opening a subsystem of an unrecognized device fails.
    virtual bool isRecognized() = 0;
    virtual void setRecognized(bool recognized) = 0;
    // True also for an empty section.
    virtual bool hasIniSection() = 0;
    // False for values beginning with "false" (any case) or "0"; defaultValue when absent or empty.
    virtual bool getIniBool(const char* key, bool defaultValue) = 0;
    // Decimal, 0x-hex or 0-octal; defaultValue when absent, empty or not a number.
    virtual int getIniInt(const char* key, int defaultValue) = 0;
    // Comma-separated, each element read as getIniInt reads a value; values untouched when the
    // key is absent or empty. An element with no number throws an AdaptorException naming the
    // file, section, key and element.
    virtual void getIniIntList(const char* key, std::vector<int>& values) = 0;
    virtual double getIniDouble(const char* key, double defaultValue) = 0;
    // As getIniIntList, each element read as getIniDouble reads a value.
    virtual void getIniDoubleList(const char* key, std::vector<double>& values) = 0;
    virtual std::string getIniString(const char* key, const std::string& defaultValue) = 0;
    // 1 analog input, 2 analog output, 3 digital I/O; null for any other type.
    virtual ISubsystemInfo* createSubsystemInfo(int subsystemType) = 0;
    // Takes the subsystem info.
    virtual void addSubsystemInfo(ISubsystemInfo* info) = 0;
    virtual bool hasNumericId() = 0;

  protected:
    ~IDeviceInfo() = default;
};

}  // namespace daqkit

#include "nidaqmx/DeviceSettings.h"

#include <iomanip>
#include <sstream>
#include <string>
#include <utility>

#include "kit/AdaptorException.h"
#include "nidaqmx/AdaptorModule.h"

namespace nidaqmxadaptor {

namespace {

// Whole numbers in full, fractions to ten digits.
std::string text(double value) {
    std::ostringstream out;
    out << std::setprecision(10) << value;
    return out.str();
}

}  // namespace

int DeviceSettings::wholeNumber(const char* key, int defaultValue, int min, int max) {
    const int value = device.getIniInt(key, defaultValue);
    check(key, value, min, max);
    return value;
}

double DeviceSettings::number(const char* key, double defaultValue, double min, double max) {
    const double value = device.getIniDouble(key, defaultValue);
    check(key, value, min, max);
    return value;
}

// The defaults are what the reader leaves when the key is absent.
std::vector<int> DeviceSettings::wholeNumbers(const char* key, std::vector<int> values, int min,
                                              int max) {
    device.getIniIntList(key, values);
    return checkEach(key, std::move(values), min, max);
}

std::vector<double> DeviceSettings::numbers(const char* key, std::vector<double> values, double min,
                                            double max) {
    device.getIniDoubleList(key, values);
    return checkEach(key, std::move(values), min, max);
}

template <class T>
std::vector<T> DeviceSettings::checkEach(const char* key, std::vector<T> values, double min,
                                         double max) {
    for (const T value : values) {
        check(key, static_cast<double>(value), min, max);
    }
    return values;
}

// Written so that NaN lies outside too.
void DeviceSettings::check(const char* key, double value, double min, double max) {
    if (value >= min && value <= max) {
        return;
    }
    throw daqkit::AdaptorException(
        "daq:nidaq:invalidsetting",
        "Section [" + std::string(device.getIniSection()) + "] of the adaptor INI file " +
            adaptorIniPath() + " cannot be used: key \"" + key + "\" gives " + text(value) +
            ", which lies outside its range " + text(min) + " to " + text(max) + ".");
}

}  // namespace nidaqmxadaptor

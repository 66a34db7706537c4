/*
 * Collects the details of one failed driver call and lays them out as text. The setters return the
 * error itself, so a throw site can chain them in any order; describe() fixes the order of the
 * output and leaves out details that were not set.
 */
#include "DaqError.h"

#include <cstdio>

#include "ErrorText.h"

namespace daqmxsim {

DaqError& DaqError::property(std::string name) {
    property_ = std::move(name);
    return *this;
}

DaqError& DaqError::requested(std::string value) {
    requested_ = std::move(value);
    return *this;
}

// Goes through formatValue, so 5 shows as "5.0"; callers with a whole number, such as a polynomial
// order, pass a string instead.
DaqError& DaqError::requested(double value) {
    return requested(formatValue(value));
}

// Hints add up in call order, while the other setters replace an earlier value.
DaqError& DaqError::hint(std::string line) {
    hints_.push_back(std::move(line));
    return *this;
}

DaqError& DaqError::device(std::string name) {
    device_ = std::move(name);
    return *this;
}

DaqError& DaqError::channel(std::string name) {
    channel_ = std::move(name);
    return *this;
}

DaqError& DaqError::task(std::string name) {
    task_ = std::move(name);
    return *this;
}

std::string DaqError::describe() const {
    std::string text = errorText(status_);
    std::string details;
    if (!property_.empty()) details += "Property: " + property_ + "\n";
    if (!requested_.empty()) details += "Requested Value: " + requested_ + "\n";
    for (const auto& line : hints_) details += line + "\n";
    // A device that does not exist is the one the caller specified.
    const char* deviceLabel =
        status_ == DAQmxErrorInvalidDeviceID ? "Device Specified: " : "Device: ";
    if (!device_.empty()) details += deviceLabel + device_ + "\n";
    if (!channel_.empty()) details += "Channel Name: " + channel_ + "\n";
    if (!details.empty())
        text += "\n\n" + details;
    else
        text += "\n";
    if (!task_.empty()) text += "\nTask Name: " + task_ + "\n";
    text += "\nStatus Code: " + std::to_string(status_);
    return text;
}

std::string formatValue(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.12g", value);
    std::string text = buffer;
    // A '.', an 'e' or a letter of "inf" or "nan" means the text needs no suffix: 11 prints as
    // "11" and becomes "11.0", while "1e-06" stays.
    if (text.find_first_of(".einn") == std::string::npos) text += ".0";
    return text;
}

}  // namespace daqmxsim

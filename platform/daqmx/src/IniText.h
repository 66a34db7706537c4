// The text of a saved-configuration file: "[Kind Name]" sections of "Key = Value" lines, in
// the layout of the vendor's configuration exports. A value type; any thread.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace daqmxsim {

class IniText {
  public:
    struct Section {
        std::string kind;  // "DAQmxTask", "DAQmxChannel", "DAQmxScale", ...
        std::string name;
        std::vector<std::pair<std::string, std::string>> values;

        std::optional<std::string> value(const std::string& key) const;
        // The value of a key that must be there; DAQmxErrorInvalidIniFileSyntax naming the
        // section and key when it is not.
        const std::string& required(const std::string& key) const;
        void set(const std::string& key, std::string value);
    };

    // Throws DaqError(DAQmxErrorInvalidIniFileSyntax) naming `origin` and the line that is
    // neither a section, a "Key = Value" line, a comment nor blank.
    static IniText parse(const std::string& text, const std::string& origin);
    std::string text() const;

    const Section* find(const std::string& kind, const std::string& name) const;
    // Replaces the section of that kind and name, or adds it at the end.
    void put(Section section);
    bool remove(const std::string& kind, const std::string& name);
    std::vector<std::string> names(const std::string& kind) const;

  private:
    std::vector<Section> sections_;
};

}  // namespace daqmxsim

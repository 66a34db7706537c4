// One engine property of a device object, or a channel property shared by all channels.
//
// Thread-safety: any thread; every field is guarded by the property's own mutex, which is
// never held while the engine calls a device.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "com/ComPtr.h"
#include "com/ComVariant.h"
#include "engine/EngineInterfaces.h"
#include "engine/RefCount.h"

namespace daqengine {

enum class PropType : LONG {
    Double = PROPTYPE_DOUBLE,
    Bool = PROPTYPE_BOOL,
    Long = PROPTYPE_LONG,
    String = PROPTYPE_STRING,
    Enum = PROPTYPE_ENUM,
    DoubleArray = PROPTYPE_DOUBLE_ARRAY,
    Object = PROPTYPE_OBJECT,
};

struct EnumEntry {
    LONG value;
    std::u16string name;
};

class Property final : public IPropEnumerated, public IPropSetup, public IPropInitializer {
  public:
    // initial is converted to the type; the default value starts equal to it.
    static CComPtr<Property> create(std::u16string name, PropType type, const VARIANT& initial);
    // The type a property created by CreateProperty gets.
    static PropType typeFor(const VARIANT* initial, REFIID riid);

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    // IProp
    STDMETHODIMP get_Name(BSTR* name) override;
    STDMETHODIMP get_Type(LONG* type) override;
    STDMETHODIMP IsValidValue(VARIANT* value, BSTR* reason) override;
    STDMETHODIMP get_User(long* user) override;
    STDMETHODIMP put_User(long user) override;
    STDMETHODIMP get_AttributeFlag(bool* flag) override;
    STDMETHODIMP put_AttributeFlag(bool flag) override;
    STDMETHODIMP get_ReadOnly(bool* readOnly) override;
    STDMETHODIMP put_ReadOnly(bool readOnly) override;
    STDMETHODIMP get_ReadOnlyRunning(bool* readOnly) override;
    STDMETHODIMP put_ReadOnlyRunning(bool readOnly) override;
    STDMETHODIMP GetRange(VARIANT* min, VARIANT* max) override;
    STDMETHODIMP SetRange(VARIANT* min, VARIANT* max) override;
    STDMETHODIMP get_HasRange(bool* hasRange) override;
    STDMETHODIMP get_DefaultValue(VARIANT* value) override;
    STDMETHODIMP put_DefaultValue(VARIANT* value) override;
    STDMETHODIMP GetEnumCount(LONG* count) override;
    STDMETHODIMP GetEnumValue(LONG position, LONG* value, BSTR* name) override;
    STDMETHODIMP ClearEnumValues() override;
    STDMETHODIMP AddEnumValue(BSTR name) override;
    STDMETHODIMP RemoveEnumValue(BSTR name) override;
    STDMETHODIMP AddMappedEnumValue(LONG value, BSTR name) override;
    STDMETHODIMP FindEnumValue(BSTR name, LONG* value) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP get_Value(VARIANT* value) override;
    STDMETHODIMP put_Value(VARIANT* value) override;
    // IPropInitializer
    STDMETHODIMP GetInitialValue(VARIANT* value) override;
    STDMETHODIMP SetInitialValue(VARIANT* value) override;

    const std::u16string& name() const { return name_; }
    PropType type() const { return type_; }
    long user() const;
    bool readOnly() const;
    bool readOnlyRunning() const;
    CComVariant value() const;
    CComVariant defaultValue() const;
    std::vector<EnumEntry> enumValues() const;
    std::optional<std::u16string> enumName(LONG value) const;
    std::optional<std::pair<double, double>> range() const;

    // Stores a value converted to the type, without checks: the engine's and device's side.
    HRESULT store(const VARIANT& value);
    // The value converted to the type, without checks.
    HRESULT convertValue(const VARIANT& value, CComVariant& out) const;
    // Converts a user's value to the type and checks it against range and enumeration.
    // Answers the reason it is refused, or nothing with the converted value in out.
    std::optional<std::string> check(const VARIANT& value, CComVariant& out) const;
    // Makes the value computed on each read (status counters).
    void setLive(std::function<CComVariant()> source);
    void setEnumValues(std::vector<EnumEntry> entries);
    void setRange(double min, double max);
    void setFlags(bool readOnly, bool readOnlyRunning);

  private:
    Property(std::u16string name, PropType type) : name_(std::move(name)), type_(type) {}

    HRESULT convert(const VARIANT& in, CComVariant& out) const;
    std::optional<std::string> checkLocked(const VARIANT& value, CComVariant& out) const;
    std::string describe(const VARIANT& value) const;
    std::string enumList() const;

    RefCount refs_;
    const std::u16string name_;
    const PropType type_;
    mutable std::mutex mutex_;
    CComVariant value_;
    CComVariant default_;
    CComVariant initial_;
    std::optional<std::pair<double, double>> range_;
    std::vector<EnumEntry> enum_;
    long user_ = 0;
    bool attribute_ = false;
    bool readOnly_ = false;
    bool readOnlyRunning_ = false;
    std::function<CComVariant()> live_;
};

}  // namespace daqengine

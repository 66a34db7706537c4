/*
 * Implements a typed, named value with a default, an initial value, an optional range, a list of
 * named enum values and access flags, offered through several COM interfaces. Incoming values pass
 * through convert, which brings them to the property's type. The check path goes further and tests
 * the enum list and the range, giving a readable reason for a refusal, while storing needs the
 * conversion alone. A live source, when set, replaces the stored value for reading. One mutex
 * guards the changeable state; convert and checkLocked expect it to be held already.
 */
#include "engine/Property.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "com/ComFrame.h"
#include "engine/Names.h"
#include "engine/VariantTools.h"
#include "numeric/SaturatingCast.h"

namespace daqengine {
namespace {

// %g keeps six significant digits, so 1234567 appears in a message as 1.23457e+06. The longest
// such text fits easily in 32 characters.
std::string formatNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::optional<bool> boolFromText(std::u16string_view text) {
    const auto key = foldName(text);
    if (key == u"true" || key == u"on") return true;
    if (key == u"false" || key == u"off") return false;
    return std::nullopt;
}

// VariantCopy clears the target before writing, so the caller must pass an initialized VARIANT,
// not raw memory.
HRESULT copyOut(const VARIANT& from, VARIANT* to) {
    if (!to) return E_POINTER;
    return VariantCopy(to, &from);
}

CComVariant zeroOf(PropType type) {
    switch (type) {
        case PropType::Double:
            return CComVariant(0.0);
        case PropType::Long:
        case PropType::Enum:
            return longVariant(0);
        case PropType::Bool:
            return CComVariant(false);
        case PropType::String:
            return textVariant(u"");
        case PropType::DoubleArray:
            return doublesVariant({});
        case PropType::Object:
            return CComVariant();
    }
    return CComVariant();
}

}  // namespace

CComPtr<Property> Property::create(std::u16string name, PropType type, const VARIANT& initial) {
    CComPtr<Property> property(new Property(std::move(name), type));
    // The zero value goes in first because the result of store is not examined: an initial value
    // that cannot be converted leaves the property at zero of its type. An enum property has no
    // entries yet at this point, so an initial text matches nothing and the value stays 0.
    property->value_ = zeroOf(type);
    property->store(initial);
    property->default_ = property->value_;
    property->initial_ = property->value_;
    return property;
}

// Devices ask for IPropEnumerated of long properties as well: the interface asked for says
// nothing about the type.
PropType Property::typeFor(const VARIANT* initial, REFIID) {
    if (!initial || initial->vt == VT_EMPTY) return PropType::Enum;
    // VT_ARRAY is a flag combined with the element type, so it is tested before the switch, whose
    // cases match plain types only. An array of any element type becomes a DoubleArray, while a
    // scalar such as VT_I4 falls to the default and becomes Long.
    if (initial->vt & VT_ARRAY) return PropType::DoubleArray;
    switch (initial->vt) {
        case VT_R4:
        case VT_R8:
            return PropType::Double;
        case VT_BOOL:
            return PropType::Bool;
        case VT_BSTR:
            return PropType::String;
        case VT_UNKNOWN:
        case VT_DISPATCH:
            return PropType::Object;
        default:
            return PropType::Long;
    }
}

STDMETHODIMP Property::QueryInterface(REFIID riid, void** ppv) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!ppv) return E_POINTER;
        // IUnknown always yields the IPropEnumerated pointer, since COM compares IUnknown pointers
        // to decide whether two interfaces belong to one object.
        if (riid == IID_IUnknown || riid == IID_IProp || riid == IID_IPropEnumerated)
            *ppv = static_cast<IPropEnumerated*>(this);
        else if (riid == IID_IPropSetup)
            *ppv = static_cast<IPropSetup*>(this);
        else if (riid == IID_IPropInitializer)
            *ppv = static_cast<IPropInitializer*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    });
}

STDMETHODIMP_(ULONG) Property::AddRef() {
    return refs_.addRef();
}

STDMETHODIMP_(ULONG) Property::Release() {
    const ULONG left = refs_.release();
    if (left == 0) delete this;
    return left;
}

// The string is newly allocated, and the caller has to free it with SysFreeString.
STDMETHODIMP Property::get_Name(BSTR* name) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!name) return E_POINTER;
        *name = newBstr(name_);
        return S_OK;
    });
}

STDMETHODIMP Property::get_Type(LONG* type) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!type) return E_POINTER;
        *type = static_cast<LONG>(type_);
        return S_OK;
    });
}

STDMETHODIMP Property::IsValidValue(VARIANT* value, BSTR* reason) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!value) return E_POINTER;
        // The converted value is discarded, so a test never alters the property. Refusal is
        // reported as S_FALSE, which SUCCEEDED accepts; callers must compare with S_OK. The reason
        // is optional, is null for a valid value and otherwise belongs to the caller.
        CComVariant converted;
        const auto refused = check(*value, converted);
        if (reason) *reason = refused ? newBstr(wide(*refused)) : nullptr;
        return refused ? S_FALSE : S_OK;
    });
}

STDMETHODIMP Property::get_User(long* user) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!user) return E_POINTER;
        *user = this->user();
        return S_OK;
    });
}

STDMETHODIMP Property::put_User(long user) {
    return daqcom::comFrame([&]() -> HRESULT {
        std::lock_guard lock(mutex_);
        user_ = user;
        return S_OK;
    });
}

STDMETHODIMP Property::get_AttributeFlag(bool* flag) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!flag) return E_POINTER;
        std::lock_guard lock(mutex_);
        *flag = attribute_;
        return S_OK;
    });
}

STDMETHODIMP Property::put_AttributeFlag(bool flag) {
    return daqcom::comFrame([&]() -> HRESULT {
        std::lock_guard lock(mutex_);
        attribute_ = flag;
        return S_OK;
    });
}

STDMETHODIMP Property::get_ReadOnly(bool* readOnly) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!readOnly) return E_POINTER;
        *readOnly = this->readOnly();
        return S_OK;
    });
}

STDMETHODIMP Property::put_ReadOnly(bool readOnly) {
    return daqcom::comFrame([&]() -> HRESULT {
        std::lock_guard lock(mutex_);
        readOnly_ = readOnly;
        return S_OK;
    });
}

STDMETHODIMP Property::get_ReadOnlyRunning(bool* readOnly) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!readOnly) return E_POINTER;
        *readOnly = readOnlyRunning();
        return S_OK;
    });
}

STDMETHODIMP Property::put_ReadOnlyRunning(bool readOnly) {
    return daqcom::comFrame([&]() -> HRESULT {
        std::lock_guard lock(mutex_);
        readOnlyRunning_ = readOnly;
        return S_OK;
    });
}

STDMETHODIMP Property::GetRange(VARIANT* min, VARIANT* max) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!min || !max) return E_POINTER;
        const auto bounds = range();
        // Without a range, S_FALSE is returned and neither output is written.
        if (!bounds) return S_FALSE;
        if (type_ == PropType::Long) {
            // Bounds are held as doubles, so for a Long property they are clamped to what LONG can
            // hold: an upper bound of 1e10 is reported as 2147483647.
            const auto clampLong = [](double v) { return numeric::saturatingCast<LONG>(v); };
            copyOut(longVariant(clampLong(bounds->first)), min);
            copyOut(longVariant(clampLong(bounds->second)), max);
        } else {
            copyOut(CComVariant(bounds->first), min);
            copyOut(CComVariant(bounds->second), max);
        }
        return S_OK;
    });
}

STDMETHODIMP Property::SetRange(VARIANT* min, VARIANT* max) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!min || !max) return E_POINTER;
        const auto low = toDouble(*min);
        const auto high = toDouble(*max);
        // Both bounds must convert before either is applied, so a failed call leaves the previous
        // range in place. Equal bounds are accepted and allow a single value. The current value is
        // not tested against the new range.
        if (!low || !high) return DISP_E_TYPEMISMATCH;
        if (*low > *high) return E_INVALIDARG;
        setRange(*low, *high);
        return S_OK;
    });
}

STDMETHODIMP Property::get_HasRange(bool* hasRange) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!hasRange) return E_POINTER;
        *hasRange = range().has_value();
        return S_OK;
    });
}

STDMETHODIMP Property::get_DefaultValue(VARIANT* value) {
    return daqcom::comFrame([&]() -> HRESULT { return copyOut(defaultValue(), value); });
}

STDMETHODIMP Property::put_DefaultValue(VARIANT* value) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!value) return E_POINTER;
        // Only the default changes here; the current value follows at the next Reset.
        std::lock_guard lock(mutex_);
        return convert(*value, default_);
    });
}

STDMETHODIMP Property::GetEnumCount(LONG* count) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!count) return E_POINTER;
        std::lock_guard lock(mutex_);
        *count = static_cast<LONG>(enum_.size());
        return S_OK;
    });
}

STDMETHODIMP Property::GetEnumValue(LONG position, LONG* value, BSTR* name) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!value || !name) return E_POINTER;
        std::lock_guard lock(mutex_);
        if (position < 0 || static_cast<std::size_t>(position) >= enum_.size()) return E_INVALIDARG;
        *value = enum_[static_cast<std::size_t>(position)].value;
        *name = newBstr(enum_[static_cast<std::size_t>(position)].name);
        return S_OK;
    });
}

STDMETHODIMP Property::ClearEnumValues() {
    return daqcom::comFrame([&]() -> HRESULT {
        std::lock_guard lock(mutex_);
        enum_.clear();
        return S_OK;
    });
}

STDMETHODIMP Property::AddEnumValue(BSTR name) {
    return daqcom::comFrame([&]() -> HRESULT {
        // The new value is one above the highest in use, but at least 0: entries 0 and 5 lead to
        // 6, and a sole entry of -3 leads to 0. The inner scope releases the mutex before
        // AddMappedEnumValue locks it again.
        LONG next = 0;
        {
            std::lock_guard lock(mutex_);
            for (const auto& entry : enum_) next = std::max(next, entry.value + 1);
        }
        return AddMappedEnumValue(next, name);
    });
}

STDMETHODIMP Property::RemoveEnumValue(BSTR name) {
    return daqcom::comFrame([&]() -> HRESULT {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(enum_.begin(), enum_.end(), [&](const EnumEntry& entry) {
            return sameName(entry.name, bstrView(name));
        });
        if (found == enum_.end()) return S_FALSE;
        enum_.erase(found);
        return S_OK;
    });
}

STDMETHODIMP Property::AddMappedEnumValue(LONG value, BSTR name) {
    return daqcom::comFrame([&]() -> HRESULT {
        const auto text = bstrView(name);
        if (text.empty()) return E_INVALIDARG;
        std::lock_guard lock(mutex_);
        // A known name is given the new number but keeps its position and first spelling. Numbers
        // are not compared, so two names may share one; enumName then returns the earlier entry.
        for (auto& entry : enum_) {
            if (sameName(entry.name, text)) {
                entry.value = value;
                return S_OK;
            }
        }
        enum_.push_back({value, std::u16string(text)});
        return S_OK;
    });
}

STDMETHODIMP Property::FindEnumValue(BSTR name, LONG* value) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!value) return E_POINTER;
        std::lock_guard lock(mutex_);
        for (const auto& entry : enum_) {
            if (sameName(entry.name, bstrView(name))) {
                *value = entry.value;
                return S_OK;
            }
        }
        *value = -1;
        return S_FALSE;
    });
}

STDMETHODIMP Property::Reset() {
    return daqcom::comFrame([&]() -> HRESULT {
        std::lock_guard lock(mutex_);
        // This sets the stored value only. While a live source is installed, readers continue to
        // get what the source returns.
        value_ = default_;
        return S_OK;
    });
}

STDMETHODIMP Property::get_Value(VARIANT* value) {
    return daqcom::comFrame([&]() -> HRESULT { return copyOut(this->value(), value); });
}

STDMETHODIMP Property::put_Value(VARIANT* value) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!value) return E_POINTER;
        return store(*value);
    });
}

STDMETHODIMP Property::GetInitialValue(VARIANT* value) {
    return daqcom::comFrame([&]() -> HRESULT {
        std::lock_guard lock(mutex_);
        return copyOut(initial_, value);
    });
}

STDMETHODIMP Property::SetInitialValue(VARIANT* value) {
    return daqcom::comFrame([&]() -> HRESULT {
        if (!value) return E_POINTER;
        std::lock_guard lock(mutex_);
        // The conversion comes before the other assignments, so a value of the wrong type returns
        // its error with the default and current value untouched. On success all three become
        // equal.
        const HRESULT hr = convert(*value, initial_);
        if (FAILED(hr)) return hr;
        default_ = initial_;
        value_ = initial_;
        return S_OK;
    });
}

long Property::user() const {
    std::lock_guard lock(mutex_);
    return user_;
}

bool Property::readOnly() const {
    std::lock_guard lock(mutex_);
    return readOnly_;
}

bool Property::readOnlyRunning() const {
    std::lock_guard lock(mutex_);
    return readOnlyRunning_;
}

CComVariant Property::value() const {
    // The source is copied under the lock and called after it is released. It may therefore read
    // this property again, or take other locks, without waiting on a mutex its own thread holds.
    // The copy also stays valid if setLive replaces the source meanwhile.
    std::function<CComVariant()> live;
    {
        std::lock_guard lock(mutex_);
        if (!live_) return value_;
        live = live_;
    }
    return live();
}

CComVariant Property::defaultValue() const {
    std::lock_guard lock(mutex_);
    return default_;
}

std::vector<EnumEntry> Property::enumValues() const {
    std::lock_guard lock(mutex_);
    return enum_;
}

// Returns nothing for a number that has no entry, which can occur because a stored enum number
// need not be in the list.
std::optional<std::u16string> Property::enumName(LONG value) const {
    std::lock_guard lock(mutex_);
    for (const auto& entry : enum_)
        if (entry.value == value) return entry.name;
    return std::nullopt;
}

std::optional<std::pair<double, double>> Property::range() const {
    std::lock_guard lock(mutex_);
    return range_;
}

// Applies the type conversion only. The range, the enum list for numeric input and the read-only
// flags are not consulted here; check covers the first two.
HRESULT Property::store(const VARIANT& value) {
    std::lock_guard lock(mutex_);
    return convert(value, value_);
}

HRESULT Property::convertValue(const VARIANT& value, CComVariant& out) const {
    std::lock_guard lock(mutex_);
    return convert(value, out);
}

std::optional<std::string> Property::check(const VARIANT& value, CComVariant& out) const {
    std::lock_guard lock(mutex_);
    return checkLocked(value, out);
}

// Passing an empty function removes the source, and reads return the stored value again. Values
// stored in the meantime are kept but hidden.
void Property::setLive(std::function<CComVariant()> source) {
    std::lock_guard lock(mutex_);
    live_ = std::move(source);
}

void Property::setEnumValues(std::vector<EnumEntry> entries) {
    std::lock_guard lock(mutex_);
    enum_ = std::move(entries);
}

void Property::setRange(double min, double max) {
    std::lock_guard lock(mutex_);
    range_ = std::pair(min, max);
}

void Property::setFlags(bool readOnly, bool readOnlyRunning) {
    std::lock_guard lock(mutex_);
    readOnly_ = readOnly;
    readOnlyRunning_ = readOnlyRunning;
}

// Leaves out unchanged when the value cannot be converted. Called with the mutex held.
HRESULT Property::convert(const VARIANT& in, CComVariant& out) const {
    switch (type_) {
        case PropType::Double: {
            const auto number = toDouble(in);
            if (!number) return DISP_E_TYPEMISMATCH;
            out = CComVariant(*number);
            return S_OK;
        }
        case PropType::Long: {
            const auto number = toDouble(in);
            // NaN is refused here too, because it never equals itself. So 2.5 and NaN give a type
            // mismatch, while 3e9 is whole and fails the limit test below with an overflow. The
            // limits must be tested before the cast, which is undefined for a double outside LONG.
            if (!number || *number != std::trunc(*number)) return DISP_E_TYPEMISMATCH;
            if (*number < std::numeric_limits<LONG>::min() ||
                *number > std::numeric_limits<LONG>::max())
                return DISP_E_OVERFLOW;
            out = longVariant(static_cast<LONG>(*number));
            return S_OK;
        }
        case PropType::Bool: {
            std::optional<bool> flag;
            // Text is judged by its words alone and is not tried as a number afterwards: a text
            // other than true, on, false or off is a type mismatch. Any nonzero number counts as
            // true.
            if (const auto text = toText(in))
                flag = boolFromText(*text);
            else if (const auto number = toDouble(in))
                flag = *number != 0;
            if (!flag) return DISP_E_TYPEMISMATCH;
            out = CComVariant(*flag);
            return S_OK;
        }
        case PropType::String:
            // Arrays are turned away first; other types are left to VariantChangeType, which can
            // turn a number into its text.
            if (in.vt & VT_ARRAY) return DISP_E_TYPEMISMATCH;
            return VariantChangeType(&out, &in, 0, VT_BSTR);
        case PropType::Enum: {
            // Text must name an entry, ignoring ASCII case, and is stored as that entry's number.
            // Numeric input only has to be whole: 7 converts even if no entry has it, and
            // checkLocked is where the list is applied.
            if (const auto text = toText(in)) {
                for (const auto& entry : enum_) {
                    if (sameName(entry.name, *text)) {
                        out = longVariant(entry.value);
                        return S_OK;
                    }
                }
                return DISP_E_TYPEMISMATCH;
            }
            const auto number = toDouble(in);
            if (!number || *number != std::trunc(*number)) return DISP_E_TYPEMISMATCH;
            // Beyond LONG the value is no entry either, and is refused as one.
            out = longVariant(numeric::saturatingCast<LONG>(*number));
            return S_OK;
        }
        case PropType::DoubleArray: {
            const auto numbers = toDoubles(in);
            if (!numbers) return DISP_E_TYPEMISMATCH;
            out = doublesVariant(*numbers);
            return S_OK;
        }
        case PropType::Object:
            // VT_EMPTY is let through so that an object reference can be cleared.
            if (in.vt != VT_EMPTY && in.vt != VT_UNKNOWN && in.vt != VT_DISPATCH)
                return DISP_E_TYPEMISMATCH;
            return VariantCopy(&out, &in);
    }
    return DISP_E_TYPEMISMATCH;
}

std::optional<std::string> Property::checkLocked(const VARIANT& value, CComVariant& out) const {
    const std::string prefix = "Invalid value for property '" + narrow(name_) + "': ";
    // Conversion comes first because the later tests read the converted value, not the input. The
    // output may therefore be filled even when the value is then refused, so callers have to go by
    // the returned reason.
    if (FAILED(convert(value, out))) {
        switch (type_) {
            case PropType::Double:
                return prefix + "a number is expected.";
            case PropType::Long:
                return prefix + "a whole number is expected.";
            case PropType::Bool:
                return prefix + "a logical value is expected.";
            case PropType::String:
                return prefix + "a text is expected.";
            case PropType::DoubleArray:
                return prefix + "a numeric array is expected.";
            case PropType::Object:
                return prefix + "a channel or line is expected.";
            case PropType::Enum:
                return prefix + describe(value) + " is not one of " + enumList() + ".";
        }
    }
    if (type_ == PropType::Enum) {
        // Needed for numeric input, which convert accepts without a look at the list. Reading lVal
        // is valid because the conversion of an enum always produces a LONG.
        const bool listed = std::any_of(enum_.begin(), enum_.end(),
                                        [&](const EnumEntry& e) { return e.value == out.lVal; });
        if (!listed) return prefix + describe(value) + " is not one of " + enumList() + ".";
    }
    if (!range_) return std::nullopt;
    // The bounds are inclusive and apply to every element, and the first one outside ends the
    // check: with range [0, 10], the array 1, 12, 20 is refused for 12. A value that yields no
    // numbers passes.
    const auto elements = toDoubles(out);
    for (const double element : elements.value_or(std::vector<double>{})) {
        // NaN needs its own test, since both comparisons with it are false and it would otherwise
        // pass.
        if (std::isnan(element) || element < range_->first || element > range_->second)
            return prefix + formatNumber(element) + " is outside the range [" +
                   formatNumber(range_->first) + ", " + formatNumber(range_->second) + "].";
    }
    return std::nullopt;
}

// Describes the value as the caller gave it, before conversion: text is quoted, a number is
// formatted, and anything else gets a neutral phrase so that the message still reads as a
// sentence.
std::string Property::describe(const VARIANT& value) const {
    if (const auto text = toText(value)) {
        std::string quoted = "'";
        quoted += narrow(*text);
        quoted += "'";
        return quoted;
    }
    if (const auto number = toDouble(value)) return formatNumber(*number);
    return "the value";
}

// Reads the entries without locking, so the caller must hold the mutex, as checkLocked requires of
// its own callers. Entries Low and High give "Low, High".
std::string Property::enumList() const {
    if (enum_.empty()) return "(no values)";
    std::string list;
    for (const auto& entry : enum_) list += (list.empty() ? "" : ", ") + narrow(entry.name);
    return list;
}

}  // namespace daqengine

/*
 * Formats a line in two passes. isPlain scans the whole format before an argument is read, and a
 * format with any unsupported conversion goes to vsnprintf with the list untouched. Otherwise
 * formatLine walks the format again, passing literal text to Output and each conversion to
 * putConversion, which takes its argument from one shared list in format order. Both passes use
 * readLength, so they agree on where a conversion ends.
 */
#include "bravlog/LineFormatter.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

namespace bravlog {
namespace {

enum class Length { plain, longInt, longLong, size };

// Collects text into a bounded buffer while counting the full length.
class Output {
  public:
    Output(char* buffer, std::size_t size) : out_(buffer), capacity_(size) {}

    void put(std::string_view text) {
        // Adding on the left avoids the wrap of capacity_ - 1 at capacity 0. With capacity 8 and
        // length 5, a text of 6 has room for 2 characters, but the length still grows to 11.
        if (length_ + 1 < capacity_) {
            const std::size_t room = capacity_ - 1 - length_;
            std::memcpy(out_ + length_, text.data(), text.size() < room ? text.size() : room);
        }
        length_ += text.size();
    }

    int finish() {
        if (capacity_ > 0) {
            // The NUL follows the text, or takes the last byte when the text was cut: length 11 in
            // capacity 8 ends at index 7.
            out_[length_ < capacity_ ? length_ : capacity_ - 1] = '\0';
        }
        return length_ <= static_cast<std::size_t>(std::numeric_limits<int>::max())
                   ? static_cast<int>(length_)
                   : -1;
    }

  private:
    char* out_;
    std::size_t capacity_;
    std::size_t length_ = 0;
};

// Reads the length modifier at p, advancing past it.
Length readLength(const char*& p) {
    // "ll" is tested before "l", which would otherwise match its first letter. p[1] is read only
    // after an 'l', so never beyond the terminating NUL.
    if (p[0] == 'l' && p[1] == 'l') {
        p += 2;
        return Length::longLong;
    }
    if (p[0] == 'l') {
        ++p;
        return Length::longInt;
    }
    if (p[0] == 'z') {
        ++p;
        return Length::size;
    }
    return Length::plain;
}

bool isPlain(const char* format) {
    for (const char* p = std::strchr(format, '%'); p; p = std::strchr(p, '%')) {
        ++p;
        const Length length = readLength(p);
        const char conversion = *p++;
        const bool integer = conversion == 'd' || conversion == 'i' || conversion == 'u';
        const bool other =
            conversion == 'c' || conversion == 's' || conversion == 'f' || conversion == '%';
        // A format that ends right after '%' yields NUL as its conversion and leaves here, before
        // p is used past the end. Lengths on the other conversions, such as %ls, are left to
        // vsnprintf.
        if (!integer && !(other && length == Length::plain)) {
            return false;
        }
    }
    return true;
}

template <class T>
void putNumber(Output& output, T value) {
    // The longest 64-bit values need 20 characters, sign included, so to_chars cannot run out of
    // room.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    output.put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void putSigned(Output& output, Length length, va_list* args) {
    switch (length) {
        case Length::plain:
            return putNumber(output, va_arg(*args, int));
        case Length::longInt:
            return putNumber(output, va_arg(*args, long));
        case Length::longLong:
            return putNumber(output, va_arg(*args, long long));
        case Length::size:
            return putNumber(output, va_arg(*args, std::ptrdiff_t));
    }
}

void putUnsigned(Output& output, Length length, va_list* args) {
    switch (length) {
        case Length::plain:
            return putNumber(output, va_arg(*args, unsigned));
        case Length::longInt:
            return putNumber(output, va_arg(*args, unsigned long));
        case Length::longLong:
            return putNumber(output, va_arg(*args, unsigned long long));
        case Length::size:
            return putNumber(output, va_arg(*args, std::size_t));
    }
}

// Fixed notation with six decimals is exactly what printf's %f makes.
void putFixed(Output& output, double value) {
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // is 317 of 340 characters.
    char digits[std::numeric_limits<double>::max_exponent10 + 32];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
    output.put(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void putConversion(Output& output, Length length, char conversion, va_list* args) {
    switch (conversion) {
        case 'd':
        case 'i':
            return putSigned(output, length, args);
        case 'u':
            return putUnsigned(output, length, args);
        case 'f':
            return putFixed(output, va_arg(*args, double));
        case 'c': {
            const char c = static_cast<char>(va_arg(*args, int));
            // An explicit length of 1 keeps a NUL character as part of the text and its count.
            return output.put(std::string_view(&c, 1));
        }
        case 's': {
            const char* text = va_arg(*args, const char*);
            return output.put(text ? text : "(null)");
        }
        default:
            // isPlain let only the listed conversions through, so this is "%%", which takes no
            // argument.
            return output.put("%");
    }
}

}  // namespace

int formatLine(char* out, std::size_t capacity, const char* format, va_list args) {
    if (!isPlain(format)) {
        return std::vsnprintf(out, capacity, format, args);
    }
    // Helpers take the list by pointer so that each va_arg advances this one list on every ABI.
    va_list list;
    // Where va_list is an array type, the parameter args is really a pointer and &args has the
    // wrong type for the helpers; the address of a local copy is right everywhere.
    va_copy(list, args);
    Output output(out, capacity);
    const char* p = format;
    for (const char* percent = std::strchr(p, '%'); percent; percent = std::strchr(p, '%')) {
        output.put(std::string_view(p, static_cast<std::size_t>(percent - p)));
        p = percent + 1;
        const Length length = readLength(p);
        putConversion(output, length, *p++, &list);
    }
    va_end(list);
    // The rest after the last conversion, or the whole format if it has none: "id %zu ok" with 7
    // puts "id ", "7" and here " ok", length 7.
    output.put(p);
    return output.finish();
}

}  // namespace bravlog

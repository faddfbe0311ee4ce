// wsprintf: the small printf of the windowing API. Conversions %d %i %u %x %X %c %s %%, the l
// size prefix, the flags '-' and '0', a width and a precision. The output never exceeds 1024
// bytes with its NUL, whatever the arguments.
#include <windows.h>

#include <cstring>

namespace {

constexpr size_t output_limit = 1024;

class Output {
public:
    explicit Output(char* buffer) : buffer_(buffer) {}

    void put(char c) {
        if (length_ < output_limit - 1) buffer_[length_++] = c;
    }
    void put(const char* s, size_t count) {
        for (size_t i = 0; i < count; ++i) put(s[i]);
    }
    void pad(char c, size_t count) {
        for (size_t i = 0; i < count; ++i) put(c);
    }
    int finish() {
        buffer_[length_] = '\0';
        return int(length_);
    }

private:
    char* buffer_;
    size_t length_ = 0;
};

struct Conversion {
    bool left = false;
    bool zero = false;
    size_t width = 0;
    int precision = -1;  // -1: none given
};

size_t read_number(const char*& p) {
    size_t n = 0;
    while (*p >= '0' && *p <= '9') {
        if (n < output_limit) n = n * 10 + size_t(*p - '0');
        ++p;
    }
    return n;
}

// Places `body` (with an optional sign before it) in the field: spaces or zeros before, or
// spaces after when left-aligned. Zeros go between the sign and the digits.
void emit_field(Output& out, const Conversion& c, const char* sign, const char* body, size_t length,
                bool zeros_allowed) {
    size_t used = std::strlen(sign) + length;
    size_t fill = c.width > used ? c.width - used : 0;
    if (c.left) {
        out.put(sign, std::strlen(sign));
        out.put(body, length);
        out.pad(' ', fill);
    } else if (c.zero && zeros_allowed) {
        out.put(sign, std::strlen(sign));
        out.pad('0', fill);
        out.put(body, length);
    } else {
        out.pad(' ', fill);
        out.put(sign, std::strlen(sign));
        out.put(body, length);
    }
}

void emit_number(Output& out, const Conversion& c, unsigned value, unsigned base, bool upper,
                 const char* sign) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[40];
    size_t length = 0;
    do {
        text[sizeof text - 1 - length++] = digits[value % base];
        value /= base;
    } while (value != 0);
    // A precision asks for at least that many digits; zeros make up the difference.
    size_t minimum = c.precision > 0 ? size_t(c.precision) : 0;
    if (minimum > sizeof text - 1) minimum = sizeof text - 1;
    while (length < minimum) text[sizeof text - 1 - length++] = '0';
    emit_field(out, c, sign, text + sizeof text - length, length, c.precision < 0);
}

}  // namespace

// The program passes 16-bit values for %d (promoted to int on the way through "...") and
// 32-bit LONG or DWORD values for %ld; both are int-sized here, so every integer conversion
// reads one int or unsigned argument whether or not the l prefix is present.
int wvsprintf(LPSTR buffer, LPCSTR format, va_list args) {
    if (!buffer) return 0;
    Output out(buffer);
    if (!format) return out.finish();
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        ++p;
        Conversion c;
        for (;; ++p) {
            if (*p == '-') c.left = true;
            else if (*p == '0') c.zero = true;
            else break;
        }
        c.width = read_number(p);
        if (*p == '.') {
            ++p;
            c.precision = int(read_number(p));
        }
        if (*p == 'l') ++p;
        switch (*p) {
            case 'd':
            case 'i': {
                int value = va_arg(args, int);
                unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
                emit_number(out, c, magnitude, 10, false, value < 0 ? "-" : "");
                break;
            }
            case 'u': emit_number(out, c, va_arg(args, unsigned), 10, false, ""); break;
            case 'x': emit_number(out, c, va_arg(args, unsigned), 16, false, ""); break;
            case 'X': emit_number(out, c, va_arg(args, unsigned), 16, true, ""); break;
            case 'c': {
                char character = char(va_arg(args, int));
                emit_field(out, c, "", &character, 1, false);
                break;
            }
            case 's': {
                const char* text = va_arg(args, const char*);
                if (!text) text = "(null)";
                size_t length = c.precision < 0 ? std::strlen(text) : strnlen(text, size_t(c.precision));
                emit_field(out, c, "", text, length, false);
                break;
            }
            case '\0': return out.finish();  // a lone '%' ends the format
            default: out.put(*p); break;     // "%%" and unknown conversions print the character
        }
    }
    return out.finish();
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    int length = wvsprintf(buffer, format, args);
    va_end(args);
    return length;
}

#pragma once
// The one text type of the user interface: at most 56 UTF-16 characters held
// by value (no heap), always zero-terminated and consistent.
#include <cstddef>
#include <cstdint>

class UIStringC {
public:
    static constexpr std::uint32_t kCapacity = 56;

    UIStringC();
    explicit UIStringC(char c);
    explicit UIStringC(char16_t c);
    UIStringC(const char* text);      // empty when null or longer than 56
    UIStringC(const char16_t* text);  // the same
    explicit UIStringC(int textId);   // the text of that id in the current language, else empty
    UIStringC(const UIStringC& other); // an inconsistent source gives an empty string
    UIStringC& operator=(const UIStringC& other);
    ~UIStringC() = default;

    const char16_t* getText() const { return characters_; }
    std::uint32_t getLength() const { return length_; }
    bool isEmpty() const { return length_ == 0; }

    bool operator==(const UIStringC& other) const;
    bool operator!=(const UIStringC& other) const { return !(*this == other); }

    // Appends, cutting at 56 characters.
    UIStringC& operator+=(const UIStringC& other);
    UIStringC& operator+=(const char* text);
    UIStringC& operator+=(char c);
    UIStringC operator+(const UIStringC& other) const;
    UIStringC operator+(const char* text) const;
    UIStringC operator+(char c) const;

    // Keeps count characters from start; unchanged when they are not all there.
    void extract(std::uint32_t start, std::uint32_t count);
    bool toAscii(char* buffer, std::size_t bufferSize) const;

    // printf-style; -1 and unchanged for a null or too long format. A result
    // longer than 56 characters leaves the string empty. Only the UI thread may
    // call these (they share scratch buffers).
    int format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int format(const char16_t* format, ...);

    double toDouble() const;
    int toInt() const;
    long toLong() const;

    bool loadText(int textId);
    bool isConsistent() const;

    static std::uint16_t getDisplayWidth(const char16_t* text);
    static std::uint32_t getWideLength(const char16_t* text);

private:
    void assign(const char* text);
    void assign(const char16_t* text);
    void clear();
    bool toNarrowForNumber(char* buffer, std::size_t size) const;

    char16_t characters_[kCapacity + 1];
    std::uint32_t length_;
};

// 8-bit text to UTF-16 and back, byte for byte (codes 0 to 255).
void asciiToWide(char16_t* destination, const char* source);
void asciiToWideN(char16_t* destination, const char* source, std::size_t size);
bool wideToAscii(char* destination, const char16_t* source);
bool wideToAsciiN(char* destination, const char16_t* source, std::size_t size);
// The same from the platform's wide strings (the facade's paths).
bool wideToAscii(char* destination, const wchar_t* source);
bool wideToAsciiN(char* destination, const wchar_t* source, std::size_t size);

#pragma once
// The sub-loaders of the physical object types: the boot loaders (718 on the
// flash disk from 0x80000, 719 on the data flash from 0), the operating
// system image (710 on the flash disk from 0x200000), the flash image with its
// descriptor (715 on the data flash), the data object (712), which is read
// and written nowhere, and the language package (618), written as a language
// file of the language folder.
#include <optional>
#include <string>

#include "services/LDR/BaseLoaderC.h"

namespace LDR {

// The flash regions the objects may fill.
constexpr std::uint32_t kSecondBootOffset = 0x80000;
constexpr std::uint32_t kSecondBootBytes = 0x180000;
constexpr std::uint32_t kFirstBootOffset = 0;
constexpr std::uint32_t kFirstBootBytes = 0x82000; // up to the identification block
constexpr std::uint32_t kSystemImageOffset = 0x200000;
constexpr std::uint32_t kSystemImageBytes = 0x4000000 - 0x200000;
constexpr std::uint32_t kFlashDescriptorOffset = 0x180000;
constexpr std::uint32_t kFlashImageOffset = 0x181000;
constexpr std::uint32_t kFlashImageBytes = 0x200000 - 0x181000;
constexpr std::uint32_t kDescriptorMagic = 0x15263748;
constexpr std::uint32_t kMaxLanguageFileBytes = 8u << 20;
constexpr std::size_t kMaxLanguageNameChars = 32;

// The most bytes an object of the type may hold; 0 for types no sub-loader writes.
std::uint32_t destinationBytes(std::uint16_t objectType);

class BootLoaderC : public BaseLoaderC {
public:
    using BaseLoaderC::BaseLoaderC; // kind 1: second boot loader, 2: first boot loader
    short startLoader(const std::uint8_t* block, std::size_t length) override;
};

class WinCeFwLoaderC : public BaseLoaderC {
public:
    WinCeFwLoaderC() : BaseLoaderC(0) {}
    short startLoader(const std::uint8_t* block, std::size_t length) override;
};

class FlashImageLoaderC : public BaseLoaderC {
public:
    FlashImageLoaderC() : BaseLoaderC(0) {}
    short startLoader(const std::uint8_t* block, std::size_t length) override;
};

// The file name of a language object's name: the name in small letters with
// ".lay"; none for a name that is empty, longer than 32 characters or holds
// anything but letters, digits, "_", "-" and inner blanks.
std::optional<std::wstring> languageFileName(const char* objectName, std::size_t length);

class LanguageLoaderC : public BaseLoaderC {
public:
    // The object's name gives no plain file name.
    static constexpr short kNameRefused = 30;
    // The language file cannot be written.
    static constexpr short kWriteFailed = 5;

    LanguageLoaderC() : BaseLoaderC(0) {}
    short startLoader(const std::uint8_t* block, std::size_t length) override;
};

class DataLoaderC : public BaseLoaderC {
public:
    DataLoaderC() : BaseLoaderC(2) {}
    short startLoader(const std::uint8_t* block, std::size_t length) override;
};

} // namespace LDR

#pragma once
// The exported singleton through which the application writes data-output
// lines to a text file.
#include <cstdint>
#include <cstdio>

#include "platform/Visibility.h"

class STATION_EXPORT VsfPrintfOutputHelperC {
public:
    // Values other than the initial 1 are the application's.
    using OutputDeviceT = std::uint32_t;
    static constexpr int kFileNameChars = 256;

    static VsfPrintfOutputHelperC* Instance();
    // Closes an open file and deletes the singleton.
    static void CleanUp();

    OutputDeviceT GetOutputDevice() const { return m_outputDevice; }
    void SetOutputDevice(OutputDeviceT device) { m_outputDevice = device; }
    // Keeps at most 255 characters.
    void SetFileName(const wchar_t* name);
    const wchar_t* GetFileName() const { return m_fileName; }
    // An empty name writes "\Internal Memory\default.xml"; the file is truncated.
    bool OpenFile();
    bool CloseFile();
    bool IsFileOpen() const { return m_open; }
    bool DeleteCurrFile();
    // The end-of-file text is exactly one character 0x1A.
    static bool IsFileEnd(const char* text);
    bool WriteToFile(const char* text, bool newline);

    VsfPrintfOutputHelperC& operator=(const VsfPrintfOutputHelperC&) = default;

    static VsfPrintfOutputHelperC* m_sOutputHelper;

private:
    VsfPrintfOutputHelperC() = default;
    VsfPrintfOutputHelperC(const VsfPrintfOutputHelperC&) = default;
    ~VsfPrintfOutputHelperC() = default;

    std::FILE* m_file = nullptr;
    bool m_open = false;
    wchar_t m_fileName[kFileNameChars] = {};
    OutputDeviceT m_outputDevice = 1;
};

#pragma once
// The fixed folder names of the instrument and a few file operations with the
// services library's status codes (0 good, 2 not found or too long, 4 attribute
// error, 26 failed, 29959 device failure).
#include <atomic>
#include <cstdint>

class FSMgrC {
public:
    static FSMgrC* getInstance();
    static void destroyInstance();

    // Wide strings owned by the library; callers must not free them.
    wchar_t* getRootPath();
    wchar_t* getInternalMemoryPath();
    wchar_t* getRemovableMemoryPath(); // the internal memory in internal-only mode
    wchar_t* getRamDiskPath();
    wchar_t* getWorkingPath();
    wchar_t* getSystemPath();
    wchar_t* getLanguagePath();
    wchar_t* getFormatsFilePath();
    wchar_t* getDatabasePath();
    wchar_t* getApplDataPath();

    short makeDir(const wchar_t* path);
    short copyFile(const wchar_t* from, const wchar_t* to, bool failIfExists);
    short fileExist(const wchar_t* folder, const wchar_t* name);
    short pathExists(const wchar_t* pattern);
    short fileSize(const wchar_t* path, std::uint32_t& sizeBytes);
    short deleteFile(const wchar_t* path, bool force);
    short removeDirectory(const wchar_t* path, bool onlyEmpty);
    short hasExtMemFolder();
    void setInternalOnly(std::uint32_t mode) { m_internalOnly = mode; }
    std::uint32_t isInternalOnly() const { return m_internalOnly; }
    std::uint32_t traceLastError(const char* prefix);
    short reboot();

private:
    FSMgrC() = default;
    static FSMgrC* s_instance;
    // 1 = no USB stick is used; read by other threads through the free-space query.
    std::atomic<std::uint32_t> m_internalOnly{0};
};

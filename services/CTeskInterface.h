#pragma once
// Stand-in for the services facade until the services library builds it: only
// the members the application library already calls, answered directly.
#include <cwchar>

class CTeskInterface {
public:
    static CTeskInterface* GetInstance();
    static void DestroyInstance();

    // Fixed folders of the instrument; the strings belong to the library.
    wchar_t* getRootPath();
    wchar_t* getInternalMemoryPath();
    wchar_t* getRemovableMemoryPath();
    wchar_t* getRamDiskPath();
    wchar_t* getWorkingPath();
    wchar_t* getSystemPath();
    wchar_t* getLanguagePath();
    wchar_t* getFormatsFilePath();
    wchar_t* getDatabasePath();
    wchar_t* getApplDataPath();

    // The display and language members the shell calls (stand-ins until the
    // system utility backs them). The frame is the 1920-byte page image.
    short WriteDisplay(const char* frame);
    short WriteDisplay(long column, long line, const char* text); // does nothing: 0
    short ClearDisplay();                                           // does nothing: 0
    // The name of the remembered language file; the buffer holds 261 characters.
    short GetSystemLanguage(char* name);
    short SetSystemLanguage(char* name);
    short deleteFile(const wchar_t* path, bool force);
    void AsciiToWChar(wchar_t* wide, const char* text, unsigned short size);

    // Category and printf-style format to the debug output; always 0.
    short DbgLogPrintf(const char* category, const char* format, ...) __attribute__((format(printf, 3, 4)));

    virtual short notifyHarlEventProcessed() { return 0; }

    static CTeskInterface* s_poTesk;

private:
    CTeskInterface() = default;
    virtual ~CTeskInterface() = default;
};

#pragma once
// Finds the installed language files, keeps their descriptors sorted by
// language name, chooses the language to use (the remembered file, else
// "english", else the first) and loads it into the language resources.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class LanguageDescC {
public:
    static constexpr std::size_t kNameBytes = 33;
    static constexpr std::size_t kFileNameBytes = 256;

    LanguageDescC();
    LanguageDescC(const LanguageDescC& other) = default;
    LanguageDescC& operator=(const LanguageDescC& other) = default;
    void clear(); // id 0, empty texts, flag 0

    short id;
    char name[kNameBytes];
    char fileName[kFileNameBytes];
    unsigned char flag; // 1 when the file came from the fallback folder
};

class LanguageManagerC {
public:
    static LanguageManagerC* getInstance();
    static void destroyInstance();

    void scanLanguages();
    void getLanguageList(std::vector<LanguageDescC>& list, bool rescan);
    bool findLanguage(const LanguageDescC& key, LanguageDescC* out, bool rescan);
    bool getTargetLanguage(LanguageDescC& out);
    // Both refuse a file that is not a whole language package and change nothing then.
    bool loadTargetLanguage();
    bool setCurrentLanguage(const LanguageDescC& language);
    // The index must lie within the list.
    bool deleteLanguage(int index, bool rescan);
    bool isProtected(int index);
    bool hasSeveralLanguages() const { return list_.size() > 1; }
    // The language is asked for at start-up when the setting is on and there is a choice.
    bool isLanguageChoiceNeeded() const;
    void setLanguageChoice(bool on);
    bool isRightToLeft() const;
    void getLanguagePathAscii(char* buffer, std::size_t size = LanguageDescC::kFileNameBytes) const;

    const LanguageDescC& getCurrentLanguage() const { return current_; }

private:
    LanguageManagerC();
    ~LanguageManagerC() = default;
    // Makes the language current and has the instrument remember its file.
    bool remember(const LanguageDescC& language);

    static LanguageManagerC* s_instance;

    std::vector<LanguageDescC> list_;
    LanguageDescC current_;
    // The bytes of the loaded language, which the language resources point into.
    std::unique_ptr<std::string> buffer_;
};

// Plain operations of the manager; paths are 8-bit instrument paths.
unsigned long getFileSize(const char* path);
// Returns the number of bytes placed into the buffer (at most capacity).
unsigned long readFileInto(const char* path, void* buffer, unsigned long capacity);
// name needs 33 bytes; the version outputs are used when all of a group are given.
bool readLanguageFileInfo(const char* path, char* name, unsigned short* a, unsigned short* b,
                          unsigned short* c, unsigned short* d, unsigned short* x, unsigned short* y);
void showNoLanguageMessage();
void cleanupLanguageFiles();

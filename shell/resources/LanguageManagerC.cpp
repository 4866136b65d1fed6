/*
 * Turns the language files of a folder into a sorted list of descriptors, picks one of them and
 * hands its packages to the language resources. Building the single instance scans at once.
 * setCurrentLanguage checks a file and makes it current without loading it; loadTargetLanguage
 * then asks getTargetLanguage for the choice, checks the file and swaps the resources. Scan, check
 * and load share lastReadPackage, a single slot holding the file read last, so a file that was
 * just looked at need not be read again.
 */
#include "shell/resources/LanguageManagerC.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <strings.h>

#include "platform/FileSystem.h"
#include "services/CTeskInterface.h"
#include "shell/SharedSettings.h"
#include "shell/resources/LanguageResourcesC.h"
#include "shell/resources/UIStringC.h"

LanguageManagerC* LanguageManagerC::s_instance = nullptr;

namespace {
constexpr std::size_t kSystemLanguageChars = 261;
// Counts characters without the terminator, as the next constant does; buffers filled through
// copyItem need one byte more.
constexpr std::size_t kVersionChars = 12;
constexpr std::size_t kLanguageNameChars = 32;

std::wstring widen(const char* path)
{
    std::wstring wide;
    for (; path != nullptr && *path != 0; ++path) {
        // The cast keeps bytes above 127 positive: 0xE4 becomes 228 instead of a sign-extended
        // value. A null path gives an empty string.
        wide.push_back(static_cast<unsigned char>(*path));
    }
    return wide;
}

void copyText(char* destination, std::size_t size, const char* source)
{
    // strncpy writes no terminator when the source fills the space, hence the explicit one after
    // it. size must be at least 1, or size - 1 wraps around.
    std::strncpy(destination, source, size - 1);
    destination[size - 1] = 0;
}

// Copies at most maxChars bytes of an item and terminates the copy.
void copyItem(char* destination, std::size_t maxChars, const void* data, unsigned long length)
{
    const std::size_t count = length < maxChars ? length : maxChars;
    std::memcpy(destination, data, count);
    destination[count] = 0;
}

// Parses count decimal numbers separated by '.', filling the whole text.
bool parseVersion(const char* text, int count, unsigned short* numbers[])
{
    // With count 2, "1.20" gives 1 and 20, while "1.2.3" fails at the end because ".3" is left
    // over. Numbers parsed before a failure stay written, and a value beyond 65535 wraps.
    const char* p = text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (*p != '.') {
                return false;
            }
            ++p;
        }
        if (*p < '0' || *p > '9') {
            return false;
        }
        unsigned short value = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
            value = static_cast<unsigned short>(value * 10 + (*p - '0'));
        }
        *numbers[i] = value;
    }
    return *p == 0;
}
} // namespace

// An id of -1 means "not set": findLanguage then ignores the id of a key, and getTargetLanguage
// takes it as no language chosen yet. clear sets 0 instead, which is a real list index.
LanguageDescC::LanguageDescC() : id(-1), name{}, fileName{}, flag(0) {}

void LanguageDescC::clear()
{
    id = 0;
    std::memset(name, 0, sizeof name);
    std::memset(fileName, 0, sizeof fileName);
    flag = 0;
}

unsigned long getFileSize(const char* path)
{
    const std::wstring wide = widen(path);
    // Missing files, directories and empty files all come back as 0, which the callers here treat
    // as no usable file.
    if (wide.empty() || platform::FileSystem::isDirectory(wide)) {
        return 0;
    }
    const auto size = platform::FileSystem::fileSize(wide);
    return size ? static_cast<unsigned long>(*size) : 0;
}

unsigned long readFileInto(const char* path, void* buffer, unsigned long capacity)
{
    if (buffer == nullptr) {
        return 0;
    }
    const auto bytes = platform::FileSystem::readFile(widen(path));
    if (!bytes) {
        return 0;
    }
    // A longer file is cut to the capacity without an error, so a return value equal to capacity
    // does not prove that the whole file fitted.
    const unsigned long count = bytes->size() < capacity ? static_cast<unsigned long>(bytes->size()) : capacity;
    std::memcpy(buffer, bytes->data(), count);
    return count;
}

namespace {
// A language file read whole and loaded as its packages, each attached
// size-checked: what the last look into a language file found, kept for the
// check and the load that follow the scan at start-up, so that the file is
// read and its packages walked only once. The bytes lie on the heap where the
// loaded packages point into them, and are taken again only for the same path
// and size.
struct ReadPackageT {
    std::string path;
    // Held through a pointer because moving a std::string may relocate short contents. Moving this
    // struct passes on the pointer alone, so the addresses inside resources stay valid.
    std::unique_ptr<std::string> bytes;
    LanguageResourcesC resources;
};
ReadPackageT lastReadPackage;

bool readPackage(const char* path, ReadPackageT& out)
{
    std::optional<std::string> bytes = platform::FileSystem::readFile(widen(path));
    if (!bytes) {
        return false;
    }
    out.path = path;
    // The bytes must reach their final place before load runs, since the packages keep pointers
    // into them.
    out.bytes = std::make_unique<std::string>(std::move(*bytes));
    out.resources.load(out.bytes->data(), static_cast<unsigned long>(out.bytes->size()));
    return true;
}
} // namespace

bool readLanguageFileInfo(const char* path, char* name, unsigned short* a, unsigned short* b,
                          unsigned short* c, unsigned short* d, unsigned short* x, unsigned short* y)
{
    if (getFileSize(path) == 0) {
        return false;
    }
    ReadPackageT read;
    if (!readPackage(path, read)) {
        return false;
    }
    const LanguageResourcesC& resources = read.resources;
    bool result = true;
    void* data = nullptr;
    unsigned long length = 0;
    if (name != nullptr) {
        // A missing name item leaves an empty name and does not make the call fail.
        name[0] = 0;
        resources.getLanguageNameItem(data, length);
        if (data != nullptr) {
            copyItem(name, kLanguageNameChars, data, length);
        }
    }
    // A version item parsed into its numbers; false when it is missing or does not fill its item.
    const auto readVersion = [](const void* item, unsigned long itemLength, int count, unsigned short* numbers[]) {
        if (item == nullptr) {
            return false;
        }
        char text[kVersionChars + 1];
        copyItem(text, kVersionChars, item, itemLength);
        return parseVersion(text, count, numbers);
    };
    if (a && b && c && d) {
        *a = *b = *c = *d = 0;
        // Cleared so that the name item found above cannot pass for a version if the lookup leaves
        // its outputs untouched.
        data = nullptr;
        length = 0;
        resources.getFirmwareVersionItem(data, length);
        unsigned short* numbers[] = {a, b, c, d};
        result = readVersion(data, length, 4, numbers);
    }
    if (x && y) {
        *x = *y = 0;
        data = nullptr;
        length = 0;
        resources.getFileVersionItem(data, length);
        unsigned short* numbers[] = {x, y};
        result = readVersion(data, length, 2, numbers);
    }
    // Kept even when a version could not be parsed; this replaces whatever file the slot held
    // before.
    lastReadPackage = std::move(read);
    return result;
}

void showNoLanguageMessage()
{
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    char folder[LanguageDescC::kFileNameBytes];
    wideToAsciiN(folder, tesk->getLanguagePath(), sizeof folder);
    tesk->ClearDisplay();
    tesk->WriteDisplay(4, 2, "No valid language-files!");
    tesk->WriteDisplay(4, 5, "Please load file(s) to");
    tesk->WriteDisplay(4, 6, folder);
}

void cleanupLanguageFiles()
{
    // No language file is known to be outdated, so the sweep deletes nothing.
}

LanguageManagerC::LanguageManagerC()
{
    // The scan may already write to the display, when neither folder offers a language file.
    cleanupLanguageFiles();
    scanLanguages();
}

LanguageManagerC* LanguageManagerC::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new LanguageManagerC();
    }
    return s_instance;
}

void LanguageManagerC::destroyInstance()
{
    // Deleting null does nothing, so repeated calls are harmless. Resetting the pointer makes the
    // next getInstance build a new manager and scan again.
    delete s_instance;
    s_instance = nullptr;
}

void LanguageManagerC::getLanguagePathAscii(char* buffer, std::size_t size) const
{
    if (buffer != nullptr && size > 0) {
        wideToAsciiN(buffer, CTeskInterface::GetInstance()->getLanguagePath(), size);
    }
}

namespace {
// The descriptor of one found file, or false when its path cannot be held.
bool describe(const wchar_t* folder, const platform::FindEntry& entry, LanguageDescC& out)
{
    if ((entry.attributes & platform::kAttributeDirectory) != 0) {
        return false;
    }
    // Descriptors keep 8-bit paths, so a name with a character above 255 cannot be stored and the
    // file is skipped. The unsigned cast also catches negative wchar_t values.
    for (wchar_t character : entry.name) {
        if (static_cast<std::uint32_t>(character) > 255) {
            return false;
        }
    }
    char folderAscii[LanguageDescC::kFileNameBytes];
    if (!wideToAsciiN(folderAscii, folder, sizeof folderAscii)) {
        return false;
    }
    std::string path = folderAscii;
    path += '\\';
    for (wchar_t character : entry.name) {
        path.push_back(static_cast<char>(character));
    }
    // The terminator has to fit as well, so the longest path accepted has 255 characters.
    if (path.size() >= LanguageDescC::kFileNameBytes) {
        return false;
    }
    out = LanguageDescC();
    std::memcpy(out.fileName, path.c_str(), path.size() + 1);
    // Asks for the name alone. A file without a name item is still listed, with an empty name, and
    // completeness is not tested until readCheckedLanguageFile.
    return readLanguageFileInfo(out.fileName, out.name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}
} // namespace

void LanguageManagerC::scanLanguages()
{
    list_.clear();
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    const wchar_t* folder = tesk->getLanguagePath();
    for (const auto& entry : platform::FileSystem::find(platform::joinPath(folder, L"*.lay"))) {
        LanguageDescC descriptor;
        if (!describe(folder, entry, descriptor)) {
            continue;
        }
        // Insertion by strcmp keeps the list sorted: "french" goes between "english" and "german".
        // The order is case-sensitive, and an equal name lands before the one already there. The
        // iterator is fetched anew for each file because insert invalidates it.
        auto at = list_.begin();
        while (at != list_.end() && std::strcmp(at->name, descriptor.name) < 0) {
            ++at;
        }
        list_.insert(at, descriptor);
    }
    // Numbered after sorting, so that id and list index agree; isProtected and deleteLanguage take
    // that index.
    for (std::size_t i = 0; i < list_.size(); ++i) {
        list_[i].id = static_cast<short>(i);
    }
    if (!list_.empty()) {
        return;
    }
    const wchar_t* fallback = tesk->getApplDataPath();
    const auto found = platform::FileSystem::find(platform::joinPath(fallback, L"*.lay"));
    LanguageDescC descriptor;
    // Just the first file of the fallback folder is tried. Its flag makes isProtected refuse it.
    if (!found.empty() && describe(fallback, found.front(), descriptor)) {
        descriptor.flag = 1;
        descriptor.id = 0;
        list_.push_back(descriptor);
    } else {
        showNoLanguageMessage();
    }
}

void LanguageManagerC::getLanguageList(std::vector<LanguageDescC>& list, bool rescan)
{
    list.clear();
    if (rescan) {
        scanLanguages();
    }
    list = list_;
}

bool LanguageManagerC::findLanguage(const LanguageDescC& key, LanguageDescC* out, bool rescan)
{
    if (out == nullptr) {
        return false;
    }
    // key must not be the same object as out, because this would wipe the key before it is read.
    out->clear();
    if (rescan) {
        scanLanguages();
    }
    bool found = false;
    const LanguageDescC* byId = nullptr;
    if (key.id != -1) {
        // Reset at each criterion that the key supplies, so the last one supplied decides the
        // result. An earlier hit may therefore remain in out although false is returned.
        found = false;
        for (const auto& descriptor : list_) {
            if (descriptor.id == key.id) {
                byId = &descriptor;
                *out = descriptor;
                found = true;
                break;
            }
        }
    }
    // Ties the next criterion to the entry already found. With id 0 naming "english", a key name
    // of "german" finds nothing, while without an earlier hit the name decides alone.
    const LanguageDescC* previous = byId;
    if (key.name[0] != 0) {
        found = false;
        for (const auto& descriptor : list_) {
            if (strcasecmp(descriptor.name, key.name) == 0 &&
                (previous == nullptr || strcasecmp(descriptor.name, previous->name) == 0)) {
                *out = descriptor;
                previous = &descriptor;
                found = true;
                break;
            }
        }
    }
    if (key.fileName[0] != 0) {
        found = false;
        for (const auto& descriptor : list_) {
            if (strcasecmp(descriptor.fileName, key.fileName) == 0 &&
                (previous == nullptr || strcasecmp(descriptor.fileName, previous->fileName) == 0)) {
                *out = descriptor;
                found = true;
                break;
            }
        }
    }
    return found;
}

bool LanguageManagerC::getTargetLanguage(LanguageDescC& out)
{
    // Once a language is current, the remembered setting is not consulted again.
    if (current_.id != -1) {
        out = current_;
        return true;
    }
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    bool found = false;
    char systemLanguage[kSystemLanguageChars] = {};
    if (tesk->GetSystemLanguage(systemLanguage) == 0 && systemLanguage[0] != 0) {
        systemLanguage[kSystemLanguageChars - 1] = 0;
        LanguageDescC key;
        char folder[LanguageDescC::kFileNameBytes];
        getLanguagePathAscii(folder, sizeof folder);
        // The setting holds a bare file name, as remember stores it. The folder is put in front
        // again so that the path compares equal to those built by describe.
        const std::string path = std::string(folder) + "\\" + systemLanguage;
        if (path.size() < sizeof key.fileName) {
            copyText(key.fileName, sizeof key.fileName, path.c_str());
            found = findLanguage(key, &current_, false);
        }
    }
    if (!found) {
        // The comparison ignores case, so a file naming itself "English" matches as well.
        LanguageDescC key;
        copyText(key.name, sizeof key.name, "english");
        found = findLanguage(key, &current_, false);
    }
    if (!found) {
        LanguageDescC key;
        key.id = 0;
        found = findLanguage(key, &current_, false);
    }
    out = current_;
    return found;
}

namespace {
// The language file read whole and loaded, or nothing when the file cannot be
// read or is not a complete language package: its packages and all of their
// items lie within the bytes read, and the layouts, texts and fonts are there.
// The look of the scan just before is taken as it stands.
std::optional<ReadPackageT> readCheckedLanguageFile(const char* path)
{
    const unsigned long size = getFileSize(path);
    if (size == 0) {
        return std::nullopt;
    }
    ReadPackageT read;
    // Path and size must both match. The moved-from slot and a failed read are each followed by a
    // reset, so no path stays behind without its bytes.
    if (lastReadPackage.path == path && lastReadPackage.bytes && lastReadPackage.bytes->size() == size) {
        read = std::move(lastReadPackage);
    } else if (!readPackage(path, read)) {
        lastReadPackage = ReadPackageT();
        return std::nullopt;
    }
    lastReadPackage = ReadPackageT();
    // Catches a file whose length changed between asking for its size and reading it, besides
    // packages that do not check out.
    if (read.bytes->size() != size || !read.resources.isValid()) {
        return std::nullopt;
    }
    return read;
}
} // namespace

bool LanguageManagerC::setCurrentLanguage(const LanguageDescC& language)
{
    // A file that is not a whole language is never remembered: the next start
    // would have no texts.
    std::optional<ReadPackageT> read = readCheckedLanguageFile(language.fileName);
    if (!read) {
        return false;
    }
    // Put back into the slot so that a following loadTargetLanguage can take it without another
    // read.
    lastReadPackage = std::move(*read);
    return remember(language);
}

bool LanguageManagerC::remember(const LanguageDescC& language)
{
    // Set before the instrument is told, so the language stays current even when storing the
    // setting fails and false is returned.
    current_ = language;
    // The part after the last backslash is what gets remembered: "folder\german.lay" is stored as
    // "german.lay". A path without a backslash, or ending in one, is refused.
    const char* separator = std::strrchr(current_.fileName, '\\');
    if (current_.fileName[0] == 0 || separator == nullptr || separator[1] == 0) {
        return false;
    }
    char name[kSystemLanguageChars];
    copyText(name, sizeof name, separator + 1);
    return CTeskInterface::GetInstance()->SetSystemLanguage(name) == 0;
}

bool LanguageManagerC::loadTargetLanguage()
{
    LanguageDescC target;
    const bool found = getTargetLanguage(target);
    // If no language was found, target is a cleared descriptor; its empty path has size 0, so the
    // check gives nothing and the load ends here.
    std::optional<ReadPackageT> read = readCheckedLanguageFile(target.fileName);
    if (!read) {
        return false; // the language in use stays
    }
    if (found) {
        remember(target);
    }
    // The packages as the check loaded them; the fonts of the new language are in place before the old bytes go.
    loadLanguageResources(std::move(read->resources));
    // Moving the pointer leaves the new bytes at the address the resources use. The assignment
    // frees the previous language's bytes, so it must come after the switch.
    buffer_ = std::move(read->bytes);
    return true;
}

bool LanguageManagerC::deleteLanguage(int index, bool rescan)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list_.size()) {
        return false;
    }
    wchar_t path[LanguageDescC::kFileNameBytes];
    CTeskInterface* tesk = CTeskInterface::GetInstance();
    tesk->AsciiToWChar(path, list_[index].fileName, LanguageDescC::kFileNameBytes);
    if (tesk->deleteFile(path, true) != 0) {
        return false;
    }
    // Entries behind the deleted one move up by one: with id 3 current, deleting index 1 makes it
    // 2, as the next scan will number it. An unset id of -1 is never below index and stays.
    if (index < current_.id) {
        --current_.id;
    }
    if (rescan) {
        scanLanguages();
    }
    return true;
}

bool LanguageManagerC::isProtected(int index)
{
    // An index outside the list counts as protected, so a caller asking first will not go on to
    // delete it.
    if (index < 0 || static_cast<std::size_t>(index) >= list_.size()) {
        return true;
    }
    const LanguageDescC& descriptor = list_[index];
    if (descriptor.flag != 0) {
        return true;
    }
    char systemLanguage[kSystemLanguageChars] = {};
    // The file the instrument remembers takes precedence over current_, which is the substitute
    // when no setting can be read.
    std::string inUse;
    if (CTeskInterface::GetInstance()->GetSystemLanguage(systemLanguage) == 0 && systemLanguage[0] != 0) {
        systemLanguage[kSystemLanguageChars - 1] = 0;
        char folder[LanguageDescC::kFileNameBytes];
        getLanguagePathAscii(folder, sizeof folder);
        inUse = std::string(folder) + "\\" + systemLanguage;
    } else {
        inUse = current_.fileName;
    }
    return strcasecmp(descriptor.fileName, inUse.c_str()) == 0;
}

bool LanguageManagerC::isRightToLeft() const
{
    // Decided by the name item of the current language file, ignoring case; before a language is
    // chosen the name is empty and the answer is false.
    return strcasecmp(current_.name, "Arabic") == 0 || strcasecmp(current_.name, "Farsi") == 0;
}

bool LanguageManagerC::isLanguageChoiceNeeded() const
{
    return shared_settings::isLanguageChoiceOn() && hasSeveralLanguages();
}

void LanguageManagerC::setLanguageChoice(bool on)
{
    // The manager keeps no copy of this switch, so destroyInstance does not affect it and
    // isLanguageChoiceNeeded reads it afresh.
    shared_settings::setLanguageChoiceOn(on);
}

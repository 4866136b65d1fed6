#pragma once
// The storage location of the file tasks: one object that carries a file task
// across program boundaries. The file manager lists the current folder into it
// and leaves the chosen file and an outcome code; the data manager's import,
// export and backup pages and the upload program set the mode and the data name
// before they start the file manager and read folder, file and outcome after.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
struct FindEntry;
}

// One entry of a folder list, copied by value: the list keeps far less of
// each entry and builds this for the entry asked for.
struct FolderEntryT {
    static constexpr std::size_t kTextSize = 256;
    static constexpr std::uint32_t kFolder = 1;
    static constexpr std::uint32_t kFile = 2;

    std::uint32_t kind = 0;
    // In the order of the date-format setting, "%.2d.%.2d.%.2d".
    wchar_t date[kTextSize] = {};
    wchar_t time[kTextSize] = {};
    // Without folder; "..." for the entry that leads to the parent folder.
    wchar_t name[kTextSize] = {};
    // Kilobytes, "%.2f"; one blank for folders.
    wchar_t size[kTextSize] = {};
    // The firmware version "%d.%.2d" in the firmware list, else one blank.
    wchar_t info[kTextSize] = {};
};

// The version of a firmware file, shown as an entry's info.
struct FileVersionT {
    int major = -1; // -1: none
    int minor = 0;
};

class FileLocationC {
public:
    // Texts with their terminator.
    static constexpr std::size_t kNameSize = 256;
    static constexpr std::size_t kPathSize = 257;

    // The one object, created with the tag on first use; later calls ignore the tag.
    static FileLocationC* getInstance(std::uint8_t ownerTag);
    // Frees the object only for the tag it was created with.
    static void destroyInstance(std::uint8_t ownerTag);
    // The object when one exists, else null; nothing is created.
    static FileLocationC* findInstance();

    FileLocationC(const FileLocationC&) = delete;
    FileLocationC& operator=(const FileLocationC&) = delete;

    std::uint8_t getOwnerTag() const { return ownerTag_; }

    // The folder into folder (257 characters) and the chosen file into name
    // (256); true when a file is chosen, else name is empty.
    bool getPaths(wchar_t* folder, wchar_t* name) const;

    std::uint16_t getCurrentIndex() const { return currentIndex_; }
    void setCurrentIndex(std::uint16_t index) { currentIndex_ = index; }
    void resetIndex() { currentIndex_ = 0; }
    // No bound check: the callers check against the entry count.
    void moveIndexBack(std::uint16_t count) { currentIndex_ = static_cast<std::uint16_t>(currentIndex_ - count); }
    void moveIndexForward(std::uint16_t count) { currentIndex_ = static_cast<std::uint16_t>(currentIndex_ + count); }

    // Longer texts are cut; null empties them.
    void setPath(const wchar_t* path);
    // Writable, kPathSize characters: the file manager extends the folder in place.
    wchar_t* getPath() { return path_; }
    const wchar_t* getPath() const { return path_; }
    void setChosenName(const wchar_t* name);
    const wchar_t* getChosenName() const { return chosenName_; }
    void setReselectName(const wchar_t* name);
    const wchar_t* getReselectName() const { return reselectName_; }

    void setMode(std::uint32_t mode) { mode_ = mode; }
    std::uint32_t getMode() const { return mode_; }
    void setFileKind(std::uint32_t kind) { fileKind_ = kind; }
    std::uint32_t getFileKind() const { return fileKind_; }
    void setListRow(std::uint16_t row) { listRow_ = row; }
    std::uint16_t getListRow() const { return listRow_; }
    void setDataName(const wchar_t* name, std::uint16_t number);
    const wchar_t* getDataName(std::uint16_t* number) const;

    std::uint16_t getEntryCount() const { return static_cast<std::uint16_t>(order_.size()); }
    // The entry with its texts; false when index is past the end.
    bool getEntry(std::uint16_t index, FolderEntryT& entry) const;
    // The kind and the name of an entry, for index < count.
    std::uint32_t entryKind(std::uint16_t index) const { return entries_[order_[index]].kind; }
    const wchar_t* entryName(std::uint16_t index) const { return &names_[entries_[order_[index]].nameAt]; }
    void clearEntries();
    // An entry without details: its date, time, size and info are one blank (the entry "...").
    void addEntry(std::uint32_t kind, const wchar_t* name);
    // A found file or folder: its size, and its time shown with the date in
    // the order of dateOrder (status 224: 1 month first, 2 year first, else
    // day first); a firmware file's version as its info, else one blank.
    void addFoundEntry(const platform::FindEntry& found, short dateOrder, FileVersionT version = {});

    // Folders before files, each group by name ignoring case; equal names keep
    // their order and a leading "..." stays first.
    void sortEntries();
    // Renames the entries from index 1 on, sorts and highlights the renamed one; the entry count.
    std::uint16_t renameEntry(const wchar_t* fromName, const wchar_t* toName);
    // The highlighted entry: a file found in the folder becomes the chosen
    // name; otherwise nothing is chosen and a folder other than "..." is entered.
    void openCurrentEntry();

private:
    explicit FileLocationC(std::uint8_t ownerTag) : ownerTag_(ownerTag) {}

    // What the list keeps of an entry: its name in the name store and the
    // values its texts are made from when the entry is asked for.
    struct ListedEntryT {
        std::uint32_t kind = 0;
        std::uint32_t nameAt = 0;     // index of the name's first character in names_, ended by L'\0'
        bool described = false;      // false: every text one blank
        std::int16_t dateOrder = 0;
        std::uint32_t sizeBytes = 0; // the low 32 bits of the size, as the size text takes them
        std::int64_t modifiedUnixSeconds = 0;
        FileVersionT version;
    };
    std::uint32_t storeName(const wchar_t* name);

    std::vector<ListedEntryT> entries_;
    std::vector<wchar_t> names_;
    // The entries in the list's order: a sort moves these indices, not the entries.
    std::vector<std::uint32_t> order_;
    std::uint16_t currentIndex_ = 0;
    wchar_t path_[kPathSize] = {};
    std::uint32_t mode_ = 0;
    std::uint8_t ownerTag_;
    wchar_t chosenName_[kNameSize] = {};
    wchar_t reselectName_[kPathSize] = {};
    std::uint32_t fileKind_ = 0;
    std::uint16_t listRow_ = 0;
    wchar_t dataName_[kNameSize] = {};
    std::uint16_t dataNumber_ = 0;
};

// Copies a text into a fixed buffer, cut to fit; null gives an empty text.
template <std::size_t Size>
void copyFileText(wchar_t (&to)[Size], const wchar_t* text)
{
    std::size_t length = 0;
    if (text != nullptr) {
        while (length + 1 < Size && text[length] != L'\0') {
            to[length] = text[length];
            ++length;
        }
    }
    to[length] = L'\0';
}

#pragma once
// The name list: the jobs, the road alignments or the user format files (by
// the list kind the export dialog keeps in status 306) with a date column,
// four lines at a time. The surveyor pages, sorts by name or by date, jumps
// to a name, and chooses one entry, whose name goes back through the storage
// location's data name; the list then closes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

// One entry of the list: the name (at most 25 characters) and the date column
// ("DD.MM.YY", empty, or seven blanks beside the no-entry text).
struct JobListEntryT {
    static constexpr std::size_t kNameSize = 26;
    static constexpr std::size_t kDateSize = 12;

    wchar_t name[kNameSize] = {};
    wchar_t date[kDateSize] = {};

    // Bounded copies; null empties.
    void setName(const wchar_t* text);
    void setDate(const wchar_t* text);
};

class DamJobSelDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14555;
    static constexpr std::int16_t kTitleId = 14556;
    static constexpr std::int16_t kFirstLineId = 14557;
    static constexpr std::int16_t kPageId = 14564;
    static constexpr std::int16_t kBarId = 14565;
    static constexpr std::int16_t kNameSearchKey = 14566;
    static constexpr std::int16_t kNameSortKey = 14567;
    static constexpr std::int16_t kDateSortKey = 14568;
    static constexpr std::int16_t kChooseKey = 14569;
    static constexpr int kLines = 4;
    static constexpr int kFieldCount = 9;
    // The place of the page indicator among the fields.
    static constexpr int kPageIndicator = 8;
    // With the terminator.
    static constexpr std::size_t kPresetSize = 33;
    static constexpr int kNoEntryTextId = 195;

    enum ListKindT : std::int16_t { kRoadAlignments = 3, kFormatFiles = 5 };

    // The name to position the list on (wide text, cut to 32 characters); "*" when null.
    explicit DamJobSelDlgC(const wchar_t* presetName);
    ~DamJobSelDlgC() override { close(); }
    DamJobSelDlgC(const DamJobSelDlgC&) = delete;
    DamJobSelDlgC& operator=(const DamJobSelDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Builds, sorts, positions and shows the list anew.
    void onOpened() override;
    // Empties the list.
    void onClosing() override;

    // The steps of the opening, public so that a list can be given its entries and shown.
    void buildList();
    void sortByName(bool ascending);
    void sortByDate(bool ascending);
    void locateName();
    void fillRows();
    void showPage();
    void nextPage();
    void lineUp();
    void lineDown();
    // Hands the selected entry's name on and closes the list.
    void chooseEntry(CommandC** command);

    // Later (1), earlier (-1) or the same day (0); a date that is not a whole
    // "DD.MM.YY" is earlier than every date. Years up to 85 are 20xx.
    static int compareDates(const wchar_t* a, const wchar_t* b);

    std::vector<JobListEntryT>& getEntries() { return entries_; }
    std::uint16_t getSelectedIndex() const { return selected_; }
    std::uint16_t getCursorLine() const { return cursorLine_; }
    const UIStringC& getFieldText(int index) const { return texts_[index]; }
    const wchar_t* getPresetName() const { return presetName_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }
    std::int16_t getListKind() const { return listKind_; }

private:
    void addJobs();
    void addRoadAlignments();
    void addFormatFiles();
    void addEntry(const char* name, const char* date);
    std::size_t count() const { return entries_.size(); }
    // The index of the first entry shown.
    std::size_t firstShown() const { return selected_ >= cursorLine_ ? selected_ - cursorLine_ : 0; }

    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
    UIStringC texts_[kFieldCount];
    StringAdgC fields_[kFieldCount];
    std::uint8_t nameAscending_ = 1;
    std::uint8_t dateAscending_ = 1;
    std::vector<JobListEntryT> entries_;
    std::uint16_t selected_ = 0;
    std::uint16_t cursorLine_ = 0;
    std::int16_t listKind_ = -1;
    wchar_t presetName_[kPresetSize] = {};
};

#pragma once
// The common part of the data manager's record viewers: the header over the
// record on which the record cursor stands (its place in the search result,
// the program that recorded it, its date, time and job), paging with the
// previous and next keys on the record number, and the soft keys back to the
// record search and out of the data manager, after which up to three keys of
// the viewer's own follow. A viewer fills the header when it becomes the top
// dialog and then shows its own fields through showRecord.
#include <cstdint>

#include "jobdb/FSRecordKeyT.h"
#include "shell/CommandC.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/adapters/TimeAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;
class FSFieldbookItemC;

class DamEvd3XDlgC : public UserDialogAdgC {
public:
    // The offsets of the header's ids from the dialog id.
    enum HeaderIdT : std::int16_t {
        kRecordNumberField = 1,
        kProgramField = 2,
        kDateField = 3,
        kTimeField = 4,
        kBar = 5,
        kSearchKey = 6,
        kLeaveKey = 7,
        kJobField = 8,
        kFirstOwnId = 9,
    };
    // The text id of no extra key.
    static constexpr std::int16_t kNoKey = 2;

    DamEvd3XDlgC(std::int16_t dialogId, DamApplC* application, std::int16_t key1 = kNoKey,
                 std::int16_t key2 = kNoKey, std::int16_t key3 = kNoKey);
    ~DamEvd3XDlgC() override { close(); }
    DamEvd3XDlgC(const DamEvd3XDlgC&) = delete;
    DamEvd3XDlgC& operator=(const DamEvd3XDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // The header from the record under the cursor, then the viewer's own fields; a record that does not
    // load leaves the header empty and the own fields as they were.
    void onOpened() override;

    const UIStringC& getRecordNumberText() const { return recordNumber_; }
    const UIStringC& getJobText() const { return job_; }
    const DateTimeC& getTimeStamp() const { return stamp_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }
    // Loads the record of the key as the viewer's own record class and fills the viewer's fields.
    virtual void showRecord(const FSRecordKeyT& key) = 0;

protected:
    // The base's soft keys: back to the record search, out of the data manager; other keys stay.
    void handleSoftkey(CommandC** command);
    bool isOwnBar(const CommandC& command) const { return command.getTarget() == &softkeys_; }
    // Deletes the loaded record of the key when the basic survey program or its measuring dialog recorded
    // it, with the box that says whether it was deleted, then shows the next viewable record, or the record
    // search when none is left.
    void deleteRecordAndMoveOn(CommandC** command, const FSFieldbookItemC& record, const FSRecordKeyT& key);
    DamApplC* application() const { return application_; }

private:
    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_;
    UIStringC recordNumber_;
    UIStringC program_;
    UIStringC job_;
    DateTimeC stamp_;
    SelectionListAdgC recordField_;
    StringAdgC programField_;
    StringAdgC jobField_;
    DateAdgC dateField_;
    TimeAdgC timeField_;
    DamApplC* application_;
};

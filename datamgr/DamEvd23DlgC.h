#pragma once
// The edit-fixed-point dialog: a stored plain or extended fixed point, loaded
// by its key, with its point id, coordinates, code, description and second
// height to change. A new id that another fixed point of the job has is
// refused; saving rewrites the record under its key and returns to the viewer.
#include <cstdint>

#include "jobdb/FSRecordKeyT.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;
class FSFixedPointC;

class DamEvd23DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 7820;
    static constexpr std::int16_t kPointIdFieldId = 7821;
    static constexpr std::int16_t kBarId = 7826;
    static constexpr std::int16_t kBackKey = 7827;
    static constexpr std::int16_t kSaveKey = 7828;

    DamEvd23DlgC(DamApplC* application, UIStringC jobText, const FSRecordKeyT& key);
    ~DamEvd23DlgC() override { close(); }
    DamEvd23DlgC(const DamEvd23DlgC&) = delete;
    DamEvd23DlgC& operator=(const DamEvd23DlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    const UIStringC& getPointJob() const { return pointJob_; }
    const UIStringC& getPointId() const { return pointId_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    const UIStringC& getCode() const { return code_; }
    const UIStringC& getDescription() const { return description_; }
    double getUgtHeight() const { return ugtHeight_; }
    bool isChanged() const { return changed_ != 0; }

private:
    // The outcome of a save: stored, refused (the dialog stays), or the record gone (back to the viewer).
    enum class SaveT { Stored, Refused, Gone };

    void loadFixedPointByKey();
    bool isPointIdTaken();
    bool findFixedPointKey(const char* jobName, const char* pointId, int itemType, FSRecordKeyT& key);
    SaveT validateAndReplace();
    SaveT replaceFixedPoint();
    void copyFieldsToFixedPoint(FSFixedPointC& point) const;
    void returnToViewer(CommandC** command, const UIStringC& jobText);

    UIStringC jobText_;
    UIStringC pointJob_;
    UIStringC pointId_;
    UIStringC loadedPointId_;
    double east_;
    double north_;
    double height_;
    UIStringC code_;
    UIStringC description_;
    double ugtHeight_;
    FSRecordKeyT key_;
    UserCmdC prototype_{CommandC::User, 0};
    PointNoAdgC pointIdField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    StringAdgC codeField_;
    SoftkeysAdgC softkeys_{kBarId};
    PointNoAdgC descriptionField_;
    DistanceAdgC ugtHeightField_;
    DamApplC* application_;
    std::uint8_t changed_ = 0;
};

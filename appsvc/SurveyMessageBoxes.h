#pragma once
// The survey services' message boxes and the base of the system's: each passes
// its dialog and soft keys to the toolkit's message box, may sound a beep when
// built and may close by itself; the language package holds their texts and
// layouts.
#include <cstdint>
#include <functional>

#include "shell/resources/UIStringC.h"
#include "ui/adapters/MsgBoxAdgC.h"
#include "ui/adapters/StringAdgC.h"

// The common part of the family: a box built from ids, whose modal run a test
// may answer through a presenter instead of the event loop.
class SurveyMsgBoxC : public UserMsgBoxC {
public:
    static constexpr std::uint16_t kNoKey = MsgBoxAdgC::kNoKey;

    SurveyMsgBoxC(std::int16_t dialogId, std::int16_t barId, std::uint16_t keyResult1, std::uint16_t keyResult0,
                  bool alarm, std::uint32_t autoCloseMs, std::uint16_t keyResult2 = kNoKey,
                  std::uint16_t keyResult3 = kNoKey);
    ~SurveyMsgBoxC() override = default;

    // Runs the box modally; with a presenter installed the presenter answers.
    std::int32_t doModal();

    std::int16_t getDialogId() const { return getId(); }
    std::int16_t getBarId() const { return barId_; }
    std::uint16_t getKeyResult1() const { return getKey(0); }
    std::uint16_t getKeyResult0() const { return getKey(1); }
    // The text of the box's field, where it has one.
    const UIStringC& getFieldText() const { return fieldText_; }

protected:
    UIStringC fieldText_;

private:
    std::int16_t barId_;
};

using SurveyBoxPresenterT = std::function<std::int32_t(const SurveyMsgBoxC&)>;
// Installs the presenter (none: the boxes run their own loop); the previous one is returned.
SurveyBoxPresenterT setSurveyBoxPresenter(SurveyBoxPresenterT presenter);

// A box of the family: dialog, bar, key for result 1, key for result 0, alarm, auto-close period.
template <std::int16_t Dialog, std::int16_t Bar, std::uint16_t Key1, std::uint16_t Key0, bool Alarm,
          std::uint32_t AutoCloseMs>
class SurveyBoxT : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = Dialog;
    SurveyBoxT() : SurveyMsgBoxC(Dialog, Bar, Key1, Key0, Alarm, AutoCloseMs) {}
};

constexpr std::uint16_t kNone = SurveyMsgBoxC::kNoKey;

// The base of the system's boxes: a survey box that may also sound the normal beep when built.
class SystemMsgBoxC : public SurveyMsgBoxC {
public:
    enum class BeepT : std::uint8_t { None, Normal, Alarm };

    SystemMsgBoxC(std::int16_t dialogId, std::int16_t barId, std::uint16_t keyA, std::uint16_t keyB, BeepT beep,
                  std::uint32_t autoCloseMs);
    ~SystemMsgBoxC() override = default;
};

// The usual pattern: soft-key bar Id + 1, key A Id + 2 and, with a second key, key B Id + 3.
template <std::int16_t Id, bool KeyB, SystemMsgBoxC::BeepT Beep, std::uint32_t AutoCloseMs = 0>
class SystemBoxT : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kId = Id;
    static constexpr std::int16_t kDialogId = Id;
    SystemBoxT()
        : SystemMsgBoxC(Id, static_cast<std::int16_t>(Id + 1), static_cast<std::uint16_t>(Id + 2),
                        KeyB ? static_cast<std::uint16_t>(Id + 3) : kNoKey, Beep, AutoCloseMs)
    {
    }
};

// A box without soft keys that closes by itself after its period.
template <std::int16_t Id, SystemMsgBoxC::BeepT Beep, std::uint32_t AutoCloseMs>
class SystemNoticeT : public SystemMsgBoxC {
public:
    static constexpr std::int16_t kId = Id;
    static constexpr std::int16_t kDialogId = Id;
    SystemNoticeT() : SystemMsgBoxC(Id, static_cast<std::int16_t>(kNoKey), kNoKey, kNoKey, Beep, AutoCloseMs) {}
};

using SystemBeepT = SystemMsgBoxC::BeepT;

class ErrDistTimeOutDlgC : public SurveyBoxT<6010, 6011, 6012, kNone, true, 0> {};
class ErrPtNoToBigDlgC : public SurveyBoxT<6020, kNone, kNone, kNone, true, 800> {};
// Result 1 (its LEVEL key) asks for the level dialog, result 0 (ESC key) does not.
class ErrCompensatorOutOfRangeDlgC : public SurveyBoxT<6030, 6031, 6033, 6032, true, 0> {};
class ErrNoInsertInFldDlgC : public SurveyBoxT<6040, 6041, 6042, kNone, true, 0> {};
class ErrSignalHighDlgC : public SurveyBoxT<6050, 6051, 6052, kNone, true, 1600> {};
class ErrPtnCrdDlgC : public SurveyBoxT<6060, kNone, kNone, kNone, true, 800> {};
class ErrMeasFailedDlgC : public SurveyBoxT<6070, 6071, 6072, kNone, true, 0> {};
class ErrNoDistanceDlgC : public SurveyBoxT<6080, 6081, 6082, kNone, true, 0> {};
class ErrPtnInvDlgC : public SurveyBoxT<6100, kNone, kNone, kNone, true, 800> {};
class ErrPtDataInvDlgC : public SurveyBoxT<6110, 6111, 6112, kNone, true, 0> {};
class ErrInvalidEntryDlgC : public SurveyBoxT<6510, kNone, kNone, kNone, true, 800> {};
class NegDistNotAllowedDlgC : public SurveyBoxT<6540, 6541, 6542, kNone, true, 0> {};
class DoublePointPointExistDlgC : public SurveyBoxT<6780, kNone, kNone, kNone, false, 800> {};
class DoublePointFailedDlgC : public SurveyBoxT<6790, 6791, 6792, kNone, true, 0> {};
class ErrEdmDistRangeExceedDlgC : public SurveyBoxT<6810, 6811, 6812, kNone, true, 0> {};
class ErrEdmBoomerangDlgC : public SurveyBoxT<6820, 6821, 6822, kNone, true, 0> {};
class ErrEdmTimeoutDlgC : public SurveyBoxT<6830, 6831, 6832, kNone, true, 0> {};
class ErrEdmSignalWeakDlgC : public SurveyBoxT<6840, 6841, 6842, kNone, true, 0> {};
class ErrEdmMultiTargetDlgC : public SurveyBoxT<6850, 6851, 6852, kNone, true, 0> {};
class ErrEdmFluctuationDlgC : public SurveyBoxT<6860, 6861, 6862, kNone, true, 0> {};
class ErrEdmNoiseTooStrongDlgC : public SurveyBoxT<6870, 6871, 6872, kNone, true, 0> {};
class ErrEdmRatioSignalNoiseDlgC : public SurveyBoxT<6880, 6881, 6882, kNone, true, 0> {};
class ErrEdmSignalTooStrongDlgC : public SurveyBoxT<6890, 6891, 6892, kNone, true, 0> {};
class ErrAddPtFailedDlgC : public SurveyBoxT<6945, kNone, kNone, kNone, true, 800> {};

// In place of a notice that settings, the job or the station are kept, when the pools cannot be written.
class PoolsNotSavedDlgC : public SurveyBoxT<1501, kNone, kNone, kNone, true, 1600> {};
// Writes the changed statuses and system values to the flash at once; when that fails PoolsNotSavedDlgC
// says so. True when they are on the flash.
bool savePoolsOrTell();
// What the notice tells is kept is on the flash when it shows: the pools are written first, and when
// that fails PoolsNotSavedDlgC shows instead. The notice's answer, -1 when it was not shown.
std::int32_t showOnceSaved(SurveyMsgBoxC& notice);

// The EDM's own error number in field 6003.
class ErrNoDistDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 6000;
    explicit ErrNoDistDlgC(int errorCode);
    // The widgets go before the field they are bound to.
    ~ErrNoDistDlgC() override { close(); }

private:
    StringAdgC field_{6003, &fieldText_, nullptr};
};

// The current job's name (system text 913), centred in field 6121.
class ErrPtNotFoundDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 6120;
    ErrPtNotFoundDlgC();
    ~ErrPtNotFoundDlgC() override { close(); }

private:
    StringAdgC field_{6121, &fieldText_, nullptr};
};

// Shows the box of an EDM result code and returns when it is closed; 1292
// asks the EDM for its own code first.
void showEdmErrorMessage(int code);
// Reads a measured system value; 1 for the accepted codes (0, 1283 to 1285,
// 1288, 1289), otherwise both doubles are the no-value double and 0, with the
// EDM error box shown once per measurement for 1292.
int readMeasurementValue(unsigned short id, int relation, double& display, double& value);

// The interface output's boxes. Measurements go to the serial interface (status 76 not 0): the job is not used.
class InfoRs232DlgC : public SystemBoxT<6410, false, SystemBeepT::Alarm> {};
class ConfirmRecRs232DlgC : public SystemBoxT<6440, true, SystemBeepT::Alarm> {};
class InfoRS232ComErrDlgC : public SystemBoxT<6430, false, SystemBeepT::None> {};

// The EDM target switch's notices. The value is fixed and cannot be changed.
class InfoFixDlgC : public SystemNoticeT<6420, SystemBeepT::Alarm, 800> {};
// The instrument has no reflectorless EDM.
class NoRLInstalledDlgC : public SystemNoticeT<6090, SystemBeepT::Alarm, 1600> {};
// The EDM was switched to a prism mode.
class QteSetIRDlgC : public SurveyBoxT<5920, kNone, kNone, kNone, false, 1600> {};
// The EDM was switched to a reflectorless mode.
class QteSetRLDlgC : public SurveyBoxT<5930, kNone, kNone, kNone, false, 1600> {};

// Point search and the programs ask before a point of that id is overwritten: result 1 means overwrite.
class DamOverwriteDataDlgC : public SurveyBoxT<7080, 7081, 7082, 7083, false, 0> {};

// The coding boxes: no keys, closing after 800 ms.
class CseConfirmMsgBoxC : public SurveyBoxT<9150, kNone, kNone, kNone, false, 800> {};
class CseFixedAttributeMsgBoxC : public SurveyBoxT<9160, kNone, kNone, kNone, false, 800> {};
class CseNoCodelistMsgBoxC : public SurveyBoxT<9165, kNone, kNone, kNone, false, 800> {};
class CseQCActiveMsgBoxC : public SurveyBoxT<9200, kNone, kNone, kNone, false, 800> {};
class CseQCInActiveMsgBoxC : public SurveyBoxT<9205, kNone, kNone, kNone, false, 800> {};

// Waits for the telescope to be turned to the other face (mode 0: to face 1,
// otherwise to face 0); ESC does not close it and it has no auto-close timer.
class ErrChangeFaceMsgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 6740;
    explicit ErrChangeFaceMsgC(int mode) : SurveyMsgBoxC(6740, kNoKey, kNoKey, kNoKey, true, 0), mode_(mode) {}
    int getMode() const { return mode_; }

    void handleEvent(EventC* event, CommandC** command) override;
    void onOpened() override {}

private:
    int mode_;
};

// Closes only by its soft key (result 1) or, when timed, after 800 ms (result
// 0) with the key withheld and without a beep; ESC does not close it.
class ToleranceMsgBoxC : public SurveyMsgBoxC {
public:
    ToleranceMsgBoxC(std::int16_t dialogId, std::uint16_t key, bool timed)
        : SurveyMsgBoxC(dialogId, static_cast<std::int16_t>(dialogId + 1), key, kNoKey, !timed, timed ? 800 : 0),
          timed_(timed)
    {
    }

    void handleEvent(EventC* event, CommandC** command) override;
    void onOpened() override;

private:
    bool timed_;
};

class ErrToleranceExceededMsgC : public ToleranceMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 6750;
    explicit ErrToleranceExceededMsgC(bool timed) : ToleranceMsgBoxC(6750, 6752, timed) {}
};

class ErrCheckDataMsgC : public ToleranceMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 6760;
    explicit ErrCheckDataMsgC(bool timed) : ToleranceMsgBoxC(6760, 6762, timed) {}
};

#pragma once
// The data manager's boxes that the transfer dialogs open: a name for an
// import or a road alignment that is taken or refused, the questions before a
// code list is imported, an ASCII definition that cannot be used, the
// choice for a point id that the job holds already, and the point ids of a
// file that were cut to fit.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "ui/adapters/StringAdgC.h"

// A job of the target name exists: 1 replaces it.
class DamFixJobExistDlgC : public SurveyBoxT<14870, 14871, 14872, 14873, true, 0> {};
// A road alignment's name without "ALN" or "PRF".
class DamRoadJobInvalidDlgC : public SurveyBoxT<14875, 14876, 14877, kNone, true, 0> {};
// A road alignment or format of the name exists: 1 replaces it.
class DamRoadJobExistDlgC : public SurveyBoxT<14880, 14881, 14882, 14883, true, 0> {};
class DamFormatExistDlgC : public SurveyBoxT<14885, 14886, 14887, 14888, true, 0> {};
// An imported code list replaces the stored ones: 1 goes on.
class DamUploadCRFDlgC : public SurveyBoxT<14890, 14891, 14892, 14893, false, 0> {};
class DamASIWrongDataDlgC : public SurveyBoxT<15390, 15391, 15392, kNone, true, 0> {};

// The point id being imported exists in the job (field 15258). The six keys
// answer 2 to 7 in their order: overwrite it, skip it, rename it, overwrite
// every one, skip every one, rename every one (the import status pages turn
// them into the reader's choices); ESC answers 0.
class DamPointIdExistDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 15250;
    static constexpr std::int16_t kPointIdFieldId = 15258;
    static constexpr int kSoftKeyCount = 6;
    static constexpr std::uint16_t kKeys[kSoftKeyCount] = {15252, 15253, 15254, 15255, 15256, 15257};

    // 8-bit text or null (shown as a blank); an id of more than 16 characters shows nothing.
    explicit DamPointIdExistDlgC(const char* pointId);
    ~DamPointIdExistDlgC() override { close(); }

    // The keys after the first two are this box's own: the base answers only 2 and 3.
    void handleCommand(CommandC** command) override;

private:
    StringAdgC pointId_{kPointIdFieldId, &fieldText_, nullptr};
};

// The count of the imported points whose id was longer than a point holds and was cut to its first
// characters (field 14801); OK answers 1.
class DamIdsCutDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 14800;
    explicit DamIdsCutDlgC(std::int32_t count);
    ~DamIdsCutDlgC() override { close(); }

private:
    StringAdgC count_{14801, &fieldText_, nullptr};
};

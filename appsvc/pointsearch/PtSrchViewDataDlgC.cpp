#include "appsvc/pointsearch/PtSrchViewDataDlgC.h"

#include <cmath>

#include "appsvc/pointsearch/PtSrchC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSUgtCheckRecords.h"
#include "shell/CommandC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr int kMeasuredLabel = 8390;
constexpr int kStationLabel = 8391;
constexpr int kFixedLabel = 8392;
constexpr int kFixedSecondText = 8393;

std::int16_t fieldId(std::int16_t layout, int offset) { return static_cast<std::int16_t>(layout + offset); }
} // namespace

PtSrchViewDataDlgC::PtSrchViewDataDlgC(std::int16_t layoutId, PtSrchC* owner)
    : PointSearchDlgC(layoutId, owner), secondHeight_(HUGE_VAL), layoutId_(layoutId),
      jobField_(fieldId(layoutId, 1), &jobText_, nullptr), pointIdField_(fieldId(layoutId, 2), &pointId_, nullptr),
      eastField_(fieldId(layoutId, 3), &east_, nullptr, 0.0), northField_(fieldId(layoutId, 4), &north_, nullptr, 0.0),
      heightField_(fieldId(layoutId, 5), &height_, nullptr, 0.0), codeField_(fieldId(layoutId, 6), &code_, nullptr),
      secondTextField_(fieldId(layoutId, 7), &secondText_, nullptr),
      kindField_(fieldId(layoutId, 8), &kindLabel_, nullptr), dateField_(fieldId(layoutId, 9), &dateTime_, nullptr),
      timeField_(fieldId(layoutId, 10), &dateTime_, nullptr),
      descriptionField_(fieldId(layoutId, 13), &description_, nullptr),
      secondHeightField_(fieldId(layoutId, 14), &secondHeight_, nullptr, 0.0), softkeys_(fieldId(layoutId, 11))
{
    softkeys_.addKey(fieldId(layoutId, 12), sharedCommand());
    // The view shows values only.
    for (AdgetC* field : std::initializer_list<AdgetC*>{&jobField_, &pointIdField_, &eastField_, &northField_,
                                                        &heightField_, &codeField_, &secondTextField_, &kindField_,
                                                        &dateField_, &timeField_, &descriptionField_,
                                                        &secondHeightField_}) {
        field->setReadOnly(true);
    }
    fill();
}

PtSrchViewDataDlgC::~PtSrchViewDataDlgC() { close(); }

bool PtSrchViewDataDlgC::refreshFields()
{
    return jobField_.isValid() && pointIdField_.isValid() && softkeys_.isValid();
}

void PtSrchViewDataDlgC::fill()
{
    description_ = UIStringC();
    secondHeight_ = HUGE_VAL;
    const FSRecordKeyT key = getOwner()->getFoundKeyRef();
    auto fieldbook = [this](const FSFieldbookItemC& record, const char* pointId, int label) {
        pointId_.format("%s", pointId);
        jobText_.format("%s", record.getJobName());
        dateTime_ = record.getDateTime();
        code_ = UIStringC(" ");
        secondText_ = UIStringC(" ");
        kindLabel_ = UIStringC(label);
    };
    // The measured kinds show their point id and coordinates alike.
    auto measured = [&](auto&& record) {
        record.load(key);
        fieldbook(record, record.getPointId(), kMeasuredLabel);
        east_ = record.getEast();
        north_ = record.getNorth();
        height_ = record.getHeight();
    };
    switch (key.isValid() ? FSItemC::getItemTypeOfKey(key) : 0) {
    case FSUgtTargetPointC::kItemType:
        measured(FSUgtTargetPointC());
        break;
    case FSStationC::kItemType: {
        FSStationC record;
        record.load(key);
        fieldbook(record, record.getStationNr(), kStationLabel);
        east_ = record.getEast();
        north_ = record.getNorth();
        height_ = record.getHeight();
        code_.format("%s", record.getDescription());
        secondText_ = UIStringC(kFixedSecondText);
        break;
    }
    case FSMeasurementC::kItemType:
        measured(FSMeasurementC());
        break;
    case FSHipTarget::kItemType:
        measured(FSHipTarget());
        break;
    case FSFixedPointC::kItemType:
    case FSUgtFixedPointC::kItemType: {
        FSUgtFixedPointC extended;
        FSFixedPointC plain;
        const bool isExtended = FSItemC::getItemTypeOfKey(key) == FSUgtFixedPointC::kItemType;
        FSFixedPointC& record = isExtended ? static_cast<FSFixedPointC&>(extended) : plain;
        record.load(key);
        pointId_.format("%s", record.getPointId());
        jobText_.format("%s", record.getJobName());
        east_ = record.getEast();
        north_ = record.getNorth();
        height_ = record.getHeight();
        dateTime_ = DateTimeC();
        code_.format("%s", record.getCode());
        secondText_ = UIStringC(kFixedSecondText);
        kindLabel_ = UIStringC(kFixedLabel);
        if (isExtended) {
            description_.format("%s", extended.getDescription());
            secondHeight_ = extended.getUgtHeight();
        }
        break;
    }
    default: break;
    }
}

void PtSrchViewDataDlgC::onKey(std::uint32_t keyCode, CommandC** command)
{
    if (keyCode == ui_keys::kEsc || keyCode == ui_keys::kEnter || keyCode == ui_keys::kSoftKey4) {
        replaceCommand(command, newDialogCommand(nullptr, DlgCmdC::Pop));
    }
}

void PtSrchViewDataDlgC::onUserCommand(CommandC** command)
{
    if (targetId(*command) == fieldId(layoutId_, 11) && softkeys_.getPressedKey() == fieldId(layoutId_, 12)) {
        replaceCommand(command, newDialogCommand(nullptr, DlgCmdC::Pop));
    }
}

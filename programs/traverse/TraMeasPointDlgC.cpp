#include "programs/traverse/TraMeasPointDlgC.h"

#include <cmath>

#include "appsvc/Geometry.h"
#include "instrument/FncDlgC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSTraverseRecords.h"
#include "jobdb/ProgramIds.h"
#include "programs/traverse/TraConfigSettingsC.h"
#include "programs/traverse/TraProgramDataC.h"
#include "programs/traverse/TraverseJob.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "services/TempEntryIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::int16_t kFncDialogId = 4000;
constexpr int kFncPointProgram = program_id::kTraverseFncPoint;
constexpr int kCheckPointPurpose = 8;
constexpr int kFurtherPointPurpose = 4;
constexpr int kCheckPointKind = 4;

bool isSet(double value) { return value != HUGE_VAL; }

// The first 16 characters of a text for a record.
void cutText(const UIStringC& text, char (&out)[FSItemC::kTextSize])
{
    UIStringC cut = text;
    if (cut.getLength() > FSItemC::kTextSize - 1) {
        cut.extract(0, FSItemC::kTextSize - 1);
    }
    traverse::toRecordText(cut, out);
}

} // namespace

TraMeasPointDlgC::TraMeasPointDlgC(int mode)
    : CommonBaseMeasDlgC(kDialogId),
      mode_(mode == kCheckPoint ? kCheckPoint : kFurtherPoints),
      headingField_(17473, &heading_, nullptr),
      stationField_(17474, &stationId_, nullptr),
      targetField_(17475, &pointId_, &fieldCommand_),
      targetHeightField_(17476, &targetHeight_, &fieldCommand_, HUGE_VAL),
      hzField_(17477, &hz_, nullptr, 0),
      vField_(17478, &v_, nullptr, AngleBaseAdgC::kVerticalAngleId),
      horizontalField_(17479, &horizontalDistance_, nullptr, HUGE_VAL),
      slopeField_(17480, &slopeDistance_, nullptr, HUGE_VAL),
      heightDifferenceField_(17481, &heightDifference_, nullptr, HUGE_VAL),
      eastField_(17482, &east_, nullptr, HUGE_VAL),
      northField_(17483, &north_, nullptr, HUGE_VAL),
      heightField_(17484, &height_, nullptr, HUGE_VAL)
{
    for (LeafEdAdgC* shown : {static_cast<LeafEdAdgC*>(&headingField_), static_cast<LeafEdAdgC*>(&stationField_),
                              static_cast<LeafEdAdgC*>(&hzField_), static_cast<LeafEdAdgC*>(&vField_),
                              static_cast<LeafEdAdgC*>(&horizontalField_), static_cast<LeafEdAdgC*>(&slopeField_),
                              static_cast<LeafEdAdgC*>(&heightDifferenceField_), static_cast<LeafEdAdgC*>(&eastField_),
                              static_cast<LeafEdAdgC*>(&northField_), static_cast<LeafEdAdgC*>(&heightField_)}) {
        shown->setReadOnly(true);
    }
    for (const std::int16_t key : {kAllKey, kDistKey, kRecordKey, kEdmKey, kDoneKey}) {
        getSoftkeys().addKey(key, &command_);
    }
}

TraMeasPointDlgC::~TraMeasPointDlgC()
{
    close();
    // The further points leave the running point id as it was before them.
    if (mode_ == kFurtherPoints && remembered_ != 0) {
        traverse::confirmPointId(rememberedPointId_, false, 0);
    }
}

bool TraMeasPointDlgC::refresh()
{
    return CommonBaseMeasDlgC::refresh() && headingField_.isValid() && stationField_.isValid() &&
           targetField_.isValid() && targetHeightField_.isValid() && hzField_.isValid() && vField_.isValid() &&
           horizontalField_.isValid() && slopeField_.isValid() && heightDifferenceField_.isValid() &&
           eastField_.isValid() && northField_.isValid() && heightField_.isValid();
}

void TraMeasPointDlgC::onOpened()
{
    const bool first = isFirstEnter();
    if (first) {
        rememberedPointId_ = traverse::readSystemText(systemText::pointId);
        remembered_ = 1;
    }
    CommonBaseMeasDlgC::onOpened();
    clearFirstEnter();
    afterTargetSwitch();
    readMeasuredValues();
}

void TraMeasPointDlgC::afterTargetSwitch()
{
    TraProgramDataC* data = getProgramData();
    if (mode_ == kCheckPoint) {
        heading_ = UIStringC(17023);
        if (data != nullptr) {
            const TraPointC& check = data->getWorkingPoint(TraProgramDataC::kCheckPoint);
            pointId_ = check.getPointId();
            targetHeight_ = check.getInstrumentOrTargetHeight();
            traverse::writeTargetHeight(targetHeight_);
        }
        targetField_.setReadOnly(true);
        targetHeightField_.setReadOnly(true);
        excludeFromFocus(&targetField_);
        excludeFromFocus(&targetHeightField_);
        getSoftkeys().setKeyState(kDoneKey, 2);
    } else {
        heading_ = UIStringC(17024);
        traverse::prepareNextPointId(pointId_);
        traverse::readTargetHeight(targetHeight_);
    }
    TraPointC station;
    station.readInstrumentStation();
    stationId_ = station.getPointId();
}

void TraMeasPointDlgC::setMeasurementPurpose()
{
    teskCleanTempPool();
    teskSetTempPoolData(tempEntry::measurementPurpose, nullptr,
                        mode_ == kCheckPoint ? kCheckPointPurpose : kFurtherPointPurpose, static_cast<SPL_UNIT>(3), 0,
                        false);
}

void TraMeasPointDlgC::storeCheckPointResult()
{
    TraConfigSettingsC configuration;
    configuration.loadFromJob();
    TraProgramDataC* data = getProgramData();
    if (data == nullptr) {
        return;
    }
    const TraPointC& check = data->getWorkingPoint(TraProgramDataC::kCheckPoint);
    check.storeAsFixedPoint();
    check.storeTargetPoint(kCheckPointKind);
    FSMeasurementC measurement;
    const FSRecordKeyT key = traverse::newestKeyOfType(FSMeasurementC::kItemType);
    if (!key.isValid() || !measurement.load(key)) {
        return;
    }
    double heightDifference = HUGE_VAL;
    double eastDifference = HUGE_VAL;
    double northDifference = HUGE_VAL;
    double angleDiff = HUGE_VAL;
    const double measuredEast = measurement.getEast();
    const double measuredNorth = measurement.getNorth();
    const double measuredHeight = measurement.getHeight();
    if (isSet(check.getHeight()) && isSet(measuredHeight)) {
        heightDifference = check.getHeight() - measuredHeight;
    }
    if (isSet(check.getEast()) && isSet(check.getNorth()) && isSet(measuredEast) && isSet(measuredNorth)) {
        eastDifference = check.getEast() - measuredEast;
        northDifference = check.getNorth() - measuredNorth;
        TraPointC station;
        station.readInstrumentStation();
        double toKnown = 0.0;
        double toMeasured = 0.0;
        double distance = 0.0;
        if (computeBearingAndDistance(station.getEast(), station.getNorth(), check.getEast(), check.getNorth(),
                                      toKnown, distance) &&
            computeBearingAndDistance(station.getEast(), station.getNorth(), measuredEast, measuredNorth, toMeasured,
                                      distance)) {
            angleDiff = angleDifference(toMeasured, toKnown);
        }
    }
    FSTraCheckPointResultC result;
    if (!traverse::stampRecord(result)) {
        return;
    }
    char text[FSItemC::kTextSize] = {};
    cutText(check.getPointId(), text);
    result.setPointId1(text);
    cutText(configuration.getTraverseName(), text);
    result.setPointId2(text);
    cutText(stationId_, text);
    result.setPointId3(text);
    result.setValue1(angleDiff);
    result.setValue2(eastDifference);
    result.setValue3(northDifference);
    result.setValue4(heightDifference);
    result.store();
}

void TraMeasPointDlgC::afterRecording(bool recorded, CommandC** command)
{
    if (!recorded) {
        if (*command == nullptr) {
            *command = new NopCmdC(0);
        }
        return;
    }
    if (mode_ == kCheckPoint) {
        storeCheckPointResult();
        auto* outcome = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), kDone);
        outcome->setTarget(this);
        replaceCommand(command, outcome);
        return;
    }
    afterTargetSwitch();
    consume(command);
}

void TraMeasPointDlgC::onSoftkey(CommandC** command)
{
    switch (getSoftkeys().getPressedKey()) {
    case kAllKey:
        setMeasurementPurpose();
        afterRecording(measureAndRecord(command), command);
        return;
    case kDistKey: measureDistance(command); return;
    case kRecordKey:
        setMeasurementPurpose();
        afterRecording(recordValues(command), command);
        return;
    case kEdmKey: openEdmSettings(command); return;
    case kDoneKey:
        if (mode_ == kFurtherPoints) {
            auto* outcome = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), kDone);
            outcome->setTarget(this);
            replaceCommand(command, outcome);
            return;
        }
        consume(command);
        return;
    default: consume(command); return;
    }
}

void TraMeasPointDlgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        if (event != nullptr && event->getType() == EventC::Measurement) {
            *command = nullptr;
            refreshValues(command);
            return;
        }
        CommonBaseMeasDlgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    handleCodingKeys(event, command);
    if (*command == nullptr) {
        switch (key->getKeyCode()) {
        case ui_keys::kUser1:
        case ui_keys::kUser2: runUserKey(key->getKeyCode(), command); break;
        case ui_keys::kDistance: measureDistance(command); break;
        case ui_keys::kAll:
            setMeasurementPurpose();
            afterRecording(measureAndRecord(command), command);
            break;
        case ui_keys::kFnc: {
            auto* push = new DlgCmdC(kFncDialogId);
            push->setRequest(new FncDlgC(traverse::kProgramId, kFncPointProgram), DlgCmdC::Push);
            push->setTarget(this);
            replaceCommand(command, push);
            break;
        }
        case ui_keys::kEsc: {
            auto* outcome = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), kLeft);
            outcome->setTarget(this);
            replaceCommand(command, outcome);
            break;
        }
        default: break;
        }
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void TraMeasPointDlgC::handleCommand(CommandC** command)
{
    CommandC* issued = *command;
    if (issued != nullptr && issued->getType() == CommandC::User) {
        if (issued->getId() == command_.getId() && issued->getTarget() == &getSoftkeys()) {
            onSoftkey(command);
            return;
        }
        if (issued->getTarget() == &targetField_) {
            traverse::confirmPointId(pointId_, true, 1);
            consume(command);
            return;
        }
        if (issued->getTarget() == &targetHeightField_) {
            traverse::writeTargetHeight(targetHeight_);
            consume(command);
            return;
        }
    }
    CommonBaseMeasDlgC::handleCommand(command);
}

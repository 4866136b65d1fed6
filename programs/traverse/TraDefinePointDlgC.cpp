#include "programs/traverse/TraDefinePointDlgC.h"

#include <cmath>

#include "instrument/UserKeyFunctions.h"
#include "programs/traverse/TraMessageBoxes.h"
#include "programs/traverse/TraProgramDataC.h"
#include "programs/traverse/TraStationInfoC.h"
#include "programs/traverse/TraverseJob.h"
#include "programs/traverse/TraverseModelC.h"
#include "shell/TeskWrappers.h"

namespace {

bool isSet(double value) { return value != HUGE_VAL; }

// Heading, second text and height label of each mode.
struct ModeTextsT {
    std::int16_t heading;
    std::int16_t second;
    std::int16_t heightLabel;
};
constexpr ModeTextsT kModeTexts[] = {
    {17012, 17013, 17016}, {17025, 17013, 17016}, {17017, 17018, 17015},
    {17020, 17014, 17015}, {17021, 17013, 17016}, {17022, 17014, 17015},
};

} // namespace

TraDefinePointDlgC::TraDefinePointDlgC(int mode)
    : CommonBaseDlgC(kDialogId),
      mode_(mode >= kStartStation && mode <= kClosingAzimuthPoint ? mode : kStartStation),
      height_(HUGE_VAL),
      headingField_(kHeading, &heading_, nullptr),
      secondTextField_(kSecondText, &secondText_, nullptr),
      pointIdField_(kPointIdField, &getHandlerPointId(), &command_),
      heightLabelField_(kHeightLabel, &heightLabel_, nullptr),
      heightField_(kHeightField, &height_, nullptr, HUGE_VAL),
      textField_(kTextField, &text_, nullptr)
{
    headingField_.setAlignment(StringAdgC::kCentred);
    secondTextField_.setAlignment(StringAdgC::kPadRight);
    heightLabelField_.setAlignment(StringAdgC::kPadRight);
    for (LeafEdAdgC* label : {static_cast<LeafEdAdgC*>(&headingField_), static_cast<LeafEdAdgC*>(&secondTextField_),
                              static_cast<LeafEdAdgC*>(&heightLabelField_)}) {
        label->setReadOnly(true);
    }
    for (const std::int16_t key : {kAcceptKey, kSearchByIdKey, kSearchAllKey, kSearchFixedKey, kLevelKey}) {
        softkeys_.addKey(key, &command_);
    }
    const ModeTextsT& texts = kModeTexts[mode_];
    heading_ = UIStringC(static_cast<int>(texts.heading));
    secondText_ = UIStringC(static_cast<int>(texts.second));
    heightLabel_ = UIStringC(static_cast<int>(texts.heightLabel));
}

bool TraDefinePointDlgC::isValid()
{
    return CommonBaseDlgC::isValid() && headingField_.isValid() && secondTextField_.isValid() &&
           pointIdField_.isValid() && heightLabelField_.isValid() && heightField_.isValid() &&
           textField_.isValid() && softkeys_.isValid();
}

void TraDefinePointDlgC::fillAtFirstOpening()
{
    TraProgramDataC* data = getProgramData();
    TraverseModelC& model = TraverseModelC::getInstance();
    switch (mode_) {
    case kStartStation:
        point_.readInstrumentStation();
        height_ = point_.getInstrumentOrTargetHeight();
        break;
    case kNextStation: {
        TraStationInfoC last;
        if (last.loadFromJob(true)) {
            point_ = last.getForesightPoint();
            if (data != nullptr) {
                data->setWorkingPoint(TraProgramDataC::kBacksightPoint, last.getStationPoint());
                data->setWorkingPoint(TraProgramDataC::kForesightPoint, TraPointC());
            }
        }
        height_ = point_.getInstrumentOrTargetHeight();
        showPage(1);
        pointIdField_.setReadOnly(true);
        excludeFromFocus(&pointIdField_);
        focusField(&heightField_);
        break;
    }
    case kBacksightPoint:
        if (data != nullptr) {
            point_ = data->getWorkingPoint(TraProgramDataC::kBacksightPoint);
        }
        height_ = point_.getInstrumentOrTargetHeight();
        break;
    case kCheckPoint:
        if (data != nullptr && data->getWorkingPoint(TraProgramDataC::kCheckPoint).isDefined()) {
            point_ = data->getWorkingPoint(TraProgramDataC::kCheckPoint);
            height_ = point_.getInstrumentOrTargetHeight();
        } else {
            point_.clear();
            traverse::readTargetHeight(height_);
        }
        break;
    case kClosingPoint: {
        if (const TraPointC* closing = model.getPoint(TraverseModelC::kClosingPoint)) {
            point_ = *closing;
        }
        TraPointC station;
        station.readInstrumentStation();
        height_ = station.getInstrumentOrTargetHeight();
        heightField_.setReadOnly(true);
        excludeFromFocus(&heightField_);
        focusField(&pointIdField_);
        break;
    }
    case kClosingAzimuthPoint:
        if (const TraPointC* azimuth = model.getPoint(TraverseModelC::kClosingAzimuthPoint)) {
            point_ = *azimuth;
        }
        height_ = point_.getInstrumentOrTargetHeight();
        break;
    default: break;
    }
    getHandlerPointId() = point_.getPointId();
    text_ = point_.getText();
}

void TraDefinePointDlgC::onOpened()
{
    CommonBaseDlgC::onOpened();
    if (takeFirstOpen()) {
        fillAtFirstOpening();
        return;
    }
    if (isSearchPending()) {
        UIStringC id = getHandlerPointId();
        double east = HUGE_VAL;
        double north = HUGE_VAL;
        double height = HUGE_VAL;
        takeResult(id, east, north, height);
        getHandlerPointId() = id;
        setPoint(id, north, east, height);
        clearSearchPending();
        if (!heightField_.isOutOfFocusOrder() && !heightField_.isReadOnly()) {
            focusField(&heightField_);
        }
    }
}

void TraDefinePointDlgC::setPoint(const UIStringC& pointId, double north, double east, double height)
{
    point_.setPointId(pointId);
    point_.setEastNorth(east, north);
    point_.setHeight(height);
    getHandlerPointId() = pointId;
}

bool TraDefinePointDlgC::isPointComplete() const
{
    if (point_.getPointId().isEmpty()) {
        return false;
    }
    if (mode_ == kCheckPoint) {
        return isSet(point_.getEast()) || isSet(point_.getNorth()) || isSet(point_.getHeight());
    }
    return isSet(point_.getEast()) && isSet(point_.getNorth());
}

void TraDefinePointDlgC::accept(CommandC** command)
{
    if (!isPointComplete()) {
        TraNoPointSelectedDlgC box;
        box.doModal();
        focusField(&pointIdField_);
        consume(command);
        return;
    }
    if (!isSet(height_)) {
        teskBeepAlarm();
        focusField(&heightField_);
        consume(command);
        return;
    }
    point_.setInstrumentOrTargetHeight(height_);
    point_.setText(text_);
    TraProgramDataC* data = getProgramData();
    TraverseModelC& model = TraverseModelC::getInstance();
    switch (mode_) {
    case kStartStation:
    case kNextStation:
        if (!point_.setInstrumentStation()) {
            ErrNoInsertInFldDlgC box;
            box.doModal();
            consume(command);
            return;
        }
        break;
    case kBacksightPoint:
        if (data != nullptr) {
            data->setWorkingPoint(TraProgramDataC::kBacksightPoint, point_);
        }
        break;
    case kCheckPoint:
        if (data != nullptr) {
            data->setWorkingPoint(TraProgramDataC::kCheckPoint, point_);
        }
        break;
    case kClosingPoint: model.setPoint(point_, TraverseModelC::kClosingPoint); break;
    case kClosingAzimuthPoint:
        if (data != nullptr) {
            data->setWorkingPoint(TraProgramDataC::kForesightPoint, point_);
        }
        model.setPoint(point_, TraverseModelC::kClosingAzimuthPoint);
        break;
    default: break;
    }
    sendValue(command, kAccepted);
}

void TraDefinePointDlgC::handleCommand(CommandC** command)
{
    CommandC* issued = *command;
    if (issued == nullptr || issued->getType() != CommandC::User || issued->getId() != kDialogId) {
        CommonBaseDlgC::handleCommand(command);
        return;
    }
    if (issued->getTarget() == &pointIdField_) {
        findPoint(command);
        return;
    }
    if (issued->getTarget() != &softkeys_) {
        consume(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kAcceptKey: accept(command); return;
    case kSearchByIdKey: searchById(command); return;
    case kSearchAllKey: searchAll(command); return;
    case kSearchFixedKey: searchFixedById(command); return;
    case kLevelKey:
        runLevelPlummetDialog();
        consume(command);
        return;
    default: consume(command); return;
    }
}

/*
 * Edits the traverse configuration through configuration_, a working copy loaded from the job in
 * the constructor. The first opening copies it into the texts and lists; the continue key writes
 * them back, stores the copy in the job and sends kConfigured. The name field, the check list and
 * the soft keys share one command, so handleCommand() tells them apart by its target.
 */
#include "programs/traverse/TraConfigDlgC.h"

#include <cmath>

#include "appsvc/SurveyMessageBoxes.h"

namespace {
constexpr std::int16_t kYes = 17001;
constexpr std::int16_t kNo = 17002;
constexpr std::int16_t kFirstSequence = 17003;
constexpr int kToleranceLabelTextId = 17006;
} // namespace

TraConfigDlgC::TraConfigDlgC()
    : CommonBaseDlgC(kDialogId),
      setTolerance_(HUGE_VAL),
      nameField_(17031, &name_, &command_),
      descriptionField_(17032, &description_, nullptr),
      observerField_(17033, &observer_, nullptr),
      toleranceLabelField_(17037, &toleranceLabel_, nullptr),
      toleranceField_(17038, &setTolerance_, nullptr, 0)
{
    // kMaxSequence is itself a valid index, hence <=; the text ids must run on without gaps from
    // kFirstSequence.
    for (int i = 0; i <= TraConfigSettingsC::kMaxSequence; ++i) {
        sequenceList_.addItemById(static_cast<std::int16_t>(kFirstSequence + i), nullptr);
    }
    for (int i = 0; i < TraConfigSettingsC::kMaxSets; ++i) {
        // The list is given the address of each text, so the texts are members rather than locals
        // of the loop.
        setCounts_[i].format("%d", i + 1);
        setsList_.addItem(&setCounts_[i], nullptr);
    }
    checkList_.addItemById(kYes, &command_);
    checkList_.addItemById(kNo, &command_);
    toleranceLabel_ = UIStringC(kToleranceLabelTextId);
    toleranceLabelField_.setAlignment(StringAdgC::kPadRight);
    toleranceLabelField_.setReadOnly(true);
    softkeys_.addKey(kContinueKey, &command_);
    configuration_.loadFromJob();
}

bool TraConfigDlgC::isValid()
{
    return CommonBaseDlgC::isValid() && nameField_.isValid() && descriptionField_.isValid() &&
           observerField_.isValid() && sequenceList_.isValid() && setsList_.isValid() && checkList_.isValid() &&
           toleranceLabelField_.isValid() && toleranceField_.isValid() && softkeys_.isValid();
}

void TraConfigDlgC::applyCheckState()
{
    // Only a selected no makes the tolerance inactive; any other selection leaves it open for
    // input.
    const std::uint32_t state = checkList_.getSelectedTextId() == kNo ? LeafAdgC::kInactive : LeafAdgC::kNormal;
    toleranceLabelField_.setDisplayState(this, state);
    toleranceField_.setDisplayState(this, state);
}

void TraConfigDlgC::onOpened()
{
    CommonBaseDlgC::onOpened();
    if (takeFirstOpen()) {
        name_ = configuration_.getTraverseName();
        description_ = configuration_.getDescription();
        observer_ = configuration_.getObserver();
        sequenceList_.selectInitial(configuration_.getMeasuringSequence());
        // The list counts from 0 and the configuration from 1: three sets select index 2, and
        // store() adds the 1 again.
        setsList_.selectInitial(configuration_.getNumberOfSets() - 1);
        checkList_.selectInitial(configuration_.isSetToleranceCheck() ? 0 : 1);
        setTolerance_ = configuration_.getSetTolerance();
    }
    // Outside the first-open branch, so the tolerance's state follows the check list on later
    // openings too.
    applyCheckState();
}

void TraConfigDlgC::store(CommandC** command)
{
    configuration_.setTraverseName(name_);
    configuration_.setDescription(description_);
    configuration_.setObserver(observer_);
    configuration_.setSetTolerance(setTolerance_);
    configuration_.setNumberOfSets(setsList_.getSelectedIndex() + 1);
    configuration_.setMeasuringSequence(sequenceList_.getSelectedIndex());
    configuration_.setSetToleranceCheck(checkList_.getSelectedTextId() == kYes);
    // A failed store is reported, yet kConfigured is still sent and the program goes on.
    if (!configuration_.storeInJob()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
    }
    sendValue(command, kConfigured);
}

void TraConfigDlgC::handleCommand(CommandC** command)
{
    CommandC* issued = *command;
    if (issued == nullptr || issued->getType() != CommandC::User || issued->getId() != kDialogId) {
        CommonBaseDlgC::handleCommand(command);
        return;
    }
    if (issued->getTarget() == &nameField_) {
        // An empty name is refused: the configuration's name comes back.
        UIStringC trimmed = name_;
        // Starting from true makes an empty name blank as well as one of spaces only; a single
        // other character, even a tab, makes it valid.
        bool blank = true;
        for (std::uint32_t i = 0; i < trimmed.getLength(); ++i) {
            blank = blank && trimmed.getText()[i] == u' ';
        }
        if (blank) {
            name_ = configuration_.getTraverseName();
        } else {
            // An accepted name goes into the working copy at once, so it is the one restored next:
            // after "A1" is accepted, clearing the field brings "A1" back.
            configuration_.setTraverseName(name_);
        }
        consume(command);
        return;
    }
    if (issued->getTarget() == &checkList_) {
        applyCheckState();
        consume(command);
        return;
    }
    if (issued->getTarget() == &softkeys_ && softkeys_.getPressedKey() == kContinueKey) {
        store(command);
        return;
    }
    consume(command);
}

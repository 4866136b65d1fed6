/*
 * Shows the results of a finished polygon and turns key presses into step commands. When the
 * dialog opens, and again after a user key's function has run, the values are read from the area
 * data, formatted into the text array the fields point to, and the corners are copied for the
 * drawing. Soft keys arrive as User commands and leave as steps 1, 2 or 6, which AreaC turns into
 * the next state. The dialog borrows the area data and does not free it.
 */
#include "programs/measure/Area2DlgC.h"

#include <cstdio>

#include "appsvc/ValueFormatting.h"
#include "instrument/UserKeyFunctions.h"
#include "programs/measure/AreaC.h"
#include "programs/measure/AreaDataC.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/StringAdgC.h"

// The outline needs room for kMaxPoints entries, because the entries past the last corner are
// filled with HUGE_VAL too. After a corner has been removed, its old position therefore does not
// stay in the drawing's buffer.
int copyOutline(AreaDataC& data, PolygonalWdgC::PointT* outline)
{
    const int corners = data.getPointCount();
    for (int i = 0; i < AreaDataC::kMaxPoints; ++i) {
        outline[i] = i < corners ? PolygonalWdgC::PointT{data.getPoint(i).north, data.getPoint(i).east}
                                 : PolygonalWdgC::PointT{HUGE_VAL, HUGE_VAL};
    }
    return corners;
}

Area2DlgC::Area2DlgC(AreaDataC* data)
    : UserDialogAdgC(kDialogId, 0), data_(data), polygonField_(kPolygon, outline_, 0), softkeys_(kSoftkeys)
{
    for (const std::int16_t id : {kPointCount, kArea1, kArea2, kArea3, kPerimeter, kVolume, kAreaOnPlane,
                                  kVolumeOnPlane, kPerimeterOnPlane}) {
        // The field keeps the address of its text, so refreshTexts has to write into the same
        // array elements. Field id 4954 uses index 13, the last one.
        fields_.push_back(std::make_unique<StringAdgC>(id, &texts_[id - kPointCount], nullptr));
        fields_.back()->setReadOnly(true);
    }
    for (const std::int16_t key : {kContinueKey, kNewAreaKey, kLeaveKey}) {
        // The three keys share one command prototype, so the command does not tell them apart;
        // handleCommand asks the soft keys which one was pressed.
        softkeys_.addKey(key, &prototype_);
    }
    teskMeasDist(3, true);
}

bool Area2DlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid() && polygonField_.isValid() && softkeys_.isValid();
    for (const auto& field : fields_) {
        // The field is asked before the flag is tested, so the check reaches the remaining fields
        // even after one has failed.
        valid = field->isValid() && valid;
    }
    return valid;
}

void Area2DlgC::refreshTexts()
{
    auto text = [this](std::int16_t id) -> UIStringC& { return texts_[id - kPointCount]; };
    // This call also writes the plane area's other two units into kArea2 and kArea3. The next call
    // overwrites them with the horizontal area's, so the order of the two must stay.
    formatAreaValues(data_->getAreaOnPlane(), text(kAreaOnPlane), text(kArea2), text(kArea3));
    formatAreaValues(data_->getArea(), text(kArea1), text(kArea2), text(kArea3));
    char count[8] = {};
    std::snprintf(count, sizeof count, "%d", data_->getPointCount());
    text(kPointCount) = UIStringC(count);
    formatDistanceValue(data_->getPerimeter(), text(kPerimeter));
    formatVolumeValue(data_->getVolume(), text(kVolume));
    formatVolumeValue(data_->getVolumeOnPlane(), text(kVolumeOnPlane));
    formatDistanceValue(data_->getPerimeterOnPlane(), text(kPerimeterOnPlane));
    polygonField_.setPointCount(static_cast<std::uint32_t>(copyOutline(*data_, outline_)));
}

void Area2DlgC::onOpened()
{
    refreshTexts();
    UserDialogAdgC::onOpened();
}

void Area2DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        // A command set before this point is kept and the key is ignored.
        if (*command != nullptr) {
            return;
        }
        switch (key.getKeyCode()) {
        case measure_keys::kEsc: *command = newStepCommand(this, 6); return;
        case measure_keys::kUser1:
        case measure_keys::kUser2:
            // The results run the user keys' functions as no program.
            runFncFunction(getUserKeyFunction(key.getKeyCode()), 0, command);
            refreshTexts();
            // The function may leave no command; an empty one is put in its place so that the
            // caller finds a command.
            if (*command == nullptr) {
                *command = new NopCmdC(0);
            }
            return;
        case measure_keys::kFnc: *command = newFncMenuCommand(AreaC::kProgramId); return;
        default: return;
        }
    });
}

void Area2DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    // Step 2 returns to measuring with the corners kept, step 1 clears them first, and step 6 asks
    // before leaving.
    case kContinueKey: replaceCommand(command, newStepCommand(this, 2)); return;
    case kNewAreaKey: replaceCommand(command, newStepCommand(this, 1)); return;
    case kLeaveKey: replaceCommand(command, newStepCommand(this, 6)); return;
    default: consumeCommand(command); return;
    }
}

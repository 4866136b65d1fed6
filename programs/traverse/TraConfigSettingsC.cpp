#include "programs/traverse/TraConfigSettingsC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "jobdb/FSTraverseRecords.h"
#include "programs/traverse/TraverseJob.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr const char* kDefaultName = "TRAV_";

// The pools take texts of at most 17 characters.
void writePoolText(unsigned short id, const UIStringC& text)
{
    char wide[UIStringC::kCapacity + 1] = {};
    if (!text.toAscii(wide, sizeof wide)) {
        wide[0] = '\0';
    }
    char pooled[18] = {};
    std::snprintf(pooled, sizeof pooled, "%.17s", wide);
    teskSetSysAscii(id, pooled);
}

void setText(UIStringC& field, const UIStringC& text, std::uint8_t& modified)
{
    if (field != text) {
        field = text;
        modified = 1;
    }
}

} // namespace

TraConfigSettingsC::TraConfigSettingsC() { init(); }

bool TraConfigSettingsC::isToleranceSet()
{
    const double tolerance = traverse::readSystemValue(systemValue::traverseSetTolerance);
    return tolerance != HUGE_VAL && tolerance != 0.0;
}

void TraConfigSettingsC::setDefaults()
{
    setToleranceCheck_ = 1;
    setTolerance_ = kDefaultSetTolerance;
    measuringSequence_ = 0;
    numberOfSets_ = 1;
    traverseName_ = UIStringC(kDefaultName);
    description_ = UIStringC();
    observer_ = UIStringC();
}

void TraConfigSettingsC::init()
{
    modified_ = 0;
    if (isToleranceSet()) {
        loadFromPools();
    } else {
        setDefaults();
    }
}

void TraConfigSettingsC::loadFromPools()
{
    setToleranceCheck_ = readStatus(status::traverseSetToleranceCheck, 1) == 1 ? 1 : 0;
    // The station sets hold at most ten sets; the pools may say otherwise.
    measuringSequence_ = std::clamp<std::int32_t>(readStatus(status::traverseSequence, 0), 0, kMaxSequence);
    setTolerance_ = traverse::readSystemValue(systemValue::traverseSetTolerance);
    numberOfSets_ = static_cast<std::int16_t>(std::clamp<int>(readStatus(status::traverseSetCount, 1), 1, kMaxSets));
    traverseName_ = traverse::readSystemText(systemText::traverseName);
    description_ = traverse::readSystemText(systemText::traverseDescription);
    observer_ = traverse::readSystemText(systemText::traverseObserver);
}

void TraConfigSettingsC::saveToPools() const
{
    teskSetStatus(status::traverseSetToleranceCheck, setToleranceCheck_ != 0 ? 1 : 0);
    teskSetStatus(status::traverseSequence, static_cast<short>(measuringSequence_));
    teskSetSysValue(systemValue::traverseSetTolerance, setTolerance_, false);
    teskSetStatus(status::traverseSetCount, numberOfSets_);
    writePoolText(systemText::traverseName, traverseName_);
    writePoolText(systemText::traverseDescription, description_);
    writePoolText(systemText::traverseObserver, observer_);
}

void TraConfigSettingsC::loadFromJob()
{
    const FSRecordKeyT key = traverse::newestKeyOfType(FSTraConfigC::kItemType);
    FSTraConfigC record;
    if (!key.isValid() || !record.load(key)) {
        init();
        return;
    }
    recordKey_ = key;
    modified_ = 0;
    setToleranceCheck_ = record.getTraverseFlag() ? 1 : 0;
    setTolerance_ = record.getValue();
    measuringSequence_ = std::clamp(record.getSecondNumber(), 0, kMaxSequence);
    numberOfSets_ = static_cast<std::int16_t>(std::clamp(record.getNumOfSets(), 1, kMaxSets));
    traverseName_ = UIStringC(record.getTraverseId());
    description_ = UIStringC(record.getDescription());
    observer_ = UIStringC(record.getObserver());
}

bool TraConfigSettingsC::storeInJob()
{
    if (recordKey_.isValid()) {
        FSTraConfigC old;
        if (old.load(recordKey_)) {
            old.remove();
        }
        recordKey_.unset();
    }
    FSTraConfigC record;
    bool stored = false;
    if (traverse::stampRecord(record)) {
        char text[FSItemC::kTextSize] = {};
        traverse::toRecordText(traverseName_, text);
        record.setTraverseId(text);
        traverse::toRecordText(description_, text);
        record.setDescription(text);
        traverse::toRecordText(observer_, text);
        record.setObserver(text);
        record.setValue(setTolerance_);
        record.setNumOfSets(numberOfSets_);
        record.setSecondNumber(measuringSequence_);
        record.setTraverseFlag(setToleranceCheck_ != 0);
        stored = record.store();
        if (stored) {
            recordKey_ = record.getKey();
            modified_ = 0;
        }
    }
    saveToPools();
    return stored;
}

void TraConfigSettingsC::setSetToleranceCheck(bool check)
{
    const std::uint8_t value = check ? 1 : 0;
    if (value != setToleranceCheck_) {
        setToleranceCheck_ = value;
        modified_ = 1;
    }
}

void TraConfigSettingsC::setSetTolerance(double tolerance)
{
    if (tolerance != setTolerance_) {
        setTolerance_ = tolerance;
        modified_ = 1;
    }
}

void TraConfigSettingsC::setMeasuringSequence(int sequence)
{
    if (sequence != measuringSequence_) {
        measuringSequence_ = sequence;
        modified_ = 1;
    }
}

void TraConfigSettingsC::setNumberOfSets(int count)
{
    if (count != numberOfSets_) {
        numberOfSets_ = static_cast<std::int16_t>(count);
        modified_ = 1;
    }
}

void TraConfigSettingsC::setTraverseName(const UIStringC& text) { setText(traverseName_, text, modified_); }
void TraConfigSettingsC::setDescription(const UIStringC& text) { setText(description_, text, modified_); }
void TraConfigSettingsC::setObserver(const UIStringC& text) { setText(observer_, text, modified_); }

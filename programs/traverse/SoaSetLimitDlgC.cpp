#include "programs/traverse/SoaSetLimitDlgC.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSCodelistRecords.h"
#include "programs/traverse/SoaApplC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::int16_t kFirstFieldId = 31602;
constexpr int kAttributeType = 2;

using L = SoaLimitsT;

// The names at their places in the model's record; the ninth keeps 16 characters.
constexpr const char* kNames[L::kCount] = {"VDiffTol", "VXDiffTol", "VDiffforCycles", "MisClOfRndTol", "HzDiff",
                                           "Hz2CDiff", "HzDiffforCycles", "SdDiffTol", "SdDiffTolforCycles"};
// The dialog's fields and the stored attributes, each by its place in the model's record.
constexpr int kFieldLimit[SoaSetLimitDlgC::kFieldCount] = {L::kHzDiff,   L::kMisClOfRndTol,  L::kHz2CDiff,
                                                          L::kHzDiffForCycles, L::kVDiffTol, L::kVXDiffTol,
                                                          L::kVDiffForCycles,  L::kSdDiffTol, L::kSdDiffTolForCycles};
constexpr int kAttributeLimit[FSCodelistC::kAttributeCount] = {L::kHzDiff,   L::kHz2CDiff,  L::kHzDiffForCycles,
                                                               L::kMisClOfRndTol, L::kVDiffTol, L::kVXDiffTol,
                                                               L::kVDiffForCycles, L::kSdDiffTol};
// Defaults in the model's order: seconds of arc, then metres.
constexpr double kDefaults[L::kCount] = {4, 10, 15, 8, 3, 13, 9, 0.002, 0.005};

bool isDistance(int limit) { return limit == L::kSdDiffTol || limit == L::kSdDiffTolForCycles; }

// A stored value: plain decimal text within its range, else the default.
double storedValue(const char* text, int limit)
{
    if (text == nullptr) {
        return kDefaults[limit];
    }
    char copy[FSItemC::kTextSize] = {};
    std::snprintf(copy, sizeof copy, "%s", text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy, &end);
    while (end != nullptr && *end == ' ') {
        ++end;
    }
    const bool number = end != copy && end != nullptr && *end == '\0' && errno == 0 && std::isfinite(value);
    // The distances are stored in metres; a millimetre is taken a hair wide for the decimal text.
    const double low = isDistance(limit) ? 0.001 - 1e-12 : 1.0;
    const double high = isDistance(limit) ? 0.099 + 1e-12 : 59.0;
    return number && value >= low && value <= high ? value : kDefaults[limit];
}

} // namespace

SoaLimitsT defaultSoaLimits()
{
    SoaLimitsT limits;
    for (int i = 0; i < L::kCount; ++i) {
        std::snprintf(limits.names[i], sizeof limits.names[i], "%.16s", kNames[i]);
        limits.values[i] = kDefaults[i];
    }
    return limits;
}

SoaLimitsT readSoaLimits(const FSCodelistC& record)
{
    SoaLimitsT limits = defaultSoaLimits();
    for (int attribute = 0; attribute < FSCodelistC::kAttributeCount; ++attribute) {
        const int limit = kAttributeLimit[attribute];
        limits.values[limit] = storedValue(record.getAttributeValue(attribute), limit);
    }
    limits.values[L::kSdDiffTolForCycles] = storedValue(record.getDescription(), L::kSdDiffTolForCycles);
    return limits;
}

void writeSoaLimits(const SoaLimitsT& limits, FSCodelistC& record)
{
    record.setCode(SoaSetLimitDlgC::kCode);
    char text[64] = {};
    for (int attribute = 0; attribute < FSCodelistC::kAttributeCount; ++attribute) {
        const int limit = kAttributeLimit[attribute];
        record.setAttributeName(attribute, kNames[limit]);
        std::snprintf(text, sizeof text, "%.10f", limits.values[limit]);
        record.setAttributeValue(attribute, text);
        record.setAttributeType(attribute, kAttributeType);
        record.setAttributeMode(attribute, 0);
    }
    std::snprintf(text, sizeof text, "%.10f", limits.values[L::kSdDiffTolForCycles]);
    record.setDescription(text);
}

SoaSetLimitDlgC::SoaSetLimitDlgC(SoaApplC* program)
    : UserDialogAdgC(kDialogId, 0), model_(program->getModel()),
      fields_{{kFirstFieldId, &values_[0], nullptr},     {kFirstFieldId + 1, &values_[1], nullptr},
              {kFirstFieldId + 2, &values_[2], nullptr}, {kFirstFieldId + 3, &values_[3], nullptr},
              {kFirstFieldId + 4, &values_[4], nullptr}, {kFirstFieldId + 5, &values_[5], nullptr},
              {kFirstFieldId + 6, &values_[6], nullptr}, {kFirstFieldId + 7, &values_[7], nullptr},
              {kFirstFieldId + 8, &values_[8], nullptr}}
{
    for (int i = 0; i < kFieldCount; ++i) {
        fields_[i].setDecimals(0);
        fields_[i].setRange(1.0, isDistance(kFieldLimit[i]) ? 99.0 : 59.0);
    }
    softkeys_.addKey(kLeaveKey, &command_);
    softkeys_.addKey(kStoreKey, &command_);
    showLimits(defaultSoaLimits());
}

bool SoaSetLimitDlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid() && softkeys_.isValid();
    for (NumericAdgC& field : fields_) {
        valid = field.isValid() && valid;
    }
    return valid;
}

void SoaSetLimitDlgC::showLimits(const SoaLimitsT& limits)
{
    for (int i = 0; i < kFieldCount; ++i) {
        const int limit = kFieldLimit[i];
        values_[i] = isDistance(limit) ? std::round(limits.values[limit] * 1000.0) : limits.values[limit];
    }
}

SoaLimitsT SoaSetLimitDlgC::limitsOfFields() const
{
    SoaLimitsT limits = defaultSoaLimits();
    for (int i = 0; i < kFieldCount; ++i) {
        const int limit = kFieldLimit[i];
        limits.values[limit] = isDistance(limit) ? values_[i] * 0.001 : values_[i];
    }
    return limits;
}

bool SoaSetLimitDlgC::loadLimits()
{
    FSCodelistIteratorC cursor;
    cursor.setWrapAround(false);
    if (!cursor.firstWithCode(kCode)) {
        return false;
    }
    const std::int32_t count = cursor.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i) {
        FSCodelistC record;
        const FSRecordKeyT key = cursor.getKey();
        if (key.isValid() && record.load(key) && std::strcmp(record.getCode(), kCode) == 0) {
            const SoaLimitsT limits = readSoaLimits(record);
            model_.setLimits(limits);
            showLimits(limits);
            return true;
        }
        cursor.next();
    }
    return false;
}

bool SoaSetLimitDlgC::storeLimits(const SoaLimitsT& limits)
{
    std::vector<FSRecordKeyT> stored;
    FSCodelistIteratorC cursor;
    cursor.setWrapAround(false);
    if (cursor.firstWithCode(kCode)) {
        const std::int32_t count = cursor.getNumOfEntries();
        for (std::int32_t i = 0; i < count; ++i) {
            stored.push_back(cursor.getKey());
            cursor.next();
        }
    }
    for (const FSRecordKeyT& key : stored) {
        FSCodelistC record;
        if (key.isValid() && record.load(key) && std::strcmp(record.getCode(), kCode) == 0) {
            record.remove();
        }
    }
    FSCodelistC record;
    writeSoaLimits(limits, record);
    return record.store();
}

void SoaSetLimitDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    loadLimits();
}

void SoaSetLimitDlgC::issue(CommandC** command, std::uint32_t value)
{
    delete *command;
    auto* result = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), value);
    result->setTarget(this);
    *command = result;
}

void SoaSetLimitDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        if (*command == nullptr && key.getKeyCode() == ui_keys::kEsc) {
            issue(command, SoaApplC::kDone);
        }
    });
}

void SoaSetLimitDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::UserDlg || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kLeaveKey: issue(command, SoaApplC::kDone); return;
    case kStoreKey: {
        const SoaLimitsT limits = limitsOfFields();
        model_.setLimits(limits);
        if (storeLimits(limits)) {
            issue(command, SoaApplC::kDone);
        } else {
            delete *command;
            *command = new NopCmdC(0);
        }
        return;
    }
    default: return;
    }
}

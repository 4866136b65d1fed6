#include "formats/vsf/ApaC.h"

#include "formats/LineSink.h"
#include "formats/frt/FormatTable.h"
#include "formats/vsf/VsfWords.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"

namespace {
constexpr std::int16_t kMeasurementCountWord = 433;
constexpr std::int16_t kMinuteWord = 681;
constexpr std::int16_t kHourWord = 682;
// Measurements of this application are left out of the count once the header is done.
constexpr std::uint8_t kExcludedApplication = 103;
} // namespace

ApaC::ApaC()
{
    if (isApaCadFormat(getCurrentFormatIndex())) {
        cadStep_ = 0;
        cadDialect_ = 1;
        lineSink().selectCommaFrames();
    }
}

void ApaC::countMeasurements(FSFieldbookItemIteratorC iterator, double& first, double& second)
{
    lineCount_ = 0;
    if (headerDone_ == 0) {
        first = 9.0;
        second = 1.0;
        setVsfWordByIndex(first, second, kVsfUserFormatMode);
    }
    iterator.setWrapAround(false);
    int count = 0;
    for (FSRecordKeyT key = iterator.getKey(); key.isValid(); iterator.next(), key = iterator.getKey()) {
        const int itemType = FSItemC::getItemTypeOfKey(key);
        FSMeasurementC measurement;
        if (itemType == FSMeasurementC::kItemType && measurement.load(key) && !measurement.getFlag()) {
            const bool excluded = headerDone_ != 0 && (measurement.getApplicationId() == kExcludedApplication ||
                                                       measurement.getApplicationSubId() == kExcludedApplication);
            if (!excluded) {
                ++count;
                if (headerDone_ == 0) {
                    const DateTimeC stamp = measurement.getDateTime();
                    setVsfWordValue(kMinuteWord, stamp.getMinute(), kVsfPlainNumber, kVsfPlainNumber,
                                    kVsfUserFormatMode);
                    setVsfWordValue(kHourWord, stamp.getHour(), kVsfPlainNumber, kVsfPlainNumber, kVsfUserFormatMode);
                }
            }
        }
        if (itemType == FSStationC::kItemType) {
            break;
        }
    }
    setVsfWordValue(kMeasurementCountWord, count, kVsfPlainNumber, kVsfPlainNumber, kVsfUserFormatMode);
}

bool StepQueueT::push(std::int32_t step)
{
    const auto next = static_cast<std::uint16_t>((tail_ + 1) % kSlots);
    if (next == head_) {
        return false;
    }
    steps_[tail_] = step;
    tail_ = next;
    return true;
}

std::int32_t StepQueueT::pop()
{
    if (isEmpty()) {
        return kEmpty;
    }
    const std::int32_t step = steps_[head_];
    head_ = static_cast<std::uint16_t>((head_ + 1) % kSlots);
    return step;
}

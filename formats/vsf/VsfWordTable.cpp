#include "formats/vsf/VsfWordTable.h"

#include <cstring>

#include "jobdb/FSStationRecords.h"

VsfWordValueT VsfWordValueT::number(double value)
{
    VsfWordValueT word(KindT::kNumber);
    word.number_ = value;
    return word;
}

VsfWordValueT VsfWordValueT::number(double value, SPL_UNIT userFormatUnit, SPL_UNIT vsfLineUnit)
{
    VsfWordValueT word = number(value);
    word.ownUnits_ = true;
    word.userFormatUnit_ = userFormatUnit;
    word.vsfLineUnit_ = vsfLineUnit;
    return word;
}

VsfWordValueT VsfWordValueT::text(const char* text)
{
    VsfWordValueT word(KindT::kText);
    word.text_ = text != nullptr ? text : "";
    return word;
}

VsfWordValueT VsfWordValueT::storedText(const char* text)
{
    VsfWordValueT word = VsfWordValueT::text(text);
    word.textMode_ = TextModeT::kAsStored;
    return word;
}

VsfWordValueT VsfWordValueT::normalisedText(const char* text)
{
    VsfWordValueT word = VsfWordValueT::text(text);
    word.textMode_ = TextModeT::kNormalised;
    return word;
}

VsfWordValueT VsfWordValueT::dateTime(const DateTimeC& dateTime)
{
    VsfWordValueT word(KindT::kDateTime);
    word.dateTimeStamp_ = dateTime.getValue();
    return word;
}

VsfWordValueT VsfWordValueT::nothing() { return VsfWordValueT(KindT::kNothing); }

VsfWordValueT VsfWordValueT::failure(short status)
{
    VsfWordValueT word(KindT::kFailure);
    word.status_ = status;
    return word;
}

VsfWordValueT VsfWordValueT::degreesOf(double angleRad)
{
    double degrees = 0.0, minutes = 0.0, seconds = 0.0;
    splitAngleToDms(angleRad, degrees, minutes, seconds);
    return number(degrees);
}

VsfWordValueT VsfWordValueT::minutesOf(double angleRad)
{
    double degrees = 0.0, minutes = 0.0, seconds = 0.0;
    splitAngleToDms(angleRad, degrees, minutes, seconds);
    return number(minutes);
}

VsfWordValueT VsfWordValueT::secondsOf(double angleRad)
{
    double degrees = 0.0, minutes = 0.0, seconds = 0.0;
    splitAngleToDms(angleRad, degrees, minutes, seconds);
    return number(seconds);
}

short VsfWordValueT::store(const VsfWordEntryT& entry, int mode) const
{
    const std::int16_t wordId = wordId_ != 0 ? wordId_ : entry.wordId;
    switch (kind_) {
    case KindT::kNumber:
        return ownUnits_ ? setVsfWordValue(wordId, number_, userFormatUnit_, vsfLineUnit_, mode)
                         : setVsfWordValue(wordId, number_, entry.userFormatUnit, entry.vsfLineUnit, mode);
    case KindT::kText:
        switch (textMode_) {
        case TextModeT::kAsStored: return storeTempPoolValue(wordId, text_.c_str(), kVsfUserFormatMode);
        case TextModeT::kNormalised: return storeTempPoolValue(wordId, text_.c_str(), kVsfLineMode);
        case TextModeT::kCallersMode: break;
        }
        return storeTempPoolValue(wordId, text_.c_str(), mode);
    case KindT::kDateTime: {
        const DateTimeC dateTime(dateTimeStamp_);
        return setVsfDateTimeWords(&dateTime, mode);
    }
    case KindT::kNothing: return 0;
    case KindT::kFailure: return status_;
    }
    return kVsfMissing;
}

std::string toVsfText(const char* text)
{
    constexpr std::size_t kPoolTextChars = 17;
    return text != nullptr ? std::string(text, strnlen(text, kPoolTextChars)) : std::string();
}

std::string toVsfText(const UIStringC& text)
{
    char buffer[kVsfLanguageTextSize] = {};
    return text.toAscii(buffer, sizeof buffer) ? toVsfText(buffer) : std::string();
}

bool findPreviousStationNumber(FSFieldbookItemC& record, std::string& stationNr)
{
    FSRecordKeyT cached;
    const FSRecordKeyT key = record.getPreviousKeyOfType(FSStationC::kItemType, cached);
    FSStationC station;
    if (FSItemC::getItemTypeOfKey(key) != FSStationC::kItemType || !station.load(key)) {
        return false;
    }
    stationNr = station.getStationNr();
    return true;
}

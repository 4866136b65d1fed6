#include "appsvc/RecordSavers.h"

#include <cstdio>

#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSRoadDefRecords.h"
#include "jobdb/FSRoadPointRecords.h"
#include "jobdb/FSSoaRecords.h"
#include "jobdb/FSTmsRecords.h"
#include "appsvc/InstrumentSettings.h"

namespace {
// An 8-bit copy of at most 16 characters; a text that is not 8-bit becomes empty.
class NarrowTextC {
public:
    explicit NarrowTextC(const UIStringC& text)
    {
        char wide[UIStringC::kCapacity + 1] = {};
        if (!text.toAscii(wide, sizeof wide)) {
            wide[0] = '\0';
        }
        std::snprintf(text_, sizeof text_, "%.16s", wide);
    }
    const char* get() const { return text_; }

private:
    char text_[FSItemC::kTextSize] = {};
};

const char* narrow(const NarrowTextC& text) { return text.get(); }

void storeAndHandBack(FSItemC& record, FSRecordKeyT& key)
{
    key.unset();
    if (!record.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return;
    }
    key = record.getKey();
}
template <std::size_t N>
void setDoubles(FSTmsRecordC& record, int first, const double (&doubles)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        record.setDouble(first + static_cast<int>(i), doubles[i]);
    }
}
} // namespace

void saveFixedPoint(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, double east, double north,
                    double height, UIStringC code)
{
    FSFixedPointC record;
    record.setPointId(narrow(NarrowTextC(pointId)));
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setEast(east);
    record.setNorth(north);
    record.setHeight(height);
    record.setCode(narrow(NarrowTextC(code)));
    record.setPointClass(0);
    storeAndHandBack(record, key);
}

void saveUgtFixedPoint(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, double east, double north,
                       double height, UIStringC code, UIStringC description, double ugtHeight)
{
    FSUgtFixedPointC record;
    record.setPointId(narrow(NarrowTextC(pointId)));
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setEast(east);
    record.setNorth(north);
    record.setHeight(height);
    record.setCode(narrow(NarrowTextC(code)));
    record.setDescription(narrow(NarrowTextC(description)));
    record.setUgtHeight(ugtHeight);
    record.setPointClass(0);
    storeAndHandBack(record, key);
}

void savePrincipalPointRecord(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, std::int32_t kind,
                              double value3, double value2, double value1, std::int16_t shortValue)
{
    FSPrincipalPTC record;
    record.setPointId(narrow(NarrowTextC(pointId)));
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setKind(kind);
    record.setValue3(value3);
    record.setValue2(value2);
    record.setValue1(value1);
    record.setShortValue(shortValue);
    storeAndHandBack(record, key);
}

void saveStoResultRecord(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, double coordinate2,
                         double coordinate1, double coordinate3, UIStringC secondText)
{
    FSStoResultC record;
    record.setPointId(narrow(NarrowTextC(pointId)));
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setValue2(coordinate2);
    record.setValue1(coordinate1);
    record.setValue3(coordinate3);
    record.setText2(narrow(NarrowTextC(secondText)));
    storeAndHandBack(record, key);
}

void saveCssPointRecord(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, double value, UIStringC secondText)
{
    FSCssPTC record;
    record.setPointId(narrow(NarrowTextC(pointId)));
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setValue(value);
    record.setText2(narrow(NarrowTextC(secondText)));
    storeAndHandBack(record, key);
}

void saveRoadDefRecord(FSRecordKeyT& key, UIStringC startChainageText, UIStringC jobName, std::int32_t elementType,
                       double parameter1, double parameter2, double startNorth, double startEast,
                       double startChainage, double length, std::int16_t shortValue, UIStringC endChainageText,
                       std::int32_t direction)
{
    FSRoadDefC record;
    record.setStartChainageText(narrow(NarrowTextC(startChainageText)));
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setElementType(elementType);
    record.setParameter1(parameter1);
    record.setParameter2(parameter2);
    record.setStartNorth(startNorth);
    record.setStartEast(startEast);
    record.setStartChainage(startChainage);
    record.setLength(length);
    record.setShortValue(shortValue);
    record.setChainageText(narrow(NarrowTextC(endChainageText)));
    record.setDirection(direction);
    storeAndHandBack(record, key);
}

void saveRoadVDefRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC firstText, double value1,
                        UIStringC secondText, double value2, std::int32_t elementType, double value6, double value4,
                        double value5, double value3, std::int16_t shortValue)
{
    FSRoadVDefC record;
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setStartChainageText(narrow(NarrowTextC(firstText)));
    record.setValue1(value1);
    record.setChainageText(narrow(NarrowTextC(secondText)));
    record.setValue2(value2);
    record.setElementType(elementType);
    record.setValue6(value6);
    record.setValue4(value4);
    record.setValue5(value5);
    record.setValue3(value3);
    record.setShortValue(shortValue);
    storeAndHandBack(record, key);
}

void saveRoadWidthRecord(FSRecordKeyT& key, UIStringC chainageText, UIStringC jobName, double width1, double width2,
                         std::int16_t shortValue)
{
    FSRoadDefWidthC record;
    record.setChainageText(narrow(NarrowTextC(chainageText)));
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setWidth1(width1);
    record.setWidth2(width2);
    record.setShortValue(shortValue);
    storeAndHandBack(record, key);
}

void saveRoadPileSpacingRecord(FSRecordKeyT& key, UIStringC chainageText, UIStringC jobName, double spacing,
                               std::int16_t shortValue)
{
    FSRoadDefPileSpacingC record;
    record.setChainageText(narrow(NarrowTextC(chainageText)));
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setSpacing(spacing);
    record.setShortValue(shortValue);
    storeAndHandBack(record, key);
}

void saveRoadResultRecord(FSRecordKeyT& key, UIStringC text, UIStringC jobName, double value4, double value2,
                          double value1, double value3, std::int16_t shortValue)
{
    FSRoadResC record;
    record.setText(narrow(NarrowTextC(text)));
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setValue4(value4);
    record.setValue2(value2);
    record.setValue1(value1);
    record.setValue3(value3);
    record.setShortValue(shortValue);
    storeAndHandBack(record, key);
}

void saveRoadCrossDefRecord(FSRecordKeyT& key, UIStringC text, UIStringC jobName, const double (&values)[9],
                            std::int16_t shortValue)
{
    FSRoadCrossDefC record;
    record.setText1(narrow(NarrowTextC(text)));
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setValue2(values[0]);
    record.setValue1(values[1]);
    record.setValue3(values[2]);
    record.setValue4(values[3]);
    record.setValue5(values[4]);
    record.setValue8(values[5]);
    record.setValue9(values[6]);
    record.setValue6(values[7]);
    record.setValue7(values[8]);
    record.setShortValue(shortValue);
    storeAndHandBack(record, key);
}

void saveTmsVerticalRecord(FSRecordKeyT& key, UIStringC text1, UIStringC jobName, double double1, double double2,
                           double double3)
{
    FSTmsVerticalC record;
    record.setText(1, narrow(NarrowTextC(text1)));
    record.setJobName(narrow(NarrowTextC(jobName)));
    setDoubles(record, 1, {double1, double2, double3});
    storeAndHandBack(record, key);
}

void saveTmsTransectRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, UIStringC text2, double double1,
                           double double2, std::int32_t integer, UIStringC text3, double double3, double double4,
                           double double5, double double6)
{
    FSTmsTransectC record;
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setText(1, narrow(NarrowTextC(text1)));
    record.setText(2, narrow(NarrowTextC(text2)));
    setDoubles(record, 1, {double1, double2});
    record.setInteger(integer);
    record.setText(3, narrow(NarrowTextC(text3)));
    setDoubles(record, 3, {double3, double4, double5, double6});
    storeAndHandBack(record, key);
}

namespace {
template <class Record, std::size_t N>
void saveTmsResult(FSRecordKeyT& key, const UIStringC& jobName, const UIStringC& text1, const double (&doubles)[N],
                   const UIStringC& text2)
{
    Record record;
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setText(1, narrow(NarrowTextC(text1)));
    setDoubles(record, 1, doubles);
    record.setText(2, narrow(NarrowTextC(text2)));
    storeAndHandBack(record, key);
}
} // namespace

void saveTmsCSResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, const double (&doubles)[6],
                           UIStringC text2)
{
    saveTmsResult<FSTmsCSResultC>(key, jobName, text1, doubles, text2);
}

void saveTmsVTResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, const double (&doubles)[10],
                           UIStringC text2)
{
    saveTmsResult<FSTmsVTResultC>(key, jobName, text1, doubles, text2);
}

void saveTmsVCResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, const double (&doubles)[7],
                           UIStringC text2)
{
    saveTmsResult<FSTmsVCResultC>(key, jobName, text1, doubles, text2);
}

void saveTmsOSResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, UIStringC text2,
                           const double (&doubles)[5])
{
    FSTmsOSResultC record;
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setText(1, narrow(NarrowTextC(text1)));
    record.setText(2, narrow(NarrowTextC(text2)));
    setDoubles(record, 1, doubles);
    storeAndHandBack(record, key);
}

void saveSoaStationInfoRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text, double double1,
                              std::int32_t integer1, std::int32_t integer2, std::int16_t shortInteger, double double2)
{
    FSSoaStnInfoC record;
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setStationId(narrow(NarrowTextC(text)));
    record.setValue1(double1);
    record.setCount1(integer1);
    record.setCount2(integer2);
    record.setCount3(shortInteger);
    record.setValue2(double2);
    storeAndHandBack(record, key);
}

void saveSoaTargetInfoRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, UIStringC text2, double value,
                             std::int32_t integer)
{
    FSSoaTgInfoC record;
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setText1(narrow(NarrowTextC(text1)));
    record.setText2(narrow(NarrowTextC(text2)));
    record.setValue1(value);
    record.setNumber(integer);
    storeAndHandBack(record, key);
}

void saveSoaMeasRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, UIStringC text2, std::int32_t integer,
                       std::int16_t shortInteger1, std::int16_t shortInteger2, const double (&doubles)[6])
{
    FSSoaMeasC record;
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setText1(narrow(NarrowTextC(text1)));
    record.setText2(narrow(NarrowTextC(text2)));
    record.setNumber1(integer);
    record.setNumber2(shortInteger1);
    record.setNumber3(shortInteger2);
    record.setValue1(doubles[0]);
    record.setValue2(doubles[1]);
    record.setValue3(doubles[2]);
    record.setValue4(doubles[3]);
    record.setValue5(doubles[4]);
    record.setValue6(doubles[5]);
    record.setDateTime(getInstrumentDateTime());
    storeAndHandBack(record, key);
}

void saveSoaResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text2, UIStringC text1,
                         const double (&doubles)[8])
{
    FSSoaResultC record;
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setText2(narrow(NarrowTextC(text2)));
    record.setText1(narrow(NarrowTextC(text1)));
    record.setValue3(doubles[0]);
    record.setValue4(doubles[1]);
    record.setValue5(doubles[2]);
    record.setValue6(doubles[3]);
    record.setValue7(doubles[4]);
    record.setValue8(doubles[5]);
    record.setValue2(doubles[6]);
    record.setValue1(doubles[7]);
    record.setDateTime(getInstrumentDateTime());
    storeAndHandBack(record, key);
}

void saveSoaCycleResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text, std::int32_t integer1,
                              std::int32_t integer2, const double (&doubles)[12])
{
    FSSoaResultForCycleC record;
    record.setJobName(narrow(NarrowTextC(jobName)));
    record.setId(narrow(NarrowTextC(text)));
    record.setNumber1(integer1);
    record.setNumber2(integer2);
    void (FSSoaResultForCycleC::*setters[12])(double) = {
        &FSSoaResultForCycleC::setValue1,  &FSSoaResultForCycleC::setValue2,  &FSSoaResultForCycleC::setValue3,
        &FSSoaResultForCycleC::setValue4,  &FSSoaResultForCycleC::setValue5,  &FSSoaResultForCycleC::setValue6,
        &FSSoaResultForCycleC::setValue7,  &FSSoaResultForCycleC::setValue8,  &FSSoaResultForCycleC::setValue9,
        &FSSoaResultForCycleC::setValue10, &FSSoaResultForCycleC::setValue11, &FSSoaResultForCycleC::setValue12,
    };
    for (int i = 0; i < 12; ++i) {
        (record.*setters[i])(doubles[i]);
    }
    storeAndHandBack(record, key);
}

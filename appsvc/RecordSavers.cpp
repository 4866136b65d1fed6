/*
 * Builds database records from plain arguments and stores them, with one saver for each kind of
 * record. A saver lists its setters and its values in matching order; saveRecord pairs them,
 * setField narrows the texts on the way, and storeAndHandBack stores the record and returns its
 * key. The Tms records, whose fields go by number, join the same lists through tmsText and
 * tmsDoubles. No state is kept here between calls, so the thing to keep right in a change is the
 * pairing of the two lists.
 */
#include "appsvc/RecordSavers.h"

#include <cstdio>
#include <functional>
#include <type_traits>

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
            // Emptied by hand, so that nothing a failed conversion left in the buffer reaches the
            // record.
            wide[0] = '\0';
        }
        // The precision does the cutting: a text of 20 characters keeps its first 16, and snprintf
        // adds the terminator.
        std::snprintf(text_, sizeof text_, "%.16s", wide);
    }
    // Points into this object, so the text is valid only as long as the object lives.
    const char* get() const { return text_; }

private:
    char text_[FSItemC::kTextSize] = {};
};

const char* narrow(const NarrowTextC& text) { return text.get(); }

void storeAndHandBack(FSItemC& record, FSRecordKeyT& key)
{
    // Unset before the store, so a key the caller still held from an earlier record cannot be
    // taken for the new one after a failure.
    key.unset();
    if (!record.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return;
    }
    key = record.getKey();
}
// The Tms records number their texts and doubles: a text by its number, a
// run of doubles from its first number.
template <int Number>
void tmsText(FSTmsRecordC& record, const char* text)
{
    // Takes the record first and the value second, which lets std::invoke call it just like a
    // member setter in a saver's list. The base class reference makes it fit the different Tms
    // records.
    record.setText(Number, text);
}
// Numbers run on from First: tmsDoubles<3, 4> fills the doubles 3, 4, 5 and 6. The array is taken
// by reference with its length, so an array of another size does not compile.
template <int First, std::size_t N>
void tmsDoubles(FSTmsRecordC& record, const double (&doubles)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        record.setDouble(First + static_cast<int>(i), doubles[i]);
    }
}

// One argument of a saver into its field: a text goes in as its 8-bit copy.
template <class Record, class Setter, class Arg>
void setField(Record& record, Setter setter, const Arg& value)
{
    // The test is for exactly UIStringC; a text passed as another type would go to the setter as
    // it is.
    if constexpr (std::is_same_v<Arg, UIStringC>) {
        // The temporary copy lives until the end of this statement, so the setter must be done
        // with the pointer when it returns.
        std::invoke(setter, record, narrow(NarrowTextC(value)));
    } else {
        // Numbers take the setter's parameter type by implicit conversion, and arrays arrive here
        // for tmsDoubles.
        std::invoke(setter, record, value);
    }
}

// A saver's whole work: a new record, each argument handed to the setter in
// the same place of the list, stored.
template <class Record, auto... Setters, class... Args>
void saveRecord(FSRecordKeyT& key, const Args&... values)
{
    // Compares the number of setters and values, not their meaning. Two doubles or two texts in
    // swapped places still compile and end up in each other's fields.
    static_assert(sizeof...(Setters) == sizeof...(Args));
    // Starts from the record's own defaults, which remain in fields that no setter in the list
    // touches. The comma fold then runs the setters from left to right.
    Record record;
    (setField(record, Setters, values), ...);
    storeAndHandBack(record, key);
}
} // namespace

void saveFixedPoint(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, double east, double north,
                    double height, UIStringC code)
{
    using R = FSFixedPointC;
    // The record type and setters are given explicitly, the value types are deduced. The closing 0
    // belongs to setPointClass and is no choice of the caller.
    saveRecord<R, &R::setPointId, &R::setJobName, &R::setEast, &R::setNorth, &R::setHeight, &R::setCode,
               &R::setPointClass>(key, pointId, jobName, east, north, height, code, 0);
}

// Differs from saveFixedPoint in the description and the ugtHeight, which stand between the code
// and the fixed point class 0; both lists need them in that place.
void saveUgtFixedPoint(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, double east, double north,
                       double height, UIStringC code, UIStringC description, double ugtHeight)
{
    using R = FSUgtFixedPointC;
    saveRecord<R, &R::setPointId, &R::setJobName, &R::setEast, &R::setNorth, &R::setHeight, &R::setCode,
               &R::setDescription, &R::setUgtHeight, &R::setPointClass>(key, pointId, jobName, east, north, height,
                                                                        code, description, ugtHeight, 0);
}

// The values come in falling order, 3, 2, 1, and the setters are listed the same way, so each
// value still reaches the field of its own number.
void savePrincipalPointRecord(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, std::int32_t kind,
                              double value3, double value2, double value1, std::int16_t shortValue)
{
    using R = FSPrincipalPTC;
    saveRecord<R, &R::setPointId, &R::setJobName, &R::setKind, &R::setValue3, &R::setValue2, &R::setValue1,
               &R::setShortValue>(key, pointId, jobName, kind, value3, value2, value1, shortValue);
}

// The second coordinate comes before the first: a call with 10.0, 20.0, 30.0 stores 20.0 as value
// 1, 10.0 as value 2 and 30.0 as value 3.
void saveStoResultRecord(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, double coordinate2,
                         double coordinate1, double coordinate3, UIStringC secondText)
{
    using R = FSStoResultC;
    saveRecord<R, &R::setPointId, &R::setJobName, &R::setValue2, &R::setValue1, &R::setValue3, &R::setText2>(
        key, pointId, jobName, coordinate2, coordinate1, coordinate3, secondText);
}

void saveCssPointRecord(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, double value, UIStringC secondText)
{
    using R = FSCssPTC;
    saveRecord<R, &R::setPointId, &R::setJobName, &R::setValue, &R::setText2>(key, pointId, jobName, value,
                                                                             secondText);
}

// The start chainage goes in twice, as a text and as a double, while the end chainage goes in as a
// text only. Nothing here checks that the two forms of the start agree, so the caller must derive
// them from one value.
void saveRoadDefRecord(FSRecordKeyT& key, UIStringC startChainageText, UIStringC jobName, std::int32_t elementType,
                       double parameter1, double parameter2, double startNorth, double startEast,
                       double startChainage, double length, std::int16_t shortValue, UIStringC endChainageText,
                       std::int32_t direction)
{
    using R = FSRoadDefC;
    saveRecord<R, &R::setStartChainageText, &R::setJobName, &R::setElementType, &R::setParameter1,
               &R::setParameter2, &R::setStartNorth, &R::setStartEast, &R::setStartChainage, &R::setLength,
               &R::setShortValue, &R::setChainageText, &R::setDirection>(
        key, startChainageText, jobName, elementType, parameter1, parameter2, startNorth, startEast, startChainage,
        length, shortValue, endChainageText, direction);
}

// Here the job name comes before the chainage texts, the reverse of saveRoadDefRecord. firstText
// becomes the start chainage text and secondText the chainage text, and the later values arrive as
// 6, 4, 5, 3.
void saveRoadVDefRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC firstText, double value1,
                        UIStringC secondText, double value2, std::int32_t elementType, double value6, double value4,
                        double value5, double value3, std::int16_t shortValue)
{
    using R = FSRoadVDefC;
    saveRecord<R, &R::setJobName, &R::setStartChainageText, &R::setValue1, &R::setChainageText, &R::setValue2,
               &R::setElementType, &R::setValue6, &R::setValue4, &R::setValue5, &R::setValue3, &R::setShortValue>(
        key, jobName, firstText, value1, secondText, value2, elementType, value6, value4, value5, value3,
        shortValue);
}

void saveRoadWidthRecord(FSRecordKeyT& key, UIStringC chainageText, UIStringC jobName, double width1, double width2,
                         std::int16_t shortValue)
{
    using R = FSRoadDefWidthC;
    saveRecord<R, &R::setChainageText, &R::setJobName, &R::setWidth1, &R::setWidth2, &R::setShortValue>(
        key, chainageText, jobName, width1, width2, shortValue);
}

void saveRoadPileSpacingRecord(FSRecordKeyT& key, UIStringC chainageText, UIStringC jobName, double spacing,
                               std::int16_t shortValue)
{
    using R = FSRoadDefPileSpacingC;
    saveRecord<R, &R::setChainageText, &R::setJobName, &R::setSpacing, &R::setShortValue>(key, chainageText, jobName,
                                                                                        spacing, shortValue);
}

// The values arrive as 4, 2, 1, 3, and the setter list repeats that order.
void saveRoadResultRecord(FSRecordKeyT& key, UIStringC text, UIStringC jobName, double value4, double value2,
                          double value1, double value3, std::int16_t shortValue)
{
    using R = FSRoadResC;
    saveRecord<R, &R::setText, &R::setJobName, &R::setValue4, &R::setValue2, &R::setValue1, &R::setValue3,
               &R::setShortValue>(key, text, jobName, value4, value2, value1, value3, shortValue);
}

void saveRoadCrossDefRecord(FSRecordKeyT& key, UIStringC text, UIStringC jobName, const double (&values)[9],
                            std::int16_t shortValue)
{
    using R = FSRoadCrossDefC;
    // The setters carry the reordering, and the array is passed on straight: values[0] becomes
    // value 2, values[1] value 1, values[5] value 8 and values[7] value 6. To change the order,
    // change the setters and leave the indexes alone.
    saveRecord<R, &R::setText1, &R::setJobName, &R::setValue2, &R::setValue1, &R::setValue3, &R::setValue4,
               &R::setValue5, &R::setValue8, &R::setValue9, &R::setValue6, &R::setValue7, &R::setShortValue>(
        key, text, jobName, values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7],
        values[8], shortValue);
}

void saveTmsVerticalRecord(FSRecordKeyT& key, UIStringC text1, UIStringC jobName, double double1, double double2,
                           double double3)
{
    using R = FSTmsVerticalC;
    // Gathered into an array because tmsDoubles fills a run of numbers from one argument.
    const double doubles[] = {double1, double2, double3};
    saveRecord<R, tmsText<1>, &R::setJobName, tmsDoubles<1, 3>>(key, text1, jobName, doubles);
}

void saveTmsTransectRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, UIStringC text2, double double1,
                           double double2, std::int32_t integer, UIStringC text3, double double3, double double4,
                           double double5, double double6)
{
    using R = FSTmsTransectC;
    // Two arrays, because the integer and the third text stand between the doubles in the setter
    // list. The first fills the numbers 1 and 2, the second 3 to 6.
    const double firstDoubles[] = {double1, double2};
    const double lastDoubles[] = {double3, double4, double5, double6};
    saveRecord<R, &R::setJobName, tmsText<1>, tmsText<2>, tmsDoubles<1, 2>, &R::setInteger, tmsText<3>,
               tmsDoubles<3, 4>>(key, jobName, text1, text2, firstDoubles, integer, text3, lastDoubles);
}

// The six doubles take the numbers 1 to 6 and share no numbering with the texts, so text 2 can
// follow them.
void saveTmsCSResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, const double (&doubles)[6],
                           UIStringC text2)
{
    using R = FSTmsCSResultC;
    saveRecord<R, &R::setJobName, tmsText<1>, tmsDoubles<1, 6>, tmsText<2>>(key, jobName, text1, doubles, text2);
}

// Same layout as the CS result with ten doubles; the length in the signature and the one in
// tmsDoubles must change together.
void saveTmsVTResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, const double (&doubles)[10],
                           UIStringC text2)
{
    using R = FSTmsVTResultC;
    saveRecord<R, &R::setJobName, tmsText<1>, tmsDoubles<1, 10>, tmsText<2>>(key, jobName, text1, doubles, text2);
}

void saveTmsVCResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, const double (&doubles)[7],
                           UIStringC text2)
{
    using R = FSTmsVCResultC;
    saveRecord<R, &R::setJobName, tmsText<1>, tmsDoubles<1, 7>, tmsText<2>>(key, jobName, text1, doubles, text2);
}

// Unlike the CS, VT and VC results, both texts come before the doubles here.
void saveTmsOSResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, UIStringC text2,
                           const double (&doubles)[5])
{
    using R = FSTmsOSResultC;
    saveRecord<R, &R::setJobName, tmsText<1>, tmsText<2>, tmsDoubles<1, 5>>(key, jobName, text1, text2, doubles);
}

// The text serves as the station id. The two integers and the short integer fill the counts 1 to
// 3, and double2 goes to value 2 after them.
void saveSoaStationInfoRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text, double double1,
                              std::int32_t integer1, std::int32_t integer2, std::int16_t shortInteger, double double2)
{
    using R = FSSoaStnInfoC;
    saveRecord<R, &R::setJobName, &R::setStationId, &R::setValue1, &R::setCount1, &R::setCount2, &R::setCount3,
               &R::setValue2>(key, jobName, text, double1, integer1, integer2, shortInteger, double2);
}

void saveSoaTargetInfoRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, UIStringC text2, double value,
                             std::int32_t integer)
{
    using R = FSSoaTgInfoC;
    saveRecord<R, &R::setJobName, &R::setText1, &R::setText2, &R::setValue1, &R::setNumber>(key, jobName, text1,
                                                                                           text2, value, integer);
}

void saveSoaMeasRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, UIStringC text2, std::int32_t integer,
                       std::int16_t shortInteger1, std::int16_t shortInteger2, const double (&doubles)[6])
{
    using R = FSSoaMeasC;
    // The time is no argument: it is read from the instrument while the record is built, so it
    // tells when the record was saved and not when the angles were measured.
    saveRecord<R, &R::setJobName, &R::setText1, &R::setText2, &R::setNumber1, &R::setNumber2, &R::setNumber3,
               &R::setValue1, &R::setValue2, &R::setValue3, &R::setValue4, &R::setValue5, &R::setValue6,
               &R::setDateTime>(key, jobName, text1, text2, integer, shortInteger1, shortInteger2, doubles[0],
                                doubles[1], doubles[2], doubles[3], doubles[4], doubles[5], getInstrumentDateTime());
}

void saveSoaResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text2, UIStringC text1,
                         const double (&doubles)[8])
{
    using R = FSSoaResultC;
    // Text 2 comes before text 1. doubles[0] to doubles[5] fill the values 3 to 8, doubles[6]
    // value 2 and doubles[7] value 1; the time is again that of saving.
    saveRecord<R, &R::setJobName, &R::setText2, &R::setText1, &R::setValue3, &R::setValue4, &R::setValue5,
               &R::setValue6, &R::setValue7, &R::setValue8, &R::setValue2, &R::setValue1, &R::setDateTime>(
        key, jobName, text2, text1, doubles[0], doubles[1], doubles[2], doubles[3], doubles[4], doubles[5],
        doubles[6], doubles[7], getInstrumentDateTime());
}

void saveSoaCycleResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text, std::int32_t integer1,
                              std::int32_t integer2, const double (&doubles)[12])
{
    using R = FSSoaResultForCycleC;
    // The twelve doubles go in straight, doubles[0] as value 1 up to doubles[11] as value 12. No
    // time is set here, unlike in the measurement and result records.
    saveRecord<R, &R::setJobName, &R::setId, &R::setNumber1, &R::setNumber2, &R::setValue1, &R::setValue2,
               &R::setValue3, &R::setValue4, &R::setValue5, &R::setValue6, &R::setValue7, &R::setValue8,
               &R::setValue9, &R::setValue10, &R::setValue11, &R::setValue12>(
        key, jobName, text, integer1, integer2, doubles[0], doubles[1], doubles[2], doubles[3], doubles[4],
        doubles[5], doubles[6], doubles[7], doubles[8], doubles[9], doubles[10], doubles[11]);
}

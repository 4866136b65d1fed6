// The whole-job content of the LandXML document: the points taken from the
// traverse, station, target and measurement records with their point codes,
// the free codes, the instrument with its corrections, the instrument setups
// with their observations, and the traverse.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "formats/landxml/XMLExportC.h"
#include "formats/landxml/XMLExportSupport.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSTraverseRecords.h"
#include "jobdb/ProgramIds.h"
#include "platform/Angles.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/UIStringC.h"

using namespace xmlexport;
using xml_export_result::kDocumentDone;
using xml_export_result::kFailed;
using xml_export_result::kMoreToCome;

namespace {

// The sub id of a measurement to an orientation or resection target.
constexpr int kOrientationSubId = 103;
// These two ids are the value ids handed to number() for angles; distances pass 0 there instead.
constexpr int kHorizontalAngleId = 21;
constexpr int kZenithAngleId = 22;

// The key of the nearest record of the type stored before the record; unset when there is none.
FSRecordKeyT previousKey(FSFieldbookItemC& record, int itemType)
{
    // A failed search may leave anything in the key, so it is unset explicitly and callers need
    // only test isValid().
    FSRecordKeyT key;
    if (!record.findPreviousOfType(itemType, key)) {
        key.unset();
    }
    return key;
}

// The item type comes from Record itself, so the record class passed in decides what is searched
// for. The result is false both when no such record precedes and when the one found cannot be
// read; callers cannot tell the two apart.
template <class Record>
bool loadPrevious(FSFieldbookItemC& of, Record& record)
{
    const FSRecordKeyT key = previousKey(of, Record::kItemType);
    return key.isValid() && record.load(key);
}

// Used to tell whether two records hang on the same station or orientation: both look up their
// nearest predecessor and the keys are compared.
bool sameKey(const FSRecordKeyT& a, const FSRecordKeyT& b) { return a == b; }

// A setup id is an XML name: blanks go, and any other character that a name cannot hold becomes "_".
std::string asXmlName(std::string id)
{
    // Blanks must go before the loop, which would otherwise turn them into "_". "St 1/a" becomes
    // "St1_a".
    XMLExportC::removeCharacter(id, ' ');
    for (char& c : id) {
        // std::isalnum is undefined for negative values, so a plain char above 0x7F has to be
        // widened as unsigned. Bytes from 0x80 up pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        const bool allowed = std::isalnum(byte) != 0 || c == '_' || c == '-' || c == '.' || byte >= 0x80;
        if (!allowed) {
            c = '_';
        }
    }
    return id;
}

// The role word for a traverse target point's value. An unlisted value still gives a word,
// "invalid", so the property written from it is never empty.
const char* roleText(int role)
{
    switch (role) {
    case FSTraTargetPointC::kStartStation: return "start station";
    case FSTraTargetPointC::kStartBacksight: return "start backsight";
    case FSTraTargetPointC::kEndStation: return "end station";
    case FSTraTargetPointC::kClosingPoint: return "closing point";
    case FSTraTargetPointC::kCheck: return "check";
    default: return "invalid";
    }
}

std::string reflectorName(int prismType)
{
    // Some names come from the user interface's texts, so those follow the loaded resources, while
    // the others are fixed. Type 1 has no case of its own and gets the default name, as does any
    // type not listed.
    const auto uiText = [](int id) {
        char text[64] = {};
        UIStringC(id).toAscii(text, sizeof text);
        return std::string(text);
    };
    switch (prismType) {
    case 0: return uiText(10);
    case 2: return "Vesko Mini Prism";
    case 3: return "Vesko 360?Prism";
    case 4: return "Vesko Refl. Tape";
    case 5: return "Reflectorless";
    case 6: return uiText(6);
    case 7: return "Vesko Mini 360";
    case 8: return uiText(11);
    default: return "Vesko Circ Prism";
    }
}

const char* edmType(int edmMode)
{
    // Modes that share a target kind are grouped; a mode outside the lists, such as 2, is reported
    // as "unknown" rather than guessed.
    switch (edmMode) {
    case 0:
    case 1:
    case 5:
    case 10: return "reflector";
    case 6:
    case 7:
    case 9: return "reflectorLess";
    default: return "unknown";
    }
}

} // namespace

// Steps a cursor by one record and sets done when there is nothing more to read. On the last
// record the cursor is not moved, so afterwards it still stands on a record that has been handled;
// done, not the key, must be asked before reading again.
void XMLExportC::moveOn(FSItemIteratorC& cursor, bool& done)
{
    if (cursor.isLast()) {
        done = true;
        return;
    }
    cursor.next();
    done = !cursor.getKey().isValid();
}

// Writes a complete element with its coordinates as text, or nothing at all. It returns false when
// both plane coordinates are unset or when coordinateTexts() gives no text; one set coordinate
// alone passes the first test but may still fail the second.
bool XMLExportC::writePointElement(std::string& buffer, const char* element, const AttributeListT& attributes,
                                   double north, double east, double height)
{
    if (!isSet(north) && !isSet(east)) {
        return false;
    }
    const TextListT texts = coordinateTexts(north, east, height);
    if (texts.empty()) {
        return false;
    }
    writeElement(buffer, element, &attributes, &texts, true);
    return true;
}

void XMLExportC::writeProperty(std::string& buffer, const char* label, const std::string& value)
{
    const AttributeListT attributes = {{"label", label}, {"value", value}};
    writeElement(buffer, "Property", &attributes, nullptr, true);
}

std::string XMLExportC::distance(double value) const { return number(0, value, SPL_UNIT_DISTANCE); }

// The unit class of Hz readings converts only from the display to the instrument; written out, a
// direction is an angle of the circle reading's value id.
std::string XMLExportC::horizontalAngle(double radians) const
{
    return number(kHorizontalAngleId, radians, SPL_UNIT_ANGLE);
}

std::string XMLExportC::zenithAngle(double radians) const { return number(kZenithAngleId, radians, SPL_UNIT_ANGLE); }

// The lookup goes by record number, not by name: name is used only when the record was never
// registered, and 0 is returned then. A registered record gets the exact name its CgPoint was
// written under. If "P1" was first taken by record 12, record 57 of the same name gives "P1@57"
// and record 12 gives plain "P1".
int XMLExportC::getPointReference(std::string_view name, std::int32_t keyWord, std::string& result) const
{
    std::string_view registered;
    bool firstOfName = false;
    if (!pointNames_.find(keyWord, registered, firstOfName)) {
        result.assign(name);
        return 0;
    }
    result.assign(registered);
    if (!firstOfName) {
        appendDecoration(result, keyWord);
    }
    return 1;
}

// Returns 1 when the id is already taken, whichever record holds it, and then stores nothing;
// returns 0 when the id has just been given to this record. A second call for the same record
// therefore also returns 1.
int XMLExportC::registerSetupId(const std::string& id, std::int32_t keyWord)
{
    for (const SetupIdT& entry : setupIds_) {
        if (entry.id == id) {
            return 1;
        }
    }
    setupIds_.push_back({id, keyWord});
    return 0;
}

// Unlike registerSetupId(), this needs the id and the record number to match: 1 means that this
// very record holds the plain id.
int XMLExportC::isSetupIdRegistered(const std::string& id, std::int32_t keyWord) const
{
    for (const SetupIdT& entry : setupIds_) {
        if (entry.id == id && entry.keyWord == keyWord) {
            return 1;
        }
    }
    return 0;
}

// std::remove only shifts the kept characters forward; the erase cuts off the leftover tail.
void XMLExportC::removeCharacter(std::string& text, char character)
{
    text.erase(std::remove(text.begin(), text.end(), character), text.end());
}

// Both the InstrumentDetails element and each setup's instrumentDetailsID take their text from
// here, so the reference and the id it points to stay equal.
std::string XMLExportC::instrumentId() const
{
    double display = 0.0, serial = 0.0;
    teskGetSysValue(systemValue::serialNumber, kRelationCurrent, display, serial);
    return format("Orv_%d", static_cast<int>(serial));
}

// ---- Points ----

int XMLExportC::writeNextJobPoint(std::string& buffer)
{
    // One call handles one record of one source. The sources run in a fixed order, which decides
    // who registers a name first: traverse points, stations, targets, then measurements. The call
    // that uses up the last record still answers kMoreToCome; the one after it finds all four
    // flags set and answers kDocumentDone.
    int result = kDocumentDone;
    if (!traversePointsDone_) {
        result = writeNextTraversePoint(buffer);
    } else if (!stationsDone_) {
        result = writeNextStation(buffer);
    } else if (!targetPointsDone_) {
        result = writeNextTargetPoint(buffer);
    } else if (!measurementsDone_) {
        result = writeNextMeasuredPoint(buffer);
    }
    // Cleared only after the step, because writeNextMeasuredPoint() reads it to see whether
    // anything came before it.
    firstStep_ = false;
    return result;
}

int XMLExportC::writeNextTraversePoint(std::string& buffer)
{
    const FSRecordKeyT key = traversePoints_.getKey();
    FSTraTargetPointC point;
    // A record that cannot be read is passed over, never tried again.
    if (point.load(key)) {
        // Counts records that were read, including those that give no element below.
        ++written_;
        std::string name;
        // The coordinates are tested first so that a point without any does not register a name. A
        // nonzero answer from registerPointName() drops the point. The name written is the one
        // registration gives back, while oID keeps the point id as stored.
        if ((isSet(point.getNorth()) || isSet(point.getEast())) &&
            registerPointName(point.getPointId(), key.word, false, name) == 0) {
            AttributeListT attributes = {{"name", name}, {"oID", point.getPointId()}};
            if (point.getDescription()[0] != '\0') {
                attributes.push_back({"desc", point.getDescription()});
            }
            attributes.push_back({"role", "control point"});
            if (point.getDateTime().isValid()) {
                attributes.push_back({"timeStamp", stampText(point.getDateTime())});
            }
            writePointElement(buffer, "CgPoint", attributes, point.getNorth(), point.getEast(), point.getHeight());
        }
    }
    moveOn(traversePoints_, traversePointsDone_);
    return kMoreToCome;
}

int XMLExportC::writeNextStation(std::string& buffer)
{
    const FSRecordKeyT key = stations_.getKey();
    FSStationC station;
    if (station.load(key) && (isSet(station.getNorth()) || isSet(station.getEast()))) {
        // The empty name is a placeholder in slot 0 that the registration below fills in, so
        // "name" has to stay the first attribute.
        AttributeListT attributes = {{"name", ""}, {"oID", station.getStationNr()}};
        if (station.getDateTime().isValid()) {
            attributes.push_back({"timeStamp", stampText(station.getDateTime())});
        }
        // The texts are tried before registering: a station that would give no element must not
        // take up a name. Unlike the control points, a station is written whatever the
        // registration answers.
        if (!coordinateTexts(station.getNorth(), station.getEast(), station.getHeight()).empty()) {
            registerPointName(station.getStationNr(), key.word, true, attributes[0].value);
            writePointElement(buffer, "CgPoint", attributes, station.getNorth(), station.getEast(),
                              station.getHeight());
        }
    }
    moveOn(stations_, stationsDone_);
    return kMoreToCome;
}

int XMLExportC::writeNextTargetPoint(std::string& buffer)
{
    const FSRecordKeyT key = targetPoints_.getKey();
    // The cursor runs over two kinds of record, so the type is read from the key before a class is
    // chosen to load it. A key of any other type leaves loaded false and is stepped over.
    const int itemType = FSItemC::getItemTypeOfKey(key);
    std::string id, description;
    double east = HUGE_VAL, north = HUGE_VAL, height = HUGE_VAL;
    DateTimeC stamp;
    bool loaded = false;
    // Both kinds of target point carry the same values under the same names.
    const auto take = [&](auto&& target) {
        // The values are copied into the outer variables because the record passed in is a
        // temporary that ends with the call.
        if ((loaded = target.load(key))) {
            id = target.getPointId();
            description = target.getCode();
            east = target.getEast();
            north = target.getNorth();
            height = target.getHeight();
            stamp = target.getDateTime();
        }
    };
    if (itemType == FSFreeStationTargetPointC::kItemType) {
        take(FSFreeStationTargetPointC());
    } else if (itemType == FSHipTarget::kItemType) {
        take(FSHipTarget());
    }
    // As with the traverse points, the name is registered only for a target that has a plane
    // coordinate, and a nonzero registration answer leaves the target out.
    if (loaded && (isSet(north) || isSet(east))) {
        ++written_;
        std::string name;
        if (registerPointName(id, key.word, false, name) == 0) {
            AttributeListT attributes = {{"name", name}, {"oID", id}};
            if (!description.empty()) {
                attributes.push_back({"desc", description});
            }
            attributes.push_back({"role", "control point"});
            if (stamp.isValid()) {
                attributes.push_back({"timeStamp", stampText(stamp)});
            }
            writePointElement(buffer, "CgPoint", attributes, north, east, height);
        }
    }
    moveOn(targetPoints_, targetPointsDone_);
    return kMoreToCome;
}

int XMLExportC::writeNextMeasuredPoint(std::string& buffer)
{
    FSMeasurementC measurement;
    // The cursor must advance here too, or the same unreadable record would be met on every later
    // call.
    if (!measurement.load(measurements_.getKey())) {
        moveOn(measurements_, measurementsDone_);
        return kMoreToCome;
    }
    const int application = measurement.getApplicationId();
    const int sub = measurement.getApplicationSubId();
    if (application == program_id::kFreeStation && sub == kOrientationSubId) {
        // A target measurement of the free station that computed its own station gives no point.
        FSStationResultC result;
        FSStationC station;
        // The measurement is skipped when its nearest station is also the nearest one before the
        // result, meaning that no station was stored between the two. With station 10, result 12
        // and measurement 15, both searches end at 10 and the measurement is skipped. With a
        // further station 14, the measurement finds 14 but the result does not, and the point is
        // written.
        if (loadPrevious(measurement, result) && loadPrevious(measurement, station) &&
            sameKey(previousKey(result, FSStationC::kItemType), station.getKey())) {
            moveOn(measurements_, measurementsDone_);
            return kMoreToCome;
        }
    }
    // Looks one record ahead and normally steps back again, so that the final moveOn() leaves this
    // record and not the next one.
    if (sub == kOrientationSubId && !measurements_.isLast()) {
        measurements_.next();
        const FSRecordKeyT following = measurements_.getKey();
        bool stayOnFollowing = false;
        if (application == program_id::kTraverse) {
            // Happens once, for the first traverse orientation measurement that has a record after
            // it. If the traverse did not start with a backsight, that measurement takes the point
            // id of the one following it. The flag is set even when nothing was changed, so later
            // ones keep their own id.
            if (!traverseFix_) {
                FSMeasurementC next;
                if (!traverseStart_ && next.load(following)) {
                    measurement.setPointId(next.getPointId());
                }
                traverseFix_ = true;
            }
        } else {
            // After a merge the cursor stays on the second face, so the moveOn() at the end passes
            // over both records and the pair gives one point.
            stayOnFollowing = mergeFaceMeasurements(measurement, following, facePair_) == kMerged;
        }
        if (!stayOnFollowing) {
            measurements_.prev();
        }
    } else if (sub != kOrientationSubId) {
        // An ordinary measurement turns pairing on again. After a merged pair, the orientation
        // measurements up to here are not paired but go through the angle branch of
        // mergeFaceMeasurements().
        facePair_ = true;
    }
    // Read after the face step, which may have changed the measurement's distance and angles.
    const double north = measurement.getNorth();
    const double east = measurement.getEast();
    const double height = measurement.getHeight();
    FSThematicCodingValueC coding;
    const FSRecordKeyT codingKey = previousKey(measurement, FSThematicCodingValueC::kItemType);
    // A code belongs to a point only when its record directly precedes it. Coding record 40 codes
    // measurement 41, but not measurement 42, although 42 finds the same coding as its nearest.
    // For a merged pair the key is that of the first face.
    const bool coded = codingKey.isValid() && coding.load(codingKey) && coding.getCode()[0] != '\0' &&
                       codingKey.word + 1 == measurement.getKey().word;
    if ((isSet(north) || isSet(east)) && !coordinateTexts(north, east, height).empty()) {
        // A coded point and the point after one each open a group of their own.
        if (previousPointCoded_ || (coded && !firstStep_)) {
            closeElement(buffer, "CgPoints");
            writeElement(buffer, "CgPoints", nullptr, nullptr, false);
        }
        previousPointCoded_ = coded;
        std::string name;
        // Repeated names do not suppress a measured point; it is written under whatever name the
        // registration gives back, and observations find that name again through the record
        // number.
        registerPointName(measurement.getPointId(), measurement.getKey().word, true, name);
        AttributeListT attributes = {{"name", name}, {"oID", measurement.getPointId()}};
        if (coded) {
            attributes.push_back({"code", coding.getCode()});
            if (coding.getDescription()[0] != '\0') {
                attributes.push_back({"desc", coding.getDescription()});
            }
        }
        attributes.push_back({"role", "measured"});
        if (measurement.getDateTime().isValid()) {
            attributes.push_back({"timeStamp", stampText(measurement.getDateTime())});
        }
        writePointElement(buffer, "CgPoint", attributes, north, east, height);
    }
    // Stands outside the coordinate test, so the code of a measurement without coordinates is
    // still written, into the group that is open at that moment.
    if (coded) {
        writeCodeFeature(buffer, "pointCode", coding, false);
        // The group's points come before its features: the next point opens a new group.
        previousPointCoded_ = true;
    }
    moveOn(measurements_, measurementsDone_);
    return kMoreToCome;
}

// Shared by point codes and free codes. Only free codes ask for the time stamp; a point code's
// CgPoint carries a stamp of its own.
void XMLExportC::writeCodeFeature(std::string& buffer, const char* featureCode, const FSCodingValueC& coding,
                                  bool stamped)
{
    const AttributeListT feature = {{"code", featureCode}};
    writeElement(buffer, "Feature", &feature, nullptr, false);
    if (stamped && coding.getDateTime().isValid()) {
        writeProperty(buffer, "timeStamp", stampText(coding.getDateTime()));
    }
    writeProperty(buffer, "code", coding.getCode());
    writeProperty(buffer, "codeDesc", coding.getDescription());
    // The label keeps the number of the attribute's slot, counted from 1, and empty slots are
    // skipped. With slots 0 and 2 filled, the labels are "Attribute 1" and "Attribute 3".
    for (int i = 0; i < FSCodingValueC::kAttributeCount; ++i) {
        const char* value = coding.getAttributeValue(i);
        if (value != nullptr && value[0] != '\0') {
            writeProperty(buffer, format("%s%d", "Attribute ", i + 1).c_str(), value);
        }
    }
    closeElement(buffer, "Feature");
}

// Turns two readings of one target in opposite faces into one. first is changed in place, and only
// when the answer is kMerged or kHzOriented; on any other answer it is as it came in. facePair
// goes in as leave to pair and comes back false after a merge, which sends the next call with the
// same flag down the angle branch.
int XMLExportC::mergeFaceMeasurements(FSMeasurementC& first, const FSRecordKeyT& followingKey, bool& facePair)
{
    if (!facePair) {
        // The record after a merged pair: its angle is turned by the orientation after the one it was
        // measured under (the first one when it has none).
        FSUserIteratorC copy;
        // A cursor of its own, so that the position of setups_ on the same kind of record is not
        // disturbed.
        startCursor(copy, {FSOrientationResultC::kItemType}, jobName_.c_str());
        const FSRecordKeyT own = previousKey(first, FSOrientationResultC::kItemType);
        // Walks to the measurement's own orientation and then one further. With orientations at
        // 20, 50 and 80, a measurement at 60 was taken under 50 and is turned by 80. The count
        // bounds the walk should the key not be met.
        if (own.isValid()) {
            const std::int32_t count = copy.getCount();
            for (std::int32_t i = 0; i < count && !sameKey(copy.getKey(), own); ++i) {
                copy.next();
            }
            copy.next();
        }
        FSOrientationResultC orientation;
        if (!orientation.load(copy.getKey())) {
            return kMergeLoadFailed;
        }
        // The remainder brings the sum back below a full circle: 5.0 + 2.0 rad gives about 0.717.
        first.setHz(std::fmod(first.getHz() + orientation.getOrientation(), angles::kTruncatedTwoPi));
        return kHzOriented;
    }
    FSMeasurementC second;
    if (!second.load(followingKey)) {
        return kMergeLoadFailed;
    }
    // A zenith reading above half a circle means the telescope was in the second face. Compare
    // directFace in writeNextObservation(), which uses the same limit.
    const bool firstIsFaceTwo = first.getV() > angles::kTruncatedPi;
    const bool secondIsFaceTwo = second.getV() > angles::kTruncatedPi;
    // A pair needs a second orientation measurement, to the same point id, in the other face. Two
    // readings in the same face are repeats and stay separate.
    if (second.getApplicationSubId() != kOrientationSubId || std::strcmp(second.getPointId(), first.getPointId()) != 0 ||
        firstIsFaceTwo == secondIsFaceTwo) {
        return kNotAPair;
    }
    // An orientation stored between the two readings means that they belong to different setups,
    // so they must not be averaged.
    if (!sameKey(previousKey(first, FSOrientationResultC::kItemType),
                 previousKey(second, FSOrientationResultC::kItemType))) {
        facePair = true;
        return kOtherOrientation;
    }
    // The correction needs to know which reading is which face, and either face may have been
    // measured first.
    const double faceOne = firstIsFaceTwo ? second.getV() : first.getV();
    const double faceTwo = firstIsFaceTwo ? first.getV() : second.getV();
    // An unset distance is HUGE_VAL; where that is infinity, the mean is infinite as well, so
    // isSet() still reports the merged distance as missing.
    first.setSlopeDistance((first.getSlopeDistance() + second.getSlopeDistance()) * 0.5);
    // Half the sum of both faces' deviations is the index error, and it is added to the first
    // reading. In degrees, 80.02 and 280.00 give (90 - 80.02) + (270 - 280.00) = -0.02, half of it
    // -0.01, hence 80.01. Had 280.00 come first, the result would be 279.99: the merged reading
    // keeps the face of the first. Its horizontal direction is not averaged.
    first.setV(first.getV() + ((angles::kTruncatedHalfPi - faceOne) + (angles::kTruncatedThreeHalfPi - faceTwo)) * 0.5);
    facePair = false;
    return kMerged;
}

int XMLExportC::writeFreeCodes(std::string& buffer)
{
    // Survey is closed on the call after the last coding record, and only if a free code opened
    // it. A job without free codes thus gets no Survey element from here, and a repeated call
    // writes nothing more.
    if (freeCodesDone_) {
        if (surveyOpen_) {
            closeElement(buffer, "Survey");
            surveyOpen_ = false;
        }
        return kDocumentDone;
    }
    FSThematicCodingValueC coding;
    // A coding record with a point id is not a free code and is skipped. Survey and its header
    // wait for the first real free code.
    if (coding.load(codings_.getKey()) && coding.getPointId()[0] == '\0') {
        if (!surveyOpen_) {
            writeElement(buffer, "Survey", nullptr, nullptr, false);
            const AttributeListT header = {{"name", "free codes"}};
            writeElement(buffer, "SurveyHeader", &header, nullptr, true);
            surveyOpen_ = true;
        }
        writeCodeFeature(buffer, "freeCode", coding, true);
    }
    moveOn(codings_, freeCodesDone_);
    return kMoreToCome;
}

// ---- Instrument and corrections ----

void XMLExportC::writeEquipment(std::string& buffer)
{
    // Survey, Equipment and InstrumentDetails are all still open when this function returns; it
    // closes none of them, so whoever ends the section has to close them innermost first.
    writeElement(buffer, "Survey", nullptr, nullptr, false);
    const AttributeListT header = {{"name", ""}};
    writeElement(buffer, "SurveyHeader", &header, nullptr, true);
    writeElement(buffer, "Equipment", nullptr, nullptr, false);
    // Each system value comes in two forms. The display form is thrown away and overwritten by the
    // next call; the other one is used, because number() does the conversion for the file.
    double display = 0.0, serial = 0.0, horizontal = 0.0, vertical = 0.0;
    teskGetSysValue(systemValue::serialNumber, kRelationCurrent, display, serial);
    teskGetSysValue(systemValue::collimationError, kRelationCurrent, display, horizontal);
    teskGetSysValue(systemValue::verticalCollimation, kRelationCurrent, display, vertical);
    char model[256] = {};
    // On a failed read the buffer may hold part of a text, so it is emptied to make the fallback
    // name below take effect.
    if (teskGetSysAscii(systemText::instrumentName, model) != 0) {
        model[0] = '\0';
    }
    std::string modelText = model[0] != '\0' ? model : "QM21/43/65";
    for (char& c : modelText) {
        // A double quote would end an attribute value that is itself written in double quotes.
        if (c == '"') {
            c = '\'';
        }
    }
    const AttributeListT details = {
        {"id", instrumentId()},
        {"manufacturer", kMaker},
        {"model", modelText},
        {"serialNumber", format("%d", static_cast<int>(serial))},
        {"horizCollimation", horizontalAngle(horizontal)},
        {"vertCollimation", zenithAngle(vertical)},
    };
    writeElement(buffer, "InstrumentDetails", &details, nullptr, false);
}

int XMLExportC::writeNextCorrections(std::string& buffer)
{
    // One corrections record per call. The answer kDocumentDone comes on the call after the last
    // record and writes nothing.
    if (correctionsDone_) {
        return kDocumentDone;
    }
    FSCorrectionsC corrections;
    if (corrections.load(corrections_.getKey())) {
        // The radius starts out unset, so it is left out of the list if the system value does not
        // fill it in. It is the current system setting, not part of the stored record as the other
        // values are.
        double display = 0.0, radius = HUGE_VAL;
        teskGetSysValue(systemValue::earthRadius, kRelationCurrent, display, radius);
        const AttributeListT feature = {{"code", "OrvCorrection"}};
        writeElement(buffer, "Feature", &feature, nullptr, false);
        // The record number serves as the id: OrvCorrectionRef in each observation carries the
        // same number to point back here.
        writeProperty(buffer, "oID", format("%d", corrections.getKey().word));
        // The record keeps the relative humidity; the file carries the psychrometer's wet temperature for it.
        double wetTemperature = HUGE_VAL;
        // A nonzero answer means no usable conversion, so whatever was left in the variable is
        // replaced by the unset value and the property is dropped below.
        if (teskConvertDryRel2Wet(corrections.getAirPressure(), corrections.getDryTemperature(),
                                  corrections.getRelativeHumidity(), wetTemperature) != 0) {
            wetTemperature = HUGE_VAL;
        }
        // The order of this table is the order in the file. SPL_UNIT_TEXT marks plain factors and
        // ppm values, which are written with six decimals and no unit conversion.
        const struct {
            const char* label;
            double value;
            std::uint32_t unit;
        } values[] = {
            {"referenceRadius", radius, SPL_UNIT_DISTANCE},
            {"offsetCentralMeridian", corrections.getCentralMeridianOffset(), SPL_UNIT_DISTANCE},
            {"scaleFactorCentralMeridian", corrections.getCentralMeridianScale(), SPL_UNIT_TEXT},
            {"dryTemperature", corrections.getDryTemperature(), SPL_UNIT_TEMPERATURE},
            {"wetTemperature", wetTemperature, SPL_UNIT_TEMPERATURE},
            {"pressure", corrections.getAirPressure(), SPL_UNIT_PRESSURE},
            {"refractionCoefficient", corrections.getRefractionCoefficient(), SPL_UNIT_TEXT},
            {"atmosphericPPM", corrections.getAtmosphericPpm(), SPL_UNIT_TEXT},
            {"projectionPPM", corrections.getProjectionPpm(), SPL_UNIT_TEXT},
            {"heightReductionPPM", corrections.getHeightReductionPpm(), SPL_UNIT_TEXT},
            {"individualPPM", corrections.getIndividualPpm(), SPL_UNIT_TEXT},
        };
        for (const auto& value : values) {
            // A value the record does not hold is left out rather than written as a number.
            if (isSet(value.value)) {
                writeProperty(buffer, value.label,
                              value.unit == SPL_UNIT_TEXT ? format("%.6f", value.value)
                                                          : number(0, value.value, value.unit));
            }
        }
        closeElement(buffer, "Feature");
    }
    moveOn(corrections_, correctionsDone_);
    return kMoreToCome;
}

// ---- Setups and observations ----

std::string XMLExportC::setupIdOf(const FSOrientationResultC& orientation, const FSStationC& station,
                                  bool registering)
{
    // A setup id is the station's name, with a "T" for a traverse, and the record number added
    // only when the plain id belongs to another setup. Station "100" oriented by records 20 and 75
    // gives "OrvSetupID_100" and "OrvSetupID_10075"; if both are traverse setups,
    // "OrvSetupID_100T" and "OrvSetupID_100T75".
    const bool traverse = orientation.getApplicationId() == program_id::kTraverse;
    const std::int32_t keyWord = orientation.getKey().word;
    const std::string base = asXmlName(format(traverse ? "%s%sT" : "%s%s", "OrvSetupID_", station.getStationNr()));
    // The two calls answer with opposite senses. Registering takes the id if it is free and
    // decorates it when taken; otherwise the id is only looked up and decorated when this record
    // does not hold it. Both ways agree only if each setup was registered once, and before it is
    // looked up. The check works on the cleaned name, so stations "A/1" and "A:1", both "A_1", are
    // kept apart as well.
    const bool decorated = registering ? registerSetupId(base, keyWord) == 1 : isSetupIdRegistered(base, keyWord) == 0;
    if (!decorated) {
        return base;
    }
    return asXmlName(
        format(traverse ? "%s%sT%d" : "%s%s%d", "OrvSetupID_", station.getStationNr(), static_cast<int>(keyWord)));
}

// Ends the current setup and picks the state that follows. opened tells whether an InstrumentSetup
// element is open and has to be closed.
XMLExportStateT XMLExportC::nextSetup(std::string& buffer, bool opened)
{
    if (opened) {
        closeElement(buffer, "InstrumentSetup");
    }
    if (setups_.isLast()) {
        return XMLExportStateT::kTraverse;
    }
    // The state kept per setup is reset before the cursor moves on. Without this, the next setup's
    // first sighting would not count as its backsight, and its measurement count would build on
    // the old one.
    ++setupIndex_;
    firstObservation_ = true;
    setupMeasurementCount_ = 0;
    setups_.next();
    return setups_.getKey().isValid() ? XMLExportStateT::kSetupStart : XMLExportStateT::kTraverse;
}

int XMLExportC::writeInstrumentSetup(std::string& buffer)
{
    FSOrientationResultC orientation;
    const FSRecordKeyT key = setups_.getKey();
    // Up to the InstrumentSetup element nothing is written, so the failures here and at the
    // station leave the buffer as it was and register no setup id.
    if (!orientation.load(key)) {
        return kFailed;
    }
    FSRecordKeyT previous;
    previous.unset();
    // Looks at the neighbours on both sides and returns to the setup each time; the rest of the
    // work relies on setups_ standing on this orientation.
    if (!setups_.isFirst()) {
        setups_.prev();
        previous = setups_.getKey();
        setups_.next();
    }
    // The limits at the ends of the job are chosen so that plain comparisons work: each record
    // number is above -1 and, short of the largest one, below the maximum.
    previousSetupWord_ = previous.isValid() ? previous.word : -1;
    nextSetupWord_ = std::numeric_limits<std::int32_t>::max();
    if (!setups_.isLast()) {
        setups_.next();
        if (setups_.getKey().isValid()) {
            nextSetupWord_ = setups_.getKey().word;
        }
        setups_.prev();
    }
    // The setup's orientation measurements: those stored since the previous setup.
    std::uint32_t count = 0;
    for (bool more = measurements_.getKey().isValid(); more;) {
        const FSRecordKeyT at = measurements_.getKey();
        // Records run in stored order, so the first number at or above the setup's own ends the
        // count.
        if (at.word >= key.word) {
            break;
        }
        FSMeasurementC measurement;
        if (at.word > previousSetupWord_ && measurement.load(at) &&
            measurement.getApplicationSubId() == kOrientationSubId) {
            ++count;
        }
        more = !measurements_.isLast();
        measurements_.next();
    }
    // The count has moved the cursor, so it is put back on the job's first measurement.
    // writeNextObservation() then goes through the whole list for this setup and picks out what
    // belongs to it.
    measurementsDone_ = !(measurements_.firstInJob(jobName_.c_str()) && measurements_.getKey().isValid());
    // writeBacksight() uses this count to find how many targets to step back, so it has to be
    // complete before that call.
    setupMeasurementCount_ += count;
    FSStationC station;
    // The setup stands on the nearest station stored before its orientation; without one there is
    // no name or id to write, and the setup fails.
    if (!loadPrevious(orientation, station)) {
        return kFailed;
    }
    // The only place in this flow that registers the id. The observations and the backsight reuse
    // the stored text instead of building it again.
    currentSetupId_ = setupIdOf(orientation, station, true);
    const int method = orientation.getMethod();
    const AttributeListT setup = {
        {"id", currentSetupId_},
        {"instrumentDetailsID", instrumentId()},
        {"stationName", station.getStationNr()},
        {"instrumentHeight", distance(station.getInstrumentHeight())},
        {"orientationAzimuth", method == FSOrientationResultC::kResection
                                   ? horizontalAngle(orientation.getValue1())
                                   : format("%.6f", 0.0)},
    };
    writeElement(buffer, "InstrumentSetup", &setup, nullptr, false);
    const AttributeListT feature = {{"code", "OrvSetup"}};
    writeElement(buffer, "Feature", &feature, nullptr, false);
    const char* type = "unknown";
    // A traverse setup without a starting backsight counts as a known azimuth whatever its method
    // says. writeNextObservation() sets traverseStart_ at the first traverse orientation
    // measurement, so from the next setup on the method decides again.
    if ((!traverseStart_ && orientation.getApplicationId() == program_id::kTraverse) ||
        method == FSOrientationResultC::kKnownAzimuth) {
        type = "knownAzimuth";
    } else if (method == FSOrientationResultC::kKnownBacksight) {
        type = "knownBacksight";
    } else if (method == FSOrientationResultC::kResection) {
        type = "resection";
    }
    writeProperty(buffer, "type", type);
    closeElement(buffer, "Feature");
    std::string reference;
    // Looked up by the station's record number, so the reference matches the CgPoint even when
    // that station's name had to be decorated.
    getPointReference(station.getStationNr(), station.getKey().word, reference);
    AttributeListT point = {{"pntRef", reference}, {"name", station.getStationNr()}};
    if (station.getDateTime().isValid()) {
        point.push_back({"timeStamp", stampText(station.getDateTime())});
    }
    const TextListT stationTexts = isSet(station.getNorth()) || isSet(station.getEast())
                                       ? coordinateTexts(station.getNorth(), station.getEast(), station.getHeight())
                                       : TextListT();
    writeElement(buffer, "InstrumentPoint", &point, &stationTexts, true);
    if (method == FSOrientationResultC::kKnownBacksight) {
        writeBacksight(buffer, orientation);
    }
    return kMoreToCome;
}

void XMLExportC::writeBacksight(std::string& buffer, FSOrientationResultC& orientation)
{
    // The first of the setup's backsight targets: one for each of its orientation measurements.
    const FSRecordKeyT nearest = previousKey(orientation, FSOrientationTargetPointC::kItemType);
    FSRecordKeyT chosen = nearest;
    // Each step goes from a target to the one before it, one step fewer than there are
    // measurements. With three measurements and targets at 44, 46 and 48, it starts at 48 and ends
    // at 44. If the chain ends early, the nearest target is taken instead of a half-way one. A
    // count of 0 or 1 takes no step.
    for (std::uint32_t step = 1; chosen.isValid() && step < setupMeasurementCount_; ++step) {
        FSOrientationTargetPointC stepped;
        const FSRecordKeyT earlier = stepped.load(chosen) ? previousKey(stepped, FSOrientationTargetPointC::kItemType)
                                                          : FSRecordKeyT();
        if (!earlier.isValid()) {
            chosen = nearest;
            break;
        }
        chosen = earlier;
    }
    FSOrientationTargetPointC target;
    const bool loaded = chosen.isValid() && target.load(chosen);
    // The one orientation angle serves both as azimuth and as circle reading.
    const std::string angle = horizontalAngle(orientation.getOrientation());
    AttributeListT backsight = {{"azimuth", angle}};
    // The schema takes no empty number: without its target the height is left out.
    if (loaded && isSet(target.getExtensionValue())) {
        backsight.push_back({"targetHeight", distance(target.getExtensionValue())});
    }
    backsight.push_back({"circle", angle});
    backsight.push_back({"setupID", currentSetupId_});
    writeElement(buffer, "Backsight", &backsight, nullptr, false);
    // Without a target the name stays empty but the BacksightPoint element is still written, with
    // no coordinates.
    std::string reference = loaded ? target.getPointId() : "";
    if (loaded) {
        getPointReference(target.getPointId(), target.getKey().word, reference);
    }
    AttributeListT point = {{"name", reference}};
    // pntRef is added for traverse setups only; for others the name alone identifies the point.
    if (orientation.getApplicationId() == program_id::kTraverse) {
        point.push_back({"pntRef", reference});
    }
    const TextListT texts = loaded && (isSet(target.getNorth()) || isSet(target.getEast()))
                                ? coordinateTexts(target.getNorth(), target.getEast(), target.getHeight())
                                : TextListT();
    writeElement(buffer, "BacksightPoint", &point, &texts, true);
    closeElement(buffer, "Backsight");
}

int XMLExportC::writeNextObservation(std::string& buffer)
{
    // Each call takes one measurement from the list and often writes nothing, since records of
    // other setups are passed over. kDocumentDone here means that this setup's observations are
    // complete, not the document.
    if (measurementsDone_) {
        return kDocumentDone;
    }
    FSOrientationResultC orientation;
    if (!orientation.load(setups_.getKey())) {
        return kDocumentDone;
    }
    // The next measurement of the job. A setup's observations are its orientation measurements, stored
    // since the setup before it, and the measurements stored after it up to the next setup.
    FSMeasurementC measurement;
    const FSRecordKeyT key = measurements_.getKey();
    // Taken before the cursor moves. On the last record moveOn() stays put, so without this flag
    // the measurement would be taken for its own successor further down.
    const bool last = measurements_.isLast();
    if (!measurement.load(key)) {
        moveOn(measurements_, measurementsDone_);
        return kMoreToCome;
    }
    const FSOrientationResultC& own = orientation;
    const bool orientationMeasurement = measurement.getApplicationSubId() == kOrientationSubId;
    const std::int32_t word = key.word;
    const std::int32_t setupWord = orientation.getKey().word;
    // With the previous setup at 20, this one at 50 and the next at 90, an orientation measurement
    // at 35 belongs here, as does an ordinary one at 70. An ordinary one at 35 was measured under
    // the previous setup and is passed over.
    const bool ofThisSetup = (orientationMeasurement && word > previousSetupWord_ && word < setupWord) ||
                             (word > setupWord && word < nextSetupWord_);
    // The step comes before the tests, so that each early return below already leaves the cursor
    // on the following record. The look-ahead further down relies on that position too.
    moveOn(measurements_, measurementsDone_);
    // The orientation sightings of a resection give no observations of their own.
    if (!ofThisSetup || (own.getMethod() == FSOrientationResultC::kResection && orientationMeasurement)) {
        return kMoreToCome;
    }
    bool traverseBacksight = false;
    if (measurement.getApplicationId() == program_id::kTraverse && orientationMeasurement) {
        // Only the first traverse orientation measurement is written, as the backsight, and only
        // if the traverse did not start with one. It takes the point id of the measurement after
        // it, matching the name given in writeNextMeasuredPoint(). Setting traverseStart_ makes
        // all later ones return here.
        if (traverseStart_) {
            return kMoreToCome;
        }
        FSMeasurementC following;
        if (!last && following.load(measurements_.getKey())) {
            measurement.setPointId(following.getPointId());
        }
        traverseStart_ = true;
        traverseBacksight = true;
    }
    if (firstObservation_ && !last) {
        // A local flag, always true on entry, so this call tries to pair the faces and never takes
        // the angle branch. The pairing state of the point section is left alone.
        bool facePair = true;
        if (mergeFaceMeasurements(measurement, measurements_.getKey(), facePair) == kMerged) {
            // The second face has gone into this observation, so its record must not be written
            // again.
            moveOn(measurements_, measurementsDone_);
        }
    }
    FSStationC station;
    // A measurement with no station before it gives no observation. firstObservation_ stays set in
    // that case, so the next one can still become the backsight.
    if (!loadPrevious(measurement, station)) {
        return kMoreToCome;
    }
    double hz = measurement.getHz();
    if (own.getMethod() == FSOrientationResultC::kResection &&
        measurement.getApplicationId() != program_id::kFreeStation) {
        const double orientationAngle = own.getValue1();
        // Turns the circle reading into an angle from the resection's orientation, adding a full
        // circle first where the difference would be negative. In degrees, reading 10 with
        // orientation 350 gives 10 + 360 - 350 = 20; reading 200 with orientation 50 gives 150.
        hz = (hz < orientationAngle ? hz + angles::kTruncatedTwoPi : hz) - orientationAngle;
        measurement.setHz(hz);
    }
    // Must come before the flag is cleared, because the purpose depends on whether this is the
    // setup's first observation.
    const std::string purpose = observationPurpose(measurement, own, traverseBacksight);
    firstObservation_ = false;
    const double horizontal = measurement.getHorizontalDistance();
    double slope = measurement.getSlopeDistance();
    // slope is passed as both arguments, so after a failure it is read afresh from the measurement
    // instead of being relied on.
    if (!measurement.reduceDistance(slope, slope)) {
        slope = measurement.getSlopeDistance();
    }
    AttributeListT observation = {
        {"setupID", currentSetupId_},
        {"purpose", purpose},
        {"targetHeight", distance(measurement.getTargetHeight())},
        {"horizAngle", horizontalAngle(hz)},
        {"zenithAngle", zenithAngle(measurement.getV())},
    };
    // The target refers to a point only when both distances are there; a direction alone gets just
    // the name.
    const bool distances = isSet(horizontal) && isSet(slope);
    if (isSet(horizontal)) {
        observation.push_back({"horizDistance", distance(horizontal)});
    }
    if (isSet(slope)) {
        observation.push_back({"slopeDistance", distance(slope)});
    }
    // A merged pair keeps the face of its first reading, and so does this attribute.
    observation.push_back({"directFace", measurement.getV() > angles::kTruncatedPi ? "false" : "true"});
    if (measurement.getDateTime().isValid()) {
        observation.push_back({"timeStamp", stampText(measurement.getDateTime())});
    }
    // Stays open so that the target point and the information feature are written inside it; it is
    // closed at the end.
    writeElement(buffer, "RawObservation", &observation, nullptr, false);
    std::string reference;
    getPointReference(measurement.getPointId(), measurement.getKey().word, reference);
    AttributeListT target = {{"name", reference}};
    if (distances) {
        target.push_back({"pntRef", reference});
    }
    const double north = measurement.getNorth();
    const double east = measurement.getEast();
    const TextListT texts = isSet(north) || isSet(east) ? coordinateTexts(north, east, measurement.getHeight())
                                                        : TextListT();
    writeElement(buffer, "TargetPoint", &target, &texts, true);
    const AttributeListT info = {{"code", "observationInfo"}};
    writeElement(buffer, "Feature", &info, nullptr, false);
    // The key held by the measurement is cleared, and the reference is taken from the stored
    // order: the nearest corrections record before the measurement. Its number equals the oID
    // written with the corrections, and the property is empty when there is none.
    measurement.setCorrectionsKey(FSRecordKeyT());
    const FSRecordKeyT corrections = previousKey(measurement, FSCorrectionsC::kItemType);
    writeProperty(buffer, "OrvCorrectionRef", corrections.isValid() ? format("%d", corrections.word) : "");
    writeProperty(buffer, "EDMType", edmType(measurement.getEdmMode()));
    writeProperty(buffer, "reflectorName", reflectorName(measurement.getPrismType()));
    writeProperty(buffer, "reflectorConstant", format("%.6f", measurement.getPrismConstant()));
    closeElement(buffer, "Feature");
    closeElement(buffer, "RawObservation");
    ++written_;
    return kMoreToCome;
}

std::string XMLExportC::observationPurpose(const FSMeasurementC& measurement, const FSOrientationResultC& orientation,
                                           bool traverseBacksight) const
{
    // The first observation of a setup counts as its backsight; the same sighting later in the
    // setup is a normal one.
    const char* backsightOrNormal = firstObservation_ ? "backsight" : "normal";
    // This test comes before those by program, so an orientation measurement to the setup's own
    // target is not labelled "resection" or by its measure code.
    if ((measurement.getApplicationSubId() == kOrientationSubId &&
         std::strcmp(measurement.getPointId(), orientation.getPointId()) == 0) ||
        traverseBacksight) {
        return backsightOrNormal;
    }
    if (measurement.getApplicationId() == program_id::kFreeStation) {
        return "resection";
    }
    if (measurement.getApplicationId() == program_id::kTraverse) {
        // Code 1 is the traverse's backsight code, the same one prepareTraverse() looks for.
        switch (measurement.getMeasureCode()) {
        case 1: return backsightOrNormal;
        case 4: return "sideshot";
        case 8: return "check";
        default: return "normal";
        }
    }
    return "normal";
}

// ---- Traverse ----

void XMLExportC::prepareTraverse()
{
    // Settles how the traverse began, and may first complete the job's data. A job without a
    // readable traverse result returns at once and leaves traverseStart_ as it was, as do the
    // other early returns below.
    const char* job = jobName_.c_str();
    FSUserIteratorC results;
    FSTraCalcResultC result;
    if (!startCursor(results, {FSTraCalcResultC::kItemType}, job) || !result.load(results.getKey())) {
        return;
    }
    const int method = result.loadTraverseAdjParameters().getMethod();
    // Methods 0 and 1 are those written as "compass" and "transit" in writeTraverse(). For them
    // the job needs a start backsight among its target points.
    if (method == 0 || method == 1) {
        FSUserIteratorC points;
        bool hasStartBacksight = false;
        for (bool more = startCursor(points, {FSTraTargetPointC::kItemType}, job); more;) {
            FSTraTargetPointC point;
            if (point.load(points.getKey()) && point.getValue() == FSTraTargetPointC::kStartBacksight) {
                hasStartBacksight = true;
                break;
            }
            more = !points.isLast();
            points.next();
        }
        // The missing point is made from the backsight target stored before the first traverse
        // station. This adds a record to the job itself, not just to the export; a later export
        // finds it in the search above and adds no second one.
        if (!hasStartBacksight) {
            FSUserIteratorC stations;
            FSTraStationInfoC firstStation;
            FSOrientationTargetPointC target;
            if (!startCursor(stations, {FSTraStationInfoC::kItemType}, job) ||
                !firstStation.load(stations.getKey()) || !loadPrevious(firstStation, target)) {
                return;
            }
            FSTraTargetPointC backsight(target.getPointId(), target.getEast(), target.getNorth(), target.getHeight(),
                                        FSTraTargetPointC::kStartBacksight);
            backsight.setDescription(target.getCode());
            backsight.setDateTime(target.getDateTime());
            // Set before storing, so that the record goes to the job being exported.
            backsight.setJobName(job);
            if (!backsight.store()) {
                return;
            }
        }
    }
    // The traverse starts with a backsight when the measurement that led into it was one.
    FSMeasurementIteratorC cursor;
    cursor.setWrapAround(false);
    cursor.setFlagFilter(1);
    // Keeps its value when the job holds no measurement, which then counts as a start without a
    // backsight.
    int lastCode = -1;
    for (bool more = cursor.firstInJob(job) && cursor.getKey().isValid(); more;) {
        FSMeasurementC measurement;
        FSOrientationResultC orientation;
        if (!measurement.load(cursor.getKey()) || !loadPrevious(measurement, orientation)) {
            return;
        }
        // Taken before the test, so the code of the first measurement under a traverse orientation
        // is the one that counts. With codes 3, 4 and 1, where only the third has a traverse
        // orientation, the result is 1 and traverseStart_ becomes true. If none has one, the last
        // measurement's code decides.
        lastCode = measurement.getMeasureCode();
        if (orientation.getApplicationId() == program_id::kTraverse) {
            break;
        }
        more = !cursor.isLast();
        cursor.next();
    }
    traverseStart_ = lastCode == 1;
}

int XMLExportC::writeTraverse(std::string& buffer)
{
    const char* job = jobName_.c_str();
    bool closed = false;
    bool hasClosingPoint = false;
    FSUserIteratorC points;
    for (bool more = startCursor(points, {FSTraTargetPointC::kItemType}, job); more;) {
        FSTraTargetPointC point;
        if (point.load(points.getKey())) {
            // An end station or a closing point closes the traverse; the closing point is also
            // noted by itself, because only it allows an angle distribution.
            closed = closed || point.getValue() == FSTraTargetPointC::kEndStation ||
                     point.getValue() == FSTraTargetPointC::kClosingPoint;
            hasClosingPoint = hasClosingPoint || point.getValue() == FSTraTargetPointC::kClosingPoint;
        }
        more = !points.isLast();
        points.next();
    }
    FSUserIteratorC configs;
    FSUserIteratorC results;
    FSTraConfigC config;
    FSTraCalcResultC result;
    // Exactly one configuration and one result are required: with none or several it would be open
    // which one describes the traverse. The check precedes all output, so a failure writes
    // nothing.
    if (!startCursor(configs, {FSTraConfigC::kItemType}, job) || configs.getCount() != 1 ||
        !startCursor(results, {FSTraCalcResultC::kItemType}, job) || results.getCount() != 1 ||
        !config.load(configs.getKey()) || !result.load(results.getKey())) {
        return kFailed;
    }
    const FSTraAdjParametersC adjustment = result.loadTraverseAdjParameters();
    const AttributeListT traverse = {{"code", "traverse"}};
    // This feature is not closed here; only the configuration inside it is.
    writeElement(buffer, "Feature", &traverse, nullptr, false);
    writeProperty(buffer, "oID", config.getTraverseId());
    writeProperty(buffer, "timeStamp", config.getDateTime().isValid() ? stampText(config.getDateTime()) : "");
    const AttributeListT settings = {{"code", "traverseConfig"}};
    writeElement(buffer, "Feature", &settings, nullptr, false);
    if (config.getDescription()[0] != '\0') {
        writeProperty(buffer, "description", config.getDescription());
    }
    if (config.getObserver()[0] != '\0') {
        writeProperty(buffer, "observer", config.getObserver());
    }
    writeProperty(buffer, "noOfSets", format("%d", config.getNumOfSets()));
    const int method = adjustment.getMethod();
    // Any method other than 0 and 1 is a Helmert adjustment if the traverse is closed, and none if
    // it is open. Method 2 with an end station but no closing point gives "helmert2D" here and
    // "none" for the angle distribution.
    writeProperty(buffer, "method", method == 0 ? "compass" : method == 1 ? "transit" : closed ? "helmert2D" : "none");
    writeProperty(buffer, "angleDistr", hasClosingPoint && method != 2 ? "equally" : "none");
    const int heights = adjustment.getHeightDistribution();
    writeProperty(buffer, "heightDistr", heights == 0   ? "noDistribution"
                                         : heights == 1 ? "equally"
                                         : heights == 2 ? "byDistance"
                                                        : "none");
    writeProperty(buffer, "applyScale", adjustment.getApplyScale() ? "yes" : "no");
    writeProperty(buffer, "useStartAzimuth", adjustment.getUseStartAzimuth() ? "yes" : "no");
    writeProperty(buffer, "useEndAzimuth", "no");
    closeElement(buffer, "Feature");
    return kMoreToCome;
}

int XMLExportC::writeTraverseStations(std::string& buffer)
{
    FSUserIteratorC stations;
    // A traverse without station records is a failure, and is answered before the feature is
    // opened.
    if (!startCursor(stations, {FSTraStationInfoC::kItemType}, jobName_.c_str())) {
        return kFailed;
    }
    const AttributeListT feature = {{"code", "traverseStations"}};
    writeElement(buffer, "Feature", &feature, nullptr, false);
    for (bool more = true; more;) {
        FSTraStationInfoC info;
        FSStationC station;
        FSOrientationResultC orientation;
        // All stations are written in a single call. One whose station or orientation cannot be
        // found is left out without failing the rest.
        if (info.load(stations.getKey()) && loadPrevious(info, station) && loadPrevious(info, orientation)) {
            // Only looks the id up, so the setups must have been written before; an orientation
            // not registered by then would get the decorated form.
            writeProperty(buffer, "setupID", setupIdOf(orientation, station, false));
        }
        more = !stations.isLast();
        stations.next();
    }
    closeElement(buffer, "Feature");
    return kMoreToCome;
}

int XMLExportC::writeNextTraverseControlPoint(std::string& buffer)
{
    // writeNextTraversePoint() uses the same cursor and flag and leaves the flag set when it is
    // through. Both have to be put back to the start before the first call here, or the section
    // fails.
    if (traversePointsDone_) {
        return kFailed;
    }
    // Standing on the first record is what marks the first call, so the enclosing feature is
    // opened exactly there.
    if (traversePoints_.isFirst()) {
        const AttributeListT feature = {{"code", "traverseControlPoints"}};
        writeElement(buffer, "Feature", &feature, nullptr, false);
    }
    FSTraTargetPointC point;
    // An unreadable point is left out, but the steps below still run, so the enclosing feature
    // gets closed.
    if (point.load(traversePoints_.getKey())) {
        const AttributeListT feature = {{"code", "traverseControlPoint"}};
        writeElement(buffer, "Feature", &feature, nullptr, false);
        writeProperty(buffer, "pntRef", point.getPointId());
        writeProperty(buffer, "role", roleText(point.getValue()));
        const struct {
            const char* label;
            double value;
        } coordinates[] = {{"Y", point.getNorth()}, {"X", point.getEast()}, {"Z", point.getHeight()}};
        // Y carries the north value and X the east value. Unset ones are left out, so a point
        // known only in height has just Z.
        for (const auto& coordinate : coordinates) {
            if (isSet(coordinate.value)) {
                writeProperty(buffer, coordinate.label, distance(coordinate.value));
            }
        }
        closeElement(buffer, "Feature");
    }
    // Unlike the other step writers, this one answers kDocumentDone together with the last point
    // and not on an extra call, so its output must still be taken over.
    if (traversePoints_.isLast()) {
        closeElement(buffer, "Feature");
        return kDocumentDone;
    }
    traversePoints_.next();
    // The enclosing feature has to be closed on this way out as well, since no further call
    // follows.
    if (!traversePoints_.getKey().isValid()) {
        closeElement(buffer, "Feature");
        return kDocumentDone;
    }
    return kMoreToCome;
}

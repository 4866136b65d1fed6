/*
 * Runs Ulma texts through the reader and turns what comes out into strings and number lists that a
 * test can compare whole. readText puts the text into a temporary file, makes it the line source
 * and starts the reader, which calls keepRecord; that appends one text to the list behind
 * handed(). Error and warning codes take another way, through the log function of the peer that
 * the fixture installs. Both collections keep growing until cleared, so a test that reads several
 * texts clears them or looks at the last entry. fixedPointsOf and storedCodes look at the job
 * database instead.
 */
#pragma once
// The Ulma reader and import on the real services: texts read from a
// temporary file or played line by line by a peer on the serial line, the
// records the reader hands over kept in order, and the error and warning
// codes taken from the debug log the reader writes.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "../serialio/SerialioTestSupport.h"
#include "ExportTestSupport.h"
#include "formats/CodelistTable.h"
#include "formats/ulma/UlmaLineSource.h"
#include "formats/ulma/UlmaReader.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "platform/FileSystem.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"

namespace ulmatest {

class UlmaPeerC : public serialiotest::PeerServicesC {
public:
    std::vector<int> errors;
    std::vector<int> warnings;
    // The instrument name (system text 13), with a quote to be escaped.
    std::string instrumentName = "Q1 \"T\"";

    short getSysAscii(unsigned short id, char* text) override
    {
        if (id == 13) {
            // The text is cut to 17 characters plus the terminator, so the caller's buffer must
            // hold 18 bytes.
            std::snprintf(text, 18, "%s", instrumentName.c_str());
            return 0;
        }
        return PeerServicesC::getSysAscii(id, text);
    }

    short DbgLogPrintf(const char* category, const char*, const char* format, va_list args) override
    {
        char line[512];
        // A log line longer than 511 characters is cut, which does no harm to a code standing near
        // its start.
        std::vsnprintf(line, sizeof line, format, args);
        const std::string text = line;
        if (std::string(category) == "ulma") {
            // The 7 and the 9 are the lengths of "Error: " and "Warning: ", so atoi starts on the
            // number and stops at the first character that is no digit. A line holding both words
            // counts as an error.
            if (const auto at = text.find("Error: "); at != std::string::npos) {
                errors.push_back(std::atoi(text.c_str() + at + 7));
            } else if (const auto at2 = text.find("Warning: "); at2 != std::string::npos) {
                warnings.push_back(std::atoi(text.c_str() + at2 + 9));
            }
        }
        // The message is not passed on to the base class, so the log text itself is gone once the
        // code has been taken from it.
        return 0;
    }
};

inline std::string numberText(double value)
{
    // The negated comparison also catches NaN, which compares false with everything. HUGE_VAL,
    // which stands for no value in the job, is above the limit as well and gives "-".
    if (!(std::fabs(value) < 1.0e300)) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

// "id east north height" of every fixed point of the job, "-" for no value.
inline std::vector<std::string> fixedPointsOf(const char* job)
{
    std::vector<std::string> points;
    FSFixedPointIteratorC iterator;
    // Without wrap-around the iterator does not start over after the last record.
    iterator.setWrapAround(false);
    for (bool on = iterator.firstOfJob(job); on && iterator.getKey().isValid(); iterator.next()) {
        FSFixedPointC point;
        if (point.load(iterator.getKey())) {
            points.push_back(std::string(point.getPointId()) + " " + numberText(point.getEast()) + " " +
                             numberText(point.getNorth()) + " " + numberText(point.getHeight()));
        }
        // Tested before the loop's next() moves on, so the last record is taken once and the walk
        // ends there.
        if (iterator.isLast()) {
            break;
        }
    }
    return points;
}

// The stored codes: "code 'description' id N type T" and "| name type value mode M" per named attribute.
inline std::vector<std::string> storedCodes()
{
    std::vector<std::string> codes;
    for (const FSRecordKeyT& key : storedCodelistKeys(FSCodelistC::kItemType, false)) {
        FSCodelistC code;
        // A key whose record cannot be loaded is left out without a sign, so a shorter list can
        // also mean a failed load.
        if (!code.load(key)) {
            continue;
        }
        std::string text = std::string(code.getCode()) + " '" + code.getDescription() + "' id " +
                           std::to_string(code.getCodeId()) + " type " + std::to_string(code.getCodeType());
        for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
            // An unnamed attribute is skipped but the loop goes on, so a named one after a gap is
            // still listed.
            if (code.getAttributeName(i)[0] != '\0') {
                text += std::string(" | ") + code.getAttributeName(i) + " " + std::to_string(code.getAttributeType(i)) +
                        " " + code.getAttributeValue(i) + " mode " + std::to_string(code.getAttributeMode(i));
            }
        }
        codes.push_back(text);
    }
    return codes;
}

// The records handed over, one text per record.
inline std::vector<std::string>& handed()
{
    // A static inside an inline function is one object for the whole program, so the test files
    // and keepRecord share it. It outlives each test, which is why SetUp clears it.
    static std::vector<std::string> records;
    return records;
}

// The handler is a plain function without a context argument, so its result has to go to the
// shared list. The kind decides the type the record pointer is cast to, and the two must match.
inline int keepRecord(int kind, const void* record)
{
    char text[256];
    switch (kind) {
    case ulma_kind::kPoint: {
        const auto* p = static_cast<const UlmaPointT*>(record);
        std::snprintf(text, sizeof text, "point %u %s %.6f %.6f %.6f %s class %d flags %d", p->pointNo, p->pointId,
                      p->east, p->north, p->elevation, p->code, p->pointClass, p->flags);
        break;
    }
    case ulma_kind::kProject:
        std::snprintf(text, sizeof text, "project %s", static_cast<const UlmaProjectT*>(record)->name);
        break;
    case ulma_kind::kHeader:
        std::snprintf(text, sizeof text, "header %s", static_cast<const UlmaHeaderT*>(record)->system);
        break;
    case ulma_kind::kUnits: {
        const auto* u = static_cast<const UlmaUnitsT*>(record);
        std::snprintf(text, sizeof text, "units %d %d", u->distance, u->date);
        break;
    }
    case ulma_kind::kCodelist: {
        const auto* c = static_cast<const UlmaCodelistT*>(record);
        std::snprintf(text, sizeof text, "codelist %s %d", c->name, c->templateId);
        break;
    }
    case ulma_kind::kCode: {
        const auto* c = static_cast<const UlmaCodeT*>(record);
        std::snprintf(text, sizeof text, "code %s %s type %d shortcut %d flags %d", c->code, c->name, c->objectType,
                      c->shortcut, c->flags);
        break;
    }
    case ulma_kind::kAttribute: {
        const auto* a = static_cast<const UlmaAttributeT*>(record);
        std::snprintf(text, sizeof text, "attribute %s of %s %d default %s mandatory %d hidden %d flags %d", a->name,
                      a->code, a->dataType, a->defaultText, a->mandatory, a->hidden, a->flags);
        break;
    }
    // A kind not listed above leaves no entry, so a test cannot see from handed() that it came.
    default: return 0;
    }
    handed().emplace_back(text);
    return 0;
}

class UlmaTest : public serialiotest::SerialioTest {
protected:
    void SetUp() override
    {
        SerialioTest::SetUp();
        // Installed after the base set-up, so that this peer is the one in place when the test
        // body runs.
        TeskServicesC::install(&ulmaPeer);
        handed().clear();
        // The reader keeps its state outside the fixture, so it could otherwise carry an open
        // block from one test into the next.
        resetUlmaReader();
    }
    void TearDown() override
    {
        VsfPrintfOutputHelperC::CleanUp();
        closeFile();
        // The peer is a member of the fixture and dies with it, so the services must let go of it
        // here.
        TeskServicesC::install(nullptr);
        SerialioTest::TearDown();
    }

    // The text as a file that the line source reads from its start.
    std::FILE* openText(const std::string& text)
    {
        // Allows one test to open text after text. A pointer returned by an earlier call is
        // invalid from here on.
        closeFile();
        // The file is opened in binary update mode, so "\r\n" stays as written, and it disappears
        // when closed.
        file_ = std::tmpfile();
        std::fwrite(text.data(), 1, text.size(), file_);
        // C requires a flush or a repositioning between writing and reading the same stream.
        std::fflush(file_);
        resetUlmaLineSource(file_, true);
        return file_;
    }
    // The whole text through the reader from a file; the reader's result.
    int readText(const std::string& text, UlmaRecordHandlerT handler = keepRecord)
    {
        openText(text);
        return parseUlmaStream(handler, warnings, errors);
    }
    void closeFile()
    {
        if (file_ != nullptr) {
            std::fclose(file_);
            // Clearing the pointer makes a second call harmless, such as the one in TearDown after
            // a test has closed the file itself.
            file_ = nullptr;
        }
    }

    static void exportToFile(const wchar_t* file = exporttest::kExportFile) { exporttest::exportToFile(file); }
    static std::string exportedBytes() { return exporttest::exportedBytes(); }
    static void expectGolden(const std::string& bytes, const std::string& name)
    {
        // The expected files have a folder of their own: "job-metre.txt" is looked up as
        // "ulma/job-metre.txt".
        exporttest::expectGolden(bytes, "ulma/" + name);
    }

    UlmaPeerC ulmaPeer;
    int warnings = 0;
    int errors = 0;

private:
    std::FILE* file_ = nullptr;
};

} // namespace ulmatest

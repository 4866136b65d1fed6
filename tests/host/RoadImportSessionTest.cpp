// The road file import in the running station, reached from the main menu by
// keys with a stick plugged: the data manager's data-transfer menu, the import
// page, the road file picked in the file manager, its target name, and the
// done box after the import; each screen as a picture, then every element of
// the road read back from its alignment database.
#include <memory>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSR3dAlignmentIterators.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "serialio/AlignmentSenderC.h"

namespace {

using namespace hosttest;

// A horizontal alignment as the road export writes it: a straight, a curve of radius 250 and a spiral out of
// it (A = 100 over 40 m), closed by its end line; the header names it SRC.
const char* const kRoadFile =
    "*41....+0000000000000SRC 42....+00000000HZALIGNM 43....+00000000STACOORD \r\n"
    "*11...0+0000000000000000 71....+00000000STRAIGHT 72....+0000000000000NON 73....+0000000000000NON "
    "81...0+0000000001000000 82...0+0000000002000000 \r\n"
    "*11...0+0000000000100000 71....+00000000000CURVE 72...0+0000000000250000 73....+0000000000000NON "
    "81...0+0000000001100000 82...0+0000000002000000 \r\n"
    "*11...0+0000000000180000 71....+000000000SPIROUT 72...0+0000000000100000 73....+0000000000000NON "
    "81...0+0000000001175500 82...0+0000000002012250 \r\n"
    "*11...0+0000000000220000 71....+0000000000000EOP 72....+0000000000000NON 73....+0000000000000NON "
    "81...0+0000000001210000 82...0+0000000002030000 \r\n";

struct ElementT {
    int type;
    double x0, y0, x1, y1, length, first, second;
};

std::vector<ElementT> elementsOf(const char* name, int& endRecords)
{
    std::vector<ElementT> elements;
    endRecords = 0;
    FSR3dAlignmentSegmentIteratorC cursor;
    cursor.setWrapAround(false);
    if (!cursor.firstOfJob(name)) {
        return elements;
    }
    for (std::int32_t i = cursor.getNumOfEntries(); i > 0; --i, cursor.next()) {
        if (FSItemC::getItemTypeOfKey(cursor.getKey()) == FSR3dAlignmentC::kItemType) {
            continue;
        }
        const std::unique_ptr<FSR3dSegmentC> s = loadAlignmentElement(cursor.getKey());
        if (s == nullptr) {
            ADD_FAILURE() << "an unreadable record";
            continue;
        }
        if (s->getItemType() == FSR3dEndC::kItemType) {
            ++endRecords;
            continue;
        }
        ElementT e{s->getItemType(), s->getStartPoint().getX(), s->getStartPoint().getY(), s->getEndPoint().getX(),
                   s->getEndPoint().getY(), s->getLength(), HUGE_VAL, HUGE_VAL};
        if (const auto* curve = dynamic_cast<const FSR3dCurveC*>(s.get())) {
            e.first = curve->getRadius();
        } else if (const auto* spiral = dynamic_cast<const FSR3dSpiralC*>(s.get())) {
            e.first = spiral->getStartRadius();
            e.second = spiral->getEndRadius();
        }
        elements.push_back(e);
    }
    return elements;
}

TEST(RoadImportSession, ARoadFileFromTheStickIsStoredUnderItsTargetName)
{
    TempFolder folder;
    const fs::path stick = folder.path() / "stick";
    fs::create_directories(stick / "Jobs");
    writeFile(stick / "Jobs" / "ALN_Road1.vsf", kRoadFile);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("road_import_") + name); };
    const std::string script = "usb plug " + stick.string() +
                               "\n"
                               // The main menu, the data manager, its data transfer (9) and the import (2).
                               "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                               "key menu\n"
                               "wait-dialog 800 5000\n"
                               "key 2\n"
                               "wait-dialog 7880 5000\n"
                               "key 9\n"
                               "wait-dialog 14500 5000\n"
                               "key 2\n"
                               "wait-dialog 14510 5000\n"
                               "key f2\n"
                               "wait-dialog 14050 5000\n" +
                               screen("file") +
                               // The road file below the parent folder, chosen.
                               "key down\nkey f4\nkey f2\n"
                               "wait-dialog 14520 5000\n" +
                               screen("name") +
                               // The status page runs the import; its timer then shows the done box.
                               "key f2\n"
                               "wait-dialog 14935 10000\n" +
                               screen("done") +
                               "key f2\n"
                               "wait-dialog 800 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"road_import_file", "road_import_name", "road_import_done"});
    platform::FileSystem::setRoot(folder.path() / "root");
    FSR3dAlignmentC header;
    FSR3dAlignmentIteratorC headers;
    ASSERT_TRUE(headers.first(false));
    ASSERT_TRUE(header.load(headers.getKey()));
    EXPECT_STREQ(header.getJobName(), "ALN_Road1");
    EXPECT_EQ(header.getAttribute(), FSR3dAlignmentC::kHorizontal);
    EXPECT_DOUBLE_EQ(header.getStartChainage(), 0.0);
    int endRecords = 0;
    const std::vector<ElementT> elements = elementsOf("ALN_Road1", endRecords);
    EXPECT_EQ(endRecords, 1);
    const ElementT expected[] = {
        {FSR3dLineC::kItemType, 1000.0, 2000.0, 1100.0, 2000.0, 100.0, HUGE_VAL, HUGE_VAL},
        {FSR3dCurveC::kItemType, 1100.0, 2000.0, 1175.5, 2012.25, 80.0, 250.0, HUGE_VAL},
        // The start radius from A x A / L.
        {FSR3dSpiralC::kItemType, 1175.5, 2012.25, 1210.0, 2030.0, 40.0, 250.0, HUGE_VAL},
    };
    ASSERT_EQ(elements.size(), std::size(expected));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(elements[i].type, expected[i].type);
        EXPECT_NEAR(elements[i].x0, expected[i].x0, 0.0005);
        EXPECT_NEAR(elements[i].y0, expected[i].y0, 0.0005);
        EXPECT_NEAR(elements[i].x1, expected[i].x1, 0.0005);
        EXPECT_NEAR(elements[i].y1, expected[i].y1, 0.0005);
        EXPECT_NEAR(elements[i].length, expected[i].length, 0.0005);
        if (expected[i].first == HUGE_VAL) {
            EXPECT_EQ(elements[i].first, HUGE_VAL);
        } else {
            EXPECT_NEAR(elements[i].first, expected[i].first, 0.0005);
        }
        EXPECT_EQ(elements[i].second, HUGE_VAL);
    }
    FSStorageManagerC::destroy();
}

} // namespace

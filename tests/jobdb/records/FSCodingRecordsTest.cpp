/*
 * Pins the stored bytes of code-list and coding records, and the lookups that run on them. The
 * golden test fills records through their setters and sets them against byte strings built by
 * hand, so a change of field order, width or text limit shows there. The other tests mostly store
 * records first and then reach them by code id, code pattern or raw key, because those lookups
 * work on what the storage holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordTestSupport.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCodedPointId.h"

using namespace recordtest;

namespace {
class CodingRecords : public jobdbtest::StorageFixture {
protected:
    // Gives back the key of the new record, so a test can tell two records with the same code id
    // apart.
    FSRecordKeyT storeCode(const char* code, std::int16_t codeId)
    {
        FSCodelistC c;
        c.setCode(code);
        c.setCodeId(codeId);
        EXPECT_TRUE(c.store());
        return c.getKey();
    }
};

// The code type is set as 0x203 and only its low byte 3 is expected here. Eight groups of name,
// value, type and mode follow the two texts; only group 2 has a value and a mode, so data written
// at a wrong index becomes visible.
Golden codelistBytes()
{
    Golden g;
    g.u8(20).i16(-7).i8(3).text("tree").text(kText16);
    for (int i = 0; i < 8; ++i) {
        const std::string name = "n" + std::to_string(i);
        const std::string value = i == 2 ? "?" : "";
        g.text(name.c_str()).text(value.c_str()).i8(i).i8(i == 2 ? 2 : 0);
    }
    return g;
}

// Takes the base class by reference, so the free and the thematic rows share one filling. Values
// run "0", "11" to "77" and types from -4 to 3, which also covers negative type bytes.
void fillCodingValue(FSCodingValueC& c)
{
    stamp(c);
    c.setCode("WALL");
    c.setDescription("brick");
    for (int i = 0; i < 8; ++i) {
        c.setAttributeValue(i, std::to_string(i * 11).c_str());
        c.setAttributeType(i, i - 4);
    }
}

// The free and the thematic layout differ here only in the item type, 12 or 13; the thematic rows
// append their point id at the end.
Golden codingValueBytes(int itemType)
{
    Golden g;
    g.fieldbook(itemType).text("WALL").text("brick");
    for (int i = 0; i < 8; ++i) {
        g.text(std::to_string(i * 11).c_str()).i8(i - 4);
    }
    return g;
}
} // namespace

TEST_F(CodingRecords, GoldenBytesAndRoundTrips)
{
    Golden scheme;
    scheme.fieldbook(11);
    for (int i = 0; i < 8; ++i) {
        // The temporary string lives until the end of the whole statement, so its c_str() is still
        // valid while text() reads it.
        scheme.text(i == 7 ? kText16 : std::string(1, static_cast<char>('a' + i)).c_str());
    }
    checkGoldenTable({
        row<FSCodelistNameC>("code-list name", [](FSCodelistNameC& n) { n.setName("Roads"); },
                             Golden().u8(19).text("Roads"), "", FSStorageManagerC::kCodeLists),
        row<FSCodelistC>("code definition",
                         [](FSCodelistC& c) {
                             c.setCodeId(-7);
                             c.setCodeType(0x203);
                             // The bytes keep the code as "tree", while the text given after them
                             // in this row is the upper-case "TREE".
                             c.setCode("tree");
                             c.setDescription(kText20);
                             for (int i = 0; i < 8; ++i) {
                                 c.setAttributeName(i, ("n" + std::to_string(i)).c_str());
                                 c.setAttributeType(i, i);
                             }
                             c.setAttributeValue(2, "?");
                             c.setAttributeMode(2, 2);
                         },
                         Golden(codelistBytes()), "TREE", FSStorageManagerC::kCodeLists),
        row<FSCodingSchemeC>("coding scheme",
                             [](FSCodingSchemeC& s) {
                                 stamp(s);
                                 for (int i = 0; i < 7; ++i) {
                                     s.setText(i, std::string(1, static_cast<char>('a' + i)).c_str());
                                 }
                                 // Twenty characters go in and the expected bytes hold sixteen, so
                                 // the last text also covers the cut.
                                 s.setText(7, kText20);
                             },
                             scheme),
        row<FSFreeCodingValueC>("free coding", fillCodingValue, codingValueBytes(12), "WALL"),
        row<FSThematicCodingValueC>("thematic coding",
                                    [](FSThematicCodingValueC& c) {
                                        fillCodingValue(c);
                                        c.setPointId("P7");
                                    },
                                    Golden(codingValueBytes(13)).text("P7"), "WALL"),
        // An empty coded point id is one zero byte.
        row<FSThematicCodingValueC>("thematic coding without point", fillCodingValue,
                                    Golden(codingValueBytes(13)).text(""), "WALL"),
    });
}

TEST_F(CodingRecords, AttributeIndexOutsideTheEightChangesNothing)
{
    FSCodelistC code;
    // Storing first sets the loaded flag, which lets the loop show that a refused index does not
    // clear it.
    ASSERT_TRUE(code.store());
    for (int index : {-1, 8}) {
        code.setAttributeName(index, "x");
        code.setAttributeValue(index, "x");
        code.setAttributeType(index, 1);
        code.setAttributeMode(index, 2);
        EXPECT_EQ(code.getAttributeName(index), nullptr);
        EXPECT_TRUE(code.isLoaded());
        EXPECT_FALSE(code.hasAttributeMode2());
    }
    // Index 7 is the last valid one, so the same call that had no effect at 8 must work here.
    code.setAttributeMode(7, 2);
    EXPECT_TRUE(code.hasAttributeMode2());

    FSThematicCodingValueC coding;
    coding.setAttributeValue(8, "x");
    coding.setAttributeType(8, 1);
    // An index out of range gives null, while a valid but unset attribute gives an empty text, as
    // index 7 shows next.
    EXPECT_EQ(coding.getAttributeValue(8), nullptr);
    EXPECT_STREQ(coding.getAttributeValue(7), "");
    FSCodingSchemeC scheme;
    scheme.setText(8, "x");
    EXPECT_EQ(scheme.getText(8), nullptr);
}

TEST_F(CodingRecords, CodesAreFoundByCodeIdInCursorOrder)
{
    storeCode("A", 3);
    const FSRecordKeyT first5 = storeCode("B", 5);
    storeCode("C", 5);
    FSRecordKeyT key;
    // Two codes share id 5; the lookup must return "B", which was stored before "C".
    ASSERT_TRUE(FSCodelistC::findKeyByCodeId(5, key));
    EXPECT_EQ(key.word, first5.word);
    EXPECT_EQ(FSCodelistC::getCodeIdOfKey(first5), 5);
    EXPECT_FALSE(FSCodelistC::findKeyByCodeId(9, key));
    const auto loaded = FSCodelistC::loadByCodeId(3);
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->getCode(), "A");
    EXPECT_EQ(FSCodelistC::loadByCodeId(9), nullptr);

    // A stored record too short for the id is not read past its end.
    FSRecordKeyT shortKey;
    // The single byte is the item type. The code id takes the two bytes after it, so there is none
    // to read and the result is -1, the same as for an unset key.
    const unsigned char oneByte[] = {20};
    ASSERT_TRUE(manager_->insertRecord(kFSCodeListJobName, 3, 20, "X", oneByte, 1, shortKey));
    EXPECT_EQ(FSCodelistC::getCodeIdOfKey(shortKey), -1);
    EXPECT_EQ(FSCodelistC::getCodeIdOfKey(FSRecordKeyT{}), -1);
}

TEST_F(CodingRecords, CodeListIteratorFiltersAndScansForMatches)
{
    storeCode("TREE", 1);
    storeCode("WALL", 2);
    storeCode("TEE", 3);
    storeCode("TRE", 4);
    FSCodelistIteratorC it;
    EXPECT_TRUE(it.first(false));
    EXPECT_EQ(it.getNumOfEntries(), 4);
    // TREE and TRE match. The next query finds WALL from "wall", so case does not count.
    EXPECT_TRUE(it.firstWithCode("TR*"));
    EXPECT_EQ(it.getNumOfEntries(), 2);
    EXPECT_TRUE(it.firstWithCode("wall"));
    EXPECT_EQ(it.getNumOfEntries(), 1);

    // In the pattern form each "*" is one character.
    FSRecordKeyT key;
    // WALL has four characters, as does "W*LL". "W*" stands for exactly two in this form and
    // fails, but matches once the last argument is false.
    EXPECT_TRUE(FSCodelistIteratorC::findKeyByCode("W*LL", key, true));
    EXPECT_FALSE(FSCodelistIteratorC::findKeyByCode("W*", key, true));
    EXPECT_TRUE(FSCodelistIteratorC::findKeyByCode("W*", key, false));

    // The query's "*" spans any number of characters; the scan's only one.
    FSCodelistIteratorC scan;
    ASSERT_TRUE(scan.firstWithCode("T*E"));
    EXPECT_EQ(scan.getNumOfEntries(), 3);
    // The scan tests the current entry before moving on: TREE at position 1 fails because "T*E"
    // means three characters here, and TEE at 2 fits. Without the next() below, a second call
    // would find TEE again.
    EXPECT_TRUE(scan.findNextMatch());
    EXPECT_EQ(scan.getPosition(), 2); // TEE, not TREE
    scan.next();
    EXPECT_TRUE(scan.findNextMatch());
    EXPECT_EQ(scan.getPosition(), 3);
    EXPECT_TRUE(scan.isWrapAround());
    EXPECT_FALSE(scan.isPatternForm());

    // The query still yields three entries, but none is two characters long. The scan starts at
    // position 2, finds nothing and leaves the iterator at 1.
    ASSERT_TRUE(scan.firstWithCode("T*"));
    scan.next();
    EXPECT_FALSE(scan.findNextMatch());
    EXPECT_EQ(scan.getPosition(), 1);

    EXPECT_TRUE(FSCodelistC::deleteAllCodeLists());
    EXPECT_FALSE(it.first(false));
}

TEST_F(CodingRecords, ThematicCodingLayoutMatchesThePointIdLookup)
{
    FSThematicCodingValueC coding;
    fillCodingValue(coding);
    coding.setPointId("p7");
    ASSERT_TRUE(coding.store());
    // Room for sixteen characters and the closing zero.
    char pointId[17] = {};
    ASSERT_TRUE(fsCodedPointIdOfKey(coding.getKey(), pointId));
    EXPECT_STREQ(pointId, "p7");
    // Handing over the coded key does not count as a change, so the record still reports itself as
    // loaded.
    EXPECT_TRUE(coding.setCodedKey(coding.getKey()));
    EXPECT_TRUE(coding.isLoaded());
    coding.setCode("X");
    ASSERT_TRUE(coding.replace());
    FSFreeCodingValueC wrongType;
    // The key names a thematic record of type 13, so a free coding value, type 12, must refuse it.
    EXPECT_FALSE(wrongType.load(coding.getKey()));
}

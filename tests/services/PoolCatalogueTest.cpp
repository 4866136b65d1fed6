// The pool catalogue: the default-file generator refuses tables in which two
// rows share an id or an identifier, and names every row in the header of its
// pool. The real tables pass the same checks on every build.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

struct Tables {
    std::string status = "30\tbeeperOn\tbeeper on\t1\t1\tDW\n";
    std::string system = "11\tpointId\tpoint id\t0\tRWP\t1\tQz\n"
                         "81-83\tpointCoordinates\tpoint coordinates\t5\tRMP\t11\t0\n"
                         "950\tserviceDate\tservice date\t0\tA\t0\t\n";
    std::string factory = "4000\tinstrumentConstant\tinstrument constant\t4\tRP\t0\t0\n";
    std::string temporary = "1001\tedmErrorShown\tEDM error shown once\n";
};

// exitCode is -1 when the generator could not be started or did not exit normally, which matches
// neither success (0) nor a refusal (1).
struct GeneratorRun {
    int exitCode;
    std::string messages;
};

// Gives a test its own temporary folder, holding the tables and the generator's two output
// folders, so that runs do not see each other's files.
class PoolCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so it needs a writable string; folder is set only
        // once the directory exists.
        std::string pattern = (std::filesystem::temp_directory_path() / "pool-catalogue-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::create_directories(folder / "out");
        std::filesystem::create_directories(folder / "headers");
    }
    void TearDown() override
    {
        // With an error_code, remove_all reports a failed removal instead of throwing out of
        // TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void put(const char* name, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the table is complete on
        // disk before the generator starts.
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    GeneratorRun generate(const Tables& tables)
    {
        put("status.tsv", tables.status);
        put("system.tsv", tables.system);
        put("factory.tsv", tables.factory);
        std::string sensor;
        // No case varies the sensor table, so it is built here with twenty rows, ids 0 to 19.
        for (int index = 0; index < 20; ++index) {
            sensor += std::to_string(index) + "\tfeature\t1\n";
        }
        put("sensor.tsv", sensor);
        put("temporary.tsv", tables.temporary);
        std::string command = std::string(TEST_BUILD_DIR) + "/services/defaults/pool_defaults";
        // The generator takes its arguments by position: five tables, then the folder for the pool
        // files, then the one for the headers. The quotes keep a path with spaces in one piece.
        for (const char* name : {"status.tsv", "system.tsv", "factory.tsv", "sensor.tsv", "temporary.tsv", "out",
                                 "headers"}) {
            command += " '" + (folder / name).string() + "'";
        }
        // popen passes on standard output only; the redirection brings the error messages into the
        // same pipe.
        command += " 2>&1";
        GeneratorRun run{-1, {}};
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return run;
        }
        std::array<char, 256> buffer{};
        // fgets returns at most 255 characters at a time; a longer line arrives in pieces and is
        // joined again by the append.
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
            run.messages += buffer.data();
        }
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    std::string header(const char* name)
    {
        // A header that does not exist reads as an empty string, so the searches in the tests fail
        // with a normal message.
        std::ifstream in(folder / "headers" / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
};

TEST_F(PoolCatalogue, NamesEveryRowInTheHeaderOfItsPool)
{
    const GeneratorRun run = generate(Tables{});
    ASSERT_EQ(run.exitCode, 0) << run.messages;
    // The search text includes the namespace line, so beeperOn must be the first entry after it.
    EXPECT_NE(header("StatusIds.h").find("namespace status {\n"
                                         "inline constexpr unsigned short beeperOn = 30; // beeper on\n"),
              std::string::npos);
    // Texts and values of the system pool go to two headers; a block names its first and last id.
    const std::string values = header("SystemValueIds.h");
    EXPECT_NE(values.find("pointCoordinates = 81;"), std::string::npos);
    EXPECT_NE(values.find("pointCoordinatesLast = 83;"), std::string::npos);
    // The factory table has no header of its own: its ids stand among the system values.
    EXPECT_NE(values.find("instrumentConstant = 4000;"), std::string::npos);
    EXPECT_EQ(values.find("pointId"), std::string::npos);
    EXPECT_NE(header("SystemTextIds.h").find("pointId = 11;"), std::string::npos);
    // An entry the pool does not hold is named but gets no record: the file holds 11, 81, 82 and 83 only.
    EXPECT_NE(header("SystemTextIds.h").find("serviceDate = 950;"), std::string::npos);
    std::ifstream records(folder / "out" / "SPLDEFAULT.conf", std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(records)), std::istreambuf_iterator<char>());
    // Five records of 32 bytes, 160 in all, must be there before idAt reads records 3 and 4.
    ASSERT_GE(image.size(), 5u * 32u);
    const auto idAt = [&](std::size_t record) {
        // The cast keeps a byte above 127 from turning negative and spoiling the combined id.
        // Bytes 4 and 5 hold the id, low byte first: 83 is 0x53, 0x00.
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(image[record * 32 + at]); };
        return byte(4) | byte(5) << 8;
    };
    // Ids 11, 81, 82 and 83 fill records 0 to 3; the 0 in record 4 shows that 950 got none.
    EXPECT_EQ(idAt(3), 83);
    EXPECT_EQ(idAt(4), 0);
    EXPECT_NE(header("TempEntryIds.h").find("namespace tempEntry {\n"
                                            "inline constexpr unsigned short edmErrorShown = 1001;"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "out" / "CPLDEFAULT.conf"));
}

TEST_F(PoolCatalogue, RefusesTablesWhereRowsShareAnIdOrAnIdentifier)
{
    struct Case {
        const char* what;
        Tables tables;
        const char* message;
    };
    // Starts from the valid tables and applies one change, so the message expected can only come
    // from that change.
    const auto with = [](auto change) {
        Tables tables;
        change(tables);
        return tables;
    };
    // The line in a message is that of the later row. Some clashes are indirect: 82 lies inside
    // the block 81-83, 1000-1001 reaches the existing 1001, and pointCoordinatesLast is a name
    // that the block creates itself.
    const Case cases[] = {
        {"status id twice", with([](Tables& t) { t.status += "30\tquadrantBeepOn\tquadrant beep\t0\t1\tDW\n"; }),
         "status.tsv:2: id given twice"},
        {"status identifier twice", with([](Tables& t) { t.status += "34\tbeeperOn\tquadrant beep\t0\t1\tDW\n"; }),
         "status.tsv:2: identifier beeperOn already names a row at"},
        {"system id inside a block", with([](Tables& t) { t.system += "82\tpointNorth\tnorth\t5\tRMP\t11\t0\n"; }),
         "system.tsv:4: id 82 given twice"},
        {"system and factory identifier",
         with([](Tables& t) { t.factory = "4000\tpointId\tinstrument constant\t4\tRP\t0\t0\n"; }),
         "factory.tsv:1: identifier pointId already names a row at"},
        {"identifier of a block's last id",
         with([](Tables& t) { t.system += "84\tpointCoordinatesLast\tstation\t5\tRWP\t13\t0\n"; }),
         "system.tsv:4: identifier pointCoordinatesLast already names a row at"},
        {"temporary id twice", with([](Tables& t) { t.temporary += "1000-1001\tconfirmed\tconfirmed\n"; }),
         "temporary.tsv:2: id 1001 given twice"},
        {"temporary identifier twice", with([](Tables& t) { t.temporary += "1002\tedmErrorShown\tshown\n"; }),
         "temporary.tsv:2: identifier edmErrorShown already names a row at"},
        {"absent entry with other flags", with([](Tables& t) { t.system += "951\tnote\tnote\t0\tAW\t0\t\n"; }),
         "system.tsv:4: an absent entry has the flag A alone"},
        {"identifier missing", with([](Tables& t) { t.status = "30\tbeeper on\t1\t1\tDW\n"; }),
         "status.tsv:1: expected id, identifier, name, default, limit, flags"},
        {"identifier not lowerCamelCase", with([](Tables& t) { t.temporary = "1001\tEdm-shown\tshown\n"; }),
         "temporary.tsv:1: \"Edm-shown\" is not an identifier in lowerCamelCase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed before each run, so a header wrongly written in one case does not make the
        // following cases fail too.
        std::filesystem::remove(folder / "headers" / "StatusIds.h");
        const GeneratorRun run = generate(c.tables);
        EXPECT_EQ(run.exitCode, 1);
        // Only part of the output has to match, so the folder printed before the table's name does
        // not matter.
        EXPECT_NE(run.messages.find(c.message), std::string::npos) << run.messages;
        // Nothing is written from tables that fail a check.
        EXPECT_FALSE(std::filesystem::exists(folder / "headers" / "StatusIds.h"));
    }
}

} // namespace

// Builds the default parameter files of the status pool, the system pool, the
// factory values and the sensor properties from the tables in this folder, and
// the catalogue of the pool entries: one header of named ids per pool (statuses,
// system values, system texts, temporary-pool entries), so that the code names
// an entry only through a row of the tables.
// Usage: pool_defaults <status.tsv> <system.tsv> <factory.tsv> <sensor.tsv>
//        <temporary.tsv> <output folder> <header folder>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

// The status image is one 8-byte record for each of 1000 ids and an 8-byte trailer: 1000 * 8 + 8 =
// 8008. Changing the count means changing the byte size with it.
constexpr std::size_t kStatusEntries = 1000;
constexpr std::size_t kStatusImageBytes = 8008;
constexpr std::size_t kStatusTail = 8;
constexpr std::size_t kRecordBytes = 32;
// 399 records of 32 bytes fill 12768 bytes and the 32-byte tail brings them to 12800; in the same
// way 7 * 32 + 32 gives the 256 bytes of the factory image.
constexpr std::size_t kSystemImageBytes = 12800;
constexpr std::size_t kSystemRecords = 399;
constexpr std::size_t kFactoryImageBytes = 256;
constexpr std::size_t kFactoryRecords = 7;
constexpr std::size_t kPoolTail = 32;
// A text starts at byte 12 of its 32-byte record, so 17 characters end at byte 28 and leave at
// least three zero bytes after them.
constexpr std::size_t kTextChars = 17;
constexpr long kFirstFactoryId = 4000;
constexpr long kLastFactoryId = 4006;
constexpr std::size_t kPropertyCount = 20;

struct Row {
    int line;
    std::vector<std::string> fields;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& message)
{
    std::cerr << file << ":" << line << ": " << message << "\n";
    std::exit(1);
}

// One named entry (or block of entries) of a pool, for its catalogue header.
struct NamedEntry {
    long first;
    long last;
    std::string identifier;
    std::string name;
    bool text;
};

// The identifiers of one pool, each given once, and the ids they name. The
// identifier of a block of ids also names its last id with the suffix "Last".
class Catalogue {
public:
    // Rejects a bad or repeated identifier before the entry is kept, since the name goes as it
    // stands into a C++ header. An entry for 10 to 12 named point claims both point and pointLast,
    // so a later row named pointLast is refused.
    void add(const std::string& file, int line, long first, long last, const std::string& identifier,
             const std::string& name, bool text = false)
    {
        // The cast matters: islower is undefined for a negative char, which a non-ASCII byte can
        // be.
        const bool lowerCamelCase = !identifier.empty() && std::islower(static_cast<unsigned char>(identifier[0])) &&
                                    identifier.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") ==
                                        std::string::npos;
        if (!lowerCamelCase) {
            fail(file, line, "\"" + identifier + "\" is not an identifier in lowerCamelCase");
        }
        claim(file, line, identifier);
        if (last != first) {
            claim(file, line, identifier + "Last");
        }
        m_entries.push_back(NamedEntry{first, last, identifier, name, text});
    }

    const std::vector<NamedEntry>& entries() const { return m_entries; }

private:
    void claim(const std::string& file, int line, const std::string& identifier)
    {
        const auto [at, added] = m_places.emplace(identifier, file + ":" + std::to_string(line));
        if (!added) {
            fail(file, line, "identifier " + identifier + " already names a row at " + at->second);
        }
    }

    std::map<std::string, std::string> m_places;
    std::vector<NamedEntry> m_entries;
};

std::vector<Row> readTable(const std::string& file)
{
    std::ifstream in(file);
    if (!in) {
        fail(file, 0, "cannot be read");
    }
    std::vector<Row> rows;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        // Tables with CR LF line ends are read too; a CR left on would spoil the last field, for
        // example by making a number invalid.
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        if (text.empty() || text[0] == '#') {
            continue;
        }
        Row row{line, {}};
        std::stringstream split(text);
        std::string field;
        while (std::getline(split, field, '\t')) {
            row.fields.push_back(field);
        }
        // getline yields no field after a closing tab, so an empty last column is added by hand:
        // without it a status row with no flags would have five fields and be refused.
        if (text.back() == '\t') {
            row.fields.push_back(std::string());
        }
        rows.push_back(row);
    }
    return rows;
}

// Accepts a whole decimal number within the inclusive bounds and ends the program otherwise. A
// number too large for long comes back from strtol as its extreme value, which lies outside the
// bounds used here.
long number(const std::string& file, int line, const std::string& text, long low, long high)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // An empty text needs its own test, because strtol returns 0 for it and leaves end at the
    // terminator, as after a good number.
    if (text.empty() || *end != '\0' || value < low || value > high) {
        fail(file, line, "\"" + text + "\" is not a number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    return value;
}

// Reads one id or an inclusive block: "40" gives 40 and 40, "40-42" gives 40 and 42. The first id
// is the lower bound of the second, so "42-40" is refused.
void idRange(const std::string& file, int line, const std::string& text, long& first, long& last)
{
    const std::size_t dash = text.find('-');
    first = number(file, line, text.substr(0, dash), 0, 65535);
    last = dash == std::string::npos ? first : number(file, line, text.substr(dash + 1), first, 65535);
}

// Stores the low byte first whatever machine runs the tool: 0x1234 becomes 34 12.
void putU16(std::vector<std::uint8_t>& image, std::size_t at, std::uint16_t value)
{
    image[at] = static_cast<std::uint8_t>(value & 0xFF);
    image[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void putU32(std::vector<std::uint8_t>& image, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        image[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// The trailer: CRC-32 of the pool data, then sequence number 0.
void seal(std::vector<std::uint8_t>& image, std::size_t tail)
{
    // Must run after the last record is in place, since the checksum covers every byte before the
    // tail. In a 32-byte tail only the first eight bytes are filled and the rest stay zero.
    const std::size_t data = image.size() - tail;
    const auto crc = static_cast<std::uint32_t>(crc32(0L, image.data(), static_cast<uInt>(data)));
    putU32(image, data, crc);
    putU32(image, data + 4, 0);
}

void write(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    const std::string path = folder + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        fail(path, 0, "cannot be written");
    }
}

// Places each record by its id, so id 12 sits at byte 96 and an id without a row stays eight zero
// bytes. Within a record, byte 0 is left zero, bytes 1 to 3 hold the D, W and L flags, 4 and 5 the
// default, 6 and 7 the limit.
std::vector<std::uint8_t> statusImage(const std::string& file, Catalogue& catalogue)
{
    std::vector<std::uint8_t> image(kStatusImageBytes, 0);
    std::set<long> seen;
    for (const Row& row : readTable(file)) {
        if (row.fields.size() != 6) {
            fail(file, row.line, "expected id, identifier, name, default, limit, flags");
        }
        long first = 0;
        long last = 0;
        idRange(file, row.line, row.fields[0], first, last);
        // Keeps the writes below inside the image: id 999 takes bytes 7992 to 7999, just before
        // the trailer.
        if (last > static_cast<long>(kStatusEntries) - 1) {
            fail(file, row.line, "ids go up to " + std::to_string(kStatusEntries - 1));
        }
        catalogue.add(file, row.line, first, last, row.fields[1], row.fields[2]);
        const long value = number(file, row.line, row.fields[3], -32768, 32767);
        const long limit = number(file, row.line, row.fields[4], -32768, 32767);
        if (value > limit) {
            fail(file, row.line, "default above the limit");
        }
        const std::string& flags = row.fields[5];
        if (flags.find_first_not_of("DWL") != std::string::npos) {
            fail(file, row.line, "flags are D, W and L");
        }
        for (long id = first; id <= last; ++id) {
            if (!seen.insert(id).second) {
                fail(file, row.line, "id given twice");
            }
            const std::size_t at = static_cast<std::size_t>(id) * 8;
            image[at + 1] = flags.find('D') != std::string::npos;
            image[at + 2] = flags.find('W') != std::string::npos;
            image[at + 3] = flags.find('L') != std::string::npos;
            // Negative numbers are kept in two's complement: -1 is stored as FF FF.
            putU16(image, at + 4, static_cast<std::uint16_t>(value));
            putU16(image, at + 6, static_cast<std::uint16_t>(limit));
        }
    }
    seal(image, kStatusTail);
    return image;
}

// Builds the system or the factory image. System records are packed in table order, so their
// position depends on the rows before them, while a factory record has a fixed place by its id.
// The caller passes seen and catalogue in, which lets an id or identifier repeated across the two
// tables be caught.
std::vector<std::uint8_t> recordImage(const std::string& file, std::size_t imageBytes, std::size_t maxRecords,
                                      long lowestId, long highestId, bool factory, std::set<long>& seen,
                                      Catalogue& catalogue)
{
    std::vector<std::uint8_t> image(imageBytes, 0);
    std::size_t index = 0;
    for (const Row& row : readTable(file)) {
        if (row.fields.size() != 7) {
            fail(file, row.line, "expected id, identifier, name, unit, flags, format, default");
        }
        long first = 0;
        long last = 0;
        idRange(file, row.line, row.fields[0], first, last);
        if (first < lowestId || last > highestId) {
            fail(file, row.line, "id outside " + std::to_string(lowestId) + " to " + std::to_string(highestId));
        }
        // Tests for overlap, not just for the ends: 3990-4010 is refused although neither end is a
        // factory id.
        if (!factory && first <= kLastFactoryId && last >= kFirstFactoryId) {
            fail(file, row.line, "ids 4000 to 4006 belong to the factory table");
        }
        const long unit = number(file, row.line, row.fields[3], 0, 1000);
        // Unit 0 marks a text entry, which sends its name to the header of texts instead of the
        // header of values.
        catalogue.add(file, row.line, first, last, row.fields[1], row.fields[2], unit == 0);
        const std::string& flags = row.fields[4];
        if (flags.find_first_not_of("RWMPA") != std::string::npos) {
            fail(file, row.line, "flags are R, W, M, P and A");
        }
        // An entry that the code names but the pool does not hold: no record.
        const bool absent = flags.find('A') != std::string::npos;
        if (absent && (factory || flags != "A")) {
            fail(file, row.line, "an absent entry has the flag A alone, and no factory value is absent");
        }
        const long format = number(file, row.line, row.fields[5], -128, 127);
        std::string text = row.fields[6];
        if (unit != 0) {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0') {
                fail(file, row.line, "a numeric item needs a number");
            }
            // The number is rewritten with ten decimals and cut to 17 characters by the buffer
            // size: 1.5 becomes 1.5000000000, and 123456789.5 becomes 123456789.5000000.
            char printed[kTextChars + 1] = {};
            std::snprintf(printed, sizeof printed, "%.10f", value);
            text = printed;
        } else if (text.size() > kTextChars) {
            fail(file, row.line, "a text holds at most 17 characters");
        }
        for (long id = first; id <= last; ++id) {
            if (!seen.insert(id).second) {
                fail(file, row.line, "id " + std::to_string(id) + " given twice");
            }
            // An absent entry takes no record, but by now its ids and identifier are claimed and
            // its unit, format and default have been checked like those of other rows.
            if (absent) {
                continue;
            }
            // In the system table the 399th record takes bytes 12736 to 12767, so this limit keeps
            // the records off the trailer.
            if (index >= maxRecords) {
                fail(file, row.line, "more than " + std::to_string(maxRecords) + " records");
            }
            // The factory record of an id sits at index id - 4000.
            if (factory) {
                index = static_cast<std::size_t>(id - kFirstFactoryId);
            }
            const std::size_t at = index++ * kRecordBytes;
            // Record layout: unit in bytes 0 to 3, id in 4 and 5, then one byte each for M, R, W,
            // format and P, a zero byte, and the text from byte 12.
            putU32(image, at, static_cast<std::uint32_t>(unit));
            putU16(image, at + 4, static_cast<std::uint16_t>(id));
            image[at + 6] = flags.find('M') != std::string::npos;
            image[at + 7] = flags.find('R') != std::string::npos;
            image[at + 8] = flags.find('W') != std::string::npos;
            image[at + 9] = static_cast<std::uint8_t>(static_cast<std::int8_t>(format));
            image[at + 10] = flags.find('P') != std::string::npos;
            std::memcpy(image.data() + at + 12, text.data(), text.size());
        }
    }
    seal(image, kPoolTail);
    return image;
}

// Unlike the pool images this file is plain digits without a checksum: twenty values of three
// digits each, 60 characters in index order whatever the order of the rows. A value of 7 is
// written as 007.
std::vector<std::uint8_t> sensorFile(const std::string& file)
{
    // -1 marks an index without a row; 0 cannot, as it is a valid value.
    std::vector<long> values(kPropertyCount, -1);
    for (const Row& row : readTable(file)) {
        if (row.fields.size() != 3) {
            fail(file, row.line, "expected index, name, value");
        }
        const long index = number(file, row.line, row.fields[0], 0, kPropertyCount - 1);
        if (values[index] >= 0) {
            fail(file, row.line, "index given twice");
        }
        values[index] = number(file, row.line, row.fields[2], 0, 999);
    }
    std::string text;
    for (std::size_t index = 0; index < kPropertyCount; ++index) {
        if (values[index] < 0) {
            fail(file, 0, "property " + std::to_string(index) + " has no row");
        }
        char digits[24] = {};
        std::snprintf(digits, sizeof digits, "%03ld", values[index]);
        text += digits;
    }
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The temporary pool has no default file: its table only names the entries.
void temporaryEntries(const std::string& file, Catalogue& catalogue)
{
    std::set<long> seen;
    for (const Row& row : readTable(file)) {
        if (row.fields.size() != 3) {
            fail(file, row.line, "expected id, identifier, name");
        }
        long first = 0;
        long last = 0;
        idRange(file, row.line, row.fields[0], first, last);
        // Overlapping blocks are caught as well, since every id of a block is entered: 10-12 and
        // 12-14 clash at 12.
        for (long id = first; id <= last; ++id) {
            if (!seen.insert(id).second) {
                fail(file, row.line, "id " + std::to_string(id) + " given twice");
            }
        }
        catalogue.add(file, row.line, first, last, row.fields[1], row.fields[2]);
    }
}

// One header of named ids: the entries of the catalogue whose text flag is as
// asked, in the order of their tables.
void writeHeader(const std::string& folder, const std::string& name, const std::string& space,
                 const std::string& description, const std::string& tables, const Catalogue& catalogue, bool texts)
{
    std::ostringstream out;
    out << "#pragma once\n"
        << "// " << description << " by name, generated from " << tables << ";\n"
        << "// add an entry there (docs/pool-catalogue.md), not here.\n"
        << "namespace " << space << " {\n";
    for (const NamedEntry& entry : catalogue.entries()) {
        if (entry.text != texts) {
            continue;
        }
        out << "inline constexpr unsigned short " << entry.identifier << " = " << entry.first << "; // " << entry.name
            << "\n";
        if (entry.last != entry.first) {
            out << "inline constexpr unsigned short " << entry.identifier << "Last = " << entry.last << ";\n";
        }
    }
    out << "} // namespace " << space << "\n";
    const std::string text = out.str();
    // An unchanged header keeps its time, so that a row added to one table
    // recompiles only the code that includes that table's header.
    std::ifstream old(folder + "/" + name, std::ios::binary);
    const std::string previous((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    // The buffer iterators do not touch the stream's state, so !old still means only that the file
    // could not be opened.
    if (!old || previous != text) {
        write(folder, name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
}

} // namespace

// Returns 2 for a wrong number of arguments; a fault in a table or a failed write ends in fail
// with status 1.
int main(int argc, char** argv)
{
    if (argc != 8) {
        std::cerr << "usage: pool_defaults <status.tsv> <system.tsv> <factory.tsv> <sensor.tsv> <temporary.tsv>"
                     " <output folder> <header folder>\n";
        return 2;
    }
    const std::string folder = argv[6];
    const std::string headers = argv[7];
    Catalogue statuses;
    Catalogue system;
    Catalogue temporary;
    // The factory ids are system-pool ids too: one set of ids and identifiers for both tables.
    std::set<long> systemIds;
    const auto statusFile = statusImage(argv[1], statuses);
    // The system table is read before the factory table, so an id or name given in both is
    // reported at the factory row, and the value header lists the system rows first.
    const auto systemFile = recordImage(argv[2], kSystemImageBytes, kSystemRecords, 0, 65535, false, systemIds, system);
    const auto factoryFile = recordImage(argv[3], kFactoryImageBytes, kFactoryRecords, kFirstFactoryId,
                                         kLastFactoryId, true, systemIds, system);
    const auto sensorValues = sensorFile(argv[4]);
    temporaryEntries(argv[5], temporary);
    // Every table is checked before anything is written.
    write(folder, "CPLDEFAULT.conf", statusFile);
    write(folder, "SPLDEFAULT.conf", systemFile);
    write(folder, "FACTORYDEF.conf", factoryFile);
    write(folder, "SENSORPROPERTY.conf", sensorValues);
    writeHeader(headers, "StatusIds.h", "status", "The status pool's entries", "status.tsv", statuses, false);
    // One catalogue feeds two headers, split by the text flag, so no identifier can occur in both.
    writeHeader(headers, "SystemValueIds.h", "systemValue", "The system pool's values", "system.tsv and factory.tsv",
                system, false);
    writeHeader(headers, "SystemTextIds.h", "systemText", "The system pool's texts", "system.tsv", system, true);
    writeHeader(headers, "TempEntryIds.h", "tempEntry", "The temporary pool's entries", "temporary.tsv", temporary,
                false);
    return 0;
}

/*
 * Lays a package out in one buffer as header, index table and data area. The items are checked and
 * measured first, because the buffer is sized once and then written in place. A PackageC attached
 * to the buffer fills the header, the loop writes each item's index entry and bytes, and the index
 * is sorted after that. A second PackageC must attach to the finished bytes before success is
 * reported.
 */
#include "lang/builder/PackageWriter.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "shell/resources/PackageC.h"

std::string writePackage(const std::vector<PackageItem>& items, std::uint32_t type, const char* name,
                         std::vector<std::uint8_t>& out)
{
    constexpr unsigned long kEntrySize = 8;
    // The entry count goes into the header as an unsigned short, where 65536 items would be stored
    // as 0.
    if (items.size() > 0xFFFF) {
        return "too many items for one package";
    }
    std::set<std::uint16_t> keys;
    unsigned long dataSize = 0;
    for (const auto& item : items) {
        if (item.bytes.size() > 0xFFFF) {
            return "item " + std::to_string(item.key) + " is longer than 65535 bytes";
        }
        if (!keys.insert(item.key).second) {
            return "key " + std::to_string(item.key) + " appears twice";
        }
        dataSize += static_cast<unsigned long>(item.bytes.size());
    }
    const unsigned long headerSize = PackageC::getSizeOfPackageHeader();
    const unsigned long indexSize = kEntrySize * items.size();
    // The checks above return with out untouched; a refusal below leaves it unfinished. Two items
    // of 5 and 7 bytes after a 40-byte header take 40 + 16 + 12 = 68 bytes.
    out.assign(headerSize + indexSize + dataSize, 0);

    // The reader attaches only a block that names itself and its entry layout.
    putBE32(out.data(), PackageC::kMagic);
    out[33] = 2;
    out[34] = 4;
    out[35] = 2;
    PackageC package;
    if (package.attach(out.data()) != 0) {
        return "package header refused";
    }
    // Padded with zeros when shorter and cut when longer, so a name of eight characters has no
    // terminator.
    unsigned char packageName[8] = {};
    std::memcpy(packageName, name, std::min<std::size_t>(std::strlen(name), sizeof packageName));
    package.setType(type);
    package.setName(packageName);
    package.setVersion(1);
    package.setHeaderSize(headerSize);
    package.setIndexTableSize(indexSize);
    package.setDataSize(dataSize);
    package.setNumOfEntries(static_cast<unsigned short>(items.size()));
    package.setMapEntrySize(static_cast<unsigned char>(kEntrySize));
    package.setReserved(0);
    // The setters do not update the cached sizes: attach again.
    if (package.attach(out.data()) != 0) {
        return "package header refused";
    }

    unsigned char* index = out.data() + headerSize;
    unsigned char* data = index + indexSize;
    // Offsets count from the start of the data area: items of 5, 0 and 7 bytes get 0, 5 and 5.
    unsigned long offset = 0;
    for (std::size_t n = 0; n < items.size(); ++n) {
        unsigned char* entry = index + n * kEntrySize;
        PackageC::g_MEA242.setKey(entry, items[n].key);
        PackageC::g_MEA242.setOffset(entry, offset);
        PackageC::g_MEA242.setLen(entry, static_cast<unsigned long>(items[n].bytes.size()));
        if (!items[n].bytes.empty()) {
            std::memcpy(data + offset, items[n].bytes.data(), items[n].bytes.size());
        }
        offset += static_cast<unsigned long>(items[n].bytes.size());
    }
    // Sorted, so that every lookup bisects the index.
    package.sortKeys();
    package.setStatus(package.getStatus() | PackageC::kStatusSorted);

    PackageC check;
    if (check.attach(static_cast<const void*>(out.data()), static_cast<unsigned long>(out.size())) != 0) {
        return "written package does not read back";
    }
    return {};
}

#pragma once
// The job-name cursor: reads the distinct job names of the catalogue, filtered
// by content type, into memory at each run (at most 1000) and walks them.
#include <cstdint>
#include <string>
#include <vector>

#include "jobdb/ISRowIteratorC.h"

namespace IndexedStorage {

class ISJobIteratorC : public ISRowIteratorC {
public:
    static constexpr int kMaxNames = 1000;
    static constexpr int kNameSize = 17; // 16 characters and a terminator

    ISJobIteratorC();
    ~ISJobIteratorC() override;

    void buildQuery() override;
    bool fetchRows() override;
    void clearRows() override;

    void addContentType(std::int32_t contentType);
    void clearContentTypes();

    // Each copies the name at its place into the caller's 17-byte buffer; a
    // longer name empties the buffer and gives false.
    bool first(char* name);
    bool next(char* name);
    bool last(char* name);
    bool prev(char* name);
    bool current(char* name);

private:
    bool copyCurrent(char* name) const;

    bool contentTypeFilter_ = false;
    std::vector<std::int32_t> contentTypes_;
    std::vector<std::string> names_;
    std::size_t place_ = 0;
};

} // namespace IndexedStorage

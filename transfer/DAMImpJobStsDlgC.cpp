#include "transfer/DAMImpJobStsDlgC.h"

#include <cstring>

#include "formats/vsf/FixC.h"

DAMImpJobStsDlgC::DAMImpJobStsDlgC(const char* jobName) : DAMImpBaseStsDlgC(kJobPageId, jobName, false) {}

DAMImpJobStsDlgC::~DAMImpJobStsDlgC() = default;

void DAMImpJobStsDlgC::openSource()
{
    receiver_ = std::make_unique<FixC>(jobName_, 0, 1);
    receiver_->checkInputFormat();
    if (!openFile()) {
        state_ = kFileAccess;
    }
}

void DAMImpJobStsDlgC::step()
{
    // A line longer than the buffer is handed over in pieces.
    char line[kLineSize + 1] = {};
    const int read = readLine(line, sizeof line, file_);
    if (read == kReadFailed) {
        state_ = kFileAccess;
        return;
    }
    if (read == kEndOfFile) {
        endOfFile_ = 1;
        return;
    }
    std::size_t length = std::strlen(line);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) {
        line[--length] = '\0';
    }
    if (receiver_->parseReceivedLine(line)) {
        if (!receiver_->storeReceivedPoint()) {
            state_ = kStoreFailed;
            return;
        }
        stored_ = 1;
        ++storedCount_;
    } else if (length > 0) {
        // A line that gives no point (another record, or one without id or coordinates) is passed over.
        ++refusedCount_;
    }
}

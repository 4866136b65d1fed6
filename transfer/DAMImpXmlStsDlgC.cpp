#include "transfer/DAMImpXmlStsDlgC.h"

#include "formats/landxml/XMLImportC.h"
#include "platform/FileSystem.h"

namespace {
// The reason shown when the document holds more than the reader takes.
constexpr std::int16_t kBeyondLimitsText = 14927;
} // namespace

DAMImpXmlStsDlgC::DAMImpXmlStsDlgC(const char* jobName)
    : DAMImpBaseStsDlgC(kJobPageId, jobName, false), importer_(std::make_unique<XMLImportUSBDev>())
{
}

DAMImpXmlStsDlgC::~DAMImpXmlStsDlgC() = default;

void DAMImpXmlStsDlgC::openSource()
{
    const int result = importer_->parseFile(platform::joinPath(folder_, fileName_));
    if (result != 0) {
        state_ = kUnexpected;
        if (result == XMLImportC::kBeyondLimits) {
            failureText_ = kBeyondLimitsText;
        }
        return;
    }
    pointCount_ = importer_->getNumOfPoints();
    if (pointCount_ == 0) {
        endOfFile_ = 1;
        setProgress(1.0);
    }
}

void DAMImpXmlStsDlgC::step()
{
    const int result = importer_->storePoint(jobName_, pointIndex_);
    if (result == XMLImportC::kStoreFailed) {
        state_ = kStoreFailed;
        return;
    }
    if (result == XMLImportC::kParseError) {
        // The file changed, or went, since it was checked.
        state_ = kFileAccess;
        return;
    }
    if (result == XMLImportC::kStored) {
        stored_ = 1;
        ++storedCount_;
    } else {
        // A point without id or coordinates is passed over.
        ++refusedCount_;
    }
    ++pointIndex_;
    if (pointIndex_ >= pointCount_) {
        endOfFile_ = 1;
    }
}

bool DAMImpXmlStsDlgC::measureProgress(double& share)
{
    share = pointCount_ != 0 ? static_cast<double>(pointIndex_) / pointCount_ : 1.0;
    return true;
}

#pragma once
// The import of a LandXML file into a new job: the document read and checked
// whole (in bounded pieces, refused beyond the reader's limits), then read
// again as its points are stored one by one, 50 a batch, a commit after about
// every 500; a file that cannot be read again as it was checked fails the import.
#include <cstdint>
#include <memory>

#include "transfer/DAMImpBaseStsDlgC.h"

class XMLImportUSBDev;

class DAMImpXmlStsDlgC : public DAMImpBaseStsDlgC {
public:
    explicit DAMImpXmlStsDlgC(const char* jobName);
    ~DAMImpXmlStsDlgC() override;

protected:
    void openSource() override;
    void runImport() override { runBatches(); }
    void step() override;
    bool measureProgress(double& share) override;
    bool refreshesStatistics() const override { return false; }

private:
    std::unique_ptr<XMLImportUSBDev> importer_;
    // As wide as the reader's count: a document of more than 65 535 points is stored whole.
    std::uint32_t pointIndex_ = 0;
    std::uint32_t pointCount_ = 0;
};

#pragma once
// The import of a LandXML file into a new job: the document read whole (in
// bounded pieces, refused beyond the reader's limits), then
// its points stored one by one, 50 a batch, a commit after about every 500.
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
    std::uint16_t pointIndex_ = 0;
    std::uint16_t pointCount_ = 0;
};

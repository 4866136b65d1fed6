#pragma once
// The import of a VSF point file into a new job: each point line stored as a
// fixed point, 50 lines a batch, a commit after about every 500; a line that
// gives no point is passed over.
#include <memory>

#include "transfer/DAMImpBaseStsDlgC.h"

class FixC;

class DAMImpJobStsDlgC : public DAMImpBaseStsDlgC {
public:
    explicit DAMImpJobStsDlgC(const char* jobName);
    ~DAMImpJobStsDlgC() override;

protected:
    void openSource() override;
    void runImport() override { runBatches(); }
    void step() override;

private:
    std::unique_ptr<FixC> receiver_;
};

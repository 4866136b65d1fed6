#pragma once
// The import of a DXF drawing into a new job: the DXF reader stepped through
// the file with the surveyor's options (point-id prefix, lines, blocks, the
// height that stands for none, layers and the attribute tag), a commit after
// every 500 points stored; point ids cut to fit are counted and told before
// the done box.
#include <memory>

#include "formats/dxf/DxfImportC.h"
#include "transfer/DAMImpBaseStsDlgC.h"

// The options record of a DXF import: the reader's own options.
using DxfImportSettingsT = DxfImportC;

class DAMImpDxfStsDlgC : public DAMImpBaseStsDlgC {
public:
    // Takes what it needs from the record; the record stays the caller's.
    explicit DAMImpDxfStsDlgC(const DxfImportSettingsT& options);
    ~DAMImpDxfStsDlgC() override;

protected:
    void openSource() override;
    void runImport() override;
    void step() override;
    // The points stored are counted as they are stored.
    void beginBatch() override {}
    // The points whose id was cut to fit.
    void showNotices() override;

private:
    std::unique_ptr<DxfImportC> importer_;
};

#pragma once
// The import of a code-list file: the whole file read into the code-list
// table first, then the stored code lists replaced by it, all in one
// transaction, so that a broken file, an abort or a pulled stick keeps the
// code lists as they were.
#include <cstdint>
#include <memory>

#include "transfer/DAMImpBaseStsDlgC.h"

class StorageTransactionC;
class UlmaTransferBaseC;

class DAMImpCListStsDlgC : public DAMImpBaseStsDlgC {
public:
    explicit DAMImpCListStsDlgC(const char* targetName);
    ~DAMImpCListStsDlgC() override;

protected:
    void startImport() override;
    void onTick(CommandC** command) override;

private:
    bool readPhase();
    bool storePhase();
    void pollBetweenParts();

    std::unique_ptr<UlmaTransferBaseC> reader_;
    std::unique_ptr<StorageTransactionC> replacement_;
};

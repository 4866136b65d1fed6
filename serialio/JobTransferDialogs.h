#pragma once
// The job transfer dialogs in the formats other than Ulma: a job's
// measurements or fixed points sent line by line as VSF lines, through the
// user format or as LandXML, one job or every job of the list; and fixed
// points received into a job in one transaction per 500 points.
#include <cstdint>
#include <memory>

#include "formats/dxf/DxfImportC.h"
#include "formats/landxml/XMLExportC.h"
#include "formats/landxml/XMLImportC.h"
#include "formats/vsf/FixC.h"
#include "formats/vsf/JobMeasC.h"
#include "serialio/TransferDlgC.h"
#include "serialio/TransferJobs.h"
#include "shell/TimerC.h"

// What the two send dialogs share: the job walk, the workers and the fields.
class JobSendDlgC : public TransferDlgC {
public:
    // A period above 0 sends without requests, one line per tick.
    JobSendDlgC(std::int16_t dialogId, int jobNumber, bool allJobs, std::uint32_t periodMs, bool withHeader,
                bool closeDialog);
    ~JobSendDlgC() override;

    void onOpened() override;

protected:
    // Makes the worker for the entry's job; true when it is ready to send.
    virtual bool startWorker(const TransferJobEntryT& entry) = 0;
    // One step of the worker: 12 a line out, 5 or 13 the job is done, other values a failure.
    virtual std::int32_t stepWorker() = 0;
    virtual std::int32_t countOf(int number) = 0;
    virtual void dropWorker() = 0;

    // Walks the job list from the job after the current one to the first job whose first step gives a line.
    bool walkToNextJob();
    // With the LandXML format chosen: its worker, and the first answer.
    bool startXmlWorker(const TransferJobEntryT& entry, bool pointsOnly);
    void showJob(int number, const TransferJobEntryT* entry);
    // The next line: the worker's, the next job's, or the end line when all are out.
    void produceNextLine();
    void sendEndLine();
    // A request of the peer answered: the next line, unless it acknowledges a further line of a
    // piece already sent; the transfer is finished once everything is out.
    void answerRequest(CommandC** command);
    void finishCommand(CommandC** command);
    void onTimer(const TimerEvtC& event, CommandC** command) override;

    // The LandXML worker (format 2) instead of the record writer.
    std::unique_ptr<XMLExportSerialC> xml_;
    std::uint16_t repeat_ = 0;
    std::uint8_t xmlComplete_ = 0;
    int jobNumber_;
    std::uint8_t allJobs_;
    std::uint8_t withHeader_;
    std::uint8_t closeDialog_;
    std::uint32_t periodMs_;
    TimerC timer_;
};

class JobSndMeaDlgC : public JobSendDlgC {
public:
    static constexpr std::int16_t kDialogId = 8500;
    JobSndMeaDlgC(int jobNumber, bool allJobs, std::uint32_t periodMs, bool withHeader, bool closeDialog);
    ~JobSndMeaDlgC() override;

private:
    void onLine(const char* line, CommandC** command) override;
    bool startWorker(const TransferJobEntryT& entry) override;
    std::int32_t stepWorker() override;
    std::int32_t countOf(int number) override { return getTransferJobMeasCount(number, false); }
    void dropWorker() override { worker_.reset(); }

    std::unique_ptr<JobMeasC> worker_;
};

class JobSndCrdDlgC : public JobSendDlgC {
public:
    static constexpr std::int16_t kDialogId = 8480;
    JobSndCrdDlgC(int jobNumber, bool allJobs, std::uint32_t periodMs, bool withHeader, bool closeDialog);
    ~JobSndCrdDlgC() override;

private:
    void onLine(const char* line, CommandC** command) override;
    bool startWorker(const TransferJobEntryT& entry) override;
    std::int32_t stepWorker() override;
    std::int32_t countOf(int number) override { return getTransferJobFixedCount(number, false); }
    void dropWorker() override { worker_.reset(); }

    std::unique_ptr<FixC> worker_;
};

class JobRcvCrdDlgC : public TransferDlgC {
public:
    static constexpr std::int16_t kDialogId = 8460;
    // Points are committed in transactions of this many.
    static constexpr int kCommitEvery = 500;

    explicit JobRcvCrdDlgC(int jobNumber);
    ~JobRcvCrdDlgC() override;

private:
    void onLine(const char* line, CommandC** command) override;
    // 0 taken, else the reply code of the failure.
    int takeLine(const char* line);
    // A point stored: counted, and committed with the ones before it every kCommitEvery points.
    // 0, else the reply code of the failure.
    int countStoredPoint();
    // At the end line, the points of a LandXML document that arrived well formed: 0, else the reply code.
    int storeDocumentPoints();
    void fail(int code, CommandC** command);
    void finish(const char* line, CommandC** command);
    void showCount();

    int jobNumber_;
    char jobName_[TransferJobEntryT::kNameBytes] = {};
    std::unique_ptr<FixC> fixedPoints_;
    std::unique_ptr<DxfImportC> dxf_;
    std::unique_ptr<XMLImportSerial> xml_;
    int formatIndex_ = 0;
    int sinceCommit_ = 0;
    std::int32_t storedTotal_ = 0;
    std::int32_t initialCount_ = 0;
    std::uint8_t transactionOpen_ = 0;
    std::uint8_t answered_ = 0;
};

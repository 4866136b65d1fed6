#pragma once
// The jobs as the transfer language numbers them (from 1, in the job cursor's
// order, closed by one unnamed entry that a job created by JOB/SET takes), the
// current job of a transfer (system text 913), and the routines that answer
// the job, road, language and tolerance commands with one reply line each.
#include <cstddef>
#include <cstdint>

struct TransferJobEntryT {
    static constexpr std::size_t kNameBytes = 17;

    char name[kNameBytes] = {};
    std::uint8_t measurementCountKnown = 0;
    std::int32_t measurementCount = 0;
    std::uint8_t fixedPointCountKnown = 0;
    std::int32_t fixedPointCount = 0;
};

// Always true: rebuilds the list and finds the current job in it.
bool reloadTransferJobs();
int getTransferJobCount();
bool isValidTransferJob(int number);
bool getTransferJob(int number, TransferJobEntryT& entry);
// Read from the job database the first time, or with refresh; 0 for an invalid number.
std::int32_t getTransferJobMeasCount(int number, bool refresh);
std::int32_t getTransferJobFixedCount(int number, bool refresh);
void setCurrentJobFixedCount(std::int32_t count);
// 0 when no entry has the name.
int findTransferJob(const char* name);
// The first valid entry from the number on, with its two counts.
bool findFirstTransferJob(TransferJobEntryT& entry, int& number);
// The current job's name; when it is not in the list, the first entry becomes current.
bool getCurrentTransferJob(char* name, std::size_t size);
int getCurrentTransferJobNumber();
// True when entry n names a job that loads; it becomes the current job.
bool selectTransferJob(int number, bool retried = false);
// Creates the job when none of the name exists (a fixed-point job) and
// selects it; an existing job must be entry number.
bool ensureTransferJob(const char* name, int number, const char* operatorName, const char* note0, const char* note1);
bool eraseTransferJob(int number);
bool eraseTransferMeasurements(int number);
bool eraseTransferFixedPoints(int number, bool recreate);

// While it lives, commands and programs work on a fresh list, with status 188
// set to 1 and its former value written back at the end.
class TransferJobListGuardC {
public:
    TransferJobListGuardC();
    ~TransferJobListGuardC();
    TransferJobListGuardC(const TransferJobListGuardC&) = delete;
    TransferJobListGuardC& operator=(const TransferJobListGuardC&) = delete;

private:
    std::int16_t savedInterfaceOwned_ = 0;
};

// "name,number,fixed points,measurements" of entry n (an empty name and
// zero counts when there is none).
void sendTransferJobInfo(int number);

// The command routines; the number is the last number of the command.
void selectJobCommand();
void currentJobInfoCommand();
void setJobCommand();
void eraseJobCommand();
void eraseCoordinatesCommand();
void eraseObservationsCommand();
void eraseAllJobsCommand();
void eraseRoadCommand();
void currentLanguageCommand();
void setLanguageCommand();
// The tolerance set uploaded into temporary entries 200 to 204, stored in the
// current job as "Uploaded"; false when it cannot be.
bool storeUploadedTolerances();

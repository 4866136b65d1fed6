#pragma once
// The base of the job exporters: the cursor over the job's records, the line
// counter and the settings of the CAD dialect of the user formats, and the
// step queue of the writers that export a job step by step.
#include <cstdint>

#include "jobdb/FSItemIteratorC.h"

class ApaC {
public:
    // Asks the format table whether the current output format is a CAD-dialect
    // format; such a format switches the line protocol to comma frames.
    ApaC();
    virtual ~ApaC() = default;
    ApaC(const ApaC&) = delete;
    ApaC& operator=(const ApaC&) = delete;

    std::int32_t getCadStep() const { return cadStep_; }
    void setCadStep(std::int32_t step) { cadStep_ = step; }
    bool isCadDialect() const { return cadDialect_ != 0; }

    // Counts the unflagged measurements from the iterator's place up to the
    // next station into word 433; before the header is done the two running
    // numbers become 9 and 1 (words 311 and 312) and the minute and hour of the
    // last counted measurement go into words 681 and 682.
    void countMeasurements(FSFieldbookItemIteratorC iterator, double& first, double& second);

protected:
    FSFieldbookItemIteratorC records_;
    std::uint16_t lineCount_ = 0;
    std::uint8_t cadDialect_ = 0;
    std::uint8_t headerDone_ = 0;
    std::uint8_t reserved_ = 0;
    std::int32_t cadStep_ = 0;
    std::uint8_t writerFlags_[3] = {1, 1, 1};
};

// The ring of step codes that a writer still has to do: each call of its step
// function takes the step at the front, and may queue further steps or replace
// the front one. It holds at most 11 steps; 11 is the code of "empty".
class StepQueueT {
public:
    static constexpr int kSlots = 12;
    static constexpr std::int32_t kEmpty = 11;

    void clear() { head_ = tail_ = 0; }
    bool isEmpty() const { return head_ == tail_; }
    std::int32_t front() const { return isEmpty() ? kEmpty : steps_[head_]; }
    void replaceFront(std::int32_t step) { steps_[head_] = step; }
    // False, and nothing queued, when 11 steps wait.
    bool push(std::int32_t step);
    // The step taken off the front; 11, and nothing taken, when the queue is empty.
    std::int32_t pop();
    std::uint16_t getHead() const { return head_; }
    std::uint16_t getTail() const { return tail_; }

private:
    std::int32_t steps_[kSlots] = {};
    std::uint16_t head_ = 0;
    std::uint16_t tail_ = 0;
};

// The middle base of the job and fixed-point writers.
class StateStackC : public ApaC {
public:
    void clear() { queue_.clear(); }
    std::int32_t front() const { return queue_.front(); }
    void replaceFront(std::int32_t step) { queue_.replaceFront(step); }
    bool push(std::int32_t step) { return queue_.push(step); }
    std::int32_t pop() { return queue_.pop(); }

private:
    StepQueueT queue_;
};

#pragma once
// A job held by the program: its number (the job kind), its name, two
// further texts and a date. Assigning the instrument's job adapter to it
// copies the current job's name.
#include <cstdint>

#include "programs/setup/JobIC.h"
#include "programs/setup/SetupTexts.h"
#include "shell/display/DateTimeC.h"

class AppJobAdapterC : public JobIC {
public:
    AppJobAdapterC();
    AppJobAdapterC(const AppJobAdapterC& other) = default;
    AppJobAdapterC& operator=(const AppJobAdapterC& other) = default;

    const char* getName() const override { return name_; }
    // The job's number serves as its kind.
    std::uint32_t getJobKind() const override { return number_; }
    void setName(const char* name) override { copySetupText(name_, name); }
    bool isSet() const override;
    void setNumber(std::uint32_t number) { number_ = number; }
    const char* getText2() const { return text2_; }
    const char* getText3() const { return text3_; }
    const DateTimeC& getDate() const { return date_; }
    void setText2(const char* text) { copySetupText(text2_, text); }
    void setText3(const char* text) { copySetupText(text3_, text); }
    void setDate(const DateTimeC& date) { date_ = date; }

private:
    std::uint32_t number_;
    char name_[kSetupTextSize];
    char text2_[kSetupTextSize];
    char text3_[kSetupTextSize];
    DateTimeC date_;
};

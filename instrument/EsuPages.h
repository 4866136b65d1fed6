#pragma once
// The correction and signal pages of the EDM settings program: the
// individual ppm, the atmosphere (pressure or the height it stands for, dry
// temperature and refraction coefficient, with the atmospheric ppm they
// give), the projection scale with its geometric ppm, and the return signal
// while the EDM measures continuously. Each edits the program's record only;
// the ppm, atmosphere and signal pages go back to a new first page, the scale
// page is pushed over it and pops.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/TimerC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/ProgressBarAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class EdmSettingsC;

// What the pages share: the record, the soft-key prototype and the way back to the first page.
class EsuPageC : public UserDialogAdgC {
public:
    EsuPageC(std::int16_t dialogId, EdmSettingsC* settings) : UserDialogAdgC(dialogId, 0), settings_(settings) {}
    void handleCommand(CommandC** command) override;

protected:
    // A user command of the page: from its bar (the pressed key) or from a field.
    virtual void onKey(std::int16_t key, CommandC** command) = 0;
    virtual void onField(const AdgetC* /*field*/) {}
    virtual SoftkeysAdgC& bar() = 0;
    // Replaces the page by a new first page on the same record.
    void backToFirstPage(CommandC** command);
    void popPage(CommandC** command);

    EdmSettingsC* settings_;
    UserCmdC prototype_{CommandC::User, 0};
};

class EsuPpmDlgC : public EsuPageC {
public:
    static constexpr std::int16_t kDialogId = 1840;
    static constexpr std::int16_t kPpmId = 1841;
    static constexpr std::int16_t kBarId = 1842;
    static constexpr std::int16_t kCancelKey = 1843;
    static constexpr std::int16_t kAtmosphereKey = 1844;
    static constexpr std::int16_t kAcceptKey = 1845;

    explicit EsuPpmDlgC(EdmSettingsC* settings);
    ~EsuPpmDlgC() override;

protected:
    void onKey(std::int16_t key, CommandC** command) override;
    SoftkeysAdgC& bar() override { return softkeys_; }

private:
    NumericAdgC ppm_;
    SoftkeysAdgC softkeys_{kBarId};
    double ppmAtOpening_;
};

class EsuAtmosDlgC : public EsuPageC {
public:
    static constexpr std::int16_t kDialogId = 1860;
    static constexpr std::int16_t kPressureId = 1861;
    static constexpr std::int16_t kHeightId = 1862;
    static constexpr std::int16_t kTemperatureId = 1863;
    static constexpr std::int16_t kPpmId = 1864;
    static constexpr std::int16_t kRefractionId = 1865;
    static constexpr std::int16_t kHalfRefractionId = 1866;
    static constexpr std::int16_t kPressureUnitId = 1867;
    static constexpr std::int16_t kEmptyId = 1868;
    static constexpr std::int16_t kTemperatureUnitId = 1869;
    static constexpr std::int16_t kBarId = 1870;
    static constexpr std::int16_t kCancelKey = 1871;
    static constexpr std::int16_t kDefaultsKey = 1872;
    static constexpr std::int16_t kAcceptKey = 1873;
    // The relative humidity held until the conversion answers.
    static constexpr double kStartHumidityPercent = 60.0;

    explicit EsuAtmosDlgC(EdmSettingsC* settings);
    ~EsuAtmosDlgC() override;

    void onOpened() override;
    NumericAdgC& getPressureField() { return pressureField_; }
    double getPpmPreview() const { return ppm_; }
    double getHumidity() const { return humidity_; }

protected:
    void onKey(std::int16_t key, CommandC** command) override;
    void onField(const AdgetC* field) override;
    SoftkeysAdgC& bar() override { return softkeys_; }

private:
    void computeAtmosphere(bool deriveHumidity);

    double pressure_ = 0.0;
    double height_ = 0.0;
    double temperature_ = 0.0;
    double ppm_ = 0.0;
    double refraction_ = 0.0;
    double halfRefraction_ = 0.0;
    double humidity_ = kStartHumidityPercent;
    UIStringC pressureUnit_;
    UIStringC empty_;
    UIStringC temperatureUnit_;
    NumericAdgC pressureField_{kPressureId, &pressure_, &prototype_};
    DistanceAdgC heightField_{kHeightId, &height_, &prototype_, 0.0};
    NumericAdgC temperatureField_{kTemperatureId, &temperature_, &prototype_};
    NumericAdgC ppmField_{kPpmId, &ppm_, nullptr};
    NumericAdgC refractionField_{kRefractionId, &refraction_, &prototype_};
    NumericAdgC halfRefractionField_{kHalfRefractionId, &halfRefraction_, &prototype_};
    StringAdgC pressureUnitField_{kPressureUnitId, &pressureUnit_, nullptr};
    StringAdgC emptyField_{kEmptyId, &empty_, nullptr};
    StringAdgC temperatureUnitField_{kTemperatureUnitId, &temperatureUnit_, nullptr};
    SoftkeysAdgC softkeys_{kBarId};
    // The record's values when the page opened, put back by the cancel key.
    double pressureAtOpening_;
    double dryAtOpening_;
    double wetAtOpening_;
    double refractionAtOpening_;
    double ppmAtOpening_;
};

class EsuScaleDlgC : public EsuPageC {
public:
    static constexpr std::int16_t kDialogId = 1880;
    static constexpr std::int16_t kPpmId = 1881;
    static constexpr std::int16_t kScaleId = 1882;
    static constexpr std::int16_t kBarId = 1883;
    static constexpr std::int16_t kCancelKey = 1884;
    static constexpr std::int16_t kResetKey = 1885;
    static constexpr std::int16_t kAcceptKey = 1886;
    static constexpr double kPreviewRadiusM = 6378000.0;

    explicit EsuScaleDlgC(EdmSettingsC* settings);
    ~EsuScaleDlgC() override;

    void onOpened() override;
    double getPpmPreview() const { return ppm_; }

protected:
    void onKey(std::int16_t key, CommandC** command) override;
    void onField(const AdgetC* field) override;
    SoftkeysAdgC& bar() override { return softkeys_; }

private:
    void preview();

    double ppm_ = 0.0;
    NumericAdgC ppmField_{kPpmId, &ppm_, nullptr};
    NumericAdgC scale_;
    SoftkeysAdgC softkeys_{kBarId};
    double scaleAtOpening_;
};

class EsuSignalDlgC : public EsuPageC {
public:
    static constexpr std::int16_t kDialogId = 1890;
    static constexpr std::int16_t kBarFieldId = 1891;
    static constexpr std::int16_t kBarId = 1892;
    static constexpr std::int16_t kBackKey = 1893;
    static constexpr std::int16_t kLeaveKey = 1894;
    static constexpr std::uint32_t kPeriodMs = 200;

    explicit EsuSignalDlgC(EdmSettingsC* settings);
    ~EsuSignalDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void onOpened() override;
    void onClosing() override;

    const TimerC& getTimer() const { return timer_; }
    float getLevel() const { return level_; }

protected:
    void onKey(std::int16_t key, CommandC** command) override;
    SoftkeysAdgC& bar() override { return softkeys_; }

private:
    void tick(CommandC** command);

    TimerC timer_{kPeriodMs};
    ProgressBarAdgC signal_{kBarFieldId, 0, 100};
    SoftkeysAdgC softkeys_{kBarId};
    std::int16_t modeToRestore_ = 0;
    float level_ = 0.0F;
    std::int16_t ticks_ = 0;
};
